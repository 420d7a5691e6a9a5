#include "richtext/tests/RtfKinds.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace rtfkinds {

namespace {

// Destinations whose content is not the body's: tables of definitions, document data, what a reader
// that knows pictures, shapes and lists ignores (the copy of a picture, the drawing of a shape and the
// number of a list item kept for readers that know less), an object's data, and a field's instruction
// (read for its first word only). An object's \result is the body's: it is the picture that shows.
constexpr std::string_view SetAside[] = {
    "fonttbl", "colortbl",   "stylesheet", "listtable", "listoverridetable", "info",    "revtbl",
    "rsidtbl", "nonshppict", "shprslt",    "pntext",    "listtext",          "objdata", "fldinst",
};

// The {\*\...} destinations whose content is the body's; every other one is set aside.
constexpr std::string_view StarredBody[] = {
    "shppict", "shpinst", "nesttableprops", "pn", "bkmkstart", "atnid", "annotation", "footnote",
};

// Words that stand for a character (text, not a format): a format in force where one stands is shown.
constexpr std::string_view CharacterWords[] = {
    "u",         "tab",  "emdash",  "endash",  "bullet",  "lquote", "rquote", "ldblquote",
    "rdblquote", "line", "emspace", "enspace", "qmspace", "chftn",  "zwj",    "zwnj",
};

// Paragraph properties that are counted once for each paragraph they are in force at the end of,
// however often the paragraph's words repeat them.
constexpr std::string_view ParagraphWords[] = {"keepn", "ls"};

// Destinations with paragraphs of their own, apart from the text around them.
constexpr std::string_view Stories[] = {
    "footnote", "annotation", "header",  "headerl", "headerr", "headerf",
    "footer",   "footerl",    "footerr", "footerf", "shptxt",
};

// Words that end a paragraph.
constexpr std::string_view ParagraphEnds[] = {"par", "cell", "nestcell", "sect"};

bool isIn(std::string_view word, const auto& list) {
    return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

// Each control word of the kind table, with the index of its kind.
const QHash<QByteArray, int>& wordKinds() {
    static const QHash<QByteArray, int> table = [] {
        QHash<QByteArray, int> words;
        for (int k = 0; k < KindCount; ++k) {
            std::string_view rest = Kinds[k].words;
            while (!rest.empty()) {
                const size_t end = std::min(rest.find(' '), rest.size());
                if (end > 0)
                    words.insert(QByteArray(rest.data(), qsizetype(end)), k);
                rest.remove_prefix(std::min(end + 1, rest.size()));
            }
        }
        return words;
    }();
    return table;
}

int kindOf(QByteArrayView word) {
    return wordKinds().value(QByteArray::fromRawData(word.data(), word.size()), -1);
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QByteArray wordToken(QByteArrayView word, bool hasParameter, qint64 parameter) {
    QByteArray token = '\\' + word.toByteArray();
    if (hasParameter)
        token += QByteArray::number(parameter);
    return token;
}

// A table row as the file defines it, from \trowd to the \row (or \nestrow) that ends it.
struct RowDefinition {
    qint64 left = 0;
    QList<qint64> cellRights;
    QList<std::pair<int, QByteArray>> words; ///< each row-kind word with its kind
};

struct Group {
    bool counted = true;  ///< words here are the body's
    bool picture = false; ///< a \pict, or a shape's property (\sp): its data is no text
    /// The character values in force (by their slot: \super and \sub share one, \up and \dn one);
    /// a value counts where text stands in it, so one overridden before any text is none.
    QMap<QByteArray, QByteArray> characterValues;
    bool valuesCounted = false;        ///< the values in force were counted at text since they last changed
    QList<QByteArray> paragraphValues; ///< the paragraph words in force (ParagraphWords)
    /// A story of its own (a note, a header): the paragraph around it, taken up again at its end.
    bool story = false;
    bool outerParagraphHasText = false;
    QSet<QByteArray> outerParagraphWordsShown;
    bool nestedRow = false;  ///< inside a nested table's row definition (\*\nesttableprops)
    bool styleTable = false; ///< the body's style sheet: each group in it is a style
    bool atStart = true;     ///< nothing but "{" and "\*" read: the next word names the destination
    bool starred = false;
    bool fieldCounted = false; ///< this is a field instruction in the body
    int field = -1;            ///< the field instruction group whose text this group's text is, or -1
    QByteArray text;           ///< a field instruction's text
};

class Scanner {
public:
    explicit Scanner(QByteArrayView in)
        : in_(in) {
        groups_.push_back(Group{});
    }

    Census run() {
        while (pos_ < in_.size()) {
            const char c = in_[pos_++];
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                control();
                break;
            case '\r':
            case '\n':
                break; // line ends in the file are not text
            default:
                text(c);
                break;
            }
        }
        if (paragraphHasText_)
            endParagraph(groups_.back()); // the last paragraph, without its \par
        return census_;
    }

private:
    void openGroup() {
        Group& parent = groups_.back();
        parent.atStart = false;
        if (parent.styleTable)
            ++census_.kinds[StylesKind]["style"];
        Group child;
        child.counted = parent.counted;
        child.picture = parent.picture;
        child.nestedRow = parent.nestedRow;
        child.field = parent.field;
        child.characterValues = parent.characterValues;
        child.valuesCounted = parent.valuesCounted;
        child.paragraphValues = parent.paragraphValues;
        groups_.push_back(std::move(child));
    }

    void closeGroup() {
        if (groups_.size() == 1)
            return; // a "}" with no group open: damaged input
        const Group& g = groups_.back();
        if (g.fieldCounted)
            field(g.text);
        if (g.story) {
            if (paragraphHasText_)
                endParagraph(g); // the story's last paragraph, without its \par
            paragraphHasText_ = g.outerParagraphHasText;
            paragraphWordsShown_ = g.outerParagraphWordsShown;
        }
        if (groups_.size() == 2) {
            // The document's group closes: what follows its last brace is not read.
            if (paragraphHasText_)
                endParagraph(g);
            pos_ = in_.size();
        }
        groups_.pop_back();
    }

    void text(char c) {
        Group& g = groups_.back();
        g.atStart = false;
        if (g.field >= 0)
            groups_[size_t(g.field)].text += c;
        shown(g);
    }

    // A character of the body's text stands here: the character values in force are the file's.
    void shown(Group& g) {
        if (!g.counted || g.picture)
            return;
        paragraphHasText_ = true;
        for (const QByteArray& word : g.paragraphValues)
            paragraphWordsShown_.insert(word);
        if (g.valuesCounted)
            return;
        for (auto it = g.characterValues.cbegin(); it != g.characterValues.cend(); ++it)
            census_.kinds[size_t(kindOf(it.key()))][it.value()] = 1; // a set: shown or not
        g.valuesCounted = true;
    }

    // A paragraph ends: each paragraph word in force at its end or at any of its text counts once.
    void endParagraph(const Group& g) {
        for (const QByteArray& word : g.paragraphValues)
            paragraphWordsShown_.insert(word);
        for (const QByteArray& word : std::as_const(paragraphWordsShown_))
            ++census_.kinds[size_t(kindOf(word))][wordToken(word, false, 0)];
        paragraphWordsShown_.clear();
        paragraphHasText_ = false;
    }

    // After a backslash: a control word with its parameter, \'hh, \binN with its data, or a symbol.
    void control() {
        if (pos_ >= in_.size())
            return;
        const char c = in_[pos_];
        if (isLetter(c)) {
            const qsizetype start = pos_;
            while (pos_ < in_.size() && isLetter(in_[pos_]))
                ++pos_;
            const QByteArrayView name = in_.sliced(start, pos_ - start);
            bool hasParameter = false;
            qint64 parameter = 0;
            const bool negative = pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1]);
            if (negative)
                ++pos_;
            while (pos_ < in_.size() && isDigit(in_[pos_])) {
                hasParameter = true;
                if (parameter < (qint64(1) << 40)) // far beyond any real value; no overflow
                    parameter = parameter * 10 + (in_[pos_] - '0');
                ++pos_;
            }
            if (negative)
                parameter = -parameter;
            if (pos_ < in_.size() && in_[pos_] == ' ')
                ++pos_; // the delimiter belongs to the word
            if (name == "bin") {
                groups_.back().atStart = false;
                if (hasParameter && parameter > 0)
                    pos_ += std::min<qint64>(parameter, in_.size() - pos_); // raw bytes, not RTF
                return;
            }
            word(name, hasParameter, parameter);
            return;
        }
        ++pos_;
        if (c == '*') {
            if (groups_.back().atStart)
                groups_.back().starred = true;
            return;
        }
        if (c == '\'') {
            int value = 0;
            for (int i = 0; i < 2 && pos_ < in_.size() && hexValue(in_[pos_]) >= 0; ++i)
                value = value * 16 + hexValue(in_[pos_++]);
            text(char(value));
            return;
        }
        if (c == '{' || c == '}' || c == '\\') {
            text(c);
            return;
        }
        groups_.back().atStart = false; // \~ \- \_ \: \| and the like
        if (c == '~' || c == '-' || c == '_')
            shown(groups_.back());
    }

    void word(QByteArrayView name, bool hasParameter, qint64 parameter) {
        Group& g = groups_.back();
        const bool counted = g.counted; // a destination's own word is counted where it stands
        if (g.atStart) {
            g.atStart = false;
            destination(g, name);
        }
        if (!counted)
            return;
        const std::string_view view(name.data(), size_t(name.size()));
        if (isIn(view, CharacterWords)) {
            shown(g);
            return;
        }
        if (isIn(view, ParagraphEnds)) {
            endParagraph(g);
            return;
        }
        if (view == "pard") {
            g.paragraphValues.clear();
            return;
        }
        if (view == "plain" || view == "nosupersub") {
            if (view == "plain")
                g.characterValues.clear();
            else
                g.characterValues.remove("super");
            g.valuesCounted = false;
            return;
        }

        RowDefinition& row = g.nestedRow ? nestedRow_ : outerRow_;
        if (name == "trowd") {
            row = RowDefinition{};
            return;
        }
        if (name == "trleft") {
            row.left = parameter;
            return;
        }
        if (name == "row" || name == "nestrow") {
            endRow(name == "row" ? outerRow_ : nestedRow_);
            return;
        }

        const int k = kindOf(name);
        if (k < 0)
            return;
        Tokens& tokens = census_.kinds[size_t(k)];
        const bool off = hasParameter && parameter == 0;
        switch (Kinds[k].measure) {
        case Measure::Count:
            if (isIn(view, ParagraphWords)) {
                const QByteArray word = name.toByteArray();
                g.paragraphValues.removeAll(word);
                if (!off)
                    g.paragraphValues.append(word);
            } else if (!off) {
                ++tokens[wordToken(name, false, 0)];
            }
            break;
        case Measure::Values: {
            // \super and \sub, \up and \dn replace each other.
            const QByteArray slot = view == "sub" ? "super" : view == "dn" ? "up" : name.toByteArray();
            if (off)
                g.characterValues.remove(slot);
            else
                g.characterValues.insert(slot, wordToken(name, hasParameter, parameter));
            g.valuesCounted = false;
            break;
        }
        case Measure::Dimensions:
            ++tokens[wordToken(name, hasParameter, parameter)];
            break;
        case Measure::PictureFormats:
            ++tokens[wordToken(name, false, 0)];
            break;
        case Measure::RowCount:
            if (!off)
                row.words.append({k, wordToken(name, false, 0)});
            break;
        case Measure::CellWidths:
            row.cellRights.append(parameter);
            break;
        case Measure::TabStops:
            if (name == "tx" || name == "tb") {
                ++tokens[pendingTabKind_ + wordToken(name, hasParameter, parameter)];
                pendingTabKind_.clear();
            } else {
                pendingTabKind_ = wordToken(name, false, 0); // the kind of the \tx that follows
            }
            break;
        case Measure::StyleEntries:
        case Measure::Fields:
            break; // counted by their groups
        }
    }

    // The group `g` begins with `name`: what its content is.
    void destination(Group& g, QByteArrayView name) {
        const std::string_view view(name.data(), size_t(name.size()));
        if (view == "nesttableprops")
            g.nestedRow = true;
        if (view == "pict" || view == "sp")
            g.picture = true;
        if (g.counted && isIn(view, Stories)) {
            g.story = true;
            g.paragraphValues.clear(); // the story's paragraphs are not the one it stands in
            g.outerParagraphHasText = std::exchange(paragraphHasText_, false);
            g.outerParagraphWordsShown = std::exchange(paragraphWordsShown_, {});
        }
        if (view == "stylesheet")
            g.styleTable = g.counted;
        if (view == "fldinst") {
            g.fieldCounted = g.counted;
            g.field = int(groups_.size()) - 1;
        }
        if (isIn(view, SetAside) || (g.starred && !isIn(view, StarredBody)))
            g.counted = false;
    }

    void endRow(const RowDefinition& row) {
        qint64 previous = row.left;
        for (qint64 right : row.cellRights) {
            ++census_.kinds[WidthsKind][QByteArray::number(right - previous)];
            previous = right;
        }
        for (const auto& [kind, token] : row.words)
            ++census_.kinds[size_t(kind)][token];
    }

    void field(const QByteArray& instruction) {
        const QByteArray trimmed = instruction.trimmed();
        qsizetype end = 0;
        while (end < trimmed.size() && !QChar::isSpace(uchar(trimmed[end])) && trimmed[end] != '\\')
            ++end;
        const QByteArray type = trimmed.left(end).toUpper();
        if (type == "HYPERLINK")
            return;
        ++census_.kinds[FieldsKind][type.isEmpty() ? QByteArray("(empty)") : type];
    }

    static constexpr size_t StylesKind = size_t(kindIndex("named styles"));
    static constexpr size_t WidthsKind = size_t(kindIndex("column widths"));
    static constexpr size_t FieldsKind = size_t(kindIndex("fields other than links"));
    static_assert(kindIndex("named styles") >= 0 && kindIndex("column widths") >= 0 &&
                  kindIndex("fields other than links") >= 0);

    QByteArrayView in_;
    qsizetype pos_ = 0;
    std::vector<Group> groups_;
    RowDefinition outerRow_;
    RowDefinition nestedRow_;
    QByteArray pendingTabKind_;
    bool paragraphHasText_ = false;        ///< text has stood in the paragraph that is open
    QSet<QByteArray> paragraphWordsShown_; ///< the paragraph words in force at its text
    Census census_;
};

bool comparedAsSet(Measure m) {
    return m == Measure::Values || m == Measure::Dimensions || m == Measure::TabStops;
}

} // namespace

Census scan(QByteArrayView rtf) {
    return Scanner(rtf).run();
}

QList<Loss> lost(const Census& original, const Census& saved) {
    QList<Loss> losses;
    for (int k = 0; k < KindCount; ++k) {
        const Tokens& after = saved.kinds[size_t(k)];
        for (auto it = original.kinds[size_t(k)].cbegin(); it != original.kinds[size_t(k)].cend(); ++it) {
            const int n = after.value(it.key());
            if (comparedAsSet(Kinds[k].measure) ? n == 0 : n < it.value())
                losses.append({k, it.key(), it.value(), n});
        }
    }
    return losses;
}

QString describe(const Census& census) {
    QStringList kinds;
    for (int k = 0; k < KindCount; ++k) {
        const Tokens& tokens = census.kinds[size_t(k)];
        if (tokens.isEmpty())
            continue;
        QStringList parts;
        for (auto it = tokens.cbegin(); it != tokens.cend(); ++it)
            parts << QString::fromLatin1(it.key()) +
                         (it.value() > 1 ? QLatin1String(" x") + QString::number(it.value()) : QString());
        kinds << QLatin1String(Kinds[k].name) + QLatin1String(": ") + parts.join(QLatin1String(", "));
    }
    return kinds.join(QLatin1String(" | "));
}

QString describe(const QList<Loss>& losses, int perKind) {
    QStringList lines;
    for (qsizetype i = 0; i < losses.size();) {
        const int kind = losses[i].kind;
        QStringList parts;
        qsizetype j = i;
        for (; j < losses.size() && losses[j].kind == kind; ++j)
            if (j - i < perKind)
                parts << QString::fromLatin1(losses[j].token) + QLatin1String(" (") +
                             QString::number(losses[j].before) + QLatin1String(" -> ") +
                             QString::number(losses[j].after) + QLatin1Char(')');
        if (j - i > perKind)
            parts << QLatin1String("and ") + QString::number(j - i - perKind) + QLatin1String(" more");
        lines << QLatin1String(Kinds[kind].name) + QLatin1String(": ") + parts.join(QLatin1String(", "));
        i = j;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace rtfkinds
