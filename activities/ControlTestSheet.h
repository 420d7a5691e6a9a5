// The control test's sheet as data: text blocks, digit-box rows, option groups and variant lines.
#pragma once

#include <span>
#include <string_view>

namespace activities::controltest {

/// The text styles of the sheet; each maps to one font.
enum class TextStyle {
    Title,          ///< Times New Roman 21 px bold
    Subtitle,       ///< MS Sans Serif 16 px
    Heading,        ///< Times New Roman 19 px bold, section headings
    Question,       ///< Times New Roman 19 px, question lines
    QuestionItalic, ///< Times New Roman 19 px italic, the letter inside IV.4's question
    Material,       ///< Times New Roman 19 px, transcriptions, sentences, the legend of III.1
    MaterialItalic, ///< Times New Roman 19 px italic, word lists, the phrase of II.5, poem lines
    Attribution,    ///< Times New Roman 19 px, the line under each poem
    AnswerWord,     ///< Times New Roman 19 px, the words beside the digit boxes
    Option,         ///< Times New Roman 19 px, option captions
    Variant,        ///< Times New Roman 13 px, the lines beside uncaptioned options
};

/// One label on the sheet at (X, Y) from the sheet's top-left corner.
struct TextBlock {
    int Y;
    int X;
    TextStyle Style;
    std::u16string_view Text;
};

/// One answer row of I.1: the digit box EditN at (DigitBoxX, Y) and its word at (AnswerWordX, Y).
struct DigitRow {
    int Box; ///< 1 to 5
    int Y;
    std::u16string_view Word;
};

inline constexpr int DigitBoxX = 544;
inline constexpr int DigitBoxWidth = 17;
inline constexpr int DigitBoxHeight = 23;
inline constexpr int AnswerWordX = 568;

/// One option RadioButtonN at (X, Y) inside its group's container.
struct OptionPlace {
    int RadioButton;
    int X;
    int Y;
};

/// One option group PanelN: its place and size on the sheet and where its options stand.
struct GroupPlace {
    int Panel; ///< 3 to 23
    int X;
    int Y;
    int Width;
    int Height;
    int OptionCount;
    OptionPlace Options[5];

    constexpr const OptionPlace* begin() const { return Options; }
    constexpr const OptionPlace* end() const { return Options + OptionCount; }
};

/// One 13 px line at (X, Y) inside the container PanelN, beside an uncaptioned option.
struct VariantLine {
    int Panel;
    int X;
    int Y;
    std::u16string_view Text;
};

/// Sheet Panel2, bottom bar Panel1 and what the bar holds (positions in the sheet, then in the bar).
inline constexpr int SheetWidth = 792;
inline constexpr int SheetHeight = 4050;
inline constexpr int BarX = 1;
inline constexpr int BarY = 4008;
inline constexpr int BarWidth = 790;
inline constexpr int BarHeight = 41;
inline constexpr int ButtonX = 24;
inline constexpr int ButtonY = 8;
inline constexpr int ButtonWidth = 177;
inline constexpr int ButtonHeight = 25;
inline constexpr int ResultX = 216;
inline constexpr int ResultY = 16;

/// Every label of the sheet outside the groups, top to bottom (the answer words excepted).
std::span<const TextBlock> sheetTexts();
/// The five answer rows of I.1, Edit1 to Edit5.
std::span<const DigitRow> digitRows();
/// The 21 option groups, Panel3 to Panel23, in sheet order; options in the key's screen order.
std::span<const GroupPlace> groupPlaces();
/// The variant lines of Panel13, Panel17 and Panel21.
std::span<const VariantLine> variantLines();

} // namespace activities::controltest
