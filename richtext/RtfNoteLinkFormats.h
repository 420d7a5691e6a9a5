// RtfNoteLinkFormats: the document properties of links and footnotes that Qt's own formats do not hold.
#pragma once

#include <QTextFormat>

namespace richtext::rtf {

/// Character, block and frame properties (QTextFormat::UserProperty + 0x400..0x4FF).
enum NoteLinkProperty : int {
    /// Of a link (QString): the fragment its field gave with \l after a target; the link's href then
    /// ends with "#" and this, and the field is written back as target \l fragment.
    LinkFragment = QTextFormat::UserProperty + 0x400,
    /// Of a link (QString): the field's other switches (\t "frame", \m, \n, ...), as the field had them.
    LinkSwitches,
    /// Of a footnote's reference mark in the text (int): the note's number among all notes of the
    /// document, from 1. The characters that carry it are the mark.
    NoteMark,
    /// Of a reference mark or a note's own number (bool): the number is the automatic one (\chftn),
    /// written back as \chftn whatever it shows now.
    NoteAutoNumber,
    /// Of a note's own number or mark at the start of its text (int): the number of the note. A note
    /// that brought none of its own gets one to show that is never written (NoteLabelShownOnly).
    NoteOwnMark,
    /// Of the characters of a note's label that the reader added for showing only (bool).
    NoteLabelShownOnly,
    /// Of a block of a note's text (int): the number of the note it belongs to.
    NoteBlock,
    /// Of the frame that holds the notes at the end of the document (int): 1 footnotes, 2 endnotes.
    NotesFrame,
};

} // namespace richtext::rtf
