// Footnotes and endnotes: the mark where it stands, the notes numbered at the end after a separator
// line, each written back as a footnote at its mark, and a pupil's edit around them.
#include "richtext/RtfNoteLinkFormats.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/tests/DocText.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

using namespace Qt::StringLiterals;

using richtext::RtfReader;
using richtext::RtfWriter;

namespace {

// Every save in this file goes through RtfWriter::toRtf.
QByteArray saved(const QTextDocument& doc) {
    return RtfWriter::toRtf(doc);
}

// The document's text with the notes' frames shown as "[notes: ...]" and superscript as ^x^.
QString shown(const QTextDocument& doc) {
    // Blocks are joined with '|'. A notes frame's tag goes before its first block, which is the
    // empty separator line, so the tag is followed at once by '|'. A trailing '|' means an empty
    // last block.
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextFrame* frame = QTextCursor(b).currentFrame();
        // intProperty gives 0 when the frame doesn't carry the property, so 0 means an ordinary
        // frame. 2 marks endnotes, and any other non-zero value marks footnotes.
        const int kind = frame->frameFormat().intProperty(richtext::rtf::NotesFrame);
        if (frame != doc.rootFrame() && kind != 0 && b.position() == frame->firstPosition())
            out += kind == 2 ? u"[endnotes]"_s : u"[footnotes]"_s;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Carets wrap each superscript fragment separately, so two adjacent superscript
            // fragments show as "^1^^ N^" and not as one span.
            const bool sup = f.verticalAlignment() == QTextCharFormat::AlignSuperScript;
            out += sup ? u'^' + it.fragment().text() + u'^' : it.fragment().text();
        }
        if (b.next().isValid())
            out += u'|';
    }
    return out;
}

void read(const QByteArray& rtf, QTextDocument* doc) {
    QCOMPARE(RtfReader::read(QByteArrayView(rtf), doc), RtfReader::Status::Ok);
}

// Two notes with automatic marks; each note repeats \chftn inside a \super group, which becomes
// the number at the start of the note.
constexpr char WordFootnotes[] =
    "{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\f0 "
    "Text{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} First note.} and "
    "more{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} Second.}.\\par}";

} // namespace

class RtfNotesTest final : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs an input with the shown() rendering that the reader must give.
    void notes_showAsReadersShowThem_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("shown");
        QTest::newRow("numbered by \\chftn")
            << QByteArray(WordFootnotes)
            << u"Text^1^ and more^2^.|[footnotes]|^1^ First note.|^2^ Second.|"_s;
        QTest::newRow("the note inside the mark's group")
            << QByteArray("{\\rtf1 a{\\super\\chftn {\\footnote \\pard {\\super\\chftn } N}} b\\par}")
            << u"a^1^ b|[footnotes]|^1^^ N^|"_s;
        // Here the \chftn inside the note is not in a \super group, so its number shows unraised,
        // and \~ becomes U+00A0.
        QTest::newRow("marked with \\*")
            << QByteArray("{\\rtf1 a{\\super\\chftn}{\\*\\footnote\\chftn\\~ N}\\par}")
            << u"a^1^|[footnotes]|1\u00A0 N|"_s;
        QTest::newRow("the author's own mark")
            << QByteArray("{\\rtf1 word{\\super *}{\\footnote\\pard{\\super *} Starred.}\\par}")
            << u"word^*^|[footnotes]|^*^ Starred.|"_s;
        // The "*" mark takes no number, so the third note gets 2 and not 3.
        QTest::newRow("the author's mark takes no number")
            << QByteArray("{\\rtf1 a{\\super\\chftn}{\\footnote {\\super\\chftn} A} b{\\super *}{\\footnote "
                          "{\\super *} B} c{\\super\\chftn}{\\footnote {\\super\\chftn} C}\\par}")
            << u"a^1^ b^*^ c^2^|[footnotes]|^1^ A|^*^ B|^2^ C|"_s;
        // The reader gives the unmarked note a number, and the note's leading superscript is "1 "
        // with its space.
        QTest::newRow("a note without a mark gets a number to show")
            << QByteArray("{\\rtf1 text.{\\footnote footnote}}") << u"text.^1^|[footnotes]|^1 ^footnote|"_s;
        // \ftnalt makes a note an endnote, and \aftnnrlc numbers the endnotes in lowercase Roman,
        // counted apart from the footnotes. The doubled '|' is an empty block between the
        // footnotes' last paragraph and the endnotes frame.
        QTest::newRow("endnotes after the footnotes, numbered apart")
            << QByteArray("{\\rtf1\\aftnnrlc a{\\super\\chftn}{\\footnote\\ftnalt {\\super\\chftn} E1}"
                          " b{\\super\\chftn}{\\footnote {\\super\\chftn} F1}"
                          " c{\\super\\chftn}{\\footnote\\ftnalt {\\super\\chftn} E2}\\par}")
            << u"a^i^ b^1^ c^ii^|[footnotes]|^1^ F1||[endnotes]|^i^ E1|^ii^ E2|"_s;
        QTest::newRow("paragraphs of a note, its last \\par no empty one")
            << QByteArray("{\\rtf1 a{\\super\\chftn}{\\footnote\\pard {\\super\\chftn} P1\\par\\pard\\qc "
                          "P2\\par}\\par}")
            << u"a^1^|[footnotes]|^1^ P1|P2|"_s;
        QTest::newRow("a note in a table cell")
            << QByteArray("{\\rtf1\\intbl x{\\super\\chftn}{\\footnote {\\super\\chftn} N}\\cell\\row\\pard "
                          "after\\par}")
            << u"|x^1^|after|[footnotes]|^1^ N|"_s; // Qt keeps a block before a table
        // The cells' text stays, but as paragraphs: the cell text "y" joins "x", and "z" gets a
        // block of its own.
        QTest::newRow("a table in a note reads as paragraphs")
            << QByteArray("{\\rtf1 a{\\super\\chftn}{\\footnote {\\super\\chftn} x\\intbl y\\cell "
                          "z\\cell\\row}\\par}")
            << u"a^1^|[footnotes]|^1^ xy|z|"_s;
        // The inner note and its text are dropped, and the outer note keeps the rest.
        QTest::newRow("a note inside a note is passed over")
            << QByteArray("{\\rtf1 a{\\super\\chftn}{\\footnote {\\super\\chftn} N{\\footnote inner}.}\\par}")
            << u"a^1^|[footnotes]|^1^ N.|"_s;
        // Input cut off inside a note still reads Ok and gets a shown number.
        QTest::newRow("a file that ends inside a note")
            << QByteArray("{\\rtf1 a{\\super\\chftn}{\\footnote N") << u"a^1^|[footnotes]|^1 ^N|"_s;
        // A \chftn with no note after it still shows as 1, and no notes frame is made.
        QTest::newRow("\\chftn without a note keeps its number")
            << QByteArray("{\\rtf1 a{\\super\\chftn} b\\par}") << u"a^1^ b"_s;
    }

    void notes_showAsReadersShowThem() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, shown);
        QTextDocument doc;
        read(rtf, &doc);
        QCOMPARE(::shown(doc), shown);
    }

    // With only footnotes there is a single child frame. Its first block has length 1, only the
    // block separator, so it is empty, and it carries a trailing horizontal ruler.
    void notesFrame_startsWithASeparatorLine() {
        QTextDocument doc;
        read(WordFootnotes, &doc);
        const QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
        QCOMPARE(frames.size(), 1);
        const QTextBlock first = doc.findBlock(frames.first()->firstPosition());
        QCOMPARE(first.length(), 1);
        QVERIFY(first.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth));
    }

    // Each note is written at its mark, as \footnote (\ftnalt for an endnote), with \chftn for an
    // automatic number; a number shown only is not written; the number formats go back to the header.
    void save_writesEachNoteAtItsMark_data() {
        // Each row lists substrings the save must contain. \plain and \pard are written at the
        // start of every note, and \f2 is the font index the writer uses for the body run.
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QByteArrayList>("written");
        QTest::newRow("footnotes")
            << QByteArray(WordFootnotes)
            << QByteArrayList{
                   "Text}{\\f2\\super\\chftn}{\\footnote\\plain \\pard {\\super\\chftn} First note.}"
                   "{\\f2  and more}"};
        QTest::newRow("endnote and its number format")
            << QByteArray("{\\rtf1\\aftnnrlc\\aftnstart3 a{\\super\\chftn}{\\footnote\\ftnalt "
                          "{\\super\\chftn} E}\\par}")
            << QByteArrayList{"\\aftnnrlc\\aftnstart3",
                              "a{\\super\\chftn}{\\footnote\\ftnalt\\plain \\pard {\\super\\chftn} E}"};
        // The number the reader added for display is not written back; only an empty \super group
        // holds the note.
        QTest::newRow("no number of its own")
            << QByteArray("{\\rtf1 text.{\\footnote footnote}}")
            << QByteArrayList{"text.{\\super {\\footnote\\plain \\pard footnote}}"};
        QTest::newRow("the author's mark")
            << QByteArray("{\\rtf1 w{\\super *}{\\footnote\\pard{\\super *} S}\\par}")
            << QByteArrayList{"{\\super *}{\\footnote\\plain \\pard {\\super *} S}"};
        // The last \par ends the note's last paragraph: an empty one after it needs a \par of its own.
        QTest::newRow("an empty last paragraph")
            << QByteArray("{\\rtf1 a{\\super\\chftn}{\\footnote\\pard{\\super\\chftn} N\\par\\par}b\\par}")
            << QByteArrayList{" N\\par\r\n\\pard \\par}"};
    }

    void save_writesEachNoteAtItsMark() {
        QFETCH(QByteArray, rtf);
        QFETCH(QByteArrayList, written);
        QTextDocument doc;
        read(rtf, &doc);
        const QByteArray rtfSaved = saved(doc);
        for (const QByteArray& part : written)
            QVERIFY2(rtfSaved.contains(part), rtfSaved.constData());
        // Each note is written exactly once: the saved file has as many \footnote words as the
        // input.
        QCOMPARE(rtfSaved.count("\\footnote"), rtf.count("\\footnote"));
        QTextDocument again;
        read(rtfSaved, &again);
        QCOMPARE(shown(again), shown(doc));
        QCOMPARE(doctext::describe(again), doctext::describe(doc));
    }

    // A pupil's edit of the body keeps the notes; text typed after a mark (it takes the mark's format)
    // stays text; a note whose mark is deleted is not saved, and the notes are numbered again on reading.
    void pupilEdit_keepsTheNotesOfTheMarksThatStay_data() {
        // Each row deletes the first occurrence of a string, or types text right after the first
        // mark, and gives shown() after a save and a reread.
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("typedAfterMark");
        QTest::addColumn<QString>("shownAfterSave");
        QTest::newRow("a letter of the body")
            << u"T"_s << QString() << u"ext^1^ and more^2^.|[footnotes]|^1^ First note.|^2^ Second.|"_s;
        QTest::newRow("text typed after a mark")
            << QString() << u"X"_s << u"Text^1^^X^ and more^2^.|[footnotes]|^1^ First note.|^2^ Second.|"_s;
        // Deleting the first mark's "1" drops its note from the save, and on rereading the second
        // note is numbered 1.
        QTest::newRow("the first mark")
            << u"1"_s << QString() << u"Text and more^1^.|[footnotes]|^1^ Second.|"_s;
    }

    void pupilEdit_keepsTheNotesOfTheMarksThatStay() {
        QFETCH(QString, deleted);
        QFETCH(QString, typedAfterMark);
        QFETCH(QString, shownAfterSave);
        QTextDocument doc;
        read(WordFootnotes, &doc);
        QTextCursor c(&doc);
        // indexOf finds the first occurrence, and the body comes before the notes, so the deletion
        // is in the body.
        if (!deleted.isEmpty()) { // its first place: the body comes before the notes
            const int at = int(doc.toRawText().indexOf(deleted));
            c.setPosition(at);
            c.setPosition(at + int(deleted.size()), QTextCursor::KeepAnchor);
            c.removeSelectedText();
        }
        if (!typedAfterMark.isEmpty()) {
            // "Text" has no digit, so the first "1" is the first mark's number, and the cursor
            // goes just after it.
            c.setPosition(int(doc.toRawText().indexOf(u"1"_s)) + 1);
            c.insertText(typedAfterMark); // in the format of the character before, as typing does
        }
        QTextDocument again;
        // The typed X keeps the mark's superscript format, but after the reread it shows as its
        // own fragment, "^1^^X^", so it stays text and doesn't become a mark.
        read(saved(doc), &again);
        QCOMPARE(shown(again), shownAfterSave);
    }

    // A note in a list item leaves the item one, when read and after a save (where the note has no
    // \par of its own).
    void noteInAListItem_leavesItAListItem_data() {
        // Both rows make a bulleted item through \pn. They differ only in whether the note ends
        // with \par.
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("note ending with \\par")
            << QByteArray("{\\rtf1{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li360 item"
                          "{\\super\\chftn}{\\footnote\\pard {\\super\\chftn} N\\par}\\par}");
        QTest::newRow("note without \\par")
            << QByteArray("{\\rtf1{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'b7}}\\fi-360\\li360 item"
                          "{\\super\\chftn}{\\footnote\\pard {\\super\\chftn} N}\\par}");
    }

    void noteInAListItem_leavesItAListItem() {
        QFETCH(QByteArray, rtf);
        QTextDocument doc;
        read(rtf, &doc);
        // The first block is the list item; the note must not take the item out of its list, when
        // read or after the save.
        QVERIFY(doc.begin().textList() != nullptr);
        QTextDocument again;
        read(saved(doc), &again);
        QVERIFY(again.begin().textList() != nullptr);
        QCOMPARE(doctext::describe(again), doctext::describe(doc));
    }

    // The pupil's edit inside a note is saved with it.
    void pupilEditInANote_isSavedWithTheNote() {
        // Inserts "The " before "Second" inside the notes frame, then adds a new paragraph "More."
        // at the end of that note's block, so the save must write both into the second note.
        QTextDocument doc;
        read(WordFootnotes, &doc);
        QTextCursor c(&doc);
        c.setPosition(int(doc.toRawText().indexOf(u"Second"_s)));
        c.insertText(u"The "_s);
        c.movePosition(QTextCursor::EndOfBlock);
        c.insertBlock();
        c.insertText(u"More."_s);
        QTextDocument again;
        read(saved(doc), &again);
        QCOMPARE(shown(again), u"Text^1^ and more^2^.|[footnotes]|^1^ First note.|^2^ The Second.|More.|"_s);
    }
};

// Runs the test under a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(RtfNotesTest)
#include "rtf_notes_test.moc"
