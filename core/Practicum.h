// The practice test: twenty phrases with one missing root vowel each, and their scoring.
#pragma once

#include "core/ScoreText.h"

#include <array>
#include <string_view>

namespace core {

/// One row of the practice test: the phrase around the gap and the expected vowel.
struct PracticumItem {
    int Number;                    ///< 1 to 20; answer i is the text of box i
    std::u16string_view LeftText;  ///< shown before the gap, starts with "N. "
    std::u16string_view RightText; ///< shown after the gap
    std::u16string_view Letter;    ///< the expected small Cyrillic vowel
    std::u16string_view Capital;   ///< its capital, accepted as well
};

inline constexpr int PracticumItemCount = 20;

inline constexpr std::array<PracticumItem, PracticumItemCount> PracticumItems{{
    {1, u"1. Предл", u"гать чаю", u"а", u"А"},        {2, u"2. Провести к", u"сательную", u"а", u"А"},
    {3, u"3. Зар", u"сли кустов", u"о", u"О"},        {4, u"4. Быстрый пл", u"вец", u"о", u"О"},
    {5, u"5. Несг", u"раемый шкаф", u"о", u"О"},      {6, u"6. Чудесная д", u"лина", u"о", u"О"},
    {7, u"7. Ум", u"лять о помощи", u"о", u"О"},      {8, u"8. Непром", u"каемый плащ", u"о", u"О"},
    {9, u"9. Ск", u"кать без остановок", u"а", u"А"}, {10, u"10. Разр", u"внять дорожки", u"о", u"О"},
    {11, u"11. Соед", u"нение проводов", u"и", u"И"}, {12, u"12. Закр", u"пить успех", u"е", u"Е"},
    {13, u"13. Прот", u"рать пыль", u"и", u"И"},      {14, u"14. Ч", u"столюбивые планы", u"е", u"Е"},
    {15, u"15. Заж", u"гать костер", u"и", u"И"},     {16, u"16. Соч", u"тание слов", u"е", u"Е"},
    {17, u"17. Сд", u"рать шкуру", u"и", u"И"},       {18, u"18. Затр", u"щали дрова", u"е", u"Е"},
    {19, u"19. Зам", u"реть от страха", u"е", u"Е"},  {20, u"20. Переп", u"лить сук", u"и", u"И"},
}};

/// The twenty answers in item order, each the untrimmed text of its box.
using PracticumAnswers = std::array<std::u16string_view, PracticumItemCount>;

/// One point for each answer that is exactly the item's letter or its capital; the count as text.
ScoreText PracticumScore(const PracticumAnswers& answers);

} // namespace core
