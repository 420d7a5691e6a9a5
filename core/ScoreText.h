// ScoreText: a test score as the decimal text that is recorded, shown and graded.
#pragma once

#include <string>

namespace core {

/// A test score as text, as a test window records it and its result label shows it: plain decimal
/// digits with no sign, no leading zero and no blanks, or empty while the test has not been recorded
/// in this run. Grading compares it as text.
using ScoreText = std::u16string;

/// The decimal text of `count` ("0", "7", "20").
ScoreText ToScoreText(unsigned count);

} // namespace core
