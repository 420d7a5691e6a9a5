// The route of ten stations: the fixed station table, the route state and the banner texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

/// What a station opens.
enum class StationKind { Section, Practicum, Monitoring, Finish };

/// One row of the fixed station table.
struct Station {
    std::uint8_t Number;      ///< 1 to 10
    std::u16string_view Hint; ///< tooltip of the station's button
    StationKind Kind;
    std::u16string_view SectionTitle; ///< reader caption; empty unless Kind is Section
    std::u16string_view SectionFile;  ///< relative path as written ("RTF\punkt1.rtf"); empty unless Section
    std::u16string_view Letter;       ///< the key word's letter revealed by this station
    std::u16string_view ProgressText; ///< progress label after completing this station
};

inline constexpr int StationCount = 10;
inline constexpr std::u16string_view KeyWord = u"ОРФОГРАФИЯ";

inline constexpr std::array<Station, StationCount> Stations{{
    {1, u"Экскурс", StationKind::Section, u"Экскурс (из истории русской фонетики)", u"RTF\\punkt1.rtf", u"О",
     u"О..."},
    {2, u"Тезаурус", StationKind::Section, u"Тезаурус (\"замечательный\" словарик)", u"RTF\\punkt2.rtf", u"Р",
     u"ОР..."},
    {3, u"Интенция", StationKind::Section, u"Интенция", u"RTF\\punkt3.rtf", u"Ф", u"ОРФ..."},
    {4, u"\"Звуковой\" - дискурс", StationKind::Section, u"Звуковой дискурс", u"RTF\\punkt4.rtf", u"О",
     u"ОРФО..."},
    {5, u"Веселые переменки", StationKind::Section,
     u"Весёлые переменки (материалы для занимательного повторения)", u"RTF\\punkt5.rtf", u"Г", u"ОРФОГ..."},
    {6, u"Литература", StationKind::Section, u"Прочтите! Это интересно!", u"RTF\\punkt6.rtf", u"Р",
     u"ОРФОГР..."},
    {7, u"Творческий проект", StationKind::Section, u"Творческий проект", u"RTF\\punkt7.rtf", u"А",
     u"ОРФОГРА..."},
    {8, u"Практикум", StationKind::Practicum, {}, {}, u"Ф", u"ОРФОГРАФ..."},
    {9, u"Мониторинг", StationKind::Monitoring, {}, {}, u"И", u"ОРФОГРАФИ..."},
    {10, u"Финиш (оценка, баллы)", StationKind::Finish, {}, {}, u"Я", u"ОРФОГРАФИЯ"},
}};

/// The row of station `number` (1 to 10). Precondition: the number is in range.
constexpr const Station& StationAt(int number) {
    return Stations[static_cast<std::size_t>(number - 1)];
}

/// The banner's refill text while the route is open: 208 blanks and the invitation (271 characters).
std::u16string StartMarqueeText();
/// The banner's refill text once the route is closed: 210 blanks and the congratulation (268 characters).
std::u16string FinalMarqueeText();

/// The route state of one run: which station may be opened, what has been revealed, the banner text.
/// A new route is in its designed state (all ten stations enabled, numbers as captions, progress "...",
/// no banner text); Start() puts it at station 1.
class StationRoute {
public:
    StationRoute();

    /// Station 1 enabled and the others not; the banner text becomes the start text.
    void Start();
    /// For k from 1 to 10, enables station k only; any other value changes nothing.
    void EnableOnlyStation(std::uint8_t k);
    /// Station k's activity has closed: enables the next station (none after 10), reveals k's letter,
    /// sets the progress text, and after station 10 switches the banner to the final text.
    /// Any k outside 1 to 10 changes nothing.
    void CompleteStation(std::uint8_t k);

    bool IsEnabled(int number) const;
    std::u16string_view Caption(int number) const;
    std::u16string_view ProgressText() const { return progress_; }
    const std::u16string& MarqueeText() const { return marquee_; }
    /// True once station 10 has been completed: no station can be opened any more.
    bool IsClosed() const { return closed_; }

private:
    std::array<bool, StationCount> enabled_{};
    std::array<std::u16string_view, StationCount> captions_{};
    std::u16string_view progress_;
    std::u16string marquee_;
    bool closed_ = false;
};

} // namespace core
