// Fuzz target: the writer's round trip. Whatever the reader makes of the input, the writer's first
// save reads back to the same document, text and formatting, run by run and block by block, with
// every property the reader sets (fonts, sizes, colours, links with their tool tips, paragraph formats,
// tables, pictures, footnotes); and from there on reading and writing again changes no byte.
//
// What the first save cannot keep, and is therefore not compared:
// - the names of picture resources and the encoded bytes behind them: the writer writes every picture
//   as PNG and the reader numbers the pictures it reads (the size a picture is shown at is compared);
// - the numbers by which a document tells its tables and frames apart (QTextFormat::ObjectIndex);
// - an empty list of column widths, which Qt leaves on a table whose columns it removed: it is no list;
// - how the text is cut into fragments: Qt joins and splits them as it likes; runs of equal format
//   are compared as one;
// - the formats of tables, of their cells and of the paragraphs in them: a row kept as the file had
//   it does not yet give all its paragraphs their formats back (an open fault, fuzz/findings/README.md).
//   They are compared from the second save on, where nothing may change any more.
#include "fuzz/FuzzSupport.h"
#include "richtext/RtfKept.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace {

// Reports what went wrong with the writes so far (each one read back gave the next) and stops.
[[noreturn]] void fail(const char* what, std::initializer_list<QByteArray> writes) {
    std::fprintf(stderr, "round trip: %s\n", what);
    int n = 0;
    for (const QByteArray& rtf : writes) { // whole, a NUL byte (a damaged file's) included
        std::fprintf(stderr, "--- write %d\n", ++n);
        std::fwrite(rtf.constData(), 1, static_cast<std::size_t>(rtf.size()), stderr);
        std::fputc('\n', stderr);
    }
    std::abort();
}

// One piece of a document's structure: a frame or table with its format, a cell, a block with its
// format, or a run of text in one character format.
struct Piece {
    enum Kind { Frame, FrameEnd, Table, Cell, Block, Run } kind;
    QString text;
    QTextFormat format;

    // By the properties as a map: QTextFormat's own == also compares the order they were set in.
    bool operator==(const Piece& other) const {
        return kind == other.kind && text == other.text && format.type() == other.format.type() &&
               format.properties() == other.format.properties();
    }
};

QTextFormat comparable(QTextFormat format) {
    format.clearProperty(QTextFormat::ObjectIndex);
    // The numbers that tell kept items apart within one reading are no formatting: a field whose
    // result a table cuts in two reads back as two fields of the same instruction.
    for (int serial :
         {richtext::kept::BeforeSerial, richtext::kept::FieldSerial, richtext::kept::ObjectSerial})
        format.clearProperty(serial);
    if (format.hasProperty(QTextFormat::TableColumnWidthConstraints) &&
        format.lengthVectorProperty(QTextFormat::TableColumnWidthConstraints).isEmpty())
        format.clearProperty(QTextFormat::TableColumnWidthConstraints); // Qt leaves an empty one behind
    if (format.isImageFormat())
        format.clearProperty(QTextFormat::ImageName);
    return format;
}

void pieces(QTextFrame::iterator it, std::vector<Piece>& out);

void framePieces(QTextFrame* frame, std::vector<Piece>& out) {
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
        out.push_back({Piece::Table,
                       QString::number(table->rows()) + u'x' + QString::number(table->columns()),
                       comparable(table->format())});
        for (int r = 0; r < table->rows(); ++r)
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                out.push_back({Piece::Cell,
                               QString::number(cell.row()) + u',' + QString::number(cell.column()),
                               comparable(cell.format())});
                if (cell.row() == r && cell.column() == c)
                    pieces(cell.begin(), out);
            }
    } else {
        out.push_back({Piece::Frame, {}, comparable(frame->frameFormat())});
        pieces(frame->begin(), out);
    }
    out.push_back({Piece::FrameEnd, {}, {}});
}

void pieces(QTextFrame::iterator it, std::vector<Piece>& out) {
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* frame = it.currentFrame()) {
            framePieces(frame, out);
            continue;
        }
        const QTextBlock block = it.currentBlock();
        out.push_back({Piece::Block, {}, comparable(block.blockFormat())});
        for (auto f = block.begin(); !f.atEnd(); ++f) {
            const QTextFragment fragment = f.fragment();
            const QTextFormat format = comparable(fragment.charFormat());
            if (out.back().kind == Piece::Run && out.back().format.properties() == format.properties())
                out.back().text += fragment.text();
            else
                out.push_back({Piece::Run, fragment.text(), format});
        }
    }
}

std::vector<Piece> pieces(const QTextDocument& doc) {
    std::vector<Piece> out;
    pieces(doc.rootFrame()->begin(), out);
    return out;
}

// The pieces without the formats of tables, cells and the paragraphs in them, for the comparison of
// the first save.
std::vector<Piece> withoutTableFormats(std::vector<Piece> p) {
    std::vector<bool> open; // per open frame: whether it is a table
    for (Piece& piece : p) {
        const bool inTable = !open.empty() && open.back();
        if (piece.kind == Piece::Table || piece.kind == Piece::Frame)
            open.push_back(piece.kind == Piece::Table || inTable);
        else if (piece.kind == Piece::FrameEnd && !open.empty())
            open.pop_back();
        if (piece.kind == Piece::Table || piece.kind == Piece::Cell ||
            (piece.kind == Piece::Block && inTable))
            piece.format = QTextFormat();
    }
    return p;
}

// The first difference between two documents' pieces, for the report.
QByteArray firstDifference(const std::vector<Piece>& a, const std::vector<Piece>& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    const auto show = [](const std::vector<Piece>& p, size_t at) {
        if (at >= p.size())
            return QByteArray("(nothing)");
        QByteArray s =
            "kind " + QByteArray::number(p[at].kind) + " text \"" + p[at].text.toUtf8() + "\" properties";
        const QMap<int, QVariant> properties = p[at].format.properties();
        for (auto it = properties.cbegin(); it != properties.cend(); ++it)
            s += ' ' + QByteArray::number(it.key(), 16) + '=' + it.value().toString().toUtf8() + '(' +
                 it.value().typeName() + ')';
        return s;
    };
    return "piece " + QByteArray::number(qulonglong(i)) + ":\nread:       " + show(a, i) +
           "\nread again: " + show(b, i) + "\nthen read:  " + show(a, i + 1) +
           "\nread again: " + show(b, i + 1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QTextDocument doc;
    if (richtext::RtfReader::read(fuzz::bytes(data, size), &doc) != richtext::RtfReader::Status::Ok)
        return 0;
    const QByteArray rtf = richtext::RtfWriter::toRtf(doc);
    QTextDocument again;
    if (richtext::RtfReader::read(QByteArrayView(rtf), &again) != richtext::RtfReader::Status::Ok)
        fail("the writer wrote something that is not RTF", {rtf});
    if (doc.toRawText() != again.toRawText())
        fail("the text changed", {rtf, doc.toRawText().toUtf8(), again.toRawText().toUtf8()});
    const std::vector<Piece> read = withoutTableFormats(pieces(doc));
    const std::vector<Piece> readAgain = pieces(again);
    if (const std::vector<Piece> compared = withoutTableFormats(readAgain); read != compared)
        fail("the formatting changed", {rtf, firstDifference(read, compared)});
    const QByteArray rtfAgain = richtext::RtfWriter::toRtf(again);
    QTextDocument third;
    if (richtext::RtfReader::read(QByteArrayView(rtfAgain), &third) != richtext::RtfReader::Status::Ok)
        fail("the writer wrote something that is not RTF", {rtf, rtfAgain});
    if (const std::vector<Piece> readThird = pieces(third); readThird != readAgain)
        fail("the formatting changed at the second save",
             {rtf, rtfAgain, firstDifference(readAgain, readThird)});
    const QByteArray rtfThird = richtext::RtfWriter::toRtf(third);
    if (rtfThird != rtfAgain)
        fail("writing what was read back gives other RTF", {rtf, rtfAgain, rtfThird});
    return 0;
}
