/*
 * Turns note numbers into labels in six numbering schemes, reads the document words that set each
 * kind's scheme and first number, and makes and finds the frames that hold note text.
 * readNoteNumberWord() fills the two NoteNumberFormat values the reader keeps, and label() counts
 * from their start. makeNotesFrame() inserts a frame tagged with NotesFrame whose empty first
 * block draws the separator rule. NoteTexts::of() later walks the root frame's children carrying
 * that tag and groups their blocks by each block's NoteBlock number.
 */
#include "richtext/RtfNotes.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLength>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace richtext::rtf {

namespace {

QString letters(int n, char16_t a) {
    // 1 a, 26 z, 27 aa, 28 bb, ...: the letter repeated, as word processors count past z.
    const int count = (n - 1) / 26 + 1;
    return QString(count, QChar(char16_t(a + (n - 1) % 26)));
}

QString roman(int n, bool upper) {
    // Zero, negatives and 4000 or more have no roman form here and fall back to decimal.
    if (n <= 0 || n >= 4000)
        return QString::number(n);
    static constexpr std::array<std::pair<int, const char16_t*>, 13> Parts = {{{1000, u"m"},
                                                                               {900, u"cm"},
                                                                               {500, u"d"},
                                                                               {400, u"cd"},
                                                                               {100, u"c"},
                                                                               {90, u"xc"},
                                                                               {50, u"l"},
                                                                               {40, u"xl"},
                                                                               {10, u"x"},
                                                                               {9, u"ix"},
                                                                               {5, u"v"},
                                                                               {4, u"iv"},
                                                                               {1, u"i"}}};
    QString out;
    // Greedy from the largest part down: 14 takes "x", leaving 4, which takes "iv", so "xiv".
    for (const auto& [value, text] : Parts)
        while (n >= value) {
            out += QStringView(text);
            n -= value;
        }
    return upper ? out.toUpper() : out;
}

QString chicago(int n) {
    // *, dagger, double dagger, section sign; then each doubled, tripled, ...
    static constexpr char16_t Signs[] = {u'*', 0x2020, 0x2021, 0x00A7};
    // Example: n = 6 gives two copies of Signs[5 % 4], the dagger.
    return QString((n - 1) / 4 + 1, QChar(Signs[(n - 1) % 4]));
}

} // namespace

QString NoteNumberFormat::label(int index) const {
    // The start is clamped so that a file's huge \ftnstart cannot push the sum far out of range;
    // with start 0 the first note (index 0) is 0, which the next test shows as decimal.
    const int n = std::clamp(start, 0, 100000) + index;
    if (n <= 0)
        return QString::number(n);
    switch (numbering) {
    case NoteNumbering::LowerLetter:
        return letters(n, u'a');
    case NoteNumbering::UpperLetter:
        return letters(n, u'A');
    case NoteNumbering::LowerRoman:
        return roman(n, false);
    case NoteNumbering::UpperRoman:
        return roman(n, true);
    case NoteNumbering::Chicago:
        return chicago(n);
    case NoteNumbering::Arabic:
        break;
    }
    // Arabic, and any value outside the enum, end here as decimal.
    return QString::number(n);
}

void readNoteNumberWord(std::string_view word, int value, NoteNumberFormat& footnotes,
                        NoteNumberFormat& endnotes) {
    static constexpr std::pair<std::string_view, NoteNumbering> Formats[] = {
        {"nar", NoteNumbering::Arabic},       {"nalc", NoteNumbering::LowerLetter},
        {"nauc", NoteNumbering::UpperLetter}, {"nrlc", NoteNumbering::LowerRoman},
        {"nruc", NoteNumbering::UpperRoman},  {"nchi", NoteNumbering::Chicago}};
    NoteNumberFormat* format = nullptr;
    // The prefix picks the kind and is cut off, so "ftnnrlc" leaves "nrlc" for footnotes and
    // "aftnstart3" leaves "start" for endnotes with value 3.
    if (word.starts_with("aftn"))
        format = &endnotes, word.remove_prefix(4);
    else if (word.starts_with("ftn"))
        format = &footnotes, word.remove_prefix(3);
    else
        return;
    if (word == "start") {
        format->start = std::clamp(value, 0, 100000);
        return;
    }
    // A rest that names no format, such as another ftn word, leaves the format unchanged.
    for (const auto& [name, numbering] : Formats)
        if (word == name)
            format->numbering = numbering;
}

QTextFrame* makeNotesFrame(QTextDocument* doc, NoteKind kind, QTextFrame* before, QTextCursor& keep) {
    QTextCursor at(doc);
    // One position before the frame's first position puts the insertion just ahead of `before`, so
    // the new frame precedes it.
    if (before != nullptr)
        at.setPosition(before->firstPosition() - 1);
    else
        at.movePosition(QTextCursor::End);
    QTextFrameFormat frame;
    frame.setProperty(NotesFrame, int(kind));
    frame.setTopMargin(12);
    const bool kept = keep.keepPositionOnInsert();
    const bool selection = keep.hasSelection();
    // Inserting at the cursor's own place would otherwise push `keep` past the new frame; its old
    // setting is restored right after.
    keep.setKeepPositionOnInsert(true);
    QTextFrame* made = at.insertFrame(frame);
    keep.setKeepPositionOnInsert(kept);
    if (!selection)
        keep.clearSelection(); // its anchor moved on with the insertion
    // The separator line: a third of the width, as printed books and word processors draw it.
    QTextBlockFormat separator;
    // The empty first block shows only this ruler, a third of the frame's width, above the notes
    // that follow it.
    separator.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                          QTextLength(QTextLength::PercentageLength, 33));
    QTextCursor first = made->firstCursorPosition();
    first.setBlockFormat(separator);
    return made;
}

bool isNotesFrame(const QTextFrame* frame) {
    return frame != nullptr && frame->frameFormat().hasProperty(NotesFrame);
}

NoteTexts NoteTexts::of(const QTextDocument& doc) {
    NoteTexts texts;
    // Only direct children of the root frame are searched: a notes frame is made at the document's
    // top level.
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        const QTextFrameFormat format = frame->frameFormat();
        if (!format.hasProperty(NotesFrame))
            continue;
        const auto kind = NoteKind(format.intProperty(NotesFrame));
        for (QTextBlock b = doc.findBlock(frame->firstPosition());
             b.isValid() && b.position() <= frame->lastPosition(); b = b.next()) {
            const int note = b.blockFormat().intProperty(NoteBlock);
            // Blocks without a NoteBlock number, such as the separator block, belong to no note.
            if (note <= 0)
                continue;
            // operator[] makes the note's entry on its first block; the blocks then arrive in
            // document order.
            Note& n = texts.notes[note];
            n.kind = kind;
            n.blocks.append(b);
        }
    }
    return texts;
}

} // namespace richtext::rtf
