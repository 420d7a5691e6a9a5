#include "RtfReader.h"

#include "Codepage.h"
#include "RtfTokenizer.h"

#include <QColor>
#include <QFileDevice>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QTextCursor>
#include <QTextOption>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace richtext {

namespace {

// ---- Control words the reader knows -------------------------------------------------------------

enum class Kw : std::uint8_t {
    Unknown,
    // header and tables of the header
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, FontTbl, ColorTbl, F, FCharset, Cpg, Red, Green, Blue,
    // unicode
    U, Uc,
    // resets and breaks
    Plain, Pard, Par, Line, Tab,
    // symbols
    Emdash, Endash, Bullet, Lquote, Rquote, Ldblquote, Rdblquote, Emspace, Enspace, Qmspace, Zwj, Zwnj, Drop,
    // character formats
    B, I, Ul, UlNone, UlStyle, Strike, Fs, Cf, Cb, Highlight, Super, Sub, NoSuperSub, V,
    // paragraph formats
    Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, SlMult,
    // tables
    Intbl, Itap, Cell, NestCell, Row, NestRow,
    // pictures
    Pict, PngBlip, JpegBlip, OtherBlip, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
    // fields and destinations
    FldInst, KeepDest, SkipDest,
};

Kw lookup(std::string_view name) {
    if (name.size() > 32)
        return Kw::Unknown;
    static const std::unordered_map<std::string_view, Kw> table = [] {
        std::unordered_map<std::string_view, Kw> m;
        const std::pair<std::string_view, Kw> words[] = {
            {"ansi", Kw::Ansi}, {"mac", Kw::Mac}, {"pc", Kw::Pc}, {"pca", Kw::Pca}, {"ansicpg", Kw::AnsiCpg},
            {"deff", Kw::Deff}, {"fonttbl", Kw::FontTbl}, {"colortbl", Kw::ColorTbl}, {"f", Kw::F},
            {"fcharset", Kw::FCharset}, {"cpg", Kw::Cpg}, {"red", Kw::Red}, {"green", Kw::Green},
            {"blue", Kw::Blue}, {"u", Kw::U}, {"uc", Kw::Uc}, {"plain", Kw::Plain}, {"pard", Kw::Pard},
            {"par", Kw::Par}, {"line", Kw::Line}, {"tab", Kw::Tab}, {"emdash", Kw::Emdash},
            {"endash", Kw::Endash}, {"bullet", Kw::Bullet}, {"lquote", Kw::Lquote}, {"rquote", Kw::Rquote},
            {"ldblquote", Kw::Ldblquote}, {"rdblquote", Kw::Rdblquote}, {"emspace", Kw::Emspace},
            {"enspace", Kw::Enspace}, {"qmspace", Kw::Qmspace}, {"zwj", Kw::Zwj}, {"zwnj", Kw::Zwnj},
            {"ltrmark", Kw::Drop}, {"rtlmark", Kw::Drop}, {"zwbo", Kw::Drop}, {"zwnbo", Kw::Drop},
            {"b", Kw::B}, {"i", Kw::I}, {"ul", Kw::Ul}, {"ulnone", Kw::UlNone}, {"uld", Kw::UlStyle},
            {"uldash", Kw::UlStyle}, {"uldashd", Kw::UlStyle}, {"uldashdd", Kw::UlStyle}, {"uldb", Kw::UlStyle},
            {"ulhwave", Kw::UlStyle}, {"ulldash", Kw::UlStyle}, {"ulth", Kw::UlStyle}, {"ulthd", Kw::UlStyle},
            {"ulthdash", Kw::UlStyle}, {"ulthdashd", Kw::UlStyle}, {"ulthdashdd", Kw::UlStyle},
            {"ulthldash", Kw::UlStyle}, {"ululdbwave", Kw::UlStyle}, {"ulw", Kw::UlStyle}, {"ulwave", Kw::UlStyle},
            {"strike", Kw::Strike}, {"striked", Kw::Strike}, {"fs", Kw::Fs}, {"cf", Kw::Cf}, {"cb", Kw::Cb},
            {"highlight", Kw::Highlight}, {"super", Kw::Super}, {"sub", Kw::Sub}, {"nosupersub", Kw::NoSuperSub},
            {"v", Kw::V}, {"ql", Kw::Ql}, {"qc", Kw::Qc}, {"qr", Kw::Qr}, {"qj", Kw::Qj}, {"qd", Kw::Qj},
            {"li", Kw::Li}, {"lin", Kw::Li}, {"ri", Kw::Ri}, {"rin", Kw::Ri}, {"fi", Kw::Fi}, {"sb", Kw::Sb},
            {"sa", Kw::Sa}, {"sl", Kw::Sl}, {"slmult", Kw::SlMult}, {"intbl", Kw::Intbl}, {"itap", Kw::Itap},
            {"cell", Kw::Cell}, {"nestcell", Kw::NestCell}, {"row", Kw::Row}, {"nestrow", Kw::NestRow},
            {"pict", Kw::Pict}, {"pngblip", Kw::PngBlip}, {"jpegblip", Kw::JpegBlip},
            {"emfblip", Kw::OtherBlip}, {"wmetafile", Kw::OtherBlip}, {"macpict", Kw::OtherBlip},
            {"dibitmap", Kw::OtherBlip}, {"wbitmap", Kw::OtherBlip}, {"pmmetafile", Kw::OtherBlip},
            {"picw", Kw::PicW}, {"pich", Kw::PicH}, {"picwgoal", Kw::PicWGoal}, {"pichgoal", Kw::PicHGoal},
            {"picscalex", Kw::PicScaleX}, {"picscaley", Kw::PicScaleY}, {"fldinst", Kw::FldInst},
            // destinations whose text is part of the document, also when marked with \*
            {"rtf", Kw::KeepDest}, {"shppict", Kw::KeepDest}, {"nesttableprops", Kw::KeepDest},
            {"field", Kw::KeepDest}, {"fldrslt", Kw::KeepDest}, {"listtext", Kw::KeepDest},
            {"pntext", Kw::KeepDest}, {"result", Kw::KeepDest}, {"object", Kw::KeepDest},
            {"trowd", Kw::KeepDest}, {"cellx", Kw::KeepDest},
        };
        for (const auto& [word, kw] : words)
            m.emplace(word, kw);
        // destinations skipped whole even without \*: their text is not body text
        for (std::string_view skip :
             {"stylesheet", "info", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
              "footerf", "footnote", "annotation", "atnid", "atnauthor", "atndate", "atnref", "atntime",
              "author", "operator", "title", "subject", "keywords", "comment", "doccomm", "company",
              "category", "manager", "hlinkbase", "nonshppict", "objdata", "objclass", "objname", "themedata",
              "colorschememapping", "listtable", "listoverridetable", "revtbl", "rsidtbl", "generator",
              "xmlnstbl", "latentstyles", "datastore", "pgdsctbl", "filetbl", "private", "bkmkstart",
              "bkmkend", "shpinst", "shprslt", "pn", "txe", "xe", "tc", "template", "userprops", "docvar",
              "nonesttables", "falt", "panose", "fldtype", "do", "pnseclvl", "protusertbl", "mmathPr",
              "factoidname", "wgrffmtfilter", "blipuid", "picprop", "passwordhash", "defchp", "defpap",
              "listpicture", "fchars", "lchars", "buptim", "creatim", "printim", "revtim", "ftnsep",
              "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "pgptbl", "oldcprops", "oldpprops",
              "oldsprops", "oldtprops", "ud", "background", "sp", "sn", "sv", "formfield", "datafield",
              "ffdeftext", "ffname", "ffstattext", "ffhelptext", "ffentrymcr", "ffexitmcr", "ffformat",
              "fftypetxt", "ffl", "fname", "gridtbl", "mhtmltag", "htmltag", "topicline", "urtf"})
            m.emplace(skip, Kw::SkipDest);
        return m;
    }();
    const auto it = table.find(name);
    return it == table.end() ? Kw::Unknown : it->second;
}

// ---- The group state ---------------------------------------------------------------------------------

// Every property a group can change. Character properties come first (they make the run key), then
// paragraph properties (the block key), then the rest.
enum Prop : int {
    PBold, PItalic, PUnderline, PStrike, PFont, PFontSize, PFg, PBg, PVAlign, PHidden, PLink,
    kCharProps,
    PAlign = kCharProps, PLi, PRi, PFi, PSb, PSa, PSl, PSlMult,
    kBlockEnd,
    PIntbl = kBlockEnd, PItap, PUc, PDest,
    kPropCount
};

enum Dest : std::int32_t { DNormal, DFontTable, DColorTable, DPict, DFieldInst };
enum Align : std::int32_t { ALeft, ACenter, ARight, AJustify };
enum VAlign : std::int32_t { VNormal, VSuper, VSub };

using Props = std::array<std::int32_t, kPropCount>;
using CharKey = std::array<std::int32_t, kCharProps>;
using BlockKey = std::array<std::int32_t, kBlockEnd - kCharProps>;

constexpr Props defaultProps() {
    Props p{};
    p[PFont] = -1;
    p[PFontSize] = -1;
    p[PUc] = 1;
    return p;
}

constexpr int kMaxTableDepth = 32;   // deeper \itap values are read as this depth
constexpr int kMaxTableColumns = 256; // cells past it go into the last one (Word allows 63)
constexpr qsizetype kMaxTableCells = 100000; // in all tables of a document (each costs Qt microseconds)
constexpr std::int32_t kTwipsLimit = 31680; // 22 inches
constexpr double kTwipsPerPixel = 15.0;     // at 96 dpi
constexpr qsizetype kFieldInstLimit = 4096;

struct Undo {
    std::uint8_t prop;
    std::int32_t old;
};

struct FontEntry {
    QString name;
    int charset = -1;
    int codepage = 0;
};

struct OpenTable {
    QTextTable* table = nullptr;
    int row = 0;
    int column = 0;
    bool cellEnded = false;
    bool rowEnded = false;
};

class Reader {
public:
    explicit Reader(QTextDocument* doc) : doc_(doc), cursor_(doc) {}

    void run(QByteArrayView bytes) {
        cellBudget_ = std::min<qsizetype>(kMaxTableCells, 4096 + bytes.size() / 4);
        tableBudget_ = 256 + bytes.size() / 256;
        // One edit block for the whole document: inside it the cursor does not lay out the block after
        // each insertion to find its x position, which made every run cost the length of its paragraph.
        cursor_.beginEditBlock();
        RtfTokenizer tokens(bytes);
        // The first "{" is the document group.
        for (;;) {
            RtfToken t = tokens.next();
            if (t.type == RtfTokenType::End)
                break;
            if (!handle(t))
                break; // the document group closed: text after the last } is not read
        }
        finish();
        cursor_.endEditBlock();
    }

private:
    // ---- Tokens ---------------------------------------------------------------------------------------

    bool handle(RtfToken& t) {
        if (skipDepth_ > 0) {
            if (t.type == RtfTokenType::GroupStart)
                ++skipDepth_;
            else if (t.type == RtfTokenType::GroupEnd)
                --skipDepth_;
            return true;
        }
        if (ucSkip_ > 0) {
            switch (t.type) {
            case RtfTokenType::GroupStart:
            case RtfTokenType::GroupEnd:
            case RtfTokenType::End: ucSkip_ = 0; break;
            case RtfTokenType::Text:
            case RtfTokenType::HexBytes: { // each byte one character
                const auto n = static_cast<std::int64_t>(t.text.size()) < ucSkip_ ? static_cast<std::int64_t>(t.text.size())
                                                                                  : ucSkip_;
                ucSkip_ -= n;
                t.text.remove_prefix(static_cast<size_t>(n));
                if (t.text.empty())
                    return true;
                break;
            }
            default: --ucSkip_; return true;
            }
        }
        if (frames_.empty() && t.type != RtfTokenType::GroupStart)
            return t.type != RtfTokenType::End; // blanks before the document group
        const bool first = groupStart_;
        groupStart_ = false;
        switch (t.type) {
        case RtfTokenType::End: return false;
        case RtfTokenType::GroupStart:
            flushBytes();
            frames_.push_back(static_cast<std::uint32_t>(undo_.size()));
            groupStart_ = true;
            star_ = false;
            return true;
        case RtfTokenType::GroupEnd:
            star_ = false;
            flushBytes();
            if (frames_.size() <= 1)
                return false; // the document group closed: its formats stay for the last paragraph
            popFrame();
            return true;
        case RtfTokenType::ControlSymbol:
            if (t.symbol == '*') {
                star_ = first;
                groupStart_ = first; // the destination word still counts as the group's first
                return true;
            }
            star_ = false;
            symbol(t.symbol);
            return true;
        case RtfTokenType::ControlWord: {
            const bool starred = star_;
            star_ = false;
            word(lookup(t.text), t, starred);
            return true;
        }
        case RtfTokenType::HexBytes: star_ = false; text(t.text, true); return true;
        case RtfTokenType::Text: star_ = false; text(t.text, false); return true;
        case RtfTokenType::Binary:
            star_ = false;
            if (dest() == DPict) {
                pictData_.append(t.text.data(), static_cast<qsizetype>(t.text.size()));
                pictNibble_ = -1;
            }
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
        if (prop < kCharProps)
            charDirty_ = true;
        else if (prop == PIntbl || prop == PItap)
            structureDirty_ = true;
    }

    void popFrame() {
        if (dest() == DFontTable)
            finishFontName();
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
        popFrame();
        skipDepth_ = 1;
    }

    void leftDestination(std::int32_t oldDest) {
        switch (oldDest) {
        case DFontTable:
        case DColorTable:
            formats_.clear();
            lastFormat_ = nullptr;
            decoderStale_ = true;
            break;
        case DPict: finishPicture(); break;
        case DFieldInst: finishFieldInst(); break;
        default: break;
        }
    }

    // ---- Control words and symbols --------------------------------------------------------------------

    static std::int32_t clampTwips(std::int32_t v) { return std::clamp(v, -kTwipsLimit, kTwipsLimit); }

    void word(Kw kw, const RtfToken& t, bool starred) {
        const std::int32_t param = t.param;
        const bool on = !t.hasParam || param != 0;
        // Destinations, in any destination.
        switch (kw) {
        case Kw::Unknown:
            if (starred)
                skipGroup();
            return;
        case Kw::SkipDest: // also where it does not start its group, as other readers do (broken writers)
            skipGroup();
            return;
        case Kw::KeepDest: return;
        case Kw::FontTbl: set(PDest, DFontTable); fontEntry_ = -1; return;
        case Kw::ColorTbl:
            set(PDest, DColorTable);
            colors_.clear();
            resetColor();
            return;
        case Kw::Pict:
            set(PDest, DPict);
            pictType_ = Kw::Unknown;
            pictData_.clear();
            pictNibble_ = -1;
            picW_ = picH_ = goalW_ = goalH_ = 0;
            scaleX_ = scaleY_ = 100;
            return;
        case Kw::FldInst:
            set(PDest, DFieldInst);
            fieldInst_.clear();
            return;
        case Kw::Uc: set(PUc, std::max<std::int32_t>(0, param)); return;
        case Kw::U: unicode(t); return;
        default: break;
        }
        switch (dest()) {
        case DNormal: normalWord(kw, t, param, on); return;
        case DFontTable: fontWord(kw, param); return;
        case DColorTable:
            if (kw == Kw::Red || kw == Kw::Green || kw == Kw::Blue) {
                colorPart_[kw == Kw::Red ? 0 : kw == Kw::Green ? 1 : 2] = std::clamp(param, 0, 255);
                colorSet_ = true;
            }
            return;
        case DPict: pictWord(kw, param); return;
        default: return;
        }
    }

    void normalWord(Kw kw, const RtfToken& t, std::int32_t param, bool on) {
        switch (kw) {
        case Kw::Ansi: setDocCodepage(1252); break;
        case Kw::Mac: setDocCodepage(10000); break;
        case Kw::Pc: setDocCodepage(437); break;
        case Kw::Pca: setDocCodepage(850); break;
        case Kw::AnsiCpg:
            if (param > 0 && ByteDecoder::isSupported(param))
                setDocCodepage(param);
            break;
        case Kw::Deff:
            deff_ = param;
            decoderStale_ = true;
            break;
        case Kw::F: set(PFont, t.hasParam ? std::max<std::int32_t>(param, 0) : 0); break;
        case Kw::Plain:
            for (int p = 0; p < kCharProps; ++p)
                if (p != PLink)
                    set(p, defaultProps()[static_cast<size_t>(p)]);
            break;
        case Kw::Pard:
            for (int p = kCharProps; p <= PItap; ++p)
                set(p, 0);
            break;
        case Kw::Par: endParagraph(); break;
        case Kw::Line: emitChar(0x2028); break;
        case Kw::Tab: emitChar(u'\t'); break;
        case Kw::Emdash: emitChar(0x2014); break;
        case Kw::Endash: emitChar(0x2013); break;
        case Kw::Bullet: emitChar(0x2022); break;
        case Kw::Lquote: emitChar(0x2018); break;
        case Kw::Rquote: emitChar(0x2019); break;
        case Kw::Ldblquote: emitChar(0x201C); break;
        case Kw::Rdblquote: emitChar(0x201D); break;
        case Kw::Emspace: emitChar(0x2003); break;
        case Kw::Enspace: emitChar(0x2002); break;
        case Kw::Qmspace: emitChar(0x2005); break;
        case Kw::Zwj: emitChar(0x200D); break;
        case Kw::Zwnj: emitChar(0x200C); break;
        case Kw::B: set(PBold, on); break;
        case Kw::I: set(PItalic, on); break;
        case Kw::Ul:
        case Kw::UlStyle: set(PUnderline, on); break;
        case Kw::UlNone: set(PUnderline, 0); break;
        case Kw::Strike: set(PStrike, on); break;
        case Kw::Fs: set(PFontSize, t.hasParam ? std::clamp(param, 2, 3276) : -1); break;
        case Kw::Cf: set(PFg, std::max<std::int32_t>(param, 0)); break;
        case Kw::Cb:
        case Kw::Highlight: set(PBg, std::max<std::int32_t>(param, 0)); break;
        case Kw::Super: set(PVAlign, on ? VSuper : VNormal); break;
        case Kw::Sub: set(PVAlign, on ? VSub : VNormal); break;
        case Kw::NoSuperSub: set(PVAlign, VNormal); break;
        case Kw::V: set(PHidden, on); break;
        case Kw::Ql: set(PAlign, ALeft); break;
        case Kw::Qc: set(PAlign, ACenter); break;
        case Kw::Qr: set(PAlign, ARight); break;
        case Kw::Qj: set(PAlign, AJustify); break;
        case Kw::Li: set(PLi, clampTwips(param)); break;
        case Kw::Ri: set(PRi, clampTwips(param)); break;
        case Kw::Fi: set(PFi, clampTwips(param)); break;
        case Kw::Sb: set(PSb, clampTwips(param)); break;
        case Kw::Sa: set(PSa, clampTwips(param)); break;
        case Kw::Sl: set(PSl, clampTwips(param)); break;
        case Kw::SlMult: set(PSlMult, on); break;
        case Kw::Intbl: set(PIntbl, on); break;
        case Kw::Itap: set(PItap, std::clamp(param, 0, kMaxTableDepth)); break;
        case Kw::Cell: endCell(1); break;
        case Kw::NestCell: endCell(std::max(paraLevel(), 2)); break;
        case Kw::Row: endRow(1); break;
        case Kw::NestRow: endRow(std::max(paraLevel(), 2)); break;
        default: break; // unknown words are ignored and their text kept
        }
    }

    void symbol(char c) {
        if (dest() == DFieldInst) {
            if (c == '\\' || c == '{' || c == '}')
                appendFieldInst(std::string_view(&c, 1));
            return;
        }
        if (dest() == DFontTable || dest() == DColorTable) {
            return;
        }
        if (dest() != DNormal)
            return;
        switch (c) {
        case '\\':
        case '{':
        case '}': emitChar(static_cast<char16_t>(c)); break;
        case '~': emitChar(0x00A0); break;
        case '-': emitChar(0x00AD); break;
        case '_': emitChar(0x2011); break;
        case '\t': emitChar(u'\t'); break;
        case '\r':
        case '\n': endParagraph(); break;
        default: break;
        }
    }

    // Characters that may stand in text: not controls (but tab), not the document's own markers
    // (U+FDD0..U+FDEF, U+FFFC) and not a paragraph separator, which only \par makes.
    static bool isTextChar(char16_t c) {
        if (c < 0x20)
            return c == u'\t';
        return !(c >= 0xFDD0 && c <= 0xFDEF) && c != 0xFFFC && c != 0x2029 && c != 0xFFFE && c != 0xFFFF;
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
            fontNameText_ += decoderForFont(fontEntry_)->decode(fontName_);
            fontName_.clear();
            fontNameText_ += QChar(c);
            return;
        }
        if (dest() != DNormal || !isTextChar(c))
            return;
        if (QChar::isSurrogate(c))
            sawSurrogate_ = true;
        emitChar(c);
    }

    // ---- Text ------------------------------------------------------------------------------------------

    void text(std::string_view bytes, bool escaped) {
        switch (dest()) {
        case DNormal: emitBytes(bytes); break;
        case DFontTable:
            for (char c : bytes) {
                if (c == ';' && !escaped)
                    finishFontName();
                else
                    fontName_.append(c);
            }
            break;
        case DColorTable:
            if (escaped)
                break;
            for (char c : bytes)
                if (c == ';') {
                    colors_.append(colorSet_ ? QColor(colorPart_[0], colorPart_[1], colorPart_[2]) : QColor());
                    resetColor();
                }
            break;
        case DPict:
            if (escaped)
                break;
            for (char c : bytes) {
                int v = -1;
                if (c >= '0' && c <= '9')
                    v = c - '0';
                else if (c >= 'a' && c <= 'f')
                    v = c - 'a' + 10;
                else if (c >= 'A' && c <= 'F')
                    v = c - 'A' + 10;
                if (v < 0)
                    continue;
                if (pictNibble_ < 0) {
                    pictNibble_ = v;
                } else {
                    pictData_.append(static_cast<char>(pictNibble_ * 16 + v));
                    pictNibble_ = -1;
                }
            }
            break;
        case DFieldInst: appendFieldInst(bytes); break;
        default: break;
        }
    }

    void emitBytes(std::string_view bytes) {
        if (props_[PHidden])
            return;
        beginOutput();
        if (!decoder_->isSingleByte()) {
            pendingBytes_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
            return;
        }
        const qsizetype old = runText_.size();
        runText_.resize(old + static_cast<qsizetype>(bytes.size()));
        char16_t* out = reinterpret_cast<char16_t*>(runText_.data()) + old;
        char16_t* const begin = out;
        for (char c : bytes) {
            const char16_t u = decoder_->at(static_cast<unsigned char>(c));
            if (u >= 0x20 || u == u'\t')
                *out++ = u;
        }
        runText_.resize(old + (out - begin));
    }

    void emitChar(char16_t c) {
        if (props_[PHidden])
            return;
        beginOutput();
        flushBytes();
        runText_.append(QChar(c));
    }

    void flushBytes() {
        if (pendingBytes_.isEmpty())
            return;
        QString decoded = decoder_->decode(pendingBytes_);
        pendingBytes_.clear();
        decoded.removeIf([](QChar c) { return !isTextChar(c.unicode()); });
        runText_.append(decoded);
    }

    // Everything that puts content into the document comes through here first: it moves the cursor into
    // the table cell the paragraph belongs to, and starts a new run when the character format changed.
    void beginOutput() {
        if (structureDirty_) {
            flushRun();
            syncTables(paraLevel());
            structureDirty_ = false;
        }
        if (charDirty_ || decoderStale_) {
            charDirty_ = false;
            CharKey key;
            std::copy_n(props_.begin(), kCharProps, key.begin());
            if (key != runKey_ || decoderStale_ || decoder_ == nullptr) {
                flushRun();
                runKey_ = key;
                decoder_ = decoderForFont(key[PFont]);
                decoderStale_ = false;
            }
        }
    }

    void flushRun() {
        flushBytes();
        if (runText_.isEmpty())
            return;
        if (sawSurrogate_) {
            repairSurrogates(runText_);
            sawSurrogate_ = false;
        }
        cursor_.insertText(runText_, charFormat(runKey_));
        runText_.truncate(0);
    }

    static void repairSurrogates(QString& s) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar c = s.at(i);
            if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
                ++i;
            else if (c.isSurrogate())
                s[i] = QChar(QChar::ReplacementCharacter);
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
            const auto font = fonts_.constFind(key[PFont]);
            if (font != fonts_.cend() && !font->name.isEmpty())
                f.setFontFamilies({font->name});
        }
        if (key[PFontSize] > 0)
            f.setFontPointSize(key[PFontSize] / 2.0);
        if (key[PFg] > 0 && key[PFg] < colors_.size() && colors_.at(key[PFg]).isValid())
            f.setForeground(colors_.at(key[PFg]));
        if (key[PBg] > 0 && key[PBg] < colors_.size() && colors_.at(key[PBg]).isValid())
            f.setBackground(colors_.at(key[PBg]));
        if (key[PVAlign] == VSuper)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (key[PVAlign] == VSub)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        if (key[PLink] > 0 && key[PLink] <= links_.size()) {
            f.setAnchor(true);
            f.setAnchorHref(links_.at(key[PLink] - 1));
        }
        lastFormatKey_ = key;
        lastFormat_ = &formats_.emplace(key, f).first->second;
        return *lastFormat_;
    }

    // ---- Code pages ------------------------------------------------------------------------------------

    void setDocCodepage(int codepage) {
        docCodepage_ = codepage;
        decoderStale_ = true;
    }

    int codepageOfFont(int font) const {
        const auto it = fonts_.constFind(font < 0 ? deff_ : font);
        if (it == fonts_.cend())
            return docCodepage_;
        if (it->codepage > 0 && ByteDecoder::isSupported(it->codepage))
            return it->codepage;
        if (it->charset == 2) // symbol fonts: the Symbol font's own table, other fonts' bytes as they are
            return it->name.compare(u"Symbol", Qt::CaseInsensitive) == 0 ? ByteDecoder::kSymbol : 1252;
        const int cp = codepageForCharset(it->charset);
        return cp > 0 ? cp : docCodepage_;
    }

    ByteDecoder* decoderFor(int codepage) {
        auto& slot = decoders_[codepage];
        if (!slot)
            slot = std::make_unique<ByteDecoder>(codepage);
        return slot.get();
    }

    ByteDecoder* decoderForFont(int font) { return decoderFor(codepageOfFont(font)); }

    // ---- Font and colour tables ---------------------------------------------------------------------

    void fontWord(Kw kw, std::int32_t param) {
        switch (kw) {
        case Kw::F:
            finishFontName();
            fontEntry_ = std::max<std::int32_t>(param, 0);
            fonts_[fontEntry_];
            break;
        case Kw::FCharset:
            if (fontEntry_ >= 0)
                fonts_[fontEntry_].charset = param;
            break;
        case Kw::Cpg:
            if (fontEntry_ >= 0)
                fonts_[fontEntry_].codepage = param;
            break;
        default: break;
        }
    }

    void finishFontName() {
        if (fontName_.isEmpty() && fontNameText_.isEmpty())
            return;
        if (fontEntry_ >= 0) {
            FontEntry& entry = fonts_[fontEntry_];
            if (entry.name.isEmpty())
                entry.name = (fontNameText_ + decoderForFont(fontEntry_)->decode(fontName_)).trimmed();
        }
        fontName_.clear();
        fontNameText_.clear();
    }

    void resetColor() {
        colorPart_ = {0, 0, 0};
        colorSet_ = false;
    }

    // ---- Pictures and fields ------------------------------------------------------------------------

    void pictWord(Kw kw, std::int32_t param) {
        switch (kw) {
        case Kw::PngBlip:
        case Kw::JpegBlip:
        case Kw::OtherBlip: pictType_ = kw; break;
        case Kw::PicW: picW_ = param; break;
        case Kw::PicH: picH_ = param; break;
        case Kw::PicWGoal: goalW_ = param; break;
        case Kw::PicHGoal: goalH_ = param; break;
        case Kw::PicScaleX: scaleX_ = param; break;
        case Kw::PicScaleY: scaleY_ = param; break;
        default: break;
        }
    }

    void finishPicture() {
        QByteArray data;
        data.swap(pictData_);
        if (dest() != DNormal || props_[PHidden] || data.isEmpty())
            return;
        if (pictType_ != Kw::PngBlip && pictType_ != Kw::JpegBlip)
            return; // metafiles and device-dependent bitmaps are not shown
        QImage image;
        if (!image.loadFromData(data, pictType_ == Kw::PngBlip ? "PNG" : "JPEG") || image.isNull())
            return;
        const auto scaled = [](std::int32_t goalTwips, int pixels, std::int32_t scale) {
            const double s = (scale > 0 && scale <= 10000 ? scale : 100) / 100.0;
            const double base = goalTwips > 0 && goalTwips <= 20 * kTwipsLimit ? goalTwips / kTwipsPerPixel : pixels;
            return std::round(base * s * kTwipsPerPixel) / kTwipsPerPixel; // whole twips, as written back
        };
        const QString name = QStringLiteral("rtfpict:%1").arg(++pictures_);
        doc_->addResource(QTextDocument::ImageResource, QUrl(name), image);
        QTextImageFormat format;
        format.setName(name);
        format.setWidth(scaled(goalW_, image.width(), scaleX_));
        format.setHeight(scaled(goalH_, image.height(), scaleY_));
        beginOutput();
        flushRun();
        cursor_.insertImage(format);
    }

    void appendFieldInst(std::string_view bytes) {
        if (fieldInst_.size() < kFieldInstLimit)
            fieldInst_.append(bytes.data(), std::min<qsizetype>(static_cast<qsizetype>(bytes.size()),
                                                                kFieldInstLimit - fieldInst_.size()));
    }

    // A HYPERLINK field makes its result a link: the enclosing \field group gets the link property.
    void finishFieldInst() {
        const QByteArray inst = fieldInst_.trimmed();
        fieldInst_.clear();
        if (!inst.startsWith("HYPERLINK") || dest() != DNormal)
            return;
        QByteArray rest = inst.mid(9).trimmed();
        QByteArray target;
        bool local = false;
        while (!rest.isEmpty()) {
            if (rest.startsWith("\\l")) {
                local = true;
                rest = rest.mid(2).trimmed();
                continue;
            }
            if (rest.startsWith('\\')) { // another switch: skip it
                const qsizetype space = rest.indexOf(' ');
                rest = space < 0 ? QByteArray() : rest.mid(space).trimmed();
                continue;
            }
            if (rest.startsWith('"')) {
                const qsizetype close = rest.indexOf('"', 1);
                target = rest.mid(1, close < 0 ? -1 : close - 1);
            } else {
                const qsizetype space = rest.indexOf(' ');
                target = space < 0 ? rest : rest.left(space);
            }
            break;
        }
        if (target.isEmpty())
            return;
        QString href = QString::fromUtf8(target);
        if (local)
            href.prepend(u'#');
        links_.append(href);
        set(PLink, static_cast<std::int32_t>(links_.size()));
    }

    // ---- Paragraphs and tables ---------------------------------------------------------------------

    int paraLevel() const {
        if (props_[PItap] > 0)
            return props_[PItap];
        return props_[PIntbl] ? 1 : 0;
    }

    void applyBlockFormat() {
        BlockKey key;
        std::copy_n(props_.begin() + kCharProps, key.size(), key.begin());
        if (blockKnown_ && key == blockKey_)
            return;
        QTextBlockFormat f;
        switch (key[PAlign - kCharProps]) {
        case ACenter: f.setAlignment(Qt::AlignHCenter); break;
        case ARight: f.setAlignment(Qt::AlignRight); break;
        case AJustify: f.setAlignment(Qt::AlignJustify); break;
        default: break;
        }
        const auto px = [&key](int prop) { return key[static_cast<size_t>(prop - kCharProps)] / kTwipsPerPixel; };
        if (key[PLi - kCharProps] != 0)
            f.setLeftMargin(px(PLi));
        if (key[PRi - kCharProps] != 0)
            f.setRightMargin(px(PRi));
        if (key[PFi - kCharProps] != 0)
            f.setTextIndent(px(PFi));
        // A hanging first line has an implicit tab stop at the left indent, so the text after a list
        // label's \tab lines up with the paragraph's other lines. Tab positions count from the first
        // line's start, which the negative indent has moved left of the margin.
        if (key[PFi - kCharProps] < 0)
            f.setTabPositions({QTextOption::Tab(-px(PFi), QTextOption::LeftTab)});
        if (key[PSb - kCharProps] != 0)
            f.setTopMargin(px(PSb));
        if (key[PSa - kCharProps] != 0)
            f.setBottomMargin(px(PSa));
        const std::int32_t sl = key[PSl - kCharProps];
        if (sl != 0) {
            if (key[PSlMult - kCharProps])
                f.setLineHeight(std::abs(sl) * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
            else if (sl > 0)
                f.setLineHeight(sl / kTwipsPerPixel, QTextBlockFormat::MinimumHeight);
            else
                f.setLineHeight(-sl / kTwipsPerPixel, QTextBlockFormat::FixedHeight);
        }
        cursor_.setBlockFormat(f);
        blockFormat_ = f;
        blockKey_ = key;
        blockKnown_ = true;
    }

    void endParagraph() {
        if (props_[PHidden])
            return;
        beginOutput();
        flushRun();
        applyBlockFormat();
        cursor_.insertBlock(blockFormat_); // the next paragraph most likely has the same format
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

    // Tables grow as their cells come. A row of a wide table makes a cell for every column, so a
    // hostile file could ask for rows times columns cells with a few bytes each: growth stops at a
    // budget of cells linear in the input (far above what real tables use), and what comes after
    // stays in the last cell. Rows are added in doubling batches, because QTextTable rebuilds its whole
    // cell grid after every change: one row at a time would cost rows squared. The spare rows are
    // removed when the table closes.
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
                const int batch = std::clamp(rows, 1, 4096);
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
                              (t.table->columns() < kMaxTableColumns && takeCells(t.table->rows()));
            if (room) {
                ++t.column;
                if (t.column >= t.table->columns())
                    t.table->appendColumns(1);
                moveToCell(t);
            }
        }
        t.rowEnded = t.cellEnded = false;
    }

    static void removeSpareRows(const OpenTable& t) {
        if (t.row + 1 < t.table->rows())
            t.table->removeRows(t.row + 1, t.table->rows() - t.row - 1);
    }

    void openTable() {
        if (!tables_.empty())
            resolvePending(tables_.back());
        if (tableBudget_ <= 0 || !takeCells(1))
            return;
        --tableBudget_;
        dropEmptyBlockAfterParagraphMark();
        QTextTableFormat format;
        format.setCellPadding(2);
        format.setCellSpacing(0);
        format.setBorder(1);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        OpenTable t;
        t.table = cursor_.insertTable(1, 1, format);
        cursor_ = t.table->cellAt(0, 0).firstCursorPosition();
        tables_.push_back(t);
        blockKnown_ = false;
    }

    void closeTable() {
        removeSpareRows(tables_.back());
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
        beginOutput();
        flushRun();
        syncTables(level);
        applyBlockFormat();
        if (tables_.empty())
            return;
        tables_.back().cellEnded = true;
        structureDirty_ = true;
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
        tables_.back().cellEnded = false;
        tables_.back().rowEnded = true;
        structureDirty_ = true;
    }

    void finish() {
        flushRun();
        for (const OpenTable& t : tables_)
            removeSpareRows(t);
        if (!dropEmptyBlockAfterParagraphMark() && cursor_.block().length() > 1)
            applyBlockFormat();
    }

    QTextDocument* doc_;
    QTextCursor cursor_;

    Props props_ = defaultProps();
    std::vector<Undo> undo_;
    std::vector<std::uint32_t> frames_;
    std::int64_t skipDepth_ = 0;
    std::int64_t ucSkip_ = 0;
    bool groupStart_ = false;
    bool star_ = false;

    bool charDirty_ = true;
    bool structureDirty_ = false;
    bool decoderStale_ = true;
    bool sawSurrogate_ = false;
    CharKey runKey_{};
    QString runText_;
    QByteArray pendingBytes_;
    ByteDecoder* decoder_ = nullptr;
    std::map<CharKey, QTextCharFormat> formats_;
    CharKey lastFormatKey_{};
    const QTextCharFormat* lastFormat_ = nullptr;

    BlockKey blockKey_{};
    QTextBlockFormat blockFormat_;
    bool blockKnown_ = false;
    std::vector<OpenTable> tables_;
    qsizetype cellBudget_ = 0;
    qsizetype tableBudget_ = 0;

    int docCodepage_ = 1252;
    int deff_ = 0;
    QHash<int, FontEntry> fonts_;
    int fontEntry_ = -1;
    QByteArray fontName_;
    QString fontNameText_;
    std::unordered_map<int, std::unique_ptr<ByteDecoder>> decoders_;

    QList<QColor> colors_;
    std::array<int, 3> colorPart_{};
    bool colorSet_ = false;

    Kw pictType_ = Kw::Unknown;
    QByteArray pictData_;
    int pictNibble_ = -1;
    std::int32_t picW_ = 0, picH_ = 0, goalW_ = 0, goalH_ = 0, scaleX_ = 100, scaleY_ = 100;
    int pictures_ = 0;

    QByteArray fieldInst_;
    QStringList links_;
};

} // namespace

bool RtfReader::looksLikeRtf(QByteArrayView bytes) {
    qsizetype i = 0;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i).startsWith("{\\rtf");
}

RtfReader::Status RtfReader::read(QByteArrayView bytes, QTextDocument* doc) {
    if (!looksLikeRtf(bytes))
        return Status::NotRtf;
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
    if (const auto* file = qobject_cast<const QFileDevice*>(in); file && file->error() != QFileDevice::NoError)
        return Status::ReadError;
    return read(QByteArrayView(bytes), doc);
}

} // namespace richtext
