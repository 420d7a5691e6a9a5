// RtfNotes: footnotes and endnotes in a document: where their text stands (a frame of notes at the end
// of the document, after a separator line), their numbers, and what the writer needs to find them.
#pragma once

#include "richtext/RtfNoteLinkFormats.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QTextBlock>
#include <string_view>

class QTextCursor;
class QTextDocument;
class QTextFrame;

namespace richtext::rtf {

/// The number formats of notes (\ftnnar, \ftnnalc, \ftnnauc, \ftnnrlc, \ftnnruc, \ftnnchi and the
/// endnotes' \aftnn.. words).
enum class NoteNumbering : int { Arabic, LowerLetter, UpperLetter, LowerRoman, UpperRoman, Chicago };

enum class NoteKind : int { Footnote = 1, Endnote = 2 };

/// How a note is numbered in the document as read: the format and the first number of its kind.
struct NoteNumberFormat {
    NoteNumbering numbering = NoteNumbering::Arabic;
    int start = 1;

    /// The label of the note that is `index`-th (from 0) of its kind.
    QString label(int index) const;
};

/// Reads a document word of the notes' number formats (\ftnnrlc, \aftnstart3, ...), if it is one; the
/// words themselves are kept with the document's header.
void readNoteNumberWord(std::string_view word, int value, NoteNumberFormat& footnotes,
                        NoteNumberFormat& endnotes);

/// Makes the frame of notes of `kind` at the end of `doc`, or just before the frame `before`: an empty
/// first block drawn as the separator line, for the notes to follow. The cursor `keep` stays where
/// it is when the frame is made at its place.
QTextFrame* makeNotesFrame(QTextDocument* doc, NoteKind kind, QTextFrame* before, QTextCursor& keep);

/// Whether `frame` is one of the frames that hold the notes.
bool isNotesFrame(const QTextFrame* frame);

/// The notes of a document, by their number (NoteMark): their kind and their blocks in order.
struct NoteTexts {
    struct Note {
        NoteKind kind = NoteKind::Footnote;
        QList<QTextBlock> blocks;
    };
    QHash<int, Note> notes;

    static NoteTexts of(const QTextDocument& doc);
};

} // namespace richtext::rtf
