#include "core/Grading.h"

#include <algorithm>
#include <array>
#include <span>

namespace core {

namespace {

struct Band {
    Grade grade;
    std::span<const std::u16string_view> texts;
};

constexpr std::array<std::u16string_view, 1> PracticumFive{u"20"};
constexpr std::array<std::u16string_view, 4> PracticumFour{u"16", u"17", u"18", u"19"};
constexpr std::array<std::u16string_view, 3> PracticumThree{u"13", u"14", u"15"};
constexpr std::array<std::u16string_view, 1> MonitoringFive{u"22"};
constexpr std::array<std::u16string_view, 4> MonitoringFour{u"18", u"19", u"20", u"21"};
constexpr std::array<std::u16string_view, 4> MonitoringThree{u"14", u"15", u"16", u"17"};

// Grade 5 first, then 4, then 3: the first band holding the text wins.
constexpr std::array<Band, 3> PracticumBands{
    {{Grade::Five, PracticumFive}, {Grade::Four, PracticumFour}, {Grade::Three, PracticumThree}}};
constexpr std::array<Band, 3> MonitoringBands{
    {{Grade::Five, MonitoringFive}, {Grade::Four, MonitoringFour}, {Grade::Three, MonitoringThree}}};

} // namespace

std::u16string GradeText(Grade grade) {
    return std::u16string(1, static_cast<char16_t>(grade));
}

Grade GradeOf(TestKind kind, std::u16string_view score) {
    const auto& bands = kind == TestKind::Practicum ? PracticumBands : MonitoringBands;
    for (const Band& band : bands) {
        if (std::find(band.texts.begin(), band.texts.end(), score) != band.texts.end())
            return band.grade;
    }
    return Grade::Two;
}

std::u16string_view DegreeOf(Grade grade) {
    switch (grade) {
    case Grade::Five:
        return u"Магистр";
    case Grade::Four:
        return u"Бакалавр";
    case Grade::Three:
        return u"Студент";
    case Grade::Two:
        return u"нет степени";
    }
    return {};
}

} // namespace core
