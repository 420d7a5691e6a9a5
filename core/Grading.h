// Final grading: a test's score text to a school grade, and a grade to the degree it awards.
#pragma once

#include "core/ScoreText.h"

#include <string_view>

namespace core {

/// Which test a score belongs to.
enum class TestKind { Practicum, Monitoring };

/// A school grade; its value is the one character shown for it.
enum class Grade : char16_t { Two = u'2', Three = u'3', Four = u'4', Five = u'5' };

/// The grade as the one-character text the finish window shows ("2" to "5").
std::u16string GradeText(Grade grade);

/// The grade of a score text. Only the exact texts of each band count; every other text, the empty
/// one and texts with blanks, signs or leading zeros included, grades "2".
Grade GradeOf(TestKind kind, std::u16string_view score);

/// "Магистр", "Бакалавр", "Студент" or "нет степени"; the empty text for any other value.
std::u16string_view DegreeOf(Grade grade);

} // namespace core
