// RtfKept: what the reader keeps of a file that the document does not show, so that the writer writes
// it back where it stood, byte for byte: the style sheet and the document's other header groups, page
// setup, each paragraph's style, language tags, bookmarks, comments, headers and footers, fields'
// instructions, and every destination the reader passes over.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTextFormat>
#include <cstddef>
#include <optional>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace richtext::kept {

/// The properties that carry kept RTF in the document's formats (UserProperty + 0x200..0x2FF).
enum Property : int {
    // The root frame's format: the document's own.
    /// QByteArray: the header's groups and words (style sheet, \info, page setup, ...) in file order.
    DocumentHeader = QTextFormat::UserProperty + 0x200,
    /// QByteArray: what stood after the last character of the text.
    DocumentTrailer,
    /// int, twips: the paper size and margins (\paperw \paperh \margl \margr \margt \margb).
    PaperWidth,
    PaperHeight,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    /// QByteArray: the entries of the file's font table as they stood; QList<int>, QStringList and
    /// QList<int>: each entry's number, family and code page.
    FontTable,
    FontNumbers,
    FontFamilies,
    FontCodepages,
    /// QByteArray: the entries of the file's colour table as they stood; QList<uint>: their colours
    /// (0, transparent, for an entry without one).
    ColorTable,
    Colors,

    // A character's format: what stood right before the character (bookmarks, comments, headers and
    // footers placed in the text, destinations the reader passes over), and the item's number, which
    // tells items apart: a character whose format the pupil's typing took on writes it only once.
    Before = QTextFormat::UserProperty + 0x210,
    BeforeSerial,

    // A character's format: the field whose result it is (not a link): the field's group up to the
    // end of its instruction, and the field's number.
    Field = QTextFormat::UserProperty + 0x218,
    FieldSerial,

    // A block's format: its paragraph style, \sN.
    ParagraphStyle = QTextFormat::UserProperty + 0x220,

    // A character's format: its language tags (\lang \langfe \langnp \langfenp), as numbers.
    Language = QTextFormat::UserProperty + 0x228,
    LanguageFe,
    LanguageNp,
    LanguageFeNp,

    // A picture's or a box's format: the RTF written in its place (an object, a shape, or a picture
    // the document cannot show), and the item's number.
    Object = QTextFormat::UserProperty + 0x230,
    ObjectSerial,
    // A box's format: its size in pixels.
    BoxWidth,
    BoxHeight,
    /// QByteArray: what a shape's picture has for readers that know less (\nonshppict), written after it.
    ObjectFallback,
};

/// The object type of a box that stands where a picture the document cannot show stood (a metafile,
/// a device-dependent bitmap), at the picture's authored size. RichEdit draws it (registerBoxes).
inline constexpr int BoxObject = QTextFormat::UserObject + 0x200;

/// Has `doc`'s layout draw boxes: a light frame of the box's size, at the layout's resolution.
void registerBoxes(QTextDocument* doc);

/// The control word of each language property, in Property order from Language.
inline constexpr const char* LanguageWords[] = {"\\lang", "\\langfe", "\\langnp", "\\langfenp"};

/// The paper and margins a document was authored with, in twips; 0 where the file gives none.
struct PageSetup {
    int paperWidth = 0;
    int paperHeight = 0;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

/// A font of the file's font table: its number, family, and the code page its own words give
/// (\cpg, \fcharset; 0 for none).
struct KeptFont {
    int number = 0;
    QString family;
    int codepage = 0;
};

/// What a document keeps of its file as a whole. The kept RTF names fonts and colours by the file's
/// numbers, so the writer writes the file's font and colour tables as they stood and numbers the
/// fonts and colours it adds after them.
struct DocumentKept {
    QByteArray header;
    QByteArray trailer;
    PageSetup page;
    QByteArray fontTable;
    std::vector<KeptFont> fonts;
    QByteArray colorTable;
    QList<uint> colors;
};

/// Stores `kept` with the document (in its root frame's format, which editing leaves alone).
void setDocumentKept(QTextDocument* doc, const DocumentKept& kept);
DocumentKept documentKept(const QTextDocument& doc);

/// The authored page setup, when the file gave a paper size.
std::optional<PageSetup> pageSetup(const QTextDocument& doc);

/// Whether `bytes`, read byte by byte as the reader skips a group (escapes and \bin data are no
/// braces, no code page's lead bytes take one), close every group they open and none they did not:
/// only such bytes stay what they were when written back elsewhere. A double-byte code page's second
/// bytes can be braces, so what the reader read with them is checked before it is kept.
bool isBalanced(QByteArrayView bytes);

/// Kept items that stand inside the text being read, each at an offset into the run of text that the
/// reader gathers. They go into the document on the character that follows them: on the next run when
/// nothing follows in this one, and into the document's trailer when nothing follows at all.
class InlineItems {
public:
    bool empty() const { return items_.empty(); }
    /// How many items were added in all.
    std::size_t added() const { return added_; }

    /// An item that stands before the run's character at `at` (the run's size: after all of it).
    void add(qsizetype at, QByteArrayView bytes);

    /// Inserts `text` at `cursor` with `format`, the characters that items stand before each with the
    /// items on its format. Items after the last character (or before paragraph ends only) wait for
    /// the next text.
    void insertRun(QTextCursor& cursor, QStringView text, const QTextCharFormat& format);

    /// Puts the waiting items on `format`, of a character about to be inserted (a picture, say).
    void takeInto(QTextCharFormat& format);

    /// The waiting items' bytes, in order; none wait after this.
    QByteArray takeAll();

private:
    struct Item {
        qsizetype at;
        QByteArray bytes;
    };
    void mark(QTextCharFormat& format, const QByteArray& bytes);

    std::vector<Item> items_;
    int serial_ = 0;
    std::size_t added_ = 0;
};

} // namespace richtext::kept
