#include "richtext/RtfReader.h"

#include "richtext/Codepage.h"
#include "richtext/RtfBasics.h"
#include "richtext/RtfDestinations.h"
#include "richtext/RtfFormatProperties.h"
#include "richtext/RtfKept.h"
#include "richtext/RtfKeywords.h"
#include "richtext/RtfNotes.h"
#include "richtext/RtfParagraphWords.h"
#include "richtext/RtfTableLookahead.h"
#include "richtext/RtfTables.h"
#include "richtext/RtfTokenizer.h"

#include <QFileDevice>
#include <QIODevice>
#include <QPointer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextOption>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace richtext {

namespace {

// The words of a section's layout, among the words the header keeps: after the first text they are
// a later section's, not the document's.
bool isSectionWord(std::string_view name) {
    static constexpr std::string_view SectionWords[] = {
        "sectd",    "pgwsxn",     "pghsxn",    "marglsxn", "margrsxn",      "margtsxn",
        "margbsxn", "guttersxn",  "lndscpsxn", "headery",  "footery",       "titlepg",
        "sbknone",  "sbkpage",    "cols",      "colsx",    "linex",         "pgnstarts",
        "pgncont",  "pgnrestart", "pgndec",    "endnhere", "sectdefaultcl", "sectunlocked",
    };
    return std::find(std::begin(SectionWords), std::end(SectionWords), name) != std::end(SectionWords);
}

using rtf::Kw;
using rtf::TwipsLimit;
using rtf::TwipsPerPixel;
using rtf::WordKind;

// ---- The group state ---------------------------------------------------------------------------------

// Every property a group can change. Character properties come first (they make the run key), then
// paragraph properties (the block key), then the rest.
enum Prop : int {
    PBold,
    PItalic,
    PUnderline,
    PStrike,
    PFont,
    PFontSize,
    PFg,
    PBg,
    PVAlign,
    PHidden,
    PLink,
    PLang, // the language tags, each its number + 1 (0: none)
    PLangFe,
    PLangNp,
    PLangFeNp,
    PField, // the kept field whose result the text is: its number + 1 (0: none)
    PScaps,
    PSpacing, // twips
    PRaise,   // half-points, negative when lowered
    CharPropCount,
    PAlign = CharPropCount,
    PLi,
    PRi,
    PFi,
    PSb,
    PSa,
    PSl,
    PSlMult,
    PStyle, // the paragraph's style, \sN: N + 1 (0: none)
    PKeepN,
    PKeep,
    PPageBB,
    PPageFirst,   // a \page before the first paragraph of the document or of a cell
    PTabs,        // the paragraph's tab words (their number in tabWords_), set when the paragraph ends
    PBorders,     // its border words (borderWords_)
    PShading,     // its shading words (shadingWords_)
    PPn,          // its legacy list description ({\*\pn}), by number in listStyles_
    PPnContinued, // a legacy {\*\pn\pnlvlcont}: the paragraph goes on with the item before it
    PLs,
    PIlvl,
    PListItem, // the list the paragraph is an item of (its number in listItems_ + 1), set when it ends
    BlockPropEnd,
    PIntbl = BlockPropEnd,
    PItap,
    PUc,
    PDest,
    PNestedRowDefinition, // inside \nesttableprops: a \trowd there defines a nested table's row
    PropCount
};

// The destination a group's content goes to: the body, or the reader of one of the tables.
enum Dest : std::int32_t {
    DBody,
    DFontTable,
    DColorTable,
    DPicture,
    DFieldInst,
    DList,
    DListLevel,
    DLevelText,
    DListOverride,
    DListOther, // the list tables
    DPn,        // a paragraph's legacy list description, and its texts
    DPnText,
};
enum Align : std::int32_t { ALeft, ACenter, ARight, AJustify };
enum VAlign : std::int32_t { VNormal, VSuper, VSub };

using Props = std::array<std::int32_t, PropCount>;
using CharKey = std::array<std::int32_t, CharPropCount>;
using BlockKey = std::array<std::int32_t, BlockPropEnd - CharPropCount>;

constexpr Props defaultProps() {
    Props p{};
    p[PFont] = -1;
    p[PFontSize] = -1;
    p[PUc] = 1;
    return p;
}

constexpr int MaxTableDepth = 32;           // deeper \itap values are read as this depth
constexpr int MaxTableColumns = 256;        // cells past it go into the last one (Word allows 63)
constexpr qsizetype MaxTableCells = 100000; // in all tables of a document (each costs Qt microseconds)
constexpr qsizetype RunChunk = 16384;       // characters of one run put into the document at once
constexpr std::int32_t BareRaise = 1 << 16; // added to PRaise for \up or \dn without a parameter
constexpr double ListLabelRoom = 18;        // pixels left of a list item's text, at the least, for its label

// The text of the run being gathered: UTF-16 that the decoders write into directly, held in a QString
// whose size runs ahead of the text, so that the run goes into the document without a copy.
class RunText {
public:
    bool isEmpty() const { return size_ == 0; }
    qsizetype size() const { return size_; }
    void clear() { size_ = 0; }
    QStringView view() const { return QStringView(buffer_.constData(), size_); }
    char16_t* begin() { return reinterpret_cast<char16_t*>(buffer_.data()); }

    /// Room for `count` more characters: write them from the returned pointer, then commit() the end.
    char16_t* reserve(qsizetype count) {
        if (room_ - size_ < count) [[unlikely]]
            grow(count);
        return data_ + size_;
    }
    void commit(const char16_t* end) { size_ = end - data_; }

    void append(char16_t c) { *reserve(1) = c, ++size_; }
    void append(QStringView text) {
        char16_t* out = reserve(text.size());
        std::copy_n(text.utf16(), text.size(), out);
        size_ += text.size();
    }

    /// The run as a string, valid until the next change. Its room stays for the next run: a string
    /// that shrinks keeps its allocation.
    const QString& text() {
        buffer_.resize(size_);
        room_ = 0; // the pointer is taken again at the next reserve()
        return buffer_;
    }

private:
    void grow(qsizetype count) {
        buffer_.resize(std::max<qsizetype>({size_ + count, 2 * buffer_.size(), 256}));
        data_ = begin();
        room_ = buffer_.size();
    }

    QString buffer_;
    char16_t* data_ = nullptr; ///< the buffer's characters, while room_ is not 0
    qsizetype room_ = 0;       ///< the characters writable at data_
    qsizetype size_ = 0;
};

// Decodes bytes of a single-byte code page into `out`, leaving out the controls that are no text (all
// but tab); returns the end of what it wrote. `out` has room for bytes.size() characters.
char16_t* decodeSingleBytes(std::string_view bytes, const ByteDecoder& decoder, char16_t* out) {
    for (const char c : bytes) {
        const char16_t u = decoder.at(static_cast<unsigned char>(c));
        if (u < 0x20 && u != u'\t') [[unlikely]]
            continue;
        *out++ = u;
    }
    return out;
}

struct Undo {
    std::uint8_t prop;
    std::int32_t old;
};

struct OpenTable {
    QTextTable* table = nullptr;
    std::vector<rtf::TableRow> rows; ///< the rows that ended, as their definitions gave them
    int depth = 1;                   ///< 1 for a table at the top level
    int row = 0;
    int column = 0;
    int columnsUsed = 1; ///< the columns its rows have reached
    bool cellEnded = false;
    bool rowEnded = false;
};

class Reader {
public:
    explicit Reader(QTextDocument* doc)
        : doc_(doc)
        , cursor_(doc) {}

    void run(QByteArrayView bytes) {
        cellBudget_ = std::min<qsizetype>(MaxTableCells, 4096 + bytes.size() / 4);
        tableBudget_ = 256 + bytes.size() / 256;
        keptDefinitionBudget_ = 65536 + 4 * bytes.size();
        // One edit block for the whole document: inside it the cursor does not lay out the block after
        // each insertion to find its x position, which made every run cost the length of its paragraph.
        cursor_.beginEditBlock();
        RtfTokenizer tokens(bytes);
        tokens_ = &tokens;
        begin_ = bytes.data();
        end_ = bytes.data() + bytes.size();
        // The first "{" is the document group.
        for (;;) {
            RtfToken t = tokens.next();
            if (t.type == RtfTokenType::End)
                break;
            if (!handle(t))
                break; // the document group closed: text after the last } is not read
            if (leadBytesStale_)
                updateLeadBytes(tokens);
        }
        finish();
        cursor_.endEditBlock();
    }

private:
    // ---- Tokens ---------------------------------------------------------------------------------------

    bool handle(RtfToken& t) {
        // Most words of a word processor's file are unknown, and all they change is that they end the
        // start of their group.
        if (t.type == RtfTokenType::ControlWord && t.keyword->id == Kw::Unknown && ucSkip_ == 0 && !star_ &&
            !borderOpen_) {
            groupStart_ = false;
            if (rowWindow_) [[unlikely]]
                rowDefinitionWord(t);
            else if (rowWordsAfterText_) [[unlikely]]
                strayRowDefinitionWord(t);
            return true;
        }
        if (ucSkip_ > 0) {
            switch (t.type) {
            case RtfTokenType::GroupStart:
            case RtfTokenType::GroupEnd:
            case RtfTokenType::End:
                ucSkip_ = 0;
                break;
            case RtfTokenType::Text:
            case RtfTokenType::HexBytes: { // each byte one character
                const auto n = static_cast<std::int64_t>(t.text.size()) < ucSkip_
                                   ? static_cast<std::int64_t>(t.text.size())
                                   : ucSkip_;
                ucSkip_ -= n;
                t.text.remove_prefix(static_cast<size_t>(n));
                if (t.text.empty())
                    return true;
                break;
            }
            default:
                --ucSkip_;
                return true;
            }
        }
        if (frames_.empty() && t.type != RtfTokenType::GroupStart)
            return t.type != RtfTokenType::End; // blanks before the document group
        if (borderOpen_ && (t.type != RtfTokenType::ControlWord || t.keyword->id != Kw::BorderWord))
            borderOpen_ = false; // the words of a paragraph border stand together after its side
        const bool first = groupStart_;
        groupStart_ = false;
        switch (t.type) {
        case RtfTokenType::End:
            return false;
        case RtfTokenType::GroupStart:
            flushBytes();
            groupOpen_ = tokens_->position() - 1;
            frames_.push_back(static_cast<std::uint32_t>(undo_.size()));
            groupStart_ = true;
            star_ = false;
            return true;
        case RtfTokenType::GroupEnd:
            star_ = false;
            flushBytes();
            if (frames_.size() <= rowWindowDepth_)
                rowWindow_ = false; // the group the definition began in closed
            if (frames_.size() <= 1)
                return false; // the document group closed: its formats stay for the last paragraph
            if (!openFields_.empty() && openFields_.back().frame == frames_.size()) [[unlikely]]
                closeField();
            if (object_.resultFrame != 0 && object_.resultFrame == frames_.size()) [[unlikely]]
                endObjectResult();
            if (object_.frame == frames_.size()) [[unlikely]]
                closeKeptObject();
            groupEnding_ = true;
            popFrame();
            groupEnding_ = false;
            return true;
        case RtfTokenType::ControlSymbol:
            if (t.symbol == '*') {
                star_ = first;
                groupStart_ = first; // the destination word still counts as the group's first
                return true;
            }
            star_ = false;
            endRowWindowAtText();
            symbol(t.symbol);
            return true;
        case RtfTokenType::ControlWord: {
            const bool starred = star_;
            star_ = false;
            firstWord_ = first;
            word(*t.keyword, t, starred);
            return true;
        }
        case RtfTokenType::HexBytes:
            star_ = false;
            endRowWindowAtText();
            text(t.text, true);
            return true;
        case RtfTokenType::Text:
            star_ = false;
            if (rowWindow_ && t.text.find_first_not_of(' ') != std::string_view::npos)
                endRowWindowAtText(); // blanks between a definition's words do not end it
            text(t.text, false);
            return true;
        case RtfTokenType::Binary:
            star_ = false;
            if (dest() == DPicture)
                picture_.binary(t.text);
            return true;
        }
        return true;
    }

    std::int32_t dest() const { return props_[PDest]; }

    void set(int prop, std::int32_t value) {
        std::int32_t& slot = props_[static_cast<size_t>(prop)];
        if (slot == value)
            return;
        if (!frames_.empty())
            undo_.push_back({static_cast<std::uint8_t>(prop), slot});
        slot = value;
        touched(prop);
    }

    void touched(int prop) {
        if (prop < CharPropCount)
            charDirty_ = true;
        if (prop == PFont)
            leadBytesStale_ |= anyDoubleByte_;
        else if (prop == PIntbl || prop == PItap)
            structureDirty_ = true;
    }

    void popFrame() {
        if (dest() == DFontTable)
            fonts_.endGroup(codepages_);
        if (note_ && frames_.size() == note_->groupDepth)
            endNote(); // while the note's own paragraph formats are still in force
        const std::int32_t oldDest = dest();
        const std::uint32_t start = frames_.back();
        frames_.pop_back();
        while (undo_.size() > start) {
            const Undo u = undo_.back();
            undo_.pop_back();
            props_[u.prop] = u.old;
            touched(u.prop);
        }
        if (oldDest != dest())
            leftDestination(oldDest);
    }

    // Skips the rest of the current group (a destination whose text is not body text).
    void skipGroup() {
        if (frames_.size() <= 1)
            return; // never the document group itself
        // A word that skips the rest of a kept field's or object's own group ends that group here.
        const bool endsField = !openFields_.empty() && openFields_.back().frame == frames_.size();
        const bool endsObject = object_.frame == frames_.size();
        popFrame();
        const bool closed = tokens_->skipGroup();
        if (endsField) [[unlikely]] {
            if (closed)
                closeField();
            else
                openFields_.pop_back();
        }
        if (endsObject) [[unlikely]] {
            if (closed) {
                closeKeptObject();
            } else {
                object_ = {};
                settleObjectBoxes();
            }
        }
    }

    // Starts the destination a word names, for the rest of its group.
    void enterDestination(Kw kw, std::string_view name) {
        noteDestination(kw);
        if (kw == Kw::KeepDest && object_.frame != 0 && frames_.size() == object_.frame + 1 &&
            name == "result") [[unlikely]]
            object_.resultFrame = frames_.size();
        switch (kw) {
        case Kw::SkipDest:
            skipGroup();
            return; // also where it does not start its group, as other readers do
        case Kw::KeptDest:
            keepGroup();
            return;
        case Kw::Field:
            openField();
            return;
        case Kw::KeptObject:
            openKeptObject();
            return;
        case Kw::ShapeResult:
            if (object_.frame == 0)
                skipGroup(); // read only as the result of a kept shape
            return;
        case Kw::PictureFallback:
            keepPictureFallback();
            return;
        case Kw::FontTable:
            if (dest() != DFontTable) { // a table inside the table is part of its bytes
                tableStart_ = tableKeepable() ? tokens_->position() : nullptr;
                tableTainted_ = false;
            }
            set(PDest, DFontTable);
            fonts_.reset();
            return;
        case Kw::ColorTable:
            if (dest() != DColorTable) {
                tableStart_ = tableKeepable() ? tokens_->position() : nullptr;
                tableTainted_ = false;
            }
            set(PDest, DColorTable);
            colors_.reset();
            return;
        case Kw::Picture:
            // Inside a picture, a group that says \pict again is that picture's data, and the word
            // again in the picture's own group changes nothing: the picture stays one group, kept whole.
            if (dest() == DPicture) {
                if (frames_.size() != pictureFrame_)
                    skipGroup();
                return;
            }
            set(PDest, DPicture);
            picture_.reset();
            pictureStart_ = firstWord_ ? groupOpen_ : nullptr;
            pictureFrame_ = frames_.size();
            return;
        case Kw::FieldInst:
            set(PDest, DFieldInst);
            field_.reset();
            return;
        case Kw::List:
            set(PDest, DList);
            lists_.beginList();
            return;
        case Kw::ListLevel:
            set(PDest, DListLevel);
            lists_.beginLevel();
            return;
        case Kw::LevelText:
            set(PDest, DLevelText);
            lists_.beginLevelText();
            return;
        case Kw::ListOverride:
            set(PDest, DListOverride);
            lists_.beginOverride();
            return;
        case Kw::ListOther:
            set(PDest, DListOther);
            lists_.reset();
            if (name == "listtable")
                listTablesSeen_ |= 1;
            else if (name == "listoverridetable")
                listTablesSeen_ |= 2;
            return;
        case Kw::ListLabel:
            // The label a list gives the paragraph is not read: the list shows it. A label of a list the
            // reader does not know stays the paragraph's text.
            if (labelShownByList())
                skipGroup();
            else
                labelSeen_ = true;
            return;
        case Kw::Pn:
            set(PDest, DPn);
            pnReader_.reset();
            return;
        case Kw::PnTextBefore:
        case Kw::PnTextAfter:
            set(PDest, DPnText);
            pnReader_.beginText(kw == Kw::PnTextBefore);
            return;
        case Kw::Footnote:
            // A note's text goes to the notes at the end; a note inside a note, or one that is hidden
            // or stands elsewhere than in the text, is passed over.
            if (dest() != DBody || note_ || props_[PHidden] || frames_.size() <= 1)
                skipGroup();
            else
                startNote();
            return;
        case Kw::NestTableProps:
            set(PNestedRowDefinition, 1);
            return; // its words are the body's
        default:
            return; // the group's text is body text
        }
    }

    // Finishes the destination whose group just closed.
    void leftDestination(std::int32_t oldDest) {
        switch (oldDest) {
        case DFontTable:
        case DColorTable:
            keepTable(oldDest);
            formats_.clear();
            lastFormat_ = nullptr;
            decoderStale_ = true;
            codePagesChanged();
            break;
        case DPicture: {
            const bool show = dest() == DBody && !props_[PHidden];
            if (const auto shown = picture_.finish(show))
                insertPicture(*shown);
            else if (show && groupEnding_)
                keepPicture(tokens_->position());
            break;
        }
        case DFieldInst:
            // A HYPERLINK field makes its result a link: the enclosing \field group gets the link property.
            if (std::optional<rtf::Hyperlink> link = field_.finish(); link && dest() == DBody) {
                links_.push_back(std::move(*link));
                set(PLink, static_cast<std::int32_t>(links_.size()));
            } else if (dest() == DBody) {
                keepFieldInstruction();
            }
            break;
        case DPn: {
            rtf::ListStyle style;
            if (dest() == DBody) {
                set(PPn, pnReader_.finish(style, codepages_, fonts_) ? listStyles_.number(style) : 0);
                set(PPnContinued, pnReader_.continuation());
            }
            break;
        }
        default:
            break;
        }
    }

    // ---- Control words and symbols --------------------------------------------------------------------

    static std::int32_t clampTwips(std::int32_t v) { return std::clamp(v, -TwipsLimit, TwipsLimit); }

    void word(const rtf::Keyword& k, const RtfToken& t, bool starred) {
        if (rowWindow_ && k.id != Kw::Unknown && k.id != Kw::CellX && k.id != Kw::RowDefaults) [[unlikely]]
            knownWordInRowWindow(t);
        else if (rowWordsAfterText_ && k.id != Kw::Unknown && k.id != Kw::CellX) [[unlikely]]
            strayRowDefinitionWord(t);
        if (k.id == Kw::Unknown) { // most words of a word processor's file
            if (starred)
                keepGroup();
            return;
        }
        // Destinations and unicode, in any destination.
        switch (k.kind) {
        case WordKind::Destination:
            enterDestination(k.id, t.text);
            return;
        case WordKind::Symbol:
            if (dest() == DBody && k.symbol != 0)
                emitChar(k.symbol);
            else if (dest() == DFieldInst && k.symbol != 0)
                field_.unicode(k.symbol); // a \tab or \emdash in a target
            return;
        default:
            break;
        }
        switch (k.id) {
        case Kw::Uc:
            set(PUc, std::max<std::int32_t>(0, t.param));
            return;
        case Kw::U:
            unicode(t);
            return;
        default:
            break;
        }
        const std::int32_t value = k.kind == WordKind::Toggle ? (!t.hasParam || t.param != 0) : t.param;
        switch (dest()) {
        case DBody:
            bodyWord(k.id, t, value);
            return;
        case DFontTable:
            fonts_.word(k.id, value, codepages_);
            return;
        case DColorTable:
            colors_.word(k.id, value);
            return;
        case DPicture:
            picture_.word(k.id, value);
            return;
        case DList:
            lists_.listWord(k.id, value);
            return;
        case DListLevel:
        case DLevelText:
            lists_.levelWord(k.id, value);
            return;
        case DListOverride:
            lists_.overrideWord(k.id, value);
            return;
        case DPn:
        case DPnText:
            if (k.id == Kw::PnWord)
                pnReader_.word(t.text, t.hasParam, t.param);
            return;
        default:
            return;
        }
    }

    // A word in body text; `value` is a toggle's state or a value word's parameter.
    void bodyWord(Kw kw, const RtfToken& t, std::int32_t value) {
        switch (kw) {
        case Kw::Ansi:
            break; // the system's ANSI code page, the default
        case Kw::Mac:
            setDocCodepage(10000);
            break;
        case Kw::Pc:
            setDocCodepage(437);
            break;
        case Kw::Pca:
            setDocCodepage(850);
            break;
        case Kw::AnsiCpg:
            if (value > 0 && ByteDecoder::isSupported(value))
                setDocCodepage(value);
            break;
        case Kw::Deff:
            codepages_.setDefaultFont(value);
            decoderStale_ = true;
            codePagesChanged();
            break;
        case Kw::F:
            set(PFont, t.hasParam ? std::max<std::int32_t>(value, 0) : 0);
            break;
        case Kw::Plain:
            for (int p = 0; p < CharPropCount; ++p)
                if (p != PLink)
                    set(p, defaultProps()[static_cast<size_t>(p)]);
            break;
        case Kw::Pard:
            for (int p = CharPropCount; p <= PItap; ++p)
                set(p, 0);
            tabWords_.clear();
            borderWords_.clear();
            shadingWords_.clear();
            bodyStarted_ = true; // the first paragraph's words begin: the header is over
            break;
        case Kw::Par:
            endParagraph();
            break;
        case Kw::B:
            set(PBold, value);
            break;
        case Kw::I:
            set(PItalic, value);
            break;
        case Kw::Ul:
            set(PUnderline, value);
            break;
        case Kw::UlNone:
            set(PUnderline, 0);
            break;
        case Kw::Strike:
            set(PStrike, value);
            break;
        case Kw::Fs:
            set(PFontSize, t.hasParam ? std::clamp(value, 2, 3276) : -1);
            break;
        case Kw::Cf:
            set(PFg, std::max<std::int32_t>(value, 0));
            break;
        case Kw::Cb:
            set(PBg, std::max<std::int32_t>(value, 0));
            break;
        case Kw::Super:
            set(PVAlign, value ? VSuper : VNormal);
            break;
        case Kw::Sub:
            set(PVAlign, value ? VSub : VNormal);
            break;
        case Kw::NoSuperSub:
            set(PVAlign, VNormal);
            break;
        case Kw::V:
            set(PHidden, value);
            break;
        case Kw::Scaps:
            set(PScaps, value);
            break;
        case Kw::Expnd: // quarter points
            set(PSpacing, clampTwips(std::clamp(value, -TwipsLimit, TwipsLimit) * 5));
            break;
        case Kw::ExpndTw:
            set(PSpacing, clampTwips(value));
            break;
        case Kw::Up: // without a parameter: 3 points, and written back without one
            set(PRaise, t.hasParam ? std::clamp(value, 0, 3276) : 6 + BareRaise);
            break;
        case Kw::Dn:
            set(PRaise, t.hasParam ? -std::clamp(value, 0, 3276) : -6 - BareRaise);
            break;
        case Kw::Keepn:
            set(PKeepN, value);
            break;
        case Kw::Keep:
            set(PKeep, value);
            break;
        case Kw::PageBB:
            set(PPageBB, value);
            break;
        case Kw::Page:
            pageBreak();
            break;
        case Kw::TabKind:
        case Kw::TabLeader:
        case Kw::Tx:
        case Kw::Tb:
            tabWords_.add(t.text, t.hasParam, t.param);
            break;
        case Kw::ParaBorderSide:
            borderWords_.add(t.text, false, 0);
            borderOpen_ = true;
            break;
        case Kw::BorderWord:
            if (borderOpen_)
                borderWords_.add(t.text, t.hasParam, colorWordParam(t));
            break;
        case Kw::ParaShading:
            shadingWords_.add(t.text, t.hasParam, colorWordParam(t));
            break;
        case Kw::Ql:
            set(PAlign, ALeft);
            break;
        case Kw::Qc:
            set(PAlign, ACenter);
            break;
        case Kw::Qr:
            set(PAlign, ARight);
            break;
        case Kw::Qj:
            set(PAlign, AJustify);
            break;
        case Kw::Li:
            set(PLi, clampTwips(value));
            break;
        case Kw::Ri:
            set(PRi, clampTwips(value));
            break;
        case Kw::Fi:
            set(PFi, clampTwips(value));
            break;
        case Kw::Sb:
            set(PSb, clampTwips(value));
            break;
        case Kw::Sa:
            set(PSa, clampTwips(value));
            break;
        case Kw::Sl:
            set(PSl, clampTwips(value));
            break;
        case Kw::SlMult:
            set(PSlMult, value);
            break;
        case Kw::Intbl:
            if (!note_) // a note's text has no tables: its cells are paragraphs (see Kw::Cell)
                set(PIntbl, value);
            break;
        case Kw::Itap:
            if (!note_)
                set(PItap, std::clamp(value, 0, MaxTableDepth));
            break;
        case Kw::Ls:
            set(PLs, std::max<std::int32_t>(value, 0));
            break;
        case Kw::Ilvl:
            set(PIlvl, std::clamp<std::int32_t>(value, 0, 8));
            break;
        case Kw::S:
            set(PStyle, std::clamp<std::int32_t>(value, 0, 0xFFFF) + 1);
            break;
        case Kw::Lang:
        case Kw::LangFe:
        case Kw::LangNp:
        case Kw::LangFeNp:
            set(PLang + (static_cast<int>(kw) - static_cast<int>(Kw::Lang)),
                std::clamp<std::int32_t>(value, 0, 0xFFFF) + 1);
            break;
        case Kw::DocumentWord:
            rtf::readNoteNumberWord(t.text, value, footnoteFormat_, endnoteFormat_);
            // The document's own words stand for the whole document wherever they come, after the
            // first text too (a file laid out with blanks between its words starts its text early);
            // a section's words belong to the section they stand in.
            if (!bodyStarted_ || !isSectionWord(t.text))
                keepDocumentWord(t);
            break;
        case Kw::KeptWord:
            if (object_.frame != 0)
                break; // kept with its object
            flushBytes();
            items_.add(runText_.size(),
                       QByteArray('\\' + QByteArray(t.text.data(), qsizetype(t.text.size())) + ' '));
            break;
        case Kw::Cell:
        case Kw::NestCell:
            if (note_)
                endParagraph();
            else
                endCell(kw == Kw::Cell ? 1 : std::max(paraLevel(), 2));
            break;
        case Kw::Row:
            if (!note_)
                endRow(1);
            break;
        case Kw::Chftn:
            automaticNoteNumber();
            break;
        case Kw::NestRow:
            if (!note_)
                endRow(std::max(paraLevel(), 2));
            break;
        case Kw::RowDefaults:
            startRowDefinition();
            break;
        case Kw::CellX:
            if (dest() == DBody && !strayCellWords_.empty()) [[unlikely]] {
                for (const RtfToken& w : strayCellWords_)
                    rowDefinitionWord(w);
                strayCellWords_.clear();
            }
            rowDefinitionWord(t);
            break;
        default:
            break; // unknown words are ignored and their text kept
        }
    }

    // A word's parameter as the paragraph words keep it: a colour word's is the colour itself.
    std::int32_t colorWordParam(const RtfToken& t) const {
        if (!rtf::isColorWord(t.text))
            return t.param;
        const QColor color = colors_.at(t.param);
        return color.isValid() ? static_cast<std::int32_t>(color.rgb() & 0xFFFFFF) : -1;
    }

    void symbol(char c) {
        if (dest() == DFieldInst)
            field_.symbol(c);
        if (dest() == DFontTable) // a name holds them as the writer writes them
            if (const char16_t u = rtf::symbolCharacter(c))
                fonts_.unicode(u, codepages_);
        if (dest() != DBody)
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            emitChar(static_cast<char16_t>(c));
            break;
        case '~':
            emitChar(0x00A0);
            break;
        case '-':
            emitChar(0x00AD);
            break;
        case '_':
            emitChar(0x2011);
            break;
        case '\t':
            emitChar(u'\t');
            break;
        case '\r':
        case '\n':
            endParagraph();
            break;
        default:
            break;
        }
    }

    void unicode(const RtfToken& t) {
        ucSkip_ = props_[PUc];
        if (!t.hasParam)
            return;
        std::int64_t v = t.param;
        if (v < 0)
            v += 65536;
        if (v < 0 || v > 0xFFFF)
            v = 0xFFFD;
        const auto c = static_cast<char16_t>(v);
        if (dest() == DFontTable) {
            fonts_.unicode(c, codepages_);
            return;
        }
        if (dest() == DLevelText) {
            lists_.levelUnicode(c);
            return;
        }
        if (dest() == DFieldInst) {
            field_.unicode(c);
            return;
        }
        if (dest() == DPnText) {
            pnReader_.unicode(c);
            return;
        }
        if (dest() != DBody || !rtf::isTextChar(c))
            return;
        emitChar(c);
        // After emitChar(): a change of format flushes the run before it, which clears the flag.
        if (QChar::isSurrogate(c))
            sawSurrogate_ = true;
    }

    // ---- Text ------------------------------------------------------------------------------------------

    // Body text, the commonest token of all, inline; the destinations' text out of line.
    void text(std::string_view bytes, bool escaped) {
        if (dest() != DBody) {
            destinationText(bytes, escaped);
            return;
        }
        emitBytes(bytes);
    }

    [[gnu::noinline]] void destinationText(std::string_view bytes, bool escaped) {
        switch (dest()) {
        case DFontTable:
            fonts_.text(bytes, escaped, codepages_);
            break;
        case DColorTable:
            colors_.text(bytes, escaped);
            break;
        case DPicture:
            if (escaped)
                break;
            picture_.hexText(bytes);
            if (picture_.rejected())
                skipRejectedPicture(); // a metafile or bitmap: its data is passed over as a whole
            break;
        case DFieldInst:
            field_.text(bytes, *codepages_.forFont(props_[PFont]));
            break;
        case DLevelText:
            lists_.levelText(bytes, escaped);
            break;
        case DPnText:
            pnReader_.text(bytes);
            break;
        default:
            break;
        }
    }

    void emitBytes(std::string_view bytes) {
        if (props_[PHidden]) [[unlikely]] {
            hiddenBytes(bytes);
            return;
        }
        beginOutput();
        if (!decoder_->isSingleByte()) {
            pendingBytes_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
            return;
        }
        char16_t* out = runRoom(static_cast<qsizetype>(bytes.size()));
        runText_.commit(decodeSingleBytes(bytes, *decoder_, out));
    }

    // Room for `count` more characters of the run. A long run goes in in pieces: its text stays in the
    // cache, and never moves.
    char16_t* runRoom(qsizetype count) {
        if (runText_.size() >= RunChunk) [[unlikely]]
            flushRun();
        return runText_.reserve(count);
    }

    void emitChar(char16_t c) {
        if (props_[PHidden]) [[unlikely]] {
            hiddenChar(c);
            return;
        }
        beginOutput();
        flushBytes();
        runText_.append(c);
    }

    // Called at every group and most tokens: the test inline, the decoding (double-byte text only)
    // out of line.
    void flushBytes() {
        if (!pendingBytes_.isEmpty())
            decodePendingBytes();
    }

    [[gnu::noinline]] void decodePendingBytes() {
        QString decoded = decoder_->decode(pendingBytes_);
        pendingBytes_.clear();
        decoded.removeIf([](QChar c) { return !rtf::isTextChar(c.unicode()); });
        runText_.append(decoded);
    }

    // Everything that puts content into the document comes through here first: it moves the cursor into
    // the table cell the paragraph belongs to, and starts a new run when the character format changed.
    // Most text comes while nothing changed: that test is inline, the rest out of line.
    void beginOutput() {
        if (structureDirty_ || charDirty_ || decoderStale_ || !paragraphStarted_) [[unlikely]]
            beginChangedOutput();
    }

    [[gnu::noinline]] void beginChangedOutput() {
        if (structureDirty_) {
            flushRun();
            syncTables(paraLevel());
            structureDirty_ = false;
        }
        if (!hiddenText_.isEmpty() && !props_[PHidden])
            insertHiddenText();
        if (charDirty_ || decoderStale_) {
            charDirty_ = false;
            CharKey key;
            std::copy_n(props_.begin(), CharPropCount, key.begin());
            if (key != runKey_ || decoderStale_ || decoder_ == nullptr) {
                flushRun();
                runKey_ = key;
                if (key[PField] > 0)
                    fieldShown_[static_cast<size_t>(key[PField] - 1)] = true;
                decoder_ = codepages_.forFont(key[PFont]);
                decoderStale_ = false;
            }
        }
        paragraphStarted_ = true;
        bodyStarted_ = true;
    }

    // ---- Hidden text -----------------------------------------------------------------------------------

    // Hidden text is gathered until visible text comes, then stands in the document as one character in
    // the format the hidden text began with, which the writer writes back as {\v ...}.
    void hiddenChar(char16_t c) {
        if (dest() != DBody)
            return;
        if (hiddenText_.isEmpty()) {
            std::copy_n(props_.begin(), CharPropCount, hiddenKey_.begin());
            hiddenKey_[PHidden] = 0;
        }
        if (!hiddenBytes_.isEmpty())
            decodeHiddenBytes();
        hiddenText_.append(QChar(c));
    }

    void hiddenBytes(std::string_view bytes) {
        if (hiddenText_.isEmpty() && hiddenBytes_.isEmpty()) {
            std::copy_n(props_.begin(), CharPropCount, hiddenKey_.begin());
            hiddenKey_[PHidden] = 0;
            hiddenText_.append(QChar(0xFFFF)); // a mark that the text has begun, taken off at its end
        }
        if (hiddenFont_ != props_[PFont] && !hiddenBytes_.isEmpty())
            decodeHiddenBytes();
        hiddenFont_ = props_[PFont];
        hiddenBytes_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }

    void decodeHiddenBytes() {
        QString decoded = codepages_.forFont(hiddenFont_)->decode(hiddenBytes_);
        hiddenBytes_.clear();
        decoded.removeIf([](QChar c) { return !rtf::isTextChar(c.unicode()); });
        hiddenText_.append(decoded);
    }

    [[gnu::noinline]] void insertHiddenText() {
        if (!hiddenBytes_.isEmpty())
            decodeHiddenBytes();
        hiddenText_.remove(QChar(0xFFFF));
        if (!hiddenText_.isEmpty()) {
            flushRun();
            QTextCharFormat f = charFormat(hiddenKey_);
            f.setObjectType(rtf::HiddenTextObject);
            f.setProperty(rtf::HiddenText, hiddenText_);
            cursor_.insertText(QString(QChar::ObjectReplacementCharacter), f);
        }
        hiddenText_.clear();
    }

    void newParagraph() {
        // A \page is a break where it stands, no paragraph word: the paragraphs after the one it stood
        // before have none (also when a group around this paragraph's end closes later, hence no undo).
        props_[PPageFirst] = 0;
        paragraphStarted_ = false;
        labelSeen_ = false;
        ++paragraphSerial_;
    }

    // ---- Lists -----------------------------------------------------------------------------------------

    // Whether the list of the paragraph shows the label of a {\listtext} or {\pntext} group that starts
    // here. Writers put the label before the words that make the paragraph a list item ({\listtext}
    // \pard...\ls1, {\pntext}{\*\pn ...}): a look at the bytes after the group, as far as
    // LabelLookAhead, tells.
    bool labelShownByList() {
        static constexpr std::ptrdiff_t LabelLookAhead = 1024;
        rtf::ListStyle style;
        if (props_[PLs] > 0 && lists_.levelStyle(props_[PLs], props_[PIlvl], style, codepages_, fonts_))
            return true;
        if (props_[PPn] > 0)
            return true;
        RtfTokenizer probe = *tokens_;
        probe.skipGroup();
        const char* p = probe.position();
        std::string_view after(p, static_cast<size_t>(std::min(end_ - p, LabelLookAhead)));
        // The paragraph's words before its end: a legacy description, or an \lsN of a known list.
        size_t par = 0;
        while ((par = after.find("\\par", par)) != std::string_view::npos && par + 4 < after.size() &&
               rtf::isLetter(after[par + 4]))
            ++par; // \pard, \pararsid
        after = after.substr(0, par);
        for (size_t at = after.find("{\\*\\pn"); at != std::string_view::npos;
             at = after.find("{\\*\\pn", at + 1))
            if (at + 6 < after.size() && !rtf::isLetter(after[at + 6]))
                return true;
        for (size_t at = after.find("\\ls"); at != std::string_view::npos; at = after.find("\\ls", at + 1)) {
            std::int32_t ls = 0;
            size_t digit = at + 3;
            for (; digit < after.size() && rtf::isDigit(after[digit]) && ls < 100000; ++digit)
                ls = ls * 10 + (after[digit] - '0');
            if (digit > at + 3)
                return ls > 0 && lists_.levelStyle(ls, 0, style, codepages_, fonts_);
        }
        return false;
    }

    // The list item the paragraph ending now is, from its \ls and \ilvl or its legacy description (once
    // per paragraph). An item of a list from the tables continues the list of its level until an item
    // of a higher level comes, after which that level starts again; a legacy list goes on while
    // paragraphs with the same description follow one another.
    void resolveListItem() {
        if (note_) {
            // A note's paragraphs are no list items, and leave the lists of the text as they were: the
            // paragraph the note stands in is resolved when it ends.
            props_[PListItem] = 0;
            return;
        }
        if (listResolvedFor_ == paragraphSerial_)
            return;
        listResolvedFor_ = paragraphSerial_;
        std::int32_t item = 0;
        std::int32_t legacy = 0;
        rtf::ListStyle style;
        if (labelSeen_) {
            // the paragraph's label is its text: no list shows another
        } else if (props_[PLs] > 0 &&
                   lists_.levelStyle(props_[PLs], props_[PIlvl], style, codepages_, fonts_)) {
            const int source = rtf::ListFromTable | (props_[PPn] > 0 ? rtf::ListFromParagraph : 0);
            item = tableListItem(props_[PLs], style, source);
        } else if (props_[PPn] > 0) {
            legacy = props_[PPn];
            if (legacy != lastLegacyStyle_ || lastLegacyItem_ == 0)
                lastLegacyItem_ = newListItem(legacy, rtf::ListFromParagraph, props_[PLs]);
            item = lastLegacyItem_;
        }
        lastLegacyStyle_ = legacy;
        props_[PListItem] = item;
    }

    std::int32_t tableListItem(std::int32_t ls, const rtf::ListStyle& style, int source) {
        const std::int32_t styleNumber = listStyles_.number(style);
        if (styleNumber == 0)
            return 0;
        // Deeper levels of the list start again after this item.
        tableItems_.erase(tableItems_.upper_bound({ls, style.level}), tableItems_.lower_bound({ls + 1, 0}));
        std::int32_t& item = tableItems_[{ls, style.level}];
        if (item == 0 || listItems_[static_cast<size_t>(item - 1)].style != styleNumber)
            item = newListItem(styleNumber, source, ls);
        return item;
    }

    std::int32_t newListItem(std::int32_t style, int source, std::int32_t ls) {
        listItems_.push_back({style, source, ls, nullptr});
        return static_cast<std::int32_t>(listItems_.size());
    }

    // Makes the cursor's block an item of the paragraph's list, or of none. The label takes the format
    // of the item's first character, as it does in word processors.
    void applyListItem(std::int32_t item) {
        const QTextBlock block = cursor_.block();
        if (item > 0 && block.begin() != block.end()) {
            const QTextCharFormat first = block.begin().fragment().charFormat();
            if (block.charFormat() != first)
                cursor_.setBlockCharFormat(first);
        }
        QTextList* wanted = nullptr;
        if (item > 0) {
            ListItem& list = listItems_[static_cast<size_t>(item - 1)];
            if (list.list.isNull()) {
                QTextListFormat f = rtf::listFormat(listStyles_.at(list.style), list.source);
                if (list.ls > 0)
                    f.setProperty(rtf::ListOverrideNumber, list.ls);
                if (QTextList* current = block.textList())
                    current->remove(block);
                list.list = cursor_.createList(f);
                return;
            }
            wanted = list.list;
        }
        QTextList* current = block.textList();
        if (current == wanted)
            return;
        if (current != nullptr)
            current->remove(block);
        if (wanted != nullptr)
            wanted->add(block);
    }

    void flushRun() {
        flushBytes();
        if (runText_.isEmpty())
            return;
        if (sawSurrogate_) {
            repairSurrogates(runText_.begin(), runText_.view().size());
            sawSurrogate_ = false;
        }
        if (!items_.empty()) [[unlikely]]
            items_.insertRun(cursor_, runText_.view(), charFormat(runKey_));
        else
            cursor_.insertText(runText_.text(), charFormat(runKey_));
        runText_.clear();
    }

    static void repairSurrogates(char16_t* s, qsizetype size) {
        for (qsizetype i = 0; i < size; ++i) {
            if (QChar::isHighSurrogate(s[i]) && i + 1 < size && QChar::isLowSurrogate(s[i + 1]))
                ++i;
            else if (QChar::isSurrogate(s[i]))
                s[i] = QChar::ReplacementCharacter;
        }
    }

    const QTextCharFormat& charFormat(const CharKey& key) {
        if (lastFormat_ != nullptr && lastFormatKey_ == key)
            return *lastFormat_;
        const auto it = formats_.find(key);
        if (it != formats_.end()) {
            lastFormatKey_ = key;
            lastFormat_ = &it->second;
            return it->second;
        }
        QTextCharFormat f;
        if (key[PBold])
            f.setFontWeight(QFont::Bold);
        if (key[PItalic])
            f.setFontItalic(true);
        if (key[PUnderline])
            f.setFontUnderline(true);
        if (key[PStrike])
            f.setFontStrikeOut(true);
        if (key[PFont] >= 0) {
            const rtf::FontEntry* font = fonts_.find(key[PFont]);
            if (font != nullptr && !font->name.isEmpty())
                f.setFontFamilies({font->name});
        }
        if (key[PFontSize] > 0)
            f.setFontPointSize(key[PFontSize] / 2.0);
        if (const QColor fg = colors_.at(key[PFg]); fg.isValid())
            f.setForeground(fg);
        if (const QColor bg = colors_.at(key[PBg]); bg.isValid())
            f.setBackground(bg);
        if (key[PVAlign] == VSuper)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (key[PVAlign] == VSub)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        if (key[PScaps])
            f.setFontCapitalization(QFont::SmallCaps);
        if (key[PSpacing] != 0) {
            f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            f.setFontLetterSpacing(key[PSpacing] / TwipsPerPixel);
            f.setProperty(rtf::SpacingTwips, key[PSpacing]);
        }
        if (key[PRaise] != 0) {
            // The offset is a share of the font's height: the run's size, else the reader's default.
            const bool bare = std::abs(key[PRaise]) >= BareRaise;
            const std::int32_t halfPoints = bare ? (key[PRaise] > 0 ? 6 : -6) : key[PRaise];
            const double points = key[PFontSize] > 0 ? key[PFontSize] / 2.0 : 12.0;
            f.setBaselineOffset(halfPoints / 2.0 * 100.0 / points);
            f.setProperty(rtf::RaiseHalfPoints, halfPoints);
            if (bare)
                f.setProperty(rtf::RaiseWithoutParameter, true);
        }
        if (key[PLink] > 0 && size_t(key[PLink]) <= links_.size())
            rtf::applyHyperlink(links_[size_t(key[PLink] - 1)], f);
        for (int p = PLang; p <= PLangFeNp; ++p)
            if (key[static_cast<size_t>(p)] > 0)
                f.setProperty(kept::Language + (p - PLang), key[static_cast<size_t>(p)] - 1);
        if (key[PField] > 0) {
            f.setProperty(kept::Field, fieldInstructions_[static_cast<size_t>(key[PField] - 1)]);
            f.setProperty(kept::FieldSerial, key[PField]);
        }
        lastFormatKey_ = key;
        lastFormat_ = &formats_.emplace(key, f).first->second;
        return *lastFormat_;
    }

    // ---- Code pages ------------------------------------------------------------------------------------

    void setDocCodepage(int codepage) {
        codepages_.setDocument(codepage);
        decoderStale_ = true;
        codePagesChanged();
    }

    // Only a document that has a double-byte code page somewhere asks which one is current at each
    // change of font.
    void codePagesChanged() {
        anyDoubleByte_ = codepages_.anyDoubleByte();
        leadBytesStale_ = true;
    }

    // The tokenizer keeps the two bytes of a character together while the current font's code page
    // is a double-byte one.
    void updateLeadBytes(RtfTokenizer& tokens) {
        leadBytesStale_ = false;
        if (!anyDoubleByte_) {
            tokens.setLeadBytes(nullptr);
            return;
        }
        const ByteDecoder* decoder = codepages_.forFont(props_[PFont]);
        tokens.setLeadBytes(decoder->isSingleByte() ? nullptr : &decoder->leadBytes());
        leadBytesUsed_ |= !decoder->isSingleByte();
    }

    // Whether bytes the reader read are groups byte by byte (kept::isBalanced). Until a double-byte
    // code page has been in force, the reader read them byte by byte itself: no need to look again.
    bool wholeGroups(QByteArrayView bytes) const { return !leadBytesUsed_ || kept::isBalanced(bytes); }

    // ---- Pictures -----------------------------------------------------------------------------------

    void insertPicture(const rtf::Picture::Shown& shown) {
        const QString name = u"rtfpict:%1"_s.arg(++pictures_);
        doc_->addResource(QTextDocument::ImageResource, QUrl(name), shown.data);
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(shown.width);
        format.setHeight(shown.height);
        languageInto(format);
        beginOutput();
        flushRun();
        items_.takeInto(format);
        cursor_.insertImage(format);
    }

    // ---- Footnotes and endnotes ---------------------------------------------------------------------

    // A note's reference mark stands in the text: the automatic number a \chftn made just before the
    // note, else the author's own mark (the superscript characters just before it), else a number of
    // the reader's that is shown only (a note without \chftn, as LibreOffice shows it). The note's text
    // goes into the notes frame at the end, a block of its own for each of its paragraphs; the body's
    // cursor, tables and paragraph wait until it ends.
    struct OpenNote {
        QTextCursor body;
        std::vector<OpenTable> tables;
        bool paragraphStarted = false;
        bool labelSeen = false;
        std::uint64_t paragraphSerial = 0; ///< the body paragraph's, and what was resolved of its list
        std::uint64_t listResolvedFor = 0;
        std::int32_t listItem = 0;
        int number = 0;
        QString label;
        bool automatic = true;
        bool ownMark = false;
        int firstPosition = 0;
        QTextFrame* frame = nullptr;
        size_t groupDepth = 0; ///< the group frames open while the note is read
    };

    static QTextCharFormat noteMarkFormat(QTextCharFormat f) {
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        return f;
    }

    // Whether \ftnalt follows the word being read (\footnote\ftnalt: an endnote).
    bool endnoteWordFollows() const {
        const char* p = tokens_->position();
        while (p < end_ && (*p == ' ' || *p == '\r' || *p == '\n'))
            ++p;
        return end_ - p >= 7 && std::memcmp(p, "\\ftnalt", 7) == 0 && (end_ - p == 7 || !rtf::isLetter(p[7]));
    }

    void automaticNoteNumber() {
        if (props_[PHidden])
            return;
        beginOutput();
        flushRun();
        QTextCharFormat f = charFormat(runKey_);
        if (note_) { // the note's own number, at the start of its text
            f.setProperty(rtf::NoteAutoNumber, note_->label);
            f.setProperty(rtf::NoteOwnMark, note_->number);
            cursor_.insertText(note_->label, f);
            note_->ownMark = true;
            return;
        }
        // In the text: the number of the footnote that follows (an endnote renumbers it when it comes).
        const QString label = footnoteFormat_.label(footnotesRead_);
        f.setProperty(rtf::NoteAutoNumber, label);
        chftnStart_ = cursor_.position();
        cursor_.insertText(label, f);
        chftnEnd_ = cursor_.position();
    }

    // Marks the author's own mark before the cursor: the superscript characters (at most ten, no blank)
    // that end the text before the note. False when there are none.
    bool markAuthorsOwnMark(int note) {
        const int end = cursor_.position();
        const int blockStart = cursor_.block().position();
        int start = end;
        QTextCursor probe(doc_);
        while (start > blockStart && end - start < 10) {
            probe.setPosition(start);
            const QTextCharFormat f = probe.charFormat(); // of the character before
            if (f.verticalAlignment() != QTextCharFormat::AlignSuperScript || f.hasProperty(rtf::NoteMark) ||
                f.hasProperty(rtf::NoteAutoNumber) || f.isImageFormat() ||
                doc_->characterAt(start - 1).isSpace())
                break;
            --start;
        }
        if (start == end)
            return false;
        QTextCursor mark(doc_);
        mark.setPosition(start);
        mark.setPosition(end, QTextCursor::KeepAnchor);
        QTextCharFormat m;
        m.setProperty(rtf::NoteMark, note);
        mark.mergeCharFormat(m);
        return true;
    }

    void startNote() {
        const bool endnote = endnoteWordFollows();
        beginOutput();
        flushRun();
        const rtf::NoteNumberFormat& format = endnote ? endnoteFormat_ : footnoteFormat_;
        OpenNote n;
        n.number = ++notesRead_;
        const bool afterNumber = chftnStart_ >= 0 && chftnEnd_ == cursor_.position();
        if (!afterNumber && markAuthorsOwnMark(n.number)) {
            n.automatic = false; // a note with the author's own mark takes no number from the count
        } else {
            n.label = format.label(endnote ? endnotesRead_++ : footnotesRead_++);
            QTextCharFormat f;
            QTextCursor mark(doc_);
            if (afterNumber) { // an endnote's number, which the \\chftn could not know, replaces it
                mark.setPosition(chftnStart_);
                mark.setPosition(chftnEnd_, QTextCursor::KeepAnchor);
                f = mark.charFormat();
                f.setProperty(rtf::NoteAutoNumber, n.label);
            } else {
                mark = cursor_;
                f = noteMarkFormat(charFormat(runKey_));
                f.setProperty(rtf::NoteLabelShownOnly, n.label);
            }
            f.setProperty(rtf::NoteMark, n.number);
            mark.insertText(n.label, f);
        }
        chftnStart_ = chftnEnd_ = -1;

        QTextFrame*& frame = endnote ? endnotesFrame_ : footnotesFrame_;
        if (frame == nullptr) // the footnotes stand before the endnotes
            frame = rtf::makeNotesFrame(doc_, endnote ? rtf::NoteKind::Endnote : rtf::NoteKind::Footnote,
                                        endnote ? nullptr : endnotesFrame_, cursor_);
        n.frame = frame;
        n.body = cursor_;
        n.tables = std::move(tables_);
        tables_.clear();
        n.paragraphStarted = paragraphStarted_;
        n.labelSeen = labelSeen_;
        n.paragraphSerial = paragraphSerial_;
        n.listResolvedFor = listResolvedFor_;
        n.listItem = props_[PListItem];
        cursor_ = QTextCursor(doc_);
        cursor_.setPosition(n.frame->lastPosition());
        QTextBlockFormat block;
        block.setProperty(rtf::NoteBlock, n.number);
        cursor_.insertBlock(block, QTextCharFormat());
        n.firstPosition = cursor_.position();
        n.groupDepth = frames_.size();
        note_ = std::move(n);
        // The note's paragraphs start afresh, as after \\pard (word processors write one anyway): none of
        // them is a list item, a table's or the paragraph's the mark stands in.
        for (int p = CharPropCount; p <= PItap; ++p)
            set(p, 0);
        set(PLs, 0);
        set(PField, 0); // the note is written apart from a field it stands in: it is none of its result
        blockKnown_ = false;
        newParagraph();
    }

    void endNote() {
        flushRun();
        while (!tables_.empty())
            closeTable();
        OpenNote& n = *note_;
        // A last \par ends the note's last paragraph, as at the end of the document; a last paragraph
        // without one gets its format here.
        const QTextBlock last = cursor_.block();
        if (last.length() == 1 && last.position() > n.firstPosition &&
            doc_->characterAt(last.position() - 1) == QChar::ParagraphSeparator) {
            cursor_.setPosition(last.position());
            cursor_.deletePreviousChar();
        } else if (last.length() > 1) {
            applyBlockFormat();
        }
        if (n.automatic && !n.ownMark) { // numbered for showing: the file's note has no number of its own
            QTextCursor at(doc_);
            at.setPosition(n.firstPosition);
            QTextCharFormat f; // the format of the note's first character
            if (at.block().length() > 1) {
                QTextCursor first(doc_);
                first.setPosition(n.firstPosition + 1);
                f = first.charFormat();
            }
            f = noteMarkFormat(f);
            f.clearProperty(rtf::NoteAutoNumber);
            f.setProperty(rtf::NoteLabelShownOnly, n.label + u' ');
            f.setProperty(rtf::NoteOwnMark, n.number);
            at.insertText(n.label + u' ', f);
        }
        cursor_ = n.body;
        tables_ = std::move(n.tables);
        paragraphStarted_ = n.paragraphStarted;
        labelSeen_ = n.labelSeen;
        paragraphSerial_ = n.paragraphSerial; // the body's paragraph goes on: its list item is its own
        listResolvedFor_ = n.listResolvedFor;
        props_[PListItem] = n.listItem;
        note_.reset();
        blockKnown_ = false;
        structureDirty_ = true;
        charDirty_ = true;
    }

    // ---- Paragraphs and tables ---------------------------------------------------------------------

    int paraLevel() const {
        if (props_[PItap] > 0)
            return props_[PItap];
        return props_[PIntbl] ? 1 : 0;
    }

    BlockKey currentBlockKey() {
        resolveListItem();
        props_[PTabs] = tabWords_.id();
        props_[PBorders] = borderWords_.id();
        props_[PShading] = shadingWords_.id();
        BlockKey key;
        std::copy_n(props_.begin() + CharPropCount, key.size(), key.begin());
        return key;
    }

    void applyBlockFormat() {
        const BlockKey key = currentBlockKey();
        if (blockKnown_ && key == blockKey_)
            return;
        QTextBlockFormat f;
        switch (key[PAlign - CharPropCount]) {
        case ACenter:
            f.setAlignment(Qt::AlignHCenter);
            break;
        case ARight:
            f.setAlignment(Qt::AlignRight);
            break;
        case AJustify:
            f.setAlignment(Qt::AlignJustify);
            break;
        default:
            break;
        }
        const auto px = [&key](int prop) {
            return key[static_cast<size_t>(prop - CharPropCount)] / TwipsPerPixel;
        };
        const std::int32_t item = key[PListItem - CharPropCount];
        double lineStart = px(PLi) + px(PFi); // of the first line
        QList<QTextOption::Tab> tabs;
        if (item > 0) {
            // The list draws the label left of the text, in the room the hanging first line gives it:
            // the text starts where the file's text after the label's tab starts.
            lineStart =
                std::max(key[PFi - CharPropCount] < 0 ? px(PLi) : lineStart + ListLabelRoom, ListLabelRoom);
            f.setLeftMargin(lineStart);
            f.setProperty(rtf::ListLeftIndent, key[PLi - CharPropCount]);
            f.setProperty(rtf::ListFirstIndent, key[PFi - CharPropCount]);
        } else {
            if (key[PLi - CharPropCount] != 0)
                f.setLeftMargin(px(PLi));
            if (key[PFi - CharPropCount] != 0)
                f.setTextIndent(px(PFi));
            // A hanging first line has an implicit tab stop at the left indent, so the text after a
            // label's \tab lines up with the paragraph's other lines. Tab positions count from the
            // first line's start, which the negative indent has moved left of the margin.
            if (key[PFi - CharPropCount] < 0)
                tabs.append(QTextOption::Tab(-px(PFi), QTextOption::LeftTab));
        }
        if (key[PRi - CharPropCount] != 0)
            f.setRightMargin(px(PRi));
        if (const std::int32_t words = key[PTabs - CharPropCount]; words != 0) {
            // Tab stops count from the margin; Qt's from the start of the line, here the first one's.
            const QByteArray& text = tabWords_.text(words);
            f.setProperty(rtf::TabWords, text);
            tabs += rtf::tabStops(text, lineStart);
            std::stable_sort(tabs.begin(), tabs.end(),
                             [](const auto& a, const auto& b) { return a.position < b.position; });
        }
        if (!tabs.isEmpty())
            f.setTabPositions(tabs);
        if (key[PKeepN - CharPropCount])
            f.setProperty(rtf::KeepWithNext, true);
        if (key[PPnContinued - CharPropCount])
            f.setProperty(rtf::ListContinuation, true);
        if (key[PKeep - CharPropCount])
            f.setNonBreakableLines(true);
        if (key[PPageBB - CharPropCount] || key[PPageFirst - CharPropCount])
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (key[PPageFirst - CharPropCount])
            f.setProperty(rtf::PageBreakFirst, true);
        if (const std::int32_t words = key[PBorders - CharPropCount]; words != 0)
            f.setProperty(rtf::BorderWords, borderWords_.text(words));
        if (const std::int32_t words = key[PShading - CharPropCount]; words != 0) {
            const QByteArray& text = shadingWords_.text(words);
            f.setProperty(rtf::ShadingWords, text);
            if (const QColor color = rtf::shadingColor(text); color.isValid())
                f.setBackground(color);
        }
        if (note_) // (a file that ends inside a note leaves the note's number in force)
            f.setProperty(rtf::NoteBlock, note_->number);
        if (key[PSb - CharPropCount] != 0)
            f.setTopMargin(px(PSb));
        if (key[PSa - CharPropCount] != 0)
            f.setBottomMargin(px(PSa));
        const std::int32_t sl = key[PSl - CharPropCount];
        if (sl != 0) {
            if (key[PSlMult - CharPropCount])
                f.setLineHeight(std::abs(sl) * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
            else if (sl > 0)
                f.setLineHeight(sl / TwipsPerPixel, QTextBlockFormat::MinimumHeight);
            else
                f.setLineHeight(-sl / TwipsPerPixel, QTextBlockFormat::FixedHeight);
        }
        if (const std::int32_t style = key[PStyle - CharPropCount]; style > 0)
            f.setProperty(kept::ParagraphStyle, style - 1);
        cursor_.setBlockFormat(f);
        applyListItem(item);
        blockFormat_ = cursor_.blockFormat();
        blockKey_ = key;
        blockKnown_ = true;
    }

    // \page: the paragraph before the break keeps it as a page break after itself. A break inside a
    // paragraph ends it there, as a break before the next paragraph would.
    void pageBreak() {
        if (props_[PHidden] || dest() != DBody)
            return;
        if (paragraphStarted_)
            endParagraph();
        flushRun();
        const QTextBlock previous = cursor_.block().previous();
        if (!previous.isValid() ||
            doc_->characterAt(cursor_.block().position() - 1) != QChar::ParagraphSeparator) {
            // The first paragraph of the document or of a cell: the break stands before it.
            set(PPageFirst, 1);
            return;
        }
        QTextBlockFormat f;
        f.setPageBreakPolicy(previous.blockFormat().pageBreakPolicy() | QTextFormat::PageBreak_AlwaysAfter);
        QTextCursor(previous).mergeBlockFormat(f);
    }

    void endParagraph() {
        if (props_[PHidden]) {
            hiddenChar(QChar::ParagraphSeparator);
            return;
        }
        beginOutput();
        flushBytes();
        if (blockKnown_ && currentBlockKey() == blockKey_ && !runText_.isEmpty() &&
            blockKey_[PPageFirst - CharPropCount] == 0) {
            // The paragraph keeps the format of the block the run goes into: its end goes into the run
            // as a paragraph separator, and the document makes the block when the run is inserted,
            // with that block format and the run's character format, as insertBlock() would (the
            // character before the cursor, the run's last, has the run's format; an empty run
            // would leave the format of what came before it).
            runText_.append(QChar::ParagraphSeparator);
            newParagraph();
            return;
        }
        flushRun();
        applyBlockFormat();
        if (blockKey_[PPageFirst - CharPropCount] != 0) {
            // The break stood before this paragraph only: the next one, in the same words, has none.
            blockKey_[PPageFirst - CharPropCount] = 0;
            blockFormat_.clearProperty(rtf::PageBreakFirst);
            blockFormat_.setPageBreakPolicy(blockKey_[PPageBB - CharPropCount] != 0
                                                ? QTextFormat::PageBreak_AlwaysBefore
                                                : QTextFormat::PageBreak_Auto);
        }
        cursor_.insertBlock(blockFormat_); // the next paragraph most likely has the same format
        newParagraph();
    }

    // An empty block that a \par made (not the first of its cell or frame) is dropped: before a table,
    // because the table itself starts on a new line; at the end, because the last \par ends the last
    // paragraph rather than starting an empty one.
    bool dropEmptyBlockAfterParagraphMark() {
        const QTextBlock block = cursor_.block();
        if (block.length() != 1 || block.position() == 0)
            return false;
        if (doc_->characterAt(block.position() - 1) != QChar::ParagraphSeparator)
            return false;
        cursor_.setPosition(block.position());
        cursor_.deletePreviousChar();
        return true;
    }

    void moveToCell(OpenTable& t) {
        cursor_ = t.table->cellAt(t.row, t.column).firstCursorPosition();
        blockKnown_ = false;
    }

    // A table at the top level is made with the rows and columns a quick look ahead at its words
    // finds (QTextTable adds the cells of a whole table faster than those of added rows); nested
    // tables start with one cell. Tables grow as their cells come where the plan falls short, and the
    // rows and columns it has to spare are removed when the table closes. A row of a wide table makes a
    // cell for every column, so a hostile file could ask for rows times columns cells with a few bytes
    // each: plans and growth are paid from one budget of cells linear in the input (far above what
    // real tables use), and what comes after it is spent stays in the last cell. Rows are added in
    // doubling batches, because QTextTable rebuilds its whole cell grid after every change: one row at
    // a time would cost rows squared. A batch never goes past the row ends that stand ahead in the
    // bytes, so the last table of a file gets no spare rows.
    bool takeCells(qsizetype count) {
        if (count > cellBudget_)
            return false;
        cellBudget_ -= count;
        return true;
    }

    void resolvePending(OpenTable& t) {
        if (t.rowEnded) {
            const int rows = t.table->rows();
            const int columns = t.table->columns();
            bool room = t.row + 1 < rows;
            if (!room) {
                const qsizetype most = t.row + 2 + rowEndsAhead(t.depth) - rows; // rows it can still get
                const int batch =
                    static_cast<int>(std::clamp<qsizetype>(std::min<qsizetype>(rows, most), 1, 4096));
                if (takeCells(qsizetype(batch) * columns))
                    t.table->appendRows(batch);
                else if (takeCells(columns))
                    t.table->appendRows(1);
                room = t.row + 1 < t.table->rows();
            }
            if (room) {
                ++t.row;
                t.column = 0;
                moveToCell(t);
            }
        } else if (t.cellEnded) {
            const bool room = t.column + 1 < t.table->columns() ||
                              (t.table->columns() < MaxTableColumns && takeCells(t.table->rows()));
            if (room) {
                ++t.column;
                t.columnsUsed = std::max(t.columnsUsed, t.column + 1);
                if (t.column >= t.table->columns())
                    t.table->appendColumns(1);
                moveToCell(t);
            }
        }
        t.rowEnded = t.cellEnded = false;
    }

    // Whether offsets into the bytes being read fit the 32 bits the look ahead at tables keeps them in.
    bool offsetsFit() const { return end_ - begin_ <= std::numeric_limits<std::uint32_t>::max(); }

    // How many row ends for a table at `depth` stand after the token being read.
    qsizetype rowEndsAhead(int depth) {
        if (!offsetsFit())
            return 4096; // no bound
        if (!rowEndsFound_) {
            rowEnds_ = rtf::findRowEnds(begin_, tokens_->position(), end_);
            rowEndsFound_ = true;
        }
        const std::vector<std::uint32_t>& ends = depth <= 1 ? rowEnds_.top : rowEnds_.nested;
        size_t& next = depth <= 1 ? nextTopRowEnd_ : nextNestedRowEnd_;
        const auto at = static_cast<std::uint32_t>(tokens_->position() - begin_);
        while (next < ends.size() && ends[next] < at)
            ++next;
        return static_cast<qsizetype>(ends.size() - next);
    }

    static void removeSpareCells(const OpenTable& t) {
        if (t.row + 1 < t.table->rows())
            t.table->removeRows(t.row + 1, t.table->rows() - t.row - 1);
        if (t.columnsUsed < t.table->columns())
            t.table->removeColumns(t.columnsUsed, t.table->columns() - t.columnsUsed);
    }

    // A table is finished when it closes: the rows and columns it has to spare go, and its rows'
    // definitions are shown (borders, widths, merged cells) and kept for the writer. A row that came
    // without a definition (or without its \row) gets the one the writer would make for it, so that
    // the table shows now as it will when the save is read back.
    void finishTable(OpenTable& t) {
        removeSpareCells(t);
        const int rows = t.table->rows();
        const int columns = t.table->columns();
        if (t.rows.size() < size_t(rows))
            t.rows.resize(size_t(rows));
        std::shared_ptr<const rtf::RowLayout> madeLayout;
        QByteArray made;
        for (int r = 0; r < rows; ++r) {
            rtf::TableRow& row = t.rows[size_t(r)];
            if (row.cells == 0)
                row.cells = r == t.row ? t.column + 1 : columns;
            if (row.layout != nullptr)
                continue;
            if (madeLayout == nullptr) {
                made = rtf::madeDefinition(columns);
                madeLayout = rtf::parseRowDefinition(made);
            }
            row.layout = madeLayout;
            row.kept = made.size() <= keptDefinitionBudget_;
            if (row.kept) {
                keptDefinitionBudget_ -= made.size();
                row.definition = made;
            }
        }
        rtf::applyRowDefinitions(t.table, t.rows);
    }

    // ---- Row definitions --------------------------------------------------------------------------

    // A row's definition runs from its \trowd to the first word that is not one of a definition's
    // (\pard, a paragraph's or character's format, \cell, \row), or text, or the end of the group it
    // began in. Every word in it is kept, those the reader does not know too; a definition word outside
    // it (a \cellx after text) still counts. The words inside \nesttableprops define a nested
    // table's row, the others the top-level table's; each stays in force until the next \trowd.
    rtf::RowDefinitionWords& rowDefinition() {
        return props_[PNestedRowDefinition] ? nestedRowDefinition_ : rowDefinition_;
    }

    void startRowDefinition() {
        rowDefinition().start();
        rowWindow_ = true;
        rowWindowDepth_ = frames_.size();
        rowWordsAfterText_ = false;
        strayCellWords_.clear();
    }

    // Text ends a definition. In a damaged one (a word broken into text: \clvert`lt) the cell words
    // that still come before a \cellx are that cell's, as the \cellx is: they are kept with it.
    void endRowWindowAtText() {
        if (rowWindow_) [[unlikely]]
            rowWordsAfterText_ = dest() == DBody;
        rowWindow_ = false;
    }

    [[gnu::noinline]] void strayRowDefinitionWord(const RtfToken& t) {
        if (dest() != DBody || t.keyword->id == Kw::Itap)
            return;
        if (!rtf::isRowDefinitionWord(t.text) || t.keyword->id == Kw::RowDefaults) {
            if (t.keyword->id != Kw::Unknown) { // a paragraph's or character's format: the row is over
                rowWordsAfterText_ = false;
                strayCellWords_.clear();
            }
            return;
        }
        if (strayCellWords_.size() < MaxStrayCellWords)
            strayCellWords_.push_back(t);
    }

    [[gnu::noinline]] void rowDefinitionWord(const RtfToken& t) {
        if (dest() != DBody)
            return;
        rowDefinition().add(t.text, t.hasParam, t.param, colors_);
    }

    [[gnu::noinline]] void knownWordInRowWindow(const RtfToken& t) {
        // \itap in a nested row's definition (this writer puts it there) gives the row's depth: the
        // writer writes the depth the row has, so it is not kept.
        if (t.keyword->id == Kw::Itap)
            return;
        if (dest() == DBody && rtf::isRowDefinitionWord(t.text))
            rowDefinitionWord(t);
        else
            rowWindow_ = false;
    }

    // A row ended: it keeps the definition in force. What the
    // writer is to write back of the definitions is paid from a budget linear in the input, so that
    // a long definition shared by many rows cannot make a save many times the file's size.
    void recordRow(OpenTable& t, rtf::RowDefinitionWords& d) {
        rowWindow_ = false;
        rowWordsAfterText_ = false;
        strayCellWords_.clear();
        if (t.rows.size() <= size_t(t.row))
            t.rows.resize(size_t(t.row) + 1);
        rtf::TableRow& row = t.rows[size_t(t.row)];
        row.cells = t.column + 1;
        if (!d.started())
            return;
        row.layout = d.layout();
        row.kept = d.words().size() <= keptDefinitionBudget_;
        if (row.kept) {
            keptDefinitionBudget_ -= d.words().size();
            row.definition = d.words();
        }
    }

    // The rows and columns to make a table with that opens at this token. Each look ahead starts where
    // the last one stopped or later, so no byte is looked at twice however tables repeat.
    std::pair<int, int> plannedShape(int depth) {
        const char* at = tokens_->position();
        if (depth != 1 || at < plannedTo_ || !offsetsFit())
            return {1, 1};
        const rtf::TablePlan plan = rtf::planTopLevelTable(at, end_, props_[PIntbl] != 0, props_[PItap],
                                                           cellEndLevel_ == 1, MaxTableColumns);
        plannedTo_ = plan.stop;
        return {plan.rows, plan.columns};
    }

    void openTable() {
        if (!tables_.empty())
            resolvePending(tables_.back());
        if (tableBudget_ <= 0)
            return;
        const int depth = static_cast<int>(tables_.size()) + 1;
        auto [rows, columns] = plannedShape(depth);
        if (!takeCells(qsizetype(rows) * columns)) {
            rows = columns = 1; // what the budget still pays for comes by growth
            if (!takeCells(1))
                return;
        }
        --tableBudget_;
        dropEmptyBlockAfterParagraphMark();
        QTextTableFormat format;
        format.setCellPadding(2);
        format.setCellSpacing(0);
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        OpenTable t;
        t.depth = depth;
        t.table = cursor_.insertTable(rows, columns, format);
        cursor_ = t.table->cellAt(0, 0).firstCursorPosition();
        tables_.push_back(t);
        blockKnown_ = false;
    }

    void closeTable() {
        finishTable(tables_.back());
        cursor_.setPosition(tables_.back().table->lastPosition() + 1);
        tables_.pop_back();
        blockKnown_ = false;
    }

    void syncTables(int level) {
        while (static_cast<int>(tables_.size()) > level)
            closeTable();
        while (static_cast<int>(tables_.size()) < level) {
            const size_t before = tables_.size();
            openTable();
            if (tables_.size() == before)
                break; // out of budget: the content stays where it is
        }
        if (!tables_.empty())
            resolvePending(tables_.back());
    }

    void endCell(int level) {
        if (props_[PHidden])
            return;
        cellEndLevel_ = level; // a table that opens on the way has this cell end for its first
        beginOutput();
        flushRun();
        syncTables(level);
        cellEndLevel_ = 0;
        applyBlockFormat();
        if (tables_.empty())
            return;
        tables_.back().cellEnded = true;
        structureDirty_ = true;
        newParagraph();
    }

    // A row end must not resolve the pending end of the row's last cell (that would open a new cell).
    void endRow(int level) {
        if (props_[PHidden])
            return;
        flushRun();
        if (static_cast<int>(tables_.size()) < level)
            return;
        while (static_cast<int>(tables_.size()) > level)
            closeTable();
        recordRow(tables_.back(), level >= 2 ? nestedRowDefinition_ : rowDefinition_);
        tables_.back().cellEnded = false;
        tables_.back().rowEnded = true;
        structureDirty_ = true;
        newParagraph();
    }

    void finish() {
        settleObjectBoxes(); // a file that ends inside an object
        if (!hiddenText_.isEmpty() || !hiddenBytes_.isEmpty()) {
            beginOutput();
            insertHiddenText();
        }
        if (note_)
            endNote(); // a file that ends inside a note
        flushRun();
        for (OpenTable& t : tables_)
            finishTable(t);
        if (!dropEmptyBlockAfterParagraphMark() && cursor_.block().length() > 1)
            applyBlockFormat();
        documentKept_.trailer = items_.takeAll();
        keepTableEntries();
        kept::setDocumentKept(doc_, documentKept_);
        keepListTables();
    }

    // The file's list tables stay with the document, the lists no paragraph uses too.
    void keepListTables() {
        static constexpr size_t KeptLists = 256; // more than any real file's
        if (listTablesSeen_ == 0)
            return;
        QTextFrameFormat f = doc_->rootFrame()->frameFormat();
        f.setProperty(rtf::DocumentLists,
                      rtf::definitionsToVariant(lists_.definitions(codepages_, fonts_, KeptLists)));
        f.setProperty(rtf::DocumentListTables, listTablesSeen_);
        doc_->rootFrame()->setFrameFormat(f);
    }

    // ---- What the document keeps without showing it -------------------------------------------------

    // Keeps the group the current word starts, whole: with the document when it stands in the header
    // (before the first \pard or text), else on the character that follows it. A group that is not
    // the body's, or that runs to the end of the file (damaged: written back it would swallow what
    // follows), is skipped as before.
    void keepGroup() {
        if (!firstWord_ || dest() != DBody || frames_.size() <= 1 || object_.frame != 0) {
            skipGroup(); // not the body's, or inside an object or shape kept whole
            return;
        }
        const char* start = groupOpen_;
        const bool header = !bodyStarted_;
        flushBytes();
        popFrame();
        if (!tokens_->skipGroup())
            return;
        const QByteArrayView bytes(start, tokens_->position() - start);
        if (header)
            documentKept_.header += bytes;
        else
            items_.add(runText_.size(), bytes);
    }

    // Bytes kept whole that the reader reads again when it reads the save (a font or colour table, a
    // field's instruction, an object) must hold no destination whose content goes into the document
    // another way (a list, a table of fonts or colours, a note, a field): read again, it would add to
    // what the writer writes of its own, a little more at each save. Such bytes are not kept. An
    // object's pictures and fields are its own, and a table may hold a table of its kind.
    void noteDestination(Kw kw) {
        if (kw == Kw::SkipDest || kw == Kw::KeptDest || kw == Kw::KeepDest)
            return;
        if (tableStart_ != nullptr && !(kw == Kw::FontTable && dest() == DFontTable) &&
            !(kw == Kw::ColorTable && dest() == DColorTable))
            tableTainted_ = true;
        if (dest() == DFieldInst && !openFields_.empty())
            openFields_.back().tainted = true;
        if (object_.frame != 0 && kw != Kw::Picture && kw != Kw::KeptObject && kw != Kw::ShapeResult &&
            kw != Kw::PictureFallback && kw != Kw::Field && kw != Kw::FieldInst)
            object_.tainted = true;
    }

    // A table is kept where the writer writes nothing else of its bytes: not inside a field's
    // instruction or an object, which are kept whole (each save would add their table once more).
    bool tableKeepable() const { return firstWord_ && dest() == DBody && object_.frame == 0; }

    // The entries of the font or colour table that just ended, as they stood: what is kept names fonts
    // and colours by their numbers there. Fonts add up over tables; a colour table replaces the last.
    // The numbers the writer gives must be those of the tables it writes: a font table that is not kept
    // (read with a double-byte code page, bytes may be no table elsewhere) drops the kept fonts, as its
    // entries are in the reader's fonts but would not be in the save's; a colour table that is not
    // kept drops the colours, as it replaced them.
    void keepTable(std::int32_t table) {
        const QByteArrayView entries =
            groupEnding_ && tableStart_ != nullptr
                ? QByteArrayView(tableStart_, tokens_->position() - 1 - tableStart_)
                : QByteArrayView();
        bool kept = tableStart_ != nullptr && groupEnding_ && !tableTainted_ && wholeGroups(entries);
        tableTainted_ = false;
        if (table == DFontTable) {
            // The writer's entries follow these: they must end an entry (a group's, or one ended by ";").
            const QByteArray trimmed = entries.toByteArray().trimmed();
            kept = kept && (trimmed.isEmpty() || trimmed.endsWith('}') || trimmed.endsWith(';'));
            fontTableKept_ = fontTableKept_ && kept;
            documentKept_.fontTable += entries;
        } else {
            colorTableKept_ = kept;
            documentKept_.colorTable = entries.toByteArray();
        }
        tableStart_ = nullptr;
    }

    // The fonts and colours of the tables kept, by number, for the writer to number its own after them.
    void keepTableEntries() {
        if (dest() == DFontTable)
            fontTableKept_ = false; // the file ends inside a table: its entries have no bytes kept
        else if (dest() == DColorTable)
            colorTableKept_ = false;
        if (!fontTableKept_)
            documentKept_.fontTable.clear();
        if (!colorTableKept_)
            documentKept_.colorTable.clear();
        if (!documentKept_.fontTable.isEmpty()) {
            // A font's own code page (\\cpg, \\fcharset), not the document's, which a save changes.
            fonts_.any([this](int number, const rtf::FontEntry& font) {
                const int own = font.codepage > 0 ? font.codepage : codepageForCharset(font.charset);
                documentKept_.fonts.push_back({number, font.name, std::max(own, 0)});
                return false;
            });
            std::sort(documentKept_.fonts.begin(), documentKept_.fonts.end(),
                      [](const kept::KeptFont& a, const kept::KeptFont& b) { return a.number < b.number; });
        }
        if (colorTableKept_)
            for (qsizetype i = 0; i < colors_.size(); ++i) {
                const QColor color = colors_.at(static_cast<std::int32_t>(i));
                documentKept_.colors.append(color.isValid() ? color.rgb() : 0u);
            }
    }

    // A word of the document's own before its text, as it stands; the paper and margins also as numbers.
    void keepDocumentWord(const RtfToken& t) {
        documentKept_.header += '\\';
        documentKept_.header.append(t.text.data(), static_cast<qsizetype>(t.text.size()));
        if (t.hasParam)
            documentKept_.header += QByteArray::number(t.param);
        const std::int32_t twips = t.hasParam ? std::clamp(t.param, 0, 0x7FFFFF) : 0;
        kept::PageSetup& page = documentKept_.page;
        const std::string_view name = t.text;
        if (name == "paperw")
            page.paperWidth = twips;
        else if (name == "paperh")
            page.paperHeight = twips;
        else if (name == "margl")
            page.left = twips;
        else if (name == "margr")
            page.right = twips;
        else if (name == "margt")
            page.top = twips;
        else if (name == "margb")
            page.bottom = twips;
    }

    // A \field group in the body: where it starts, for the instruction that comes in it.
    void openField() {
        if (firstWord_ && dest() == DBody && object_.frame == 0)
            openFields_.push_back({frames_.size(), groupOpen_, 0, outputMark(), false});
    }

    // How much the reading has put out so far (text, items kept on it): bytes kept whole must hold
    // nothing that was also put out, or a save would write it twice.
    qsizetype outputMark() const {
        return doc_->characterCount() + runText_.size() + pendingBytes_.size() +
               static_cast<qsizetype>(items_.added());
    }

    // The instruction of a field that is not a link just ended: the field's group up to here is kept
    // on the field's result text.
    void keepFieldInstruction() {
        if (openFields_.empty() || openFields_.back().frame != frames_.size() || openFields_.back().index > 0)
            return;
        OpenField& field = openFields_.back();
        const QByteArrayView bytes(field.start, tokens_->position() - field.start);
        // The field's group must be open after its instruction, which must be all it put out so far.
        if (!wholeGroups(bytes.sliced(1)) || outputMark() != field.output || field.tainted)
            return;
        fieldInstructions_.emplace_back(bytes.toByteArray());
        fieldShown_.push_back(false);
        field.index = static_cast<std::int32_t>(fieldInstructions_.size());
        set(PField, field.index);
    }

    // A picture's data was found to be one the document cannot show: passed over, the picture is kept
    // whole and a box stands in its place. Found in a group inside the picture, only that group is
    // passed over, and the picture ends as usual.
    void skipRejectedPicture() {
        if (frames_.size() != pictureFrame_) {
            skipGroup();
            return;
        }
        // What was read of the picture so far must stay a group's start; the rest is skipped byte by byte.
        const bool balanced =
            pictureStart_ != nullptr &&
            wholeGroups(QByteArrayView(pictureStart_ + 1, tokens_->position() - pictureStart_ - 1));
        popFrame();
        if (tokens_->skipGroup() && balanced && dest() == DBody && !props_[PHidden])
            keepPicture(tokens_->position(), false);
    }

    // A picture that is not shown ended at `end`. A metafile or bitmap of an authored size gets a box of
    // that size in its place, which carries the picture's bytes (inside a kept object or shape, the
    // object's bytes replace them when the object ends shown as that box); any other (damaged, empty,
    // of no size) is kept unseen on the character that follows, or with its object. Bytes the reader
    // read itself are checked to be a group byte by byte (`check`).
    void keepPicture(const char* end, bool check = true) {
        if (pictureStart_ == nullptr)
            return; // \pict in the middle of a group: no bytes of its own to keep
        const QByteArrayView bytes(pictureStart_, end - pictureStart_);
        if (check && !wholeGroups(bytes))
            return;
        const auto size = picture_.authoredSize();
        if (!picture_.rejected() || !size) {
            if (object_.frame == 0) {
                flushBytes();
                items_.add(runText_.size(), bytes);
            }
            return;
        }
        const auto [width, height] = *size;
        beginOutput();
        flushRun();
        QTextCharFormat f;
        f.setObjectType(kept::BoxObject);
        f.setProperty(kept::BoxWidth, width);
        f.setProperty(kept::BoxHeight, height);
        if (object_.frame == 0) {
            f.setProperty(kept::Object, bytes.toByteArray());
            f.setProperty(kept::ObjectSerial, ++objectSerial_);
        }
        languageInto(f);
        items_.takeInto(f);
        cursor_.insertText(QString(QChar::ObjectReplacementCharacter), f);
        if (object_.frame != 0) // the object's bytes, or else the picture's, when the object ends
            objectBoxes_.push_back({cursor_.position() - 1, bytes});
    }

    // The boxes of the kept object that ended (or was given up) take their pictures' bytes, but for
    // the one that carries the object's (`carrier`): each box's bytes are copied once.
    void settleObjectBoxes(int carrier = -1) {
        for (const ObjectBox& box : objectBoxes_)
            if (box.at != carrier && doc_->characterAt(box.at) == QChar::ObjectReplacementCharacter)
                setObjectBytes(box.at, box.bytes.toByteArray());
        objectBoxes_.clear();
    }

    // The language tags in force, on a picture's or box's format (a run's come with its key).
    void languageInto(QTextCharFormat& f) const {
        for (int p = PLang; p <= PLangFeNp; ++p)
            if (props_[static_cast<size_t>(p)] > 0)
                f.setProperty(kept::Language + (p - PLang), props_[static_cast<size_t>(p)] - 1);
    }

    // An object or shape in the body: kept whole, its content read for the picture that shows it.
    // The document's structure is brought up to date first, so that what the content adds is its own.
    void openKeptObject() {
        if (object_.frame != 0 || !firstWord_ || dest() != DBody)
            return; // read as before: inside another kept object, or not the body's
        flushRun();
        if (structureDirty_) {
            syncTables(paraLevel());
            structureDirty_ = false;
        }
        object_ = {frames_.size(), groupOpen_, doc_->characterCount(), false};
    }

    // An object's \result ends: what it has shown so far is the object's picture.
    void endObjectResult() {
        flushRun();
        object_.resultFrame = 0;
        object_.resultEnd = tokens_->position();
        object_.resultCharacters = doc_->characterCount();
    }

    // The object's group ends. Shown as one picture (or box), the picture carries the object's bytes;
    // shown as nothing, the object is kept on the character that follows. An object whose result is
    // more (text) stays as it reads, without its data. In a damaged file whose object's group runs on
    // after its result (its "}" missing), the object ends with its result: kept on its one picture
    // up to there, closed with the brace it lacked, and what followed stays as it reads.
    void closeKeptObject() {
        flushRun();
        const KeptObject object = object_;
        object_ = {};
        QByteArrayView bytes(object.start, tokens_->position() - object.start);
        QByteArray closed;
        const int shown = doc_->characterCount() - object.characters;
        if (shown > 1 && object.resultEnd != nullptr && object.resultCharacters - object.characters == 1 &&
            doc_->characterAt(object.characters - 1) == QChar::ObjectReplacementCharacter) [[unlikely]] {
            closed = QByteArray(object.start, object.resultEnd - object.start) + '}';
            if (object.tainted || !wholeGroups(closed) || !kept::isBalanced(closed.sliced(1).chopped(1))) {
                settleObjectBoxes();
                return;
            }
            lastObjectAt_ = -1;
            setObjectBytes(object.characters - 1, closed);
            settleObjectBoxes(object.characters - 1);
            return;
        }
        if (object.tainted || !wholeGroups(bytes)) {
            settleObjectBoxes();
            return;
        }
        int carrier = -1;
        if (shown == 0) {
            items_.add(runText_.size(), bytes);
        } else if (shown == 1 &&
                   doc_->characterAt(cursor_.position() - 1) == QChar::ObjectReplacementCharacter) {
            lastObjectAt_ = carrier = cursor_.position() - 1;
            setObjectBytes(lastObjectAt_, bytes.toByteArray());
        }
        settleObjectBoxes(carrier);
    }

    // {\nonshppict ...}: the picture a shape's picture has for readers that know less, kept with the
    // shape's picture it follows (so that it goes where that goes), else where it stands.
    void keepPictureFallback() {
        if (object_.frame != 0 || lastObjectAt_ < 0 || !firstWord_ || dest() != DBody ||
            !runText_.isEmpty() || !items_.empty() || cursor_.position() != lastObjectAt_ + 1 ||
            doc_->characterAt(lastObjectAt_) != QChar::ObjectReplacementCharacter) {
            keepGroup();
            return;
        }
        const char* start = groupOpen_;
        popFrame();
        if (!tokens_->skipGroup())
            return;
        QTextCursor c(doc_);
        c.setPosition(lastObjectAt_);
        c.setPosition(lastObjectAt_ + 1, QTextCursor::KeepAnchor);
        QTextCharFormat f = c.charFormat();
        f.setProperty(kept::ObjectFallback, QByteArray(start, tokens_->position() - start));
        c.setCharFormat(f);
    }

    void setObjectBytes(int at, const QByteArray& bytes) {
        QTextCursor c(doc_);
        c.setPosition(at);
        c.setPosition(at + 1, QTextCursor::KeepAnchor);
        QTextCharFormat f = c.charFormat();
        f.setProperty(kept::Object, bytes);
        f.setProperty(kept::ObjectSerial, ++objectSerial_);
        c.setCharFormat(f);
    }

    // The field's group ends: a field whose result shows nothing is kept whole, where it stands.
    void closeField() {
        const OpenField field = openFields_.back();
        openFields_.pop_back();
        const QByteArrayView bytes(field.start, tokens_->position() - field.start);
        if (field.index > 0 && !fieldShown_[static_cast<size_t>(field.index - 1)] &&
            outputMark() == field.output && !field.tainted && wholeGroups(bytes)) {
            flushBytes();
            items_.add(runText_.size(), bytes);
        }
    }

    QTextDocument* doc_;
    QTextCursor cursor_;
    RtfTokenizer* tokens_ = nullptr; // while run() reads
    const char* begin_ = nullptr;    // the bytes run() reads
    const char* end_ = nullptr;

    // The group stack: the properties in force, and per open group where its undo records start.
    Props props_ = defaultProps();
    std::vector<Undo> undo_;
    std::vector<std::uint32_t> frames_;
    std::int64_t ucSkip_ = 0;
    bool groupStart_ = false;
    bool star_ = false;
    bool firstWord_ = false;          ///< the word being read is the first of its group
    const char* groupOpen_ = nullptr; ///< the last group's "{"

    // What the document keeps without showing it.
    struct OpenField {
        size_t frame;         ///< frames_.size() inside the field's group
        const char* start;    ///< its "{"
        std::int32_t index;   ///< its kept instruction's number + 1, 0 for none (yet, or a link)
        qsizetype output;     ///< outputMark() at its start
        bool tainted = false; ///< holds a font or colour table: not kept
    };
    struct KeptObject {
        size_t frame = 0;                ///< frames_.size() inside the object's group; 0: none open
        const char* start = nullptr;     ///< its "{"
        int characters = 0;              ///< the document's characters when it began
        bool tainted = false;            ///< holds a font or colour table: not kept
        size_t resultFrame = 0;          ///< frames_.size() inside its \result while that is open
        const char* resultEnd = nullptr; ///< just after its \result's "}"
        int resultCharacters = 0;        ///< the document's characters there
    };
    bool bodyStarted_ = false; ///< a \pard, text or a paragraph has come: the header is over
    bool groupEnding_ = false; ///< the group whose frame is being popped ends at its "}"
    KeptObject object_;
    struct ObjectBox {
        int at;               ///< the box's position
        QByteArrayView bytes; ///< its picture's bytes in the input
    };
    std::vector<ObjectBox> objectBoxes_; ///< the boxes shown inside the kept object being read
    int lastObjectAt_ = -1;              ///< where the last kept object's picture stands
    int objectSerial_ = 0;
    const char* pictureStart_ = nullptr; ///< the "{" of the picture being read, when \pict began it
    const char* tableStart_ = nullptr;   ///< after the word of the font or colour table being read
    bool fontTableKept_ = true;          ///< every font table so far is kept
    bool colorTableKept_ = false;        ///< the last colour table is kept
    bool tableTainted_ = false;          ///< the table being read holds another destination
    bool leadBytesUsed_ = false;         ///< a double-byte code page's lead bytes have been in force
    size_t pictureFrame_ = 0;
    kept::DocumentKept documentKept_;
    kept::InlineItems items_;
    std::vector<OpenField> openFields_;
    std::vector<QByteArray> fieldInstructions_;
    std::vector<bool> fieldShown_;

    // The destinations.
    rtf::FontTable fonts_;
    rtf::CodePages codepages_{fonts_};
    rtf::ColorTable colors_;
    rtf::Picture picture_;
    rtf::FieldInstruction field_;
    rtf::ListTables lists_;
    std::vector<rtf::Hyperlink> links_;
    int pictures_ = 0;

    // Footnotes and endnotes.
    rtf::NoteNumberFormat footnoteFormat_;
    rtf::NoteNumberFormat endnoteFormat_;
    std::optional<OpenNote> note_;
    QTextFrame* footnotesFrame_ = nullptr;
    QTextFrame* endnotesFrame_ = nullptr;
    int notesRead_ = 0;
    int footnotesRead_ = 0;
    int endnotesRead_ = 0;
    int chftnStart_ = -1; ///< the automatic number a \chftn just put into the text
    int chftnEnd_ = -1;

    // The run of text being gathered, and the character formats made so far.
    bool charDirty_ = true;
    bool structureDirty_ = false;
    bool decoderStale_ = true;
    bool sawSurrogate_ = false;
    bool leadBytesStale_ = true;
    bool anyDoubleByte_ = false;
    CharKey runKey_{};
    RunText runText_;
    QByteArray pendingBytes_;
    ByteDecoder* decoder_ = nullptr;
    std::map<CharKey, QTextCharFormat> formats_;
    CharKey lastFormatKey_{};
    const QTextCharFormat* lastFormat_ = nullptr;

    // Paragraphs and tables.
    bool paragraphStarted_ = false; ///< whether the paragraph has begun its output
    bool labelSeen_ = false;        ///< whether the paragraph brought its own list label (\listtext)
    BlockKey blockKey_{};
    QTextBlockFormat blockFormat_;
    bool blockKnown_ = false;
    std::vector<OpenTable> tables_;
    qsizetype cellBudget_ = 0;
    qsizetype tableBudget_ = 0;
    rtf::RowEnds rowEnds_; ///< found at the first growth of a table, from there on
    bool rowEndsFound_ = false;
    size_t nextTopRowEnd_ = 0;
    size_t nextNestedRowEnd_ = 0;
    const char* plannedTo_ = nullptr; ///< where the last look ahead at a table stopped
    int cellEndLevel_ = 0;            ///< while a cell end brings the tables to its depth

    // Row definitions: the top-level table's and a nested table's.
    rtf::RowDefinitionWords rowDefinition_;
    rtf::RowDefinitionWords nestedRowDefinition_;
    bool rowWindow_ = false;               ///< inside a definition: the words that come are its own
    size_t rowWindowDepth_ = 0;            ///< the groups open where the definition began
    bool rowWordsAfterText_ = false;       ///< text ended the definition: cell words may still come
    std::vector<RtfToken> strayCellWords_; ///< those cell words, until their \cellx
    static constexpr size_t MaxStrayCellWords = 256;
    qsizetype keptDefinitionBudget_ = 0;

    rtf::ParagraphWords tabWords_;
    rtf::ParagraphWords borderWords_;
    rtf::ParagraphWords shadingWords_;
    bool borderOpen_ = false; ///< the last word named a side of the paragraph's border

    // Hidden text not yet in the document: its text, its bytes not yet decoded and their font, and the
    // character format it began with.
    QString hiddenText_;
    QByteArray hiddenBytes_;
    std::int32_t hiddenFont_ = -1;
    CharKey hiddenKey_{};

    // Lists: the styles met, the lists the items go into, and how far the items have got.
    struct ListItem {
        std::int32_t style = 0; ///< its number in listStyles_
        int source = 0;         ///< rtf::ListSourceKind
        std::int32_t ls = 0;    ///< the list's \ls, for lists of the tables
        /// Made for its first paragraph. Qt deletes a list whose last paragraph leaves it (a cell's
        /// end can take the paragraph out again), so it is watched, and made anew when gone.
        QPointer<QTextList> list;
    };
    rtf::ParagraphListReader pnReader_;
    rtf::ListStyles listStyles_;
    std::vector<ListItem> listItems_;
    std::map<std::pair<std::int32_t, std::int32_t>, std::int32_t> tableItems_; ///< (\ls, level) -> item
    std::int32_t lastLegacyStyle_ = 0; ///< the legacy style of the paragraph before, 0 for none
    std::int32_t lastLegacyItem_ = 0;
    std::uint64_t paragraphSerial_ = 1;
    int listTablesSeen_ = 0; ///< 1: the list table, 2: the override table
    std::uint64_t listResolvedFor_ = 0;
};

} // namespace

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool RtfReader::looksLikeRtf(QByteArrayView bytes) {
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size() && isBlank(bytes[i]))
        ++i;
    if (i >= bytes.size() || bytes[i] != '{')
        return false;
    // Blanks and line ends between the group's brace and \rtf are nothing to a reader, as they are
    // before the brace: a file laid out one word a line, indented, is still rich text.
    ++i;
    while (i < bytes.size() && isBlank(bytes[i]))
        ++i;
    return bytes.sliced(i).startsWith("\\rtf");
}

RtfReader::Status RtfReader::read(QByteArrayView bytes, QTextDocument* doc) {
    if (!looksLikeRtf(bytes))
        return Status::NotRtf;
    // Blanks between the first brace and \rtf stand before the header: no text of the document.
    QByteArray joined;
    const qsizetype brace = bytes.indexOf('{');
    if (brace + 1 < bytes.size() && isBlank(bytes[brace + 1])) {
        qsizetype header = brace + 1;
        while (isBlank(bytes[header]))
            ++header;
        joined = bytes.first(brace + 1).toByteArray() + bytes.sliced(header).toByteArray();
        bytes = joined;
    }
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    Reader(doc).run(bytes);
    doc->setUndoRedoEnabled(undo);
    return Status::Ok;
}

RtfReader::Status RtfReader::read(QIODevice* in, QTextDocument* doc) {
    if (in == nullptr || !in->isReadable())
        return Status::ReadError;
    const QByteArray bytes = in->readAll();
    if (const auto* file = qobject_cast<const QFileDevice*>(in);
        file && file->error() != QFileDevice::NoError)
        return Status::ReadError;
    return read(QByteArrayView(bytes), doc);
}

} // namespace richtext
