// The control test: its answer key as data and the rule that scores a sheet of answers.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace core {

inline constexpr int MonitoringDigitBoxCount = 5; // Edit1 to Edit5
inline constexpr int MonitoringOptionCount = 53;  // RadioButton1 to RadioButton53
inline constexpr int MonitoringGroupCount = 21;   // Panel3 to Panel23
inline constexpr int MonitoringMaxScore = 22;

/// The state of the sheet when the result is recorded.
struct MonitoringAnswers {
    /// Whole, untrimmed texts of Edit1 to Edit5 (index 0 is Edit1).
    std::array<std::u16string, MonitoringDigitBoxCount> Digits;
    /// Checked flags of RadioButton1 to RadioButton53 (index 0 is RadioButton1).
    std::array<bool, MonitoringOptionCount> Checked{};

    std::u16string& Digit(int box) { return Digits[static_cast<std::size_t>(box - 1)]; }
    const std::u16string& Digit(int box) const { return Digits[static_cast<std::size_t>(box - 1)]; }
    bool IsChecked(int radioButton) const { return Checked[static_cast<std::size_t>(radioButton - 1)]; }
    void SetChecked(int radioButton, bool on) { Checked[static_cast<std::size_t>(radioButton - 1)] = on; }
};

/// One scored digit box of item 1: the box number and the text it must hold exactly.
struct MonitoringDigitRule {
    int Box;
    std::u16string_view Expected;
};

/// One option of a group: its RadioButton number and caption (empty for the uncaptioned ones).
struct MonitoringOption {
    int RadioButton;
    std::u16string_view Caption;
};

/// One single-choice item: the container PanelN, its options in screen order, and the right one.
struct MonitoringGroup {
    int Item;                     ///< 2 to 22
    std::u16string_view Question; ///< section and question number, "I.2" to "V.3"
    int Panel;                    ///< 3 to 23
    int OptionCount;              ///< 2 to 5
    std::array<MonitoringOption, 5> Options;
    int Right; ///< RadioButton number of the right option

    constexpr const MonitoringOption* begin() const { return Options.data(); }
    constexpr const MonitoringOption* end() const { return Options.data() + OptionCount; }
};

/// The answer key: item 1 as digit rules, items 2 to 22 as option groups in sheet order.
struct MonitoringKeyTable {
    std::array<MonitoringDigitRule, 3> DigitRules;
    std::array<MonitoringGroup, MonitoringGroupCount> Groups;
};

inline constexpr MonitoringKeyTable MonitoringKey{
    {{{1, u"2"}, {4, u"1"}, {5, u"3"}}},
    {{
        {2, u"I.2", 3, 3, {{{1, u"3"}, {2, u"4"}, {3, u"5"}}}, 2},
        {3, u"I.3", 4, 2, {{{4, u"транскрипцией"}, {5, u"ударением"}}}, 5},
        {4,
         u"I.4",
         5,
         2,
         {{{7, u"готовить - заготовитель - заготовительница"},
           {6, u"готовый - готовить - заготовить - заготовитель - заготовительница"}}},
         6},
        {5,
         u"II.1",
         6,
         3,
         {{{8, u"речевой такт - фраза - звуки - слоги"},
           {9, u"звуки - фраза - фонетическое слово - речевые такты"},
           {10, u"звуки - слоги - фонетическое слово- речевые такты - фразы"}}},
         10},
        {6,
         u"II.2",
         7,
         3,
         {{{11, u"звук, слоги, интонация"},
           {12, u"ударение, звук, интонация"},
           {13, u"ударение, интонация, пауза"}}},
         13},
        {7, u"II.3", 8, 3, {{{14, u"тема"}, {15, u"можешь"}, {16, u"матч"}}}, 15},
        {8,
         u"II.4",
         9,
         5,
         {{{17, u"окрестный"}, {18, u"пять"}, {19, u"зреют"}, {51, u"веешь"}, {52, u""}}},
         51},
        {9, u"II.5", 10, 3, {{{20, u"7/5"}, {21, u"6/5"}, {22, u"7/4"}}}, 20},
        {10, u"II.6", 11, 3, {{{24, u"[м']"}, {23, u"[п']"}, {53, u"[р]"}}}, 24},
        {11,
         u"II.7",
         12,
         3,
         {{{25, u"сонорный, твёрдый, переднеязычный, дрожащий"},
           {26, u"глухой, заднеязычный, взрывной"},
           {27, u"звонкий, мягкий, зубной"}}},
         25},
        {12, u"III.1", 13, 2, {{{28, u""}, {29, u""}}}, 29},
        {13,
         u"III.2",
         14,
         2,
         {{{31, u"не понять (непозиционное чередование)"}, {30, u"можно (непозиционное чередование)"}}},
         30},
        {14,
         u"IV.1",
         15,
         3,
         {{{32, u"звук"}, {33, u"буква"}, {34, u"ряды позиционно чередующихся звуков"}}},
         34},
        {15,
         u"IV.2",
         16,
         2,
         {{{36, u"а, о, у, э после твёрдых согласных (рама)"},
           {35, u"мягкая согласная на конце слова (конь)"}}},
         35},
        {16, u"IV.3", 17, 2, {{{37, u""}, {38, u""}}}, 38},
        {17, u"IV.4", 18, 2, {{{39, u"смягчает, разделяет"}, {40, u"оглушает, разделяет"}}}, 39},
        {18, u"IV.5", 19, 2, {{{41, u"нет"}, {42, u"да"}}}, 42},
        {19, u"IV.6", 20, 2, {{{43, u"да"}, {44, u"нет"}}}, 43},
        {20, u"V.1", 21, 2, {{{45, u""}, {46, u""}}}, 46},
        {21,
         u"V.2",
         22,
         2,
         {{{47, u"< ф >  < с' >  < л' >  < ч' >  < х >"}, {48, u"< м'>  < л' >  < ч' >  < р' >  < х >"}}},
         48},
        {22, u"V.3", 23, 2, {{{49, u"< ш >"}, {50, u"< д >"}}}, 50},
    }},
};

/// The group whose container is PanelN (3 to 23). Precondition: the number is in range.
constexpr const MonitoringGroup& MonitoringGroupOfPanel(int panel) {
    return MonitoringKey.Groups[static_cast<std::size_t>(panel - 3)];
}

/// The number of items whose rule holds, 0 to 22. Item 1 needs the three scored boxes to hold their
/// digits exactly; every group item needs its right option checked and all its others unchecked.
int MonitoringScore(const MonitoringAnswers& answers);

} // namespace core
