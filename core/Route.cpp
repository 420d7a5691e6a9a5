#include "core/Route.h"

namespace core {

namespace {

constexpr std::array<std::u16string_view, StationCount> NumberTexts{u"1", u"2", u"3", u"4", u"5",
                                                                    u"6", u"7", u"8", u"9", u"10"};

constexpr std::u16string_view StartMessage =
    u" ПРОЙДИТЕ ПО КНОПКАМ, УКАЗАННЫМ НА КЛЮЧЕ, И ОТГАДАЙТЕ СЛОВО !!!";
constexpr std::u16string_view FinalMessage = u"ПОЗДРАВЛЯЕМ ВАС С ПОБЕДОЙ!!! ВЫ УГАДАЛИ КЛЮЧЕВОЕ СЛОВО !!!";

std::u16string Blanks(std::size_t count, std::u16string_view message) {
    std::u16string text(count, u' ');
    text += message;
    return text;
}

bool InRange(int k) {
    return k >= 1 && k <= StationCount;
}

} // namespace

std::u16string StartMarqueeText() {
    return Blanks(208, StartMessage);
}
std::u16string FinalMarqueeText() {
    return Blanks(210, FinalMessage);
}

StationRoute::StationRoute()
    : captions_(NumberTexts)
    , progress_(u"...") {
    enabled_.fill(true);
}

void StationRoute::Start() {
    EnableOnlyStation(1);
    marquee_ = StartMarqueeText();
}

void StationRoute::EnableOnlyStation(std::uint8_t k) {
    if (!InRange(k))
        return;
    for (int i = 0; i < StationCount; ++i)
        enabled_[static_cast<std::size_t>(i)] = (i + 1 == k);
}

void StationRoute::CompleteStation(std::uint8_t k) {
    if (!InRange(k))
        return;
    if (k < StationCount) {
        EnableOnlyStation(static_cast<std::uint8_t>(k + 1));
    } else {
        EnableOnlyStation(1);
        enabled_[0] = false;
        closed_ = true;
    }
    const Station& station = StationAt(k);
    captions_[static_cast<std::size_t>(k - 1)] = station.Letter;
    progress_ = station.ProgressText;
    if (k == StationCount)
        marquee_ = FinalMarqueeText();
}

bool StationRoute::IsEnabled(int number) const {
    return InRange(number) && enabled_[static_cast<std::size_t>(number - 1)];
}

std::u16string_view StationRoute::Caption(int number) const {
    return InRange(number) ? captions_[static_cast<std::size_t>(number - 1)] : std::u16string_view{};
}

} // namespace core
