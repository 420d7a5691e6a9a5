// ScoreText: a test score as the decimal text that the result labels hold.
#pragma once

#include <string>

namespace core {

/// A test score as the text of a test window's result label: plain decimal digits with no sign,
/// no leading zero and no blanks, or empty while the test has not been recorded in this run.
using ScoreText = std::u16string;

/// The decimal text of `count` ("0", "7", "20").
ScoreText ToScoreText(unsigned count);

} // namespace core
