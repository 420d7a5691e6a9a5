// The RTF reader and writer on small documents: the reading rules, one row each, and the writer's form.
#include "richtext/RtfGroupScan.h"
#include "richtext/RtfHiddenText.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfTokenizer.h"
#include "richtext/RtfWriter.h"
#include "richtext/tests/DocText.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>

using namespace Qt::StringLiterals;

using richtext::RtfReader;
using richtext::RtfWriter;

namespace {

// Returns the directory of the shared corpus probes, taken from a compile-time macro. The trailing
// slash lets probes_readRight append a bare file name.
QString probesDir() {
    return QStringLiteral(TARUMINA_SHARED_DIR "/rtf-corpus/probes/");
}

// Joins the fixtures directory in the source tree with a Latin-1 name. The name is not checked
// here: a missing fixture only shows when opening it fails, in readFile or in the bytesOf lambda.
QString fixture(const char* name) {
    return QStringLiteral(TARUMINA_SOURCE_DIR "/richtext/tests/fixtures/") + QLatin1String(name);
}

// Reads a file into `doc`; false when the file is missing or not read as RTF.
bool readFile(const QString& path, QTextDocument* doc) {
    QFile f(path);
    // The && short-circuits, so the reader never runs on a file that did not open. A missing
    // fixture gives false rather than a NotRtf status.
    return f.open(QIODevice::ReadOnly) && RtfReader::read(&f, doc) == RtfReader::Status::Ok;
}

// Encodes a solid-colour image of the given size as PNG bytes in memory. Tests embed these bytes
// in \pict groups, as hex or raw \bin data, and then check the pixel size the reader reports.
QByteArray pngBytes(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray png;
    QBuffer buffer(&png);
    // QBuffer writes into png through the pointer it holds, and it must be open for writing before
    // QImage::save can put anything into it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The tokens of `bytes` as readable lines: a word with its parameter (and "?" when the reader does not
// know it), a symbol, the bytes of a run of hex escapes in hex, and the bytes of text and \bin data.
QStringList tokenLines(const QByteArray& bytes, const std::array<bool, 256>* leadBytes = nullptr) {
    using richtext::RtfTokenType;
    richtext::RtfTokenizer tokens(bytes);
    // With the default nullptr no code page is double-byte, so every byte stands alone. The second
    // call in tokenizer_keepsDoubleByteCharactersWhole relies on this.
    tokens.setLeadBytes(leadBytes);
    QStringList lines;
    // The loop only ends at the End token, whose case returns the collected lines. Every other
    // token adds exactly one line.
    for (;;) {
        const richtext::RtfToken t = tokens.next();
        // The token bytes are taken as Latin-1, so each byte becomes one QChar. A byte such as
        // 0x82 therefore shows unchanged in the expected lines.
        const QString text = QString::fromLatin1(t.text.data(), qsizetype(t.text.size()));
        switch (t.type) {
        case RtfTokenType::End:
            return lines;
        case RtfTokenType::GroupStart:
            lines << u"{"_s;
            break;
        case RtfTokenType::GroupEnd:
            lines << u"}"_s;
            break;
        case RtfTokenType::ControlWord:
            // Builds the line for a word: its name, then its parameter only when the tokenizer saw
            // digits, then "?" when the keyword lookup gives Unknown. For example "\\fcs1" becomes
            // "word fcs 1 ?", while "\\par" becomes "word par".
            lines << u"word "_s + text + (t.hasParam ? u" "_s + QString::number(t.param) : QString()) +
                         (t.keyword->id == richtext::rtf::Kw::Unknown ? u" ?"_s : QString());
            break;
        case RtfTokenType::ControlSymbol:
            lines << u"symbol "_s + QChar::fromLatin1(t.symbol);
            break;
        case RtfTokenType::HexBytes:
            // A run of \'hh escapes arrives as one token of raw bytes. Hex output is lowercase, so
            // the input "\\'e4\\'F6" is expected as "hex e4f6".
            lines << u"hex "_s + QString::fromLatin1(text.toLatin1().toHex());
            break;
        case RtfTokenType::Text:
            lines << u"text "_s + text;
            break;
        case RtfTokenType::Binary:
            // \bin data is shown exactly as taken, braces and backslashes included, which lets the
            // table check that a \bin block swallows group bytes.
            lines << u"bin "_s + text;
            break;
        }
    }
}

// Writes doc as RTF, reads those bytes into again, and returns the bytes. Callers can then compare
// the two documents and also compare the bytes of a second round. The read status is ignored here;
// callers judge the result by describing the document.
QByteArray roundTrip(const QTextDocument& doc, QTextDocument* again) {
    QByteArray rtf = RtfWriter::toRtf(doc);
    RtfReader::read(QByteArrayView(rtf), again);
    return rtf;
}

} // namespace

// QTest runs each private slot as a test. A slot ending in _data fills the rows that the slot of
// the same name without the suffix fetches with QFETCH, once per row.
class RtfReaderTest final : public QObject {
    Q_OBJECT

private slots:
    // ---- The tokenizer ----------------------------------------------------------------------------------

    // Every brace, word, symbol and piece of text comes out as a token, with a word's parameter and
    // delimiter read as other readers read them, also where the input ends inside them.
    void tokenizer_readsEveryToken_data() {
        // Each row pairs raw RTF bytes with the exact token lines that tokenLines must produce, in
        // order.
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QStringList>("tokens");
        // The words the reader does not know get "?". The CRLF between \af0 and \ltrch yields no
        // token, and the space after each word is its delimiter, so no blank text appears.
        QTest::newRow("Word's words before a run")
            << QByteArray("{\\rtlch\\fcs1 \\af0\r\n\\ltrch\\fcs0 \\insrsid5 text\\par}")
            << QStringList{u"{"_s,
                           u"word rtlch ?"_s,
                           u"word fcs 1 ?"_s,
                           u"word af 0 ?"_s,
                           u"word ltrch ?"_s,
                           u"word fcs 0 ?"_s,
                           u"word insrsid 5 ?"_s,
                           u"text text"_s,
                           u"word par"_s,
                           u"}"_s};
        // Two spaces after \b: the first ends the word, the second stays as text " x". A semicolon
        // or a tab after a word is never eaten.
        QTest::newRow("only a space is a delimiter")
            << QByteArray("\\b  x\\i;y\\ul0\tz") << QStringList{u"word b"_s,  u"text  x"_s,   u"word i"_s,
                                                                u"text ;y"_s, u"word ul 0"_s, u"text \tz"_s};
        // A minus not followed by a digit is no parameter. "\\fcs-" ends at the minus, which then
        // starts the text "- g". "\\fi--1" reads as the word fi and the text "--1".
        QTest::newRow("negative parameters and a lone minus")
            << QByteArray("\\fcs-12 f\\fcs- g\\fi-360 h\\fi--1")
            << QStringList{u"word fcs -12 ?"_s, u"text f"_s, u"word fcs ?"_s, u"text - g"_s,
                           u"word fi -360"_s,   u"text h"_s, u"word fi"_s,    u"text --1"_s};
        // Parameters clamp instead of wrapping. 2147483648 and forty nines both become 2147483647,
        // and -2147483649 becomes -2147483647, not the lowest int. The space after the long number
        // is still eaten as its delimiter.
        QTest::newRow("parameters past 32 bits")
            << QByteArray("\\li2147483647\\li2147483648\\li-2147483649\\li" + QByteArray(40, '9') + " x")
            << QStringList{u"word li 2147483647"_s, u"word li 2147483647"_s, u"word li -2147483647"_s,
                           u"word li 2147483647"_s, u"text x"_s};
        // The keyword lookup is case-sensitive: only the lowercase par and b are known, and PAR,
        // Par and B come out unknown.
        QTest::newRow("case matters") << QByteArray("\\PAR\\Par\\par\\B1\\b1 k")
                                      << QStringList{u"word PAR ?"_s, u"word Par ?"_s, u"word par"_s,
                                                     u"word B 1 ?"_s, u"word b 1"_s,   u"text k"_s};
        // A name of thirty letters is read whole, together with its parameter. The known long
        // names show that length alone does not make a word unknown.
        QTest::newRow("long names")
            << QByteArray("\\abcdefghijklmnopqrstuvwxyzabcd1 e\\listoverridetable\\lsdunhideused0")
            << QStringList{u"word abcdefghijklmnopqrstuvwxyzabcd 1 ?"_s, u"text e"_s,
                           u"word listoverridetable"_s, u"word lsdunhideused 0 ?"_s};
        // "\\bin3 " takes the next three bytes raw, even "{}\\". A \bin without a parameter is an
        // unknown word, and its "j" is text. \bin0 and \bin-2 give empty blocks, and \bin9 takes
        // only the two bytes that remain.
        QTest::newRow("bin data holds any byte")
            << QByteArray("\\bin3 {}\\ i\\bin j\\bin0 \\bin-2 k\\bin9 lm")
            << QStringList{u"bin {}\\"_s, u"text  i"_s, u"word bin ?"_s, u"text j"_s,
                           u"bin "_s,     u"bin "_s,    u"text k"_s,     u"bin lm"_s};
        // Each of these is a one-character control symbol, including a backslash before a CR and a
        // backslash before an LF.
        QTest::newRow("symbols") << QByteArray("\\~\\-\\_\\{\\}\\\\\\*\\|\\\r\\\n")
                                 << QStringList{u"symbol ~"_s,  u"symbol -"_s,  u"symbol _"_s, u"symbol {"_s,
                                                u"symbol }"_s,  u"symbol \\"_s, u"symbol *"_s, u"symbol |"_s,
                                                u"symbol \r"_s, u"symbol \n"_s};
        // Adjacent escapes merge into one token, and uppercase hex is accepted. An escape with
        // fewer than two hex digits yields nothing, so "\\'" before "\\'zz" and the final
        // "\\'e\\'4" vanish while "zz" stays text.
        QTest::newRow("hex escapes in a row, and truncated ones")
            << QByteArray("\\'e4\\'F6\\'\\'zz\\'e0x\\'e0\\'e\\'4")
            << QStringList{u"hex e4f6"_s, u"text zz"_s, u"hex e0"_s, u"text x"_s, u"hex e0"_s};
        // CR, LF and NUL never become text, but each one ends the current text token, so three
        // separate text lines come out.
        QTest::newRow("line ends and NULs are no text")
            << QByteArray("a\r\nb\0c\r", 7) << QStringList{u"text a"_s, u"text b"_s, u"text c"_s};
        // When input ends inside a word, the word is still emitted with its parameter. A trailing
        // minus becomes text, and a lone trailing backslash produces no token at all.
        QTest::newRow("the input ends in a word")
            << QByteArray("l\\insrsid5") << QStringList{u"text l"_s, u"word insrsid 5 ?"_s};
        QTest::newRow("the input ends in a minus")
            << QByteArray("\\fi-") << QStringList{u"word fi"_s, u"text -"_s};
        QTest::newRow("the input ends after a backslash") << QByteArray("a\\") << QStringList{u"text a"_s};
    }

    void tokenizer_readsEveryToken() {
        QFETCH(QByteArray, rtf);
        QFETCH(QStringList, tokens);
        // The whole list is compared, so an extra, missing or reordered token fails the row, not
        // only a wrong one.
        QCOMPARE(tokenLines(rtf), tokens);
    }

    // While a double-byte code page is current, the byte after a lead byte belongs to its character,
    // also a backslash or a brace, and a lead byte at the end stands alone.
    void tokenizer_keepsDoubleByteCharactersWhole() {
        std::array<bool, 256> lead{};
        // Only 0x82 is marked as a lead byte. With this table, "\x82{", "\x82}" and "\x82\\" are
        // two-byte characters and stay inside one text token, while the "{" after "b" opens a real
        // group and the final 0x82 stays as text.
        lead[0x82] = true;
        QCOMPARE(tokenLines("a\x82{\x82}\x82\\b{c\x82", &lead),
                 (QStringList{u"text a\x82{\x82}\x82\\b"_s, u"{"_s, u"text c\x82"_s}));
        // Without a lead-byte table the same "{" after 0x82 opens a group, which shows that the
        // table alone decides the difference.
        QCOMPARE(tokenLines("a\x82{b"), (QStringList{u"text a\x82"_s, u"{"_s, u"text b"_s}));
    }

    // The scan of skipped groups finds each backslash and brace a byte-by-byte search finds, from
    // every place a scan goes on from: the byte after the one found, or further on (after \\bin data),
    // also past bytes it already searched.
    void groupByteFinder_findsWhatAByteSearchFinds_data() {
        // The rows cover empty input, a single match, 300 bytes with no match, adjacent matches,
        // matches thousands of bytes apart, and bytes with the top bit set or NUL.
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one brace") << QByteArray("}");
        QTest::newRow("no group byte") << QByteArray(300, 'f');
        QTest::newRow("group bytes in a row") << QByteArray("{{}}\\\\\\{\\}}{");
        QTest::newRow("group bytes far apart") << QByteArray(100, 'a') + '{' + QByteArray(5000, 'b') + '\\' +
                                                      QByteArray(70, 'c') + '}' + QByteArray(9, 'd');
        QTest::newRow("bytes with the top bit and NULs") << QByteArray("\x80\xff\\\0{\xfb}\x7d\x5c", 10);
        // Real corpus files with binary pictures and double-byte text add long stretches of
        // arbitrary bytes. QVERIFY2 in this data slot stops the test if a file cannot be opened.
        for (const char* file : {"peers/rtfjs__wmf-and-emf.rtf", "real/joshy_word_bin_jpeg.rtf",
                                 "real/rtfpipe_riched20_object_pict.rtf", "real/kota7_msword_cp932.rtf"}) {
            QFile in(QStringLiteral(TARUMINA_SHARED_DIR "/rtf-corpus/") + QLatin1String(file));
            QVERIFY2(in.open(QIODevice::ReadOnly), file);
            QTest::newRow(file) << in.readAll();
        }
    }

    // The build scans skipped groups the way it was configured to (TARUMINA_PORTABLE_SCAN), so that
    // the tables above and below test that path.
    void groupByteFinder_isTheConfiguredScan() {
        // The expected name depends on the same macro the build uses. A build switched to the
        // other scan therefore fails here instead of passing the finder rows on an untested path.
        const std::string_view method = richtext::rtf::GroupByteFinder::method();
#if TARUMINA_PORTABLE_SCAN
        QCOMPARE(QByteArray(method.data(), qsizetype(method.size())), QByteArray("byte loop"));
#else
        QCOMPARE(QByteArray(method.data(), qsizetype(method.size())), QByteArray("memchr"));
#endif
    }

    // Every row is checked against std::find_if over the same range, so the reference answer never
    // depends on the finder's own state.
    void groupByteFinder_findsWhatAByteSearchFinds() {
        QFETCH(QByteArray, bytes);
        const char* const begin = bytes.constData();
        const char* const end = begin + bytes.size();
        const auto isGroupByte = [](char c) { return c == '\\' || c == '{' || c == '}'; };
        // Each jump size makes a fresh finder. Within one pass the same finder answers every
        // search, so any state it carries from call to call is exercised.
        for (const qsizetype jump : {0, 1, 2, 7, 64, 4099}) {
            richtext::rtf::GroupByteFinder finder(begin, end);
            const char* from = begin;
            for (int found = 0;; ++found) {
                const char* const expected = std::find_if(from, end, isGroupByte);
                const char* const got = finder.find(from);
                // The offsets are compared only when the pointers differ, which keeps passing runs
                // quiet and gives readable numbers when they fail.
                if (got != expected)
                    QCOMPARE(got - begin, expected - begin);
                // The pass ends only after the finder has also been asked from the last position
                // and has had to return end.
                if (expected == end)
                    break;
                // Every third time the scan goes on further than the byte after the one found.
                from = expected + 1 + (found % 3 == 2 ? std::min<qsizetype>(jump, end - expected - 1) : 0);
            }
        }
    }

    // A skipped group ends at its own closing brace: braces, escaped braces and backslashes, words and
    // a \\bin block at every offset of a long run of data.
    void skippedGroup_endsAtItsBraceAtEveryOffset() {
        // Each middle closes the skipped group exactly once. "\\}}" has an escaped brace before
        // the real one. "\\bin2 }}}" hides two braces in data. "\\\\bin2 }" is an escaped
        // backslash followed by text, so no \bin block starts.
        const QByteArray middles[] = {
            QByteArray("}"),          QByteArray("{x}}"),  QByteArray("\\}}"),
            QByteArray("\\bin2 }}}"), QByteArray("\\\\}"), QByteArray("\\\\\\}}"),
            QByteArray("\\\\bin2 }"), QByteArray("\\b}"),  QByteArray("\\\\\\\\\\b{\\b}\\bin1 }}")};
        // Moving at from 0 to 140 puts the middle at every offset of a 140-byte span, so each
        // alignment a word-wide scan might have is hit.
        for (int at = 0; at <= 140; ++at) {
            const QByteArray tail(140 - at, 'f');
            // The data before: bytes a scan passes over, or words.
            const QByteArray words = QByteArray("\\ab ").repeated(at / 4) + QByteArray(at % 4, '0');
            for (const QByteArray& data : {QByteArray(at, '0'), words}) {
                for (const QByteArray& middle : middles) {
                    // The group is a \* destination, so everything up to its own brace is dropped.
                    // The tail after that brace is body text, so the expected "a" + tail + "b"
                    // proves the group ended at that brace and no other.
                    const QByteArray rtf = "{\\rtf1 a{\\*\\skipped " + data + middle + tail + "b}";
                    QTextDocument doc;
                    QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
                    QCOMPARE(doc.toPlainText(), QString(u"a"_s + QString::fromLatin1(tail) + u"b"_s));
                }
            }
        }
    }

    // ---- The probes of the shared corpus, with their right reading ----------------------------------

    void probes_readRight_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        // An empty QString in the formats column means the letter must have no format at all.
        QTest::addColumn<QStringList>("formats"); // pairs: a piece of text, the format of its first letter

        // Only a space after a control word belongs to it; "?" after \u1071 is its fallback.
        QTest::newRow("delim") << u"delim.rtf"_s << u"x, y.z;w ЯQ ЯR"_s
                               << QStringList{u"x"_s,  u"b"_s, u","_s,  QString(),
                                              u".z"_s, u"i"_s, u";w"_s, QString()};
        // \u55357\u56832 and \u-10179\u-8704 are UTF-16 surrogate pairs.
        QTest::newRow("surrogate") << u"surrogate.rtf"_s << u"A😀B😀C"_s << QStringList{};
        // \pard resets paragraph formats only; \plain resets character formats.
        QTest::newRow("pard_plain") << u"pard_plain.rtf"_s << u"а\nб\nв\nгд"_s
                                    << QStringList{u"а"_s, u"b f=Arial"_s, u"б"_s, u"b f=Arial"_s,
                                                   u"в"_s, QString(),      u"г"_s, u"i"_s,
                                                   u"д"_s, QString()};
        // A \* destination is skipped whole, \par inside it too.
        QTest::newRow("star_par") << u"star_par.rtf"_s << u"visible"_s << QStringList{};
        // \b0 inside a skipped destination does not leak. (The file has no blank between the first
        // "bold" and "{": the space after \b is its delimiter.)
        QTest::newRow("star_state") << u"star_state.rtf"_s << u"boldstill bold"_s
                                    << QStringList{u"bold"_s, u"b"_s, u"still"_s, u"b"_s};
    }

    // Each probe file is read from the shared corpus and must give Ok, the expected text, and the
    // listed format at each needle.
    void probes_readRight() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(QStringList, formats);
        QFile in(probesDir() + file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QTextDocument doc;
        QCOMPARE(RtfReader::read(&in, &doc), RtfReader::Status::Ok);
        QCOMPARE(doctext::text(doc), text);
        // The formats list is read in pairs. The condition i + 1 < size ignores a trailing odd
        // entry, and an empty list checks the text only.
        for (qsizetype i = 0; i + 1 < formats.size(); i += 2)
            QCOMPARE(doctext::formatAt(doc, formats.at(i)), formats.at(i + 1));
    }

    // ---- The reading rules, one snippet each ----------------------------------------------------------

    void snippet_readsText_data() {
        // Each row is a complete RTF document together with the text doctext::text must give after
        // a successful read.
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");

        // Hex bytes decode by the current font's charset. \fcharset204 gives Cyrillic "а", the
        // \fcharset0 font inside the group gives "à", and \plain returns to the \deff0 font. The
        // \ansicpg1252 is not used while the font names a charset.
        QTest::newRow("hex by font charset, then ansicpg, \\plain back to deff")
            << QByteArray(
                   "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fcharset204 A;}{\\f1\\fcharset0 B;}}"
                   "\\f0\\'e0{\\f1\\'e0}\\plain\\'e0}")
            << u"аàа"_s;
        // A font without \fcharset falls back to \ansicpg, here 1251, so \'e0 and \'b8 give "аё".
        QTest::newRow("hex by ansicpg when the font names no charset")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0\\'e0\\'b8}") << u"аё"_s;
        // With no \ansicpg, or with \ansicpg0, bytes are read as cp1251. A declared cp1252 is used
        // as declared, so \'e0 becomes "à".
        QTest::newRow("no ansicpg means cp1251") << QByteArray("{\\rtf1\\ansi \\'e0}") << u"а"_s;
        QTest::newRow("ansicpg0 falls back to cp1251")
            << QByteArray("{\\rtf1\\ansi\\ansicpg0 \\'e0}") << u"а"_s;
        QTest::newRow("a declared cp1252 stays") << QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\'e0}") << u"à"_s;
        // A font that has no charset but whose name ends in CE is read as cp1250, so \'9e gives
        // "ž".
        QTest::newRow("a font without charset named CE is cp1250")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f1 Tahoma CE;}}\\f1\\'9e}") << u"ž"_s;
        // A \cpg on the font takes precedence over the document's default, so \'e0 is Cyrillic
        // here although no \ansicpg names 1251.
        QTest::newRow("cpg of the font wins")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg1251 X;}}\\f0\\'e0}") << u"а"_s;
        // Under \fcharset128 two hex escapes form one double-byte character, even in a document
        // declared cp1252.
        QTest::newRow("double-byte font charset")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset128 G;}}\\f0\\'82\\'a0}")
            << u"あ"_s;
        // A lead byte left alone at the end of its group is dropped. It must not join the \'82\'a0
        // after the brace, which still forms one character.
        QTest::newRow("double-byte lead byte before } is dropped")
            << QByteArray("{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fcharset128 G;}}\\f0{\\'82}\\'82\\'a0}")
            << u"あ"_s;
        // Under a font with \fcharset2 named Symbol, the byte \'b7 and the letter "a" are read as
        // that font's symbols, "•" and "α".
        QTest::newRow("Symbol font bytes")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset2 Symbol;}}{\\f1\\'b7 a}}") << u"• α"_s;
        QTest::newRow("uc scoped to its group")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 {\\uc2\\u1044\\'c4\\'c4\\u1072\\'e0\\'e0}\\u1072\\'e0}")
            << u"Даа"_s;
        QTest::newRow("uc0 skips nothing")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 {\\uc0\\u1041\\u1099}\\'e2}") << u"Быв"_s;
        QTest::newRow("skipping stops at }")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 {\\u1046}\\'e6}") << u"Жж"_s;
        QTest::newRow("skipping stops at {")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251\\uc3 \\u1046{\\'e6}}") << u"Жж"_s;
        QTest::newRow("skipped control word counts as one")
            << QByteArray("{\\rtf1\\uc2 \\u1046\\tab x y}") << u"Ж y"_s;
        // A whole \bin2 block counts as one skipped item, braces inside it included. The "x" after
        // it is the second item, leaving "y".
        QTest::newRow("skipped \\bin block counts as one")
            << QByteArray("{\\rtf1\\uc2 \\u1046\\bin2 }}xy}") << u"Жy"_s;
        QTest::newRow("delimiter space then fallback")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\u1025 ?\\'b8}") << u"Ёё"_s;
        QTest::newRow("negative \\u") << QByteArray("{\\rtf1 \\u-3913?\\u8212?}") << u"\uF0B7—"_s;
        // A high surrogate with no low one after it becomes U+FFFD.
        QTest::newRow("lone surrogate replaced") << QByteArray("{\\rtf1 a\\u55357?b}") << u"a\uFFFDb"_s;
        // 99999 is above 16 bits, and 2147483648 clamps to 2147483647, so both become U+FFFD while
        // the following "x" stays.
        QTest::newRow("out of range \\u replaced")
            << QByteArray("{\\rtf1 \\u99999?\\u2147483648?x}") << u"\uFFFD\uFFFDx"_s;
        // An unknown \* destination is dropped whole: its text, its nested group and its \par.
        QTest::newRow("star destination skipped whole")
            << QByteArray("{\\rtf1 {\\*\\foo hidden {\\b nested}\\par}shown}") << u"shown"_s;
        // An unknown word without a star is passed over, and the text after it in the group is
        // kept.
        QTest::newRow("unknown word without star keeps its text")
            << QByteArray("{\\rtf1 {\\foo kept}}") << u"kept"_s;
        // A star that is not the first thing in its group starts no destination, also when the word
        // before it is one the reader passes over unread.
        QTest::newRow("star after a group's first word keeps the text")
            << QByteArray("{\\rtf1 {\\rtlch\\*\\foo kept}{\\*\\padding " + QByteArray(100, 'x') + "}}")
            << u"kept"_s;
        // Word writes each run as a group of words the reader passes over: the text of the next one
        // goes on in the same run only while nothing changes.
        QTest::newRow("Word's run groups, split by line ends and escapes")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252 {\\rtlch "
                          "Sch\\'f6n\r\nherr}\r\n{\\rtlch\\insrsid1\r\n\\charrsid2 \\'e4x}}")
            << u"Schönherräx"_s;
        // The \*\foo that opens its group is dropped, but the one after \insrsid1 starts no
        // destination, so "c" is kept.
        QTest::newRow("Word's run groups, a destination and a star after the first word")
            << QByteArray("{\\rtf1 {\\rtlch a}{\\*\\foo hidden}{\\rtlch\\insrsid1 b}{\\insrsid1\\*\\foo c}}")
            << u"abc"_s;
        // \v inside a run group hides only that group's text. "a" and "d" vanish while "b", "c"
        // and "e" stay.
        QTest::newRow("Word's run groups, hidden text ends with its group")
            << QByteArray("{\\rtf1 {\\v a}{\\rtlch b}{\\rtlch c}{\\v d}{\\rtlch e}}") << u"bce"_s;
        QTest::newRow("Word's run groups, a \\u and its skipped characters")
            << QByteArray("{\\rtf1\\uc2 {\\rtlch a}{\\rtlch\\u1046 xyz}{\\uc0 b}{\\rtlch\\u1046 xyz}}")
            << u"aЖzbЖz"_s;
        // Escaped control bytes are dropped except \'09, which becomes a tab. The \'e4 still
        // decodes as "ä" next to a dropped NUL.
        QTest::newRow("escaped control bytes are no text")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252 {\\rtlch a\\'0db\\'09c\\'07}{\\rtlch \\'e4\\'00}}")
            << u"ab\tcä"_s;
        // Empty run groups add nothing, and a run group after the document's closing brace is
        // never read.
        QTest::newRow("Word's run groups, empty ones")
            << QByteArray("{\\rtf1 {\\rtlch a}{\\rtlch}{}{\\rtlch b}}") << u"ab"_s;
        QTest::newRow("a run group after the document group is not read")
            << QByteArray("{\\rtf1 {\\rtlch a}}{\\rtlch b}") << u"a"_s;
        // \shppict is a known word, so a star before it does not drop its text.
        QTest::newRow("star before a known word keeps it")
            << QByteArray("{\\rtf1 {\\*\\shppict shown}}") << u"shown"_s;
        // Inside a skipped destination, \bin3 still takes "}}}" as data, so the destination ends
        // at the next brace and "visible" stays.
        QTest::newRow("\\bin skipped inside a skipped destination")
            << QByteArray("{\\rtf1 {\\*\\foo \\bin3 }}}}visible}") << u"visible"_s;
        // \bin999 takes only what remains of the input, and the read still ends with Ok.
        QTest::newRow("\\bin bounded by what remains")
            << QByteArray("{\\rtf1 a{\\pict\\bin999 bc}") << u"a"_s;
        // A negative \bin takes no data. The bytes "abc" in the picture group are then dropped as
        // picture data, and "d" after the group stays.
        QTest::newRow("negative \\bin reads nothing")
            << QByteArray("{\\rtf1 a{\\pict\\bin-5 abc}d}") << u"ad"_s;
        // A footnote's text stands among the notes at the end, after the separator line, and its mark
        // (here a number for showing, as the note has no \\chftn) where the note stood.
        QTest::newRow("header and footer not body text")
            << QByteArray("{\\rtf1{\\header H}{\\footer F}{\\footnote N}{\\info{\\title T}}body}")
            << u"1body\n\n1 N\n"_s;
        // A field instruction is dropped with or without a star, and its \fldrslt text stands in
        // its place.
        QTest::newRow("field result kept, instruction not")
            << QByteArray("{\\rtf1{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}} of {\\field{\\fldinst "
                          "NUMPAGES}{\\fldrslt 9}}}")
            << u"7 of 9"_s;
        // With no list description, \pntext and \listtext are kept as ordinary text, the tab after
        // the number included.
        QTest::newRow("list text kept")
            << QByteArray("{\\rtf1{\\pntext 1.\\tab}One\\par{\\listtext 2.\\tab}Two}")
            << u"1.\tOne\n2.\tTwo"_s;
        // Bare CR and LF are no text, while a backslash before a line end is a paragraph mark.
        QTest::newRow("bare CR and LF are not text") << QByteArray("{\\rtf1 a\r\nb\nc\rd}") << u"abcd"_s;
        QTest::newRow("backslash before a line end is \\par") << QByteArray("{\\rtf1 a\\\nb}") << u"a\nb"_s;
        // Everything after the document group's closing brace is ignored, including a second
        // document or a NUL.
        QTest::newRow("text after the last } ignored") << QByteArray("{\\rtf1 a}junk{\\rtf1 b}") << u"a"_s;
        QTest::newRow("trailing NUL") << QByteArray("{\\rtf1 a\\par}\r\n\0", 16) << u"a"_s;
        // A missing final brace still reads Ok and keeps the text up to the end of the input.
        QTest::newRow("missing final brace") << QByteArray("{\\rtf1 a\\par b") << u"a\nb"_s;
        QTest::newRow("blanks before the header") << QByteArray(" \r\n{\\rtf1 a}") << u"a"_s;
        // Blanks between the opening brace and \rtf are allowed. The font table here lists its
        // font without a group of its own.
        QTest::newRow("blanks between the brace and \\rtf")
            << QByteArray("{\r\n \t\\rtf1\\ansi\r\n{\\fonttbl\\f0 Arial;}\n\\f0 a\n}") << u"a"_s;
        QTest::newRow("rtf without version") << QByteArray("{\\rtf\\ansi a}") << u"a"_s;
        // \~ gives U+00A0, \- gives U+00AD, \_ gives U+2011 and \line gives U+2028, while the
        // escaped braces and backslash give themselves.
        QTest::newRow("special characters") << QByteArray("{\\rtf1 a\\~b\\-c\\_d\\tab e\\line f\\{\\}\\\\}")
                                            << u"a\u00A0b\u00ADc\u2011d\te\u2028f{}\\"_s;
        QTest::newRow("symbol words")
            << QByteArray("{\\rtf1 \\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
            << u"—–•‘’“”"_s;
        QTest::newRow("hidden text") << QByteArray("{\\rtf1 a{\\v hidden}b}") << u"ab"_s;
        // A final \par ends the last paragraph without adding an empty one after it, but an empty
        // paragraph before the final \par stays, as "a\n".
        QTest::newRow("last \\par ends the last paragraph") << QByteArray("{\\rtf1 a\\par}") << u"a"_s;
        QTest::newRow("an empty paragraph before the last stays")
            << QByteArray("{\\rtf1 a\\par\\par}") << u"a\n"_s;
        // Truncated escapes are dropped without eating the text after them, so "zz" and the
        // complete \'e0 remain.
        QTest::newRow("truncated hex escapes dropped")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'e\\'\\'zz\\'e0}") << u"zzа"_s;
        QTest::newRow("empty document") << QByteArray("{\\rtf1}") << QString();
        // A long run goes into the document in pieces: a surrogate pair and paragraph ends where one
        // piece ends, and text in another code page after it.
        QTest::newRow("long run in pieces")
            << "{\\rtf1\\ansi\\ansicpg1251 " + QByteArray(16383, 'a') + "\\u-10179?\\u-8704?" +
                   QByteArray(20000, 'b') + "\\par " + QByteArray(40000, 'c') + "\\'e0\\par\\par " +
                   QByteArray(16384, 'd') + "}"
            << QString(16383, u'a') + u"\U0001F600"_s + QString(20000, u'b') + u'\n' + QString(40000, u'c') +
                   u"а\n\n"_s + QString(16384, u'd');
    }

    // Every row, the broken ones included, must read with status Ok: the reader recovers instead
    // of rejecting the input.
    void snippet_readsText() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QTextDocument doc;
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        QCOMPARE(doctext::text(doc), text);
    }

    // ---- RTF from other programs: small files of ours, each showing one habit of another writer ----

    void otherProgramsFile_readsText_data() {
        // Each row names a fixture file and the text doctext::text must give after reading it.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");

        // A Russian WordPad file that names no code page: the system's cp1251, not cp1252 («Èìÿ»).
        QTest::newRow("no code page named") << fixture("wordpad_no_codepage_ru.rtf") << u"Имя файла"_s;
        // Raw Shift-JIS whose trail bytes are 0x5C, 0x7B and 0x7D; after a single-byte font, \{ is a brace
        // again.
        QTest::newRow("double-byte trail bytes, ansicpg932")
            << fixture("dbcs_trail_bytes_cp932.rtf") << u"ソボマ表示\na{b}"_s;
        // A font with a double-byte charset inside a cp1252 document still keeps trail bytes with
        // their lead bytes, and the final "{" comes out as text.
        QTest::newRow("double-byte trail bytes, GBK font in a cp1252 document")
            << fixture("dbcs_trail_bytes_gbk_font.rtf") << u"x乗亄亇y{"_s;
        // \fcharset78 and \ansicpg10001 are Mac Japanese; \fcharset77 is Mac Roman (0x8E: é).
        QTest::newRow("Mac code pages") << fixture("mac_japanese.rtf") << u"あいソ\né\nう"_s;
        // {\list}, {\listlevel}, {\listname} and the tables are never body text, wherever they stand.
        QTest::newRow("list groups anywhere") << fixture("list_groups_anywhere.rtf") << u"First\nSecond"_s;
        // Paragraphs that name a list and level: numbers and bullets from the table (decimal, letters
        // after a space, the Symbol bullet, roman from 3), restarting the deeper level. A known list shows
        // its own number, not the \listtext written for readers without lists; an unknown list gets
        // nothing.
        QTest::newRow("lists numbered by \\ls and \\ilvl")
            << fixture("list_numbers_from_table.rtf")
            << u"1.\tОдин\na) a\nb) b\n2.\tДва\n3.\town\n•\tdot\niii.\tiii\nunknown list\nplain"_s;
    }

    // readFile returns false both for a missing fixture and for a read without Ok, and QVERIFY2
    // then prints the path.
    void otherProgramsFile_readsText() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QTextDocument doc;
        QVERIFY2(readFile(file, &doc), qPrintable(file));
        QCOMPARE(doctext::text(doc), text);
    }

    // A PNG labelled \jpegblip is shown as the PNG it is; data that is no picture is not.
    void pictureFormat_comesFromTheData() {
        // The fixture's text holds the image as U+FFFC between "a" and "bc".
        QTextDocument doc;
        QVERIFY(readFile(fixture("picture_png_as_jpegblip.rtf"), &doc));
        QCOMPARE(doctext::text(doc), u"a\uFFFCbc"_s);
        QTextBlock::iterator it = doc.begin().begin();
        // The iterator starts at the fragment "a", so one step reaches the image fragment. Its
        // char format must convert to a valid image format.
        ++it;
        const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
        QVERIFY(image.isValid());
        // The size 4 by 3 comes from the image data itself, not from the \jpegblip label.
        QCOMPARE(image.width(), 4.0);
        QCOMPARE(image.height(), 3.0);
        // The document draws it: the picture's colour where it stands.
        doc.setDocumentMargin(0);
        QImage drawn(40, 20, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            QPainter painter(&drawn);
            doc.drawContents(&painter);
        }
        const QTextLine line = doc.begin().layout()->lineAt(0);
        // Two pixels right of cursor position 1, the image's left edge, and one pixel above the
        // baseline lands inside the picture, which stands on the baseline. The expected colour is
        // the one stored in the fixture's picture.
        const int x = int(line.cursorToX(1)) + 2;
        QCOMPARE(drawn.pixelColor(x, int(line.y() + line.ascent()) - 1), QColor(0x20, 0xc0, 0x40));
    }

    void snippet_readsFormats_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("needle");
        // The character format is always compared. A null blockFormat means the row does not check
        // the paragraph.
        QTest::addColumn<QString>("charFormat");
        QTest::addColumn<QString>("blockFormat");

        // The colour table's empty first entry is the automatic colour, so \cf1 is red and \cf2 is
        // blue, and both fonts are Cyrillic.
        const QByteArray tables = "{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset204 Courier New;}}"
                                  "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
        // \fs28 is in half points, so fs=14. \cf1 is red and \highlight2 is blue, and \plain
        // clears all of it for "y".
        QTest::newRow("all character formats")
            << "{\\rtf1\\ansi\\deff0" + tables + "\\f1\\fs28\\cf1\\highlight2\\b\\i\\ul\\strike x\\plain y}"
            << u"x"_s << u"b i u s f=Courier New fs=14 fg=#ff0000 bg=#0000ff"_s << QString();
        QTest::newRow("\\plain resets character formats")
            << "{\\rtf1\\ansi\\deff0" + tables + "\\f1\\fs28\\cf1\\b x\\plain y}" << u"y"_s << QString()
            << QString();
        // \cb1 gives the same background as \highlight1 would, red.
        QTest::newRow("\\cb is a background too")
            << "{\\rtf1" + tables + "\\cb1 x}" << u"x"_s << u"bg=#ff0000"_s << QString();
        // \cf0 picks the automatic colour, which leaves no foreground at all rather than black.
        QTest::newRow("\\cf0 is the automatic colour")
            << "{\\rtf1" + tables + "\\cf1\\cf0 x}" << u"x"_s << QString() << QString();
        QTest::newRow("superscript") << QByteArray("{\\rtf1 a{\\super x}}") << u"x"_s << u"sup"_s
                                     << QString();
        QTest::newRow("subscript") << QByteArray("{\\rtf1 a\\sub x\\nosupersub y}") << u"x"_s << u"sub"_s
                                   << QString();
        QTest::newRow("\\ul0 and \\ulnone end underline")
            << QByteArray("{\\rtf1\\ul a\\ul0 b\\ul c\\ulnone d}") << u"d"_s << QString() << QString();
        // Text that never names a font gets no family, even with a \deff0 font that has a charset.
        QTest::newRow("text that names no font has no family")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\\'e0}")
            << u"а"_s << QString() << QString();
        QTest::newRow("text in a named font")
            << QByteArray("{\\rtf1\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 x}") << u"x"_s
            << u"f=Arial"_s << QString();
        // The font name is decoded by its own charset, so its \'hh bytes give "Ариал".
        QTest::newRow("font name in the font's code page")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'c0\\'f0\\'e8\\'e0\\'eb;}}\\f0 x}") << u"x"_s
            << u"f=Ариал"_s << QString();
        QTest::newRow("font name in \\u") << QByteArray("{\\rtf1{\\fonttbl{\\f0 \\u23435?\\u20307?;}}\\f0 x}")
                                          << u"x"_s << u"f=宋体"_s << QString();
        // In a flat table each \fN starts a new entry, so \f1 is "Times".
        QTest::newRow("flat font table")
            << QByteArray("{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;\\f1 Times;}\\f1 x}") << u"x"_s
            << u"f=Times"_s << QString();
        // Twips convert at 96 px per 1440 twips: \li720 gives 48, \ri360 gives 24, \fi-360 gives
        // -24, \sb120 gives 8 and \sa240 gives 16. \sl360 with \slmult1 is 360/240, or 150%.
        QTest::newRow("paragraph formats")
            << QByteArray("{\\rtf1\\qr\\li720\\ri360\\fi-360\\sb120\\sa240\\sl360\\slmult1 P\\par}") << u"P"_s
            << QString() << u"align=right li=48 ri=24 fi=-24 sb=8 sa=16 lh=150%"_s;
        // "A" has an exact height because \sl is negative. After \pard, "B" has \sl300, a minimum
        // of 300 twips, which is 20 px and shown as lh>=20.
        QTest::newRow("exact and minimum line height")
            << QByteArray("{\\rtf1\\sl-300\\slmult0 A\\par\\pard\\sl300 B\\par}") << u"B"_s << QString()
            << u"lh>=20"_s;
        // \pard resets the paragraph format (the centring) but keeps \b for "B".
        QTest::newRow("\\pard keeps character formats")
            << QByteArray("{\\rtf1\\qc\\b A\\par\\pard B}") << u"B"_s << u"b"_s << QString();
        // \qc given before \par still centres "A": the format in force at the paragraph mark is
        // the paragraph's.
        QTest::newRow("the format at \\par is the paragraph's")
            << QByteArray("{\\rtf1 A\\qc\\par B}") << u"A"_s << QString() << u"align=center"_s;
        QTest::newRow("justified") << QByteArray("{\\rtf1\\qj A}") << u"A"_s << QString()
                                   << u"align=justify"_s;
        // The target of a HYPERLINK instruction becomes the href of the \fldrslt text.
        QTest::newRow("hyperlink field") << QByteArray("{\\rtf1 see {\\field{\\*\\fldinst HYPERLINK "
                                                       "\"https://example.org/\"}{\\fldrslt here}} now}")
                                         << u"here"_s << u"href=https://example.org/"_s << QString();
        // A link target outside ASCII is text like any other: bytes in the font's code page, \uN.
        QTest::newRow("link target as \\'hh in cp1251")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 {\\field{\\*\\fldinst HYPERLINK "
                          "\"http://ru.wikipedia.org/wiki/"
                          "\\'d4\\'ee\\'ed\\'e5\\'f2\\'e8\\'ea\\'e0\"}{\\fldrslt here}}}")
            << u"here"_s << u"href=http://ru.wikipedia.org/wiki/Фонетика"_s << QString();
        QTest::newRow("link target as 8-bit bytes in the font's code page")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f1\\fcharset204 Arial;}}\\f1 {\\field{\\*\\fldinst "
                          "HYPERLINK \"#\xd1\xeb\xee\xe2\xee\"}"
                          "{\\fldrslt here}}}")
            << u"here"_s << u"f=Arial href=#Слово"_s << QString();
        QTest::newRow("link target as \\uN")
            << QByteArray(
                   "{\\rtf1\\uc1 {\\field{\\*\\fldinst HYPERLINK \"a\\u1103?\\u8364?\"}{\\fldrslt here}}}")
            << u"here"_s << u"href=aя€"_s << QString();
        // The link ends with its field, so "now" has neither an anchor nor a format.
        QTest::newRow("text after a field is no link")
            << QByteArray("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt here}} now}") << u"now"_s
            << QString() << QString();
        // Bold from the second run group stays in that group, so "c" after it is plain.
        QTest::newRow("a run group's format ends with it")
            << QByteArray("{\\rtf1 {\\rtlch\\insrsid1 a}{\\b\\insrsid2 b}{\\rtlch\\insrsid3 c}}") << u"c"_s
            << QString() << QString();
        // Italic holds for the whole text of its group, the escaped "ä" included, and ends at the
        // brace.
        QTest::newRow("a run group's format holds for its text")
            << QByteArray("{\\rtf1 {\\rtlch\\insrsid1 a}{\\rtlch\\insrsid2\\i b\\'e4}{\\rtlch\\insrsid3 c}}")
            << u"b"_s << u"i"_s << QString();
        // The parameter clamps first, and the size then ends at 1638 points instead of
        // overflowing.
        QTest::newRow("huge font size clamped")
            << QByteArray("{\\rtf1\\fs99999999999 x}") << u"x"_s << u"fs=1638"_s << QString();
        QTest::newRow("small caps") << QByteArray("{\\rtf1 a{\\scaps x}}") << u"x"_s << u"scaps"_s
                                    << QString();
        // \expnd-2 is -0.5 points in quarter points, which at 96 per 72 is -0.67 px of letter
        // spacing.
        QTest::newRow("spacing in quarter points")
            << QByteArray("{\\rtf1\\expnd-2 x}") << u"x"_s << u"spacing=-0.67"_s << QString();
        // When both words appear, \expndtw30 wins: 30 twips is 1.5 points, or 2 px.
        QTest::newRow("spacing in twips wins after quarter points")
            << QByteArray("{\\rtf1\\expnd4\\expndtw30 x}") << u"x"_s << u"spacing=2"_s << QString();
        QTest::newRow("raised by half points, a share of the font")
            << QByteArray("{\\rtf1\\fs24\\up6 x}") << u"x"_s << u"fs=12 raise=25%"_s << QString();
        // A \dn with no parameter lowers by 3 points, and the expected -25% is that share of a
        // 12-point size.
        QTest::newRow("lowered, the default 3 points")
            << QByteArray("{\\rtf1\\dn x}") << u"x"_s << u"raise=-25%"_s << QString();
        QTest::newRow("\\up0 is no raise")
            << QByteArray("{\\rtf1\\up6\\up0 x}") << u"x"_s << QString() << QString();
        // \keepn, \keep and \pagebb are paragraph properties, and \pard clears all three for "B".
        QTest::newRow("keep with next, keep together, page break before")
            << QByteArray("{\\rtf1\\keepn\\keep\\pagebb A\\par}") << u"A"_s << QString()
            << u"keepn keep page-before"_s;
        QTest::newRow("\\pard ends keeping and breaking")
            << QByteArray("{\\rtf1\\keepn\\keep\\pagebb A\\par\\pard B\\par}") << u"B"_s << QString()
            << QString();
        // Stops count from the margin; Qt's from the first line's start (li + fi = 36 px here).
        QTest::newRow("tab stops of every kind, from the first line's start")
            << QByteArray("{\\rtf1\\li720\\fi-180\\tx1440\\tqr\\tldot\\tx4320\\tqc\\tx2880\\tqdec\\tx5760"
                          "\\tb6000 A\\par}")
            << u"A"_s << QString()
            << u"li=48 fi=-12 tabs=12l,60l,156c,252r,348d \\tx1440\\tqr\\tldot\\tx4320\\tqc\\tx2880"
               u"\\tqdec\\tx5760\\tb6000"_s;
        // \tx720 (48 px) lies left of the line's start at 96 px, so Qt gets no stop, but the word
        // is still kept for writing back.
        QTest::newRow("a stop left of the line's start is none")
            << QByteArray("{\\rtf1\\li1440\\tx720 A\\par}") << u"A"_s << QString() << u"li=96 \\tx720"_s;
        // \brdrcf2 is kept as a colour value, not as a table index: blue, 0x0000ff, is stored as
        // 255.
        QTest::newRow("paragraph border with its words, colour kept as a colour")
            << "{\\rtf1" + tables + "\\brdrt\\brdrs\\brdrw10\\brsp40\\brdrcf2\\box\\brdrdb A\\par}" << u"A"_s
            << QString() << u"\\brdrt\\brdrs\\brdrw10\\brsp40\\brdrcf255\\box\\brdrdb"_s;
        // Border words that follow \clbrdrt belong to the cell, so the paragraph inside it gets no
        // border.
        QTest::newRow("a table cell's border words are not the paragraph's")
            << QByteArray("{\\rtf1\\trowd\\clbrdrt\\brdrs\\brdrw10\\cellx1000\\pard\\intbl A\\cell\\row}")
            << u"A"_s << QString() << QString();
        // \cbpat1 fills the paragraph red, and its raw word holds the colour value 0xff0000, which
        // is 16711680.
        QTest::newRow("paragraph shading: the fill colour")
            << "{\\rtf1" + tables + "\\cbpat1 A\\par}" << u"A"_s << QString()
            << u"bg=#ff0000 \\cbpat16711680"_s;
        // \shading2500 is 25% of the pattern colour over white, so each white channel becomes
        // about 191 (bf) while blue stays ff, giving #bfbfff.
        QTest::newRow("paragraph shading: a share of the pattern colour over white")
            << "{\\rtf1" + tables + "\\shading2500\\cfpat2 A\\par}" << u"A"_s << QString()
            << u"bg=#bfbfff \\shading2500\\cfpat255"_s;
    }

    void snippet_readsFormats() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, needle);
        QFETCH(QString, charFormat);
        QFETCH(QString, blockFormat);
        QTextDocument doc;
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        QCOMPARE(doctext::formatAt(doc, needle), charFormat);
        // A null blockFormat skips the paragraph check, while an empty but non-null one would
        // demand no paragraph format.
        if (!blockFormat.isNull())
            QCOMPARE(doctext::blockFormatAt(doc, needle), blockFormat);
    }

    // What the reader shows of these formats, and what it keeps of them, is written back: the save holds
    // the words, and reads back to the same document.
    void formatWords_areWrittenBack_data() {
        // Each row pairs an input with the bytes the saved RTF must contain.
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QByteArray>("words");

        const QByteArray colors = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";
        QTest::newRow("small caps") << "{\\rtf1 a{\\scaps b}}"_ba
                                    << "\\scaps"_ba;
        QTest::newRow("spacing") << "{\\rtf1 a{\\expnd-2\\expndtw-10 b}}"_ba
                                 << "\\expnd-2\\expndtw-10"_ba;
        QTest::newRow("raised") << "{\\rtf1 a{\\up6 b}}"_ba
                                << "\\up6"_ba;
        QTest::newRow("lowered") << "{\\rtf1 a{\\dn4 b}}"_ba
                                 << "\\dn4"_ba;
        QTest::newRow("raised without a parameter") << "{\\rtf1 a{\\up b}}"_ba
                                                    << "{\\up b}"_ba;
        QTest::newRow("keep with next, keep together") << "{\\rtf1\\keepn\\keep a\\par\\pard b\\par}"_ba
                                                       << "\\keepn\\keep"_ba;
        QTest::newRow("page break before") << "{\\rtf1 a\\par\\pagebb b\\par}"_ba
                                           << "\\pagebb"_ba;
        // A break between paragraphs is written as \page after the \par of the paragraph before
        // it.
        QTest::newRow("page break between paragraphs") << "{\\rtf1 a\\par\\page b\\par}"_ba
                                                       << "\\par\\page"_ba;
        QTest::newRow("page break before the first paragraph") << "{\\rtf1\\pard\\page a\\par}"_ba
                                                               << "\\pard\\page a"_ba;
        // The page-first break is written before the first paragraph only. The next paragraph
        // repeats \qc after its own \pard, and the table after it does not disturb this.
        QTest::newRow("page break before the first paragraph, the next one without \\pard")
            << "{\\rtf1\\pard\\qc\\page a\\par b\\par\\trowd\\cellx2000 c\\cell\\row}"_ba
            << "\\pard\\qc\\page a\\par\r\n\\pard\\qc b"_ba;
        QTest::newRow("tab stops with leaders and bar tabs")
            << "{\\rtf1\\tqr\\tldot\\tx4320\\tb720 a\\tab b\\par}"_ba
            << "\\tqr\\tldot\\tx4320\\tb720"_ba;
        QTest::newRow("paragraph border, its colour under the file's number")
            << "{\\rtf1" + colors + "\\box\\brdrs\\brdrw15\\brdrcf2 a\\par}"
            << "\\box\\brdrs\\brdrw15\\brdrcf2"_ba;
        QTest::newRow("hidden text, in its format") << "{\\rtf1 a{\\v\\b secret} b\\par}"_ba
                                                    << "{\\v\\b secret}"_ba;
        // Hidden text that spans a paragraph mark is written as one \v group up to the end, with
        // its \'e0 kept as an escape.
        QTest::newRow("hidden paragraph ends, hidden to the end") << "{\\rtf1 a\\v x\\par y\\'e0}"_ba
                                                                  << "{\\v x\\par y\\'e0}"_ba;
        QTest::newRow("paragraph shading, its colours renumbered")
            << "{\\rtf1" + colors + "\\shading5000\\cfpat1\\cbpat2 a\\par}"
            << "\\shading5000\\cfpat1\\cbpat2"_ba;
    }

    // Three checks: the saved bytes hold the words, reading them back gives the same description,
    // and a second save gives the same bytes, so nothing drifts from one save to the next.
    void formatWords_areWrittenBack() {
        QFETCH(QByteArray, rtf);
        QFETCH(QByteArray, words);
        QTextDocument doc;
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        QTextDocument again;
        const QByteArray saved = roundTrip(doc, &again);
        QVERIFY2(saved.contains(words), saved.constData());
        QCOMPARE(doctext::describe(again), doctext::describe(doc));
        QTextDocument third;
        QCOMPARE(roundTrip(again, &third), saved);
    }

    // Hidden text takes no room on screen: the text around it stands as if it were not there.
    void hiddenText_takesNoRoom() {
        QTextDocument shown;
        QTextDocument withHidden;
        // The hidden-text handling is set on withHidden before the read, so layout applies it to
        // what the reader puts in.
        richtext::showHiddenTextAsNothing(&withHidden);
        QCOMPARE(RtfReader::read(QByteArrayView("{\\rtf1 ab\\par}"), &shown), RtfReader::Status::Ok);
        QCOMPARE(RtfReader::read(QByteArrayView("{\\rtf1 a{\\v hidden}b\\par}"), &withHidden),
                 RtfReader::Status::Ok);
        QCOMPARE(doctext::describe(withHidden), u"P[] {}a<hidden hidden>b\n"_s);
        // Asking for documentSize forces each layout, so the lines compared below exist.
        shown.documentLayout()->documentSize();
        withHidden.documentLayout()->documentSize();
        const QTextLine plain = shown.firstBlock().layout()->lineAt(0);
        const QTextLine hidden = withHidden.firstBlock().layout()->lineAt(0);
        QCOMPARE(hidden.cursorToX(3), plain.cursorToX(2)); // after the b
        // The whole line must be exactly as wide as "ab" alone, so hidden text adds no width
        // anywhere.
        QCOMPARE(hidden.naturalTextWidth(), plain.naturalTextWidth());
    }

    // Text typed just after hidden text is text like any other: it shows, and the save keeps it.
    void hiddenText_textTypedAfterItIsKept() {
        QTextDocument doc;
        QCOMPARE(RtfReader::read(QByteArrayView("{\\rtf1 a{\\v\\i hidden}b\\par}"), &doc),
                 RtfReader::Status::Ok);
        QTextCursor cursor(&doc);
        // Typing into the reopened paragraph must neither join the hidden group nor be lost.
        cursor.setPosition(2); // after the hidden text
        cursor.insertText(u"typed"_s);
        QTextDocument again;
        const QByteArray saved = roundTrip(doc, &again);
        // The save keeps the hidden text in its own \v group with its italic, while "typed" reads
        // back as visible text between "a" and "b".
        QVERIFY2(saved.contains("{\\v\\i hidden}"), saved.constData());
        QCOMPARE(doctext::text(again), u"atypedb"_s);
    }

    // A page break inside a paragraph ends it there; the paragraph before the break keeps it.
    void pageBreak_endsTheParagraphBeforeIt_data() {
        QTest::addColumn<QByteArray>("rtf");
        // Each row pairs an input with the full doctext::describe output, where page-after and
        // page-first mark the breaks.
        QTest::addColumn<QString>("described");
        QTest::newRow("inside a paragraph")
            << "{\\rtf1 a\\page b\\par}"_ba << u"P[page-after] {}a\nP[] {}b\n"_s;
        QTest::newRow("after a paragraph mark")
            << "{\\rtf1 a\\par\\page b\\par}"_ba << u"P[page-after] {}a\nP[] {}b\n"_s;
        QTest::newRow("at the start: a break before the first paragraph")
            << "{\\rtf1\\pard\\page a\\par}"_ba << u"P[page-first] {}a\n"_s;
        // A \page inside hidden text breaks nothing: the text around it stays one paragraph.
        QTest::newRow("hidden") << "{\\rtf1 a{\\v\\page} b\\par}"_ba << u"P[] {}a b\n"_s;
        // The break stands before the first paragraph only, not before those that keep its words.
        QTest::newRow("at the start, the next paragraph without \\pard")
            << "{\\rtf1\\pard\\qc\\page a\\par b\\par}"_ba
            << u"P[align=center page-first] {}a\nP[align=center] {}b\n"_s;
        QTest::newRow("at the start, a table after it")
            << "{\\rtf1\\pard\\qc\\page a\\par\\trowd\\cellx2000 c\\par\\pard\\intbl d\\cell\\row\\pard b\\par}"_ba
            << u"P[align=center page-first] {}a\nP[align=center] {}c\nTABLE 1x1\n CELL 0,0\n  P[] {}d\nP[] {}b\n"_s;
        // When the table's \pard ends the paragraph, "a" ends up with neither page-first nor
        // centring in the expected description.
        QTest::newRow("at the start, a table's \\pard ending the paragraph")
            << "{\\rtf1\\pard\\qc\\page a\\trowd\\cellx2000\\pard\\intbl b\\cell\\row}"_ba
            << u"P[] {}a\nTABLE 1x1\n CELL 0,0\n  P[] {}b\nP[]\n"_s;
    }

    void pageBreak_endsTheParagraphBeforeIt() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, described);
        QTextDocument doc;
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        QCOMPARE(doctext::describe(doc), described);
    }

    // Text after a tab stands at the stop as the file set it, counted from the margin, whatever the
    // paragraph's indents: left, right, centred and decimal stops.
    void tabStops_alignTextAtTheirPositions_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("after");
        QTest::addColumn<double>("left");
        // -1 in either position column means that edge is not checked.
        QTest::addColumn<double>("right");
        // \tx2880 is 192 px from the margin, both without an indent and with \li720.
        QTest::newRow("left stop") << "{\\rtf1\\tx2880 a\\tab Bb\\par}"_ba << u"Bb"_s << 192.0 << -1.0;
        QTest::newRow("left stop, indented paragraph")
            << "{\\rtf1\\li720\\tx2880 a\\tab Bb\\par}"_ba << u"Bb"_s << 192.0 << -1.0;
        // The first tab goes to the hanging indent's own stop at the left indent, the next to the file's.
        QTest::newRow("left stop, hanging first line")
            << "{\\rtf1\\li1440\\fi-720\\tx2880 a\\tab b\\tab Bb\\par}"_ba << u"Bb"_s << 192.0 << -1.0;
        // A right stop at \tx4320 (288 px) puts the end of "Bb" at 288.
        QTest::newRow("right stop") << "{\\rtf1\\tqr\\tx4320 a\\tab Bb\\par}"_ba << u"Bb"_s << -1.0 << 288.0;
    }

    void tabStops_alignTextAtTheirPositions() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, after);
        QFETCH(double, left);
        QFETCH(double, right);
        QTextDocument doc;
        // No margin and a fixed width of 600 make cursorToX count straight from the page margin.
        doc.setDocumentMargin(0);
        doc.setTextWidth(600);
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        doc.documentLayout()->documentSize(); // lays the document out
        const QTextBlock block = doc.firstBlock();
        const QTextLine line = block.layout()->lineAt(0);
        // start > 0 guards against indexOf returning -1 or finding the text at the start of the
        // line before any tab.
        const int start = int(block.text().indexOf(after));
        QVERIFY(start > 0);
        // left checks where the text after the tab begins, and right checks where it ends, at
        // start plus its length.
        if (left >= 0)
            QCOMPARE(line.cursorToX(start), left);
        if (right >= 0)
            QCOMPARE(line.cursorToX(start + int(after.size())), right);
    }

    // Lists show as Qt's lists: a bullet (disc, circle or square by its glyph) or a number with its text,
    // numbered on across paragraphs of the same list; the label text written for readers without lists
    // is not the paragraph's text. Each block: its label and level, and the shape Qt draws.
    void lists_showAsLists_data() {
        QTest::addColumn<QByteArray>("rtf");
        // Each block in items is "<label/level> shape", or "-" for a block outside any list,
        // joined with "|".
        QTest::addColumn<QString>("items");

        const QByteArray fonts = "{\\fonttbl{\\f0\\fcharset204 Arial;}{\\f1\\fcharset2 Symbol;}"
                                 "{\\f2\\fcharset0 Courier New;}{\\f3\\fcharset2 Wingdings;}}";
        // As the course's sections have them: the label, then the description, which later paragraphs
        // keep without \pard.
        QTest::newRow("legacy bullets, the description after the label")
            << "{\\rtf1\\ansi\\ansicpg1251" + fonts +
                   "\\pard{\\pntext\\f0\\'95\\tab}{\\*\\pn\\pnlvlblt\\pnf0\\pnindent0{\\pntxtb\\'95}}\\fi-"
                   "360\\li720 "
                   "one\\par{\\pntext\\f0\\'95\\tab}two\\par\\pard after\\par}"
            << u"<•\t/0> disc|<•\t/0> disc|-"_s;
        QTest::newRow("legacy numbers from a start, with their text; each paragraph its own description")
            << "{\\rtf1" + fonts +
                   "\\pard{\\pntext 3)\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart3{\\pntxtb (}{\\pntxta "
                   ")}}\\fi-360\\li720 "
                   "a\\par\\pard{\\pntext 4)\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart3{\\pntxtb (}{\\pntxta "
                   ")}}\\fi-360\\li720 "
                   "b\\par}"
            << u"<(3)\t/0> decimal|<(4)\t/0> decimal"_s;
        QTest::newRow("legacy list starts again after another paragraph")
            << "{\\rtf1" + fonts +
                   "\\pard{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart1{\\pntxta .}} a\\par\\pard x\\par"
                   "\\pard{\\*\\pn\\pnlvlbody\\pnucrm\\pnstart1{\\pntxta .}} b\\par}"
            << u"<I.\t/0> upper-roman|-|<I.\t/0> upper-roman"_s;
        // \levelnfc0 gives decimal and \levelnfc4 gives lower-alpha. The second level restarts at
        // "a" after "2." at level 0.
        QTest::newRow("the list table's levels, the deeper one starting again")
            << "{\\rtf1" + fonts +
                   "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}}"
                   "{\\listlevel\\levelnfc4\\levelstartat1\\levelfollow1{\\leveltext\\'03\\'00.\\'01;}}"
                   "\\listid7}}"
                   "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}"
                   "{\\listtext 1.\\tab}\\pard\\ls1 a\\par\\pard\\ls1\\ilvl1 b\\par\\pard\\ls1\\ilvl1 c\\par"
                   "\\pard\\ls1 d\\par\\pard\\ls1\\ilvl1 e\\par}"
            << u"<1.\t/0> decimal|<a /1> lower-alpha|<b /1> lower-alpha|<2.\t/0> decimal|<a /1> lower-alpha"_s;
        // LibreOffice's fdo59638: the list's level says '*', the override's own level the Symbol bullet.
        QTest::newRow("the override's own level")
            << "{\\rtf1" + fonts +
                   "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01*;}}\\listid-2}}"
                   "{\\*\\listoverridetable{\\listoverride\\listid-2\\listoverridecount1{\\lfolevel"
                   "\\listoverrideformat{\\listlevel\\levelnfc23{\\leveltext\\'01\\u-3913 ?;}\\f1}}\\ls1}}"
                   "\\pard\\ls1 a\\par}"
            << u"<•\t/0> disc"_s;
        // A "o" in a Courier New level gives a circle, and a Wingdings \'a7 gives a square.
        QTest::newRow("bullet glyphs pick Qt's shapes")
            << "{\\rtf1" + fonts +
                   "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01o;}\\f2}\\listid1}"
                   "{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\'a7;}\\f3}\\listid2}}"
                   "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}"
                   "\\pard\\ls1 a\\par\\pard\\ls2 b\\par}"
            << u"<o\t/0> circle|<§\t/0> square"_s;
        // The note's paragraph ends with the note, inside the item's paragraph: the item is still one.
        QTest::newRow("an item with a footnote in it")
            << "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid1}}"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
               "\\pard\\ls1 a{\\super\\chftn}{\\footnote\\pard\\plain{\\chftn} note} b\\par\\pard\\ls1 c\\par}"_ba
            << u"<1.\t/0> decimal|<2.\t/0> decimal|-|-"_s; // the notes: a separator, the note
        // \ls5 names no list in the tables, so the block gets no list and its \listtext stays as
        // text.
        QTest::newRow("the label of a list the reader does not know stays text")
            << "{\\rtf1{\\listtext 1.\\tab}\\pard\\ls5 a\\par}"_ba << u"-"_s;
    }

    void lists_showAsLists() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, items);
        QTextDocument doc;
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        // Shapes outside this map show as "?", so an unexpected Qt style fails the compare with a
        // readable line.
        static const QHash<int, QString> shapes = {{QTextListFormat::ListDisc, u"disc"_s},
                                                   {QTextListFormat::ListCircle, u"circle"_s},
                                                   {QTextListFormat::ListSquare, u"square"_s},
                                                   {QTextListFormat::ListDecimal, u"decimal"_s},
                                                   {QTextListFormat::ListLowerAlpha, u"lower-alpha"_s},
                                                   {QTextListFormat::ListUpperRoman, u"upper-roman"_s}};
        QStringList described;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            // Only the last empty block is passed over. An empty block elsewhere still counts.
            if (b.length() == 1 && !b.next().isValid())
                break; // the document's last, empty block
            if (QTextList* list = b.textList()) {
                const QString label = doctext::listLabel(b);
                // The level comes from the style the reader stored in the list's format, not from
                // Qt's indent.
                described << u'<' + label + u'/' +
                                 QString::number(richtext::rtf::listStyleOf(list->format()).level) + u"> "_s +
                                 shapes.value(list->format().style(), u"?"_s);
                // The label Qt draws must not also appear at the start of the paragraph's text.
                QVERIFY2(!b.text().startsWith(label.trimmed()), qPrintable(b.text())); // no label text
            } else {
                described << u"-"_s;
            }
        }
        QCOMPARE(described.join(u'|'), items);
    }

    // A list is written back as the file had it: legacy descriptions as {\*\pn}, lists of the tables as
    // the tables with \ls and \ilvl, each with the label for readers without lists; the save reads back
    // to the same lists, and a second save changes nothing.
    void lists_areWrittenBackAsLists_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QByteArrayList>("words");
        // Returns an empty array when the file cannot be opened; lists_areWrittenBackAsLists then
        // fails on the empty input.
        const auto bytesOf = [](const QString& path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // One decimal level in a list with id 5, reached through override \ls3. Several rows build
        // on it.
        const QByteArray table =
            "{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}\\listid5}}"
            "{\\*\\listoverridetable{\\listoverride\\listid5\\ls3}}";
        QTest::newRow("legacy bullets and numbers (the course's sections)")
            << bytesOf(QStringLiteral(TARUMINA_SOURCE_DIR "/RTF/punkt4.rtf"))
            << QByteArrayList{"{\\pntext \\'95\\tab}{\\*\\pn\\pnlvlblt",
                              "{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec"};
        QTest::newRow("the list table's levels")
            << bytesOf(fixture("list_numbers_from_table.rtf"))
            << QByteArrayList{"{\\*\\listtable", "{\\*\\listoverridetable", "\\ls1\\ilvl1",
                              "{\\listtext\\pard\\plain a) }"};
        // Tables that no paragraph uses are still written, with a zero override count.
        QTest::newRow("list tables no paragraph uses")
            << "{\\rtf1" + table + " a\\par}"
            << QByteArrayList{"{\\*\\listtable", "\\listoverridecount0\\ls3}"};
        QTest::newRow("a list of the tables with the legacy description too")
            << "{\\rtf1" + table +
                   "{\\listtext 1.\\tab}\\pard{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}\\ls3}\\ls3 a\\par}"
            << QByteArrayList{"\\ls3\\ilvl0 {\\listtext",
                              "\\pndec\\pnindent0\\pnstart1{\\pntxta .}\\ls3\\ilvl0}"};
        // The legacy description carries \ls7, which the tables lack. The save keeps \ls7 on both
        // the paragraph and the description.
        QTest::newRow("a legacy list whose paragraphs name an \\ls the tables do not have")
            << "{\\rtf1{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec\\ls7{\\pntxta .}}\\ls7 a\\par}"_ba
            << QByteArrayList{"\\ls7\\ilvl0 {\\pntext 1.\\tab}", "{\\pntxta .}\\ls7\\ilvl0}"};
        // A level text's first byte is its length; one of 32 or more would read back as text.
        QTest::newRow("a bullet's text longer than a length byte below the printable ones holds")
            << "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext Bullets of a damaged level "
               "text, "
               "long;}}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}\\pard\\ls1 a\\par}"_ba
            << QByteArrayList{"{\\leveltext\\'1fBullets of a damaged level text;}"};
        // The 0x28 first byte is taken as text, "(" in the output, and the whole is cut to 31
        // characters, with the \'00 placeholder counting as one.
        QTest::newRow("a number's text around it, as long")
            << "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'28Number of a long level "
               "\\'00"
               " and what follows it;}}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
               "\\pard\\ls1 a\\par}"_ba
            << QByteArrayList{"{\\leveltext\\'1f(Number of a long level \\'00 and w;}"};
        // \pnlvlcont marks a paragraph that goes on inside the item before it, and the save keeps
        // the word as it stood.
        QTest::newRow("a legacy paragraph that goes on with the item before it")
            << "{\\rtf1{\\pntext 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}} a\\par\\pard{\\*\\pn\\pnlvlcont} b\\par}"_ba
            << QByteArrayList{"{\\*\\pn\\pnlvlcont} b"};
    }

    void lists_areWrittenBackAsLists() {
        QFETCH(QByteArray, rtf);
        QFETCH(QByteArrayList, words);
        // An empty input only comes from a fixture that bytesOf could not open.
        QVERIFY(!rtf.isEmpty());
        QTextDocument doc;
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        QTextDocument again;
        const QByteArray saved = roundTrip(doc, &again);
        for (const QByteArray& word : words)
            QVERIFY2(saved.contains(word), (word + "\n" + saved).constData());
        QCOMPARE(doctext::describe(again), doctext::describe(doc));
        QTextDocument third;
        QCOMPARE(roundTrip(again, &third), saved);
    }

    void hangingListLabel_textStartsAtLeftIndent() {
        // A hanging first line has an implicit tab stop at the left indent: the text after the
        // label's tab lines up with the wrapped lines, not with the next default tab stop.
        QTextDocument doc;
        // A fixed width lets the layout wrap and place tabs at known positions.
        doc.setTextWidth(600);
        const QByteArray rtf = "{\\rtf1\\fi-360\\li720{\\pntext\\'b7\\tab}Item\\par}";
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        doc.documentLayout()->documentSize(); // lays the document out
        const QTextBlock block = doc.firstBlock();
        const QTextLine line = block.layout()->lineAt(0);
        const int item = int(block.text().indexOf(u"Item"_s));
        QVERIFY(item > 0);
        // The label starts at li+fi = 720-360 = 360 twips, or 24 px, and the text after its tab
        // starts at li, 720 twips, or 48 px.
        QCOMPARE(line.cursorToX(0), 24.0);    // the label hangs at li + fi
        QCOMPARE(line.cursorToX(item), 48.0); // the text starts at li
    }

    void snippet_readsStructure_data() {
        QTest::addColumn<QByteArray>("rtf");
        // Each row pairs an input with the full doctext::describe output, tables and cells
        // included.
        QTest::addColumn<QString>("structure");

        QTest::newRow("table between paragraphs")
            << QByteArray("{\\rtf1 before\\par\\trowd\\cellx1000\\cellx2000\\intbl a\\cell "
                          "b\\cell\\row\\pard after\\par}")
            << u"P[] {}before\nTABLE 1x2\n CELL 0,0\n  P[] {}a\n CELL 0,1\n  P[] {}b\nP[] {}after\n"_s;
        // A row with fewer cells is padded with an empty cell, so the table is 2x2. The
        // description starts and ends with the empty paragraphs around the table.
        QTest::newRow("two rows, one shorter")
            << QByteArray("{\\rtf1\\trowd\\intbl a\\cell b\\cell\\row\\trowd\\intbl c\\cell\\row}")
            << u"P[]\nTABLE 2x2\n CELL 0,0\n  P[] {}a\n CELL 0,1\n  P[] {}b\n CELL 1,0\n  P[] {}c\n CELL 1,1\n  P[]\nP[]\n"_s;
        QTest::newRow("empty cells and paragraphs in a cell")
            << QByteArray("{\\rtf1\\intbl \\cell x\\par y\\cell\\row\\pard z}")
            << u"P[]\nTABLE 1x2\n CELL 0,0\n  P[]\n CELL 0,1\n  P[] {}x\n  P[] {}y\nP[] {}z\n"_s;
        // \itap2 paragraphs form a 1x2 table nested in the outer cell, with rows ended by
        // \nestrow. The \nonesttables text is dropped.
        QTest::newRow("nested table with \\itap")
            << QByteArray("{\\rtf1\\intbl\\itap1 out\\par\\intbl\\itap2 in1\\nestcell in2\\nestcell"
                          "{\\*\\nesttableprops\\trowd\\cellx500\\cellx900\\nestrow}{\\nonesttables\\par}"
                          "\\pard\\intbl\\itap1 \\cell\\row\\pard after}")
            << QStringLiteral(
                   "P[]\nTABLE 1x1\n CELL 0,0\n  P[] {}out\n  TABLE 1x2\n   CELL 0,0\n    P[] {}in1\n"
                   "   CELL 0,1\n    P[] {}in2\n  P[]\nP[] {}after\n");
        // \ts19 inside the group is a table style reference, so the group is read and "a" lands in
        // the cell.
        QTest::newRow("table style reference is no destination")
            << QByteArray("{\\rtf1{\\trowd\\ts19\\cellx100\\intbl a\\cell\\row}\\pard b}")
            << u"P[]\nTABLE 1x1\n CELL 0,0\n  P[] {}a\nP[] {}b\n"_s;
        QTest::newRow("picture") << QByteArray() << QString(); // built in the test from a real PNG
    }

    void snippet_readsStructure() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, structure);
        // The empty row is the picture case. Its RTF is built here because the PNG bytes have to
        // be generated.
        if (rtf.isEmpty()) {
            rtf = "{\\rtf1 "
                  "a{\\*\\shppict{\\pict\\pngblip\\picw4\\pich2\\picwgoal600\\pichgoal300\\picscalex50 " +
                  pngBytes(4, 2).toHex() + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}b}";
            // \picwgoal600 is 40 px, and \picscalex50 halves it to 20. \pichgoal300 is 20 px at
            // full scale, so the image shows at 20x20 while its pixels stay 4x2. The \nonshppict
            // alternative is dropped.
            structure = u"P[] {}a {image}<img 20x20 px 4x2> {}b\n"_s;
        }
        QTextDocument doc;
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        QCOMPARE(doctext::describe(doc), structure);
    }

    // The shape of every table (rows x columns, a nested one in brackets) and the text of every paragraph
    // in order, cell paragraphs too: what the growth of tables must keep, however rows and columns come.
    void tables_keepTheirRowsAndColumns_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("shapes");
        QTest::addColumn<QString>("text");

        // Repeats one row's RTF count times, to build long tables.
        const auto rows = [](const QByteArray& row, int count) { return row.repeated(count); };
        QTest::newRow("consecutive tables, a paragraph between")
            << "{\\rtf1\\trowd\\intbl a\\cell b\\cell\\row\\trowd\\intbl c\\cell d\\cell\\row\\pard "
               "between\\par"
               "\\trowd\\intbl e\\cell\\row\\trowd\\intbl f\\cell\\row\\trowd\\intbl g\\cell\\row\\pard after}"_ba
            << u"2x2 3x1"_s << u"|a|b|c|d|between|e|f|g|after"_s;
        // A table of 100 rows followed by one of 5 rows, and then the reverse, checks that the
        // size of one table does not leak into the next.
        QTest::newRow("a long table, then a short one")
            << "{\\rtf1" + rows("\\intbl x\\cell y\\cell\\row", 100) + "\\pard p\\par" +
                   rows("\\intbl z\\cell\\row", 5) + "}"
            << u"100x2 5x1"_s << u"|"_s + u"x|y|"_s.repeated(100) + u"p|"_s + u"z|"_s.repeated(5);
        QTest::newRow("a short table, then a long one")
            << "{\\rtf1" + rows("\\intbl z\\cell\\row", 3) + "\\pard p\\par" +
                   rows("\\intbl x\\cell y\\cell\\row", 70) + "}"
            << u"3x1 70x2"_s << u"|"_s + u"z|"_s.repeated(3) + u"p|"_s + u"x|y|"_s.repeated(70);
        // Rows of one, three and two cells give a 3x3 table, with missing cells left empty.
        QTest::newRow("rows with one, three and two cells")
            << "{\\rtf1\\intbl a\\cell\\row\\intbl b\\cell c\\cell d\\cell\\row\\intbl e\\cell f\\cell\\row\\pard g}"_ba
            << u"3x3"_s << u"|a|||b|c|d|e|f||g"_s;
        // A table still ends at the end of the input, at the document's closing brace, or at a
        // paragraph mark after \pard.
        QTest::newRow("a table ended by the end of the file")
            << "{\\rtf1\\intbl a\\cell\\row\\intbl b\\cell\\row"_ba << u"2x1"_s << u"|a|b|"_s;
        QTest::newRow("a table ended by the document group")
            << "{\\rtf1\\intbl a\\cell\\row\\intbl b\\cell\\row}"_ba << u"2x1"_s << u"|a|b|"_s;
        QTest::newRow("a table ended by a paragraph mark")
            << "{\\rtf1\\intbl a\\cell\\row\\intbl b\\cell\\row\\pard\\par}"_ba << u"2x1"_s << u"|a|b|"_s;
        // Nested rows end with \nestrow; the outer table's rows with \row.
        QTest::newRow("nested tables")
            << "{\\rtf1\\intbl\\itap1 o1\\par" + rows("\\itap2 n\\nestcell m\\nestcell\\nestrow", 4) +
                   "\\pard\\intbl\\itap1 \\cell o2\\cell\\row\\intbl\\itap1 o3\\cell\\row\\pard after}"
            << u"2x2 [4x2]"_s << u"|o1|"_s + u"n|m|"_s.repeated(4) + u"|o2|o3||after"_s;
        // Row ends that the reader passes over (in a skipped group, in hidden text) make no rows.
        QTest::newRow("row ends in skipped groups and hidden text")
            << "{\\rtf1\\intbl a\\cell\\row{\\*\\unknown\\row\\row\\row}{\\v\\row\\row}{\\*\\bkmkstart \\row}\\intbl b\\cell\\row\\pard c}"_ba
            << u"2x1"_s << u"|a|b|c"_s;
        QTest::newRow("cells and rows in a skipped group")
            << "{\\rtf1\\intbl a\\cell{\\*\\unknown \\cell\\cell\\cell\\row\\intbl\\cell\\row}b\\cell\\row\\pard c\\par}"_ba
            << u"1x2"_s << u"|a|b|c"_s;
        // The footnote mark "1" stays in the cell, while the note's own paragraph goes to the end
        // after the separator and is no table row.
        QTest::newRow("a paragraph of a footnote in a cell")
            << "{\\rtf1\\intbl a\\cell\\row\\intbl b{\\footnote \\pard x\\par}\\cell\\row\\intbl c\\cell\\row\\pard d}"_ba
            << u"3x1"_s << u"|a|b1|c|d||1 x|"_s; // the note at the end, after its separator line
        // A \cell in a paragraph not yet in a table opens one, and its empty first cell stands
        // before "x".
        QTest::newRow("a table opened by a cell end")
            << "{\\rtf1\\intbl\\cell x\\cell\\row\\intbl\\cell y\\cell\\row\\pard z}"_ba << u"2x2"_s
            << u"||x||y|z"_s;
        // Escaped backslashes make "\\row" plain text, so only the real \cell and \row shape the
        // 1x1 table.
        QTest::newRow("row words as text") << "{\\rtf1\\intbl \\\\row\\cell\\row\\pard \\\\row\\\\nestrow}"_ba
                                           << u"1x1"_s << u"|\\row|\\row\\nestrow"_s;
        // Without content between them, row ends make no rows: a table stays one cell however many come.
        QTest::newRow("many row ends without cells")
            << "{\\rtf1\\intbl x" + rows("\\row", 100000) + "\\pard y}" << u"1x1"_s << u"|x|y"_s;
    }

    void tables_keepTheirRowsAndColumns() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, shapes);
        QFETCH(QString, text);
        QTextDocument doc;
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        QStringList got;
        // describe lists each table as "TABLE rows x columns", indented by one space per level of
        // nesting.
        const QStringList lines = doctext::describe(doc).split(u'\n');
        for (const QString& line : lines) {
            const QString trimmed = line.trimmed();
            if (!trimmed.startsWith(u"TABLE "_s))
                continue;
            const QString shape = trimmed.mid(6);
            // A leading space means the table is nested, so its shape is put in brackets, as in
            // "[4x2]".
            got << (line.startsWith(u' ') ? u'[' + shape + u']' : shape);
        }
        QCOMPARE(got.join(u' '), shapes);
        QStringList blocks; // in document order, cell paragraphs too
        // Every block in document order, cell blocks included. The empty block before a table
        // makes the expected text start with "|".
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            blocks << b.text();
        QCOMPARE(blocks.join(u'|'), text);
    }

    // Only a PNG or JPEG is shown; the data of anything else is passed over from its first bytes on,
    // with whatever else its group holds, and the text around it stays.
    void picture_readsOnlyWhatCanBeShown_data() {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("structure");
        // The same PNG is used as hex digits and as raw bytes, so every row expects one 4x2 image.
        const QByteArray hex = pngBytes(4, 2).toHex();
        const QByteArray raw = pngBytes(4, 2);
        const QString shown = u"P[] {}a {image}<img 4x2 px 4x2> {}b\n"_s;
        // Line ends and spaces anywhere, a digit pair split between two lines among them.
        QByteArray split;
        // The digits are cut every 7, an odd count, so hex pairs are split. at alternates between
        // even and odd, so a space and a CRLF take turns between the pieces.
        for (qsizetype at = 0; at < hex.size(); at += 7)
            split += hex.mid(at, 7) + (at % 2 ? "\r\n" : " ");
        QTest::newRow("hex split at odd places") << "{\\rtf1 a{\\pict\\pngblip " + split + "}b}" << shown;
        // The first five bytes come as a raw \bin block and the rest as hex, and together they
        // must still form the PNG.
        QTest::newRow("first bytes as \\bin, the rest as hex")
            << "{\\rtf1 a{\\pict\\pngblip\\bin5 " + raw.left(5) + raw.mid(5).toHex() + "}b}" << shown;
        // Metafile data is not shown. Its \bin3 block holds "}{}", so the group must not end
        // there, and "b" after the real brace stays.
        QTest::newRow("metafile with braces in its \\bin data")
            << QByteArray("{\\rtf1 a{\\pict\\wmetafile8 0100\\bin3 }{}0900{\\*\\picprop x}\\picw5}b}")
            << u"P[] {}ab\n"_s;
        // Metafile data in an inner group and text groups inside the \pict are dropped with the
        // picture. Only the bold "b" after it shows.
        QTest::newRow("metafile data in an inner group")
            << QByteArray("{\\rtf1 a{\\pict{\\wmetafile8 0100 0900}0300 {\\b x}}{\\b b}}")
            << u"P[] {}a {b}b\n"_s;
        // The second \pict names no format, but its data is a PNG, so it is shown even after a
        // metafile was skipped.
        QTest::newRow("PNG after a metafile")
            << "{\\rtf1 a{\\pict\\wmetafile8 0100}{\\pict " + hex + "}b}" << shown;
    }

    void picture_readsOnlyWhatCanBeShown() {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, structure);
        QTextDocument doc;
        QCOMPARE(RtfReader::read(QByteArrayView(rtf), &doc), RtfReader::Status::Ok);
        QCOMPARE(doctext::describe(doc), structure);
    }

    // None of these inputs starts with a group opened by \rtf, after blanks at most.
    void notRtf_leavesDocumentAlone_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("plain text") << QByteArray("Hello, world");
        QTest::newRow("a control word without a group") << QByteArray("\\foobar");
        QTest::newRow("rtf header not first") << QByteArray("x{\\rtf1 a}");
        QTest::newRow("a brace, then text") << QByteArray("{ \n x\\rtf1 a}");
        QTest::newRow("blanks only after the brace") << QByteArray("{\r\n\t ");
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10);
    }

    void notRtf_leavesDocumentAlone() {
        QFETCH(QByteArray, bytes);
        QTextDocument doc;
        // The old text must survive, so a NotRtf read leaves the target document unchanged.
        doc.setPlainText(u"old"_s);
        QCOMPARE(RtfReader::read(QByteArrayView(bytes), &doc), RtfReader::Status::NotRtf);
        QCOMPARE(doc.toPlainText(), u"old"_s);
    }

    // ---- The writer ----------------------------------------------------------------------------------

    void writer_writesSevenBitCp1251() {
        QTextDocument doc;
        QTextCursor cursor(&doc);
        QTextCharFormat named;
        named.setFontFamilies({u"Times New Roman"_s});
        // Cyrillic text, a letter outside cp1251, a character outside 16 bits, a combining accent,
        // braces and a backslash, in a named font.
        cursor.insertText(u"Привет, мир! é 😀 ударе́ние {} \\"_s, named);
        const QByteArray rtf = RtfWriter::toRtf(doc);
        // Every byte of the output must be below 0x80, whatever the text.
        for (char c : rtf)
            QVERIFY2(static_cast<unsigned char>(c) < 0x80, "the writer writes 7-bit ASCII only");
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1251\\deff0\\uc1"));
        // Each \fcharset in the output is \fcharset204, so every font is declared Cyrillic.
        QCOMPARE(rtf.count("\\fcharset"), rtf.count("\\fcharset204"));
        // Cyrillic letters are written as \'hh in cp1251, while the ASCII punctuation stays
        // literal.
        QVERIFY(rtf.contains("\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, \\'ec\\'e8\\'f0!"));
        QVERIFY(rtf.contains("\\u233e"));             // é: \u with its base letter as fallback
        QVERIFY(rtf.contains("\\u-10179?\\u-8704?")); // a surrogate pair, each half with a fallback
        QVERIFY(rtf.contains("\\'e5\\u769?"));        // a combining accent
        QVERIFY(rtf.contains("\\{\\} \\\\"));
        QVERIFY(rtf.contains("Times New Roman;"));
    }

    void writer_textWithoutFontHasNoFontWord() {
        QTextDocument doc;
        // Plain text carries no font family, so no \f word may be written, and it reads back with
        // no format.
        doc.setPlainText(u"plain"_s);
        const QByteArray rtf = RtfWriter::toRtf(doc);
        QVERIFY(rtf.contains("\\pard plain\\par"));
        QTextDocument again;
        roundTrip(doc, &again);
        QCOMPARE(doctext::formatAt(again, u"plain"_s), QString());
    }

    void saveThenLoad_keepsEveryFormat() {
        QTextDocument doc;
        // The image is registered under mem:pic, which gives the writer the bytes to save; the
        // test expects them as \pngblip.
        doc.addResource(QTextDocument::ImageResource, QUrl(u"mem:pic"_s), QImage::fromData(pngBytes(8, 4)));
        QTextCursor c(&doc);
        QTextCharFormat f;
        f.setFontWeight(QFont::Bold);
        f.setFontItalic(true);
        f.setFontFamilies({u"Arial"_s});
        f.setFontPointSize(13.5);
        f.setForeground(QColor(200, 10, 20));
        f.setBackground(QColor(255, 255, 0));
        c.insertText(u"Жирный курсив"_s, f);
        QTextCharFormat g;
        g.setFontUnderline(true);
        g.setFontStrikeOut(true);
        g.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        c.insertText(u" x²"_s, g);
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(u"https://example.org/a?b=c"_s);
        c.insertText(u" ссылка"_s, link);
        QTextCharFormat local;
        local.setAnchor(true);
        local.setAnchorHref(u"#mark"_s);
        c.insertText(u" здесь"_s, local);
        // The three links cover an absolute URL, a "#mark" anchor within the document (written as
        // HYPERLINK \l), and a target with a letter outside cp1251.
        QTextCharFormat russian; // a target outside ASCII, and outside cp1251 too
        russian.setAnchor(true);
        russian.setAnchorHref(u"http://ru.wikipedia.org/wiki/Фонетика_ѣ"_s);
        c.insertText(u" статья"_s, russian);
        QTextBlockFormat b;
        b.setAlignment(Qt::AlignHCenter);
        b.setLeftMargin(24);
        b.setRightMargin(12);
        b.setTextIndent(-12);
        b.setTopMargin(4);
        b.setBottomMargin(8);
        // 115% proportional line height, together with margins and a negative indent, for the
        // paragraph holding the formatted text.
        b.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
        c.setBlockFormat(b);
        c.insertBlock(QTextBlockFormat());
        c.insertText(u"Tab\tline\u2028next\u00A0nbsp"_s);
        QTextImageFormat image;
        image.setName(u"mem:pic"_s);
        image.setWidth(16);
        image.setHeight(8);
        c.insertImage(image);
        c.insertBlock();
        // A 2x2 table with a 1x2 table nested in its last cell, after the text "before".
        QTextTable* table = c.insertTable(2, 2);
        table->cellAt(0, 0).firstCursorPosition().insertText(u"a"_s);
        QTextCursor inCell = table->cellAt(1, 1).firstCursorPosition();
        inCell.insertText(u"before"_s);
        QTextTable* nested = inCell.insertTable(1, 2);
        nested->cellAt(0, 1).firstCursorPosition().insertText(u"nested"_s);
        // The position just past the table's last one is the paragraph after the table.
        c.setPosition(table->lastPosition() + 1);
        c.insertText(u"after"_s);
        c.insertBlock();
        // Two empty paragraphs at the end check that the save neither drops nor adds trailing
        // paragraphs.
        c.insertBlock(); // two empty paragraphs at the end

        QTextDocument again;
        const QByteArray rtf = roundTrip(doc, &again);
        QCOMPARE(doctext::describe(again), doctext::describe(doc));
        QVERIFY(rtf.contains("\\pngblip"));
        QVERIFY(rtf.contains("HYPERLINK \\\\l \"mark\""));

        // A second round changes nothing in the bytes.
        QTextDocument third;
        // A second round must give identical bytes, not just an equal description.
        QCOMPARE(roundTrip(again, &third), rtf);
    }

    void saveThenLoad_keepsTablesAtTheEdges() {
        // A table as the whole document, one between empty paragraphs, and two adjacent tables
        // after a paragraph, each of which must read back to the same description.
        for (const QString& html : {u"<table><tr><td>a</td></tr></table>"_s,
                                    u"<p></p><table><tr><td>a</td></tr></table><p></p><p></p>"_s,
                                    QStringLiteral("<p>x</p><table><tr><td>a</td></tr></table>"
                                                   "<table><tr><td>b</td></tr></table>")}) {
            QTextDocument doc;
            doc.setHtml(html);
            QTextDocument again;
            roundTrip(doc, &again);
            QCOMPARE(doctext::describe(again), doctext::describe(doc));
        }
    }

    void write_failsOnDeviceThatTakesNothing() {
        QTextDocument doc;
        doc.setPlainText(u"x"_s);
        QBuffer readOnly;
        // A buffer open for reading only takes no bytes, so write must return false.
        readOnly.open(QIODevice::ReadOnly);
        QVERIFY(!RtfWriter::write(doc, &readOnly));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(RtfWriter::write(doc, &buffer));
        // write must put out exactly the bytes toRtf returns.
        QCOMPARE(buffer.data(), RtfWriter::toRtf(doc));
    }
};

// QTEST_MAIN supplies main, which runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(RtfReaderTest)
#include "rtf_reader_test.moc"
