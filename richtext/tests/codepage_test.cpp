// Code pages as the system converts them: the same tables on Linux (ICU) and Windows (the Windows API).
#include "richtext/Codepage.h"
#include "richtext/SystemCodepage.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks that code-page conversion agrees between the system converter (SystemCodepage) and the
// reader's ByteDecoder, and that the cp1251 helpers round-trip. Each data-driven test pairs a
// _data method that fills QTest rows with a body that fetches them by column name. Decode rows
// hold both converters to the same expected text; encode rows check the system encoder and, for
// 1251 only, encodeCp1251 as well. Single-byte pages are checked byte by byte against the system's
// one-byte decode. Double-byte pages are checked for dropping an unfinished lead byte, and an
// unknown page is checked to fall back to 1252.
class CodepageTest : public QObject {
    Q_OBJECT

private slots:
    void decode_givesTheSystemsCharacters_data();
    void decode_givesTheSystemsCharacters();
    void encode_givesBytesOrQuestionMarks_data();
    void encode_givesBytesOrQuestionMarks();
    void byteDecoder_tablesMatchTheSystem_data();
    void byteDecoder_tablesMatchTheSystem();
    void byteDecoder_undefinedByteIsReplacement_data();
    void byteDecoder_undefinedByteIsReplacement();
    void byteDecoder_unknownPageReadsAsDefault();
    void doubleByte_danglingLeadByteIsDropped_data();
    void doubleByte_danglingLeadByteIsDropped();
    void cp1251_roundTripsEveryDefinedByte();
};

void CodepageTest::decode_givesTheSystemsCharacters_data() {
    QTest::addColumn<int>("codepage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("1251 Cyrillic") << 1251 << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2 \xB8\xA8")
                                   << u"Привет ёЁ"_s;
    QTest::newRow("1251 euro and dash") << 1251 << QByteArray("\x88\x96\xB9") << u"€–№"_s;
    QTest::newRow("1252 Western") << 1252 << QByteArray("\x80 \xE4\xF6\xFC\xDF") << u"€ äöüß"_s;
    // The literal is split because a hex escape takes every hex digit after it: "\xBFd" would read
    // as one escape, not as 0xBF followed by 'd'.
    QTest::newRow("1250 Central European") << 1250
                                           << QByteArray("\xB3\xF3"
                                                         "d\xBF")
                                           << u"łódż"_s;
    QTest::newRow("1253 Greek") << 1253 << QByteArray("\xE1\xE2\xE3") << u"αβγ"_s;
    QTest::newRow("866 DOS Cyrillic") << 866 << QByteArray("\x8F\xE0\xA8\xA2\xA5\xE2") << u"Привет"_s;
    QTest::newRow("437 DOS") << 437 << QByteArray("\x82\xC9") << u"é╔"_s;
    QTest::newRow("874 Thai") << 874 << QByteArray("\xA1") << u"ก"_s;
    QTest::newRow("932 Japanese") << 932 << QByteArray("\x93\xFA\x96\x7B\x8C\xEA") << u"日本語"_s;
    QTest::newRow("932 half-width katakana") << 932 << QByteArray("\xB1") << u"ｱ"_s;
    QTest::newRow("936 simplified Chinese") << 936 << QByteArray("\xD6\xD0\xCE\xC4") << u"中文"_s;
    QTest::newRow("949 Korean") << 949 << QByteArray("\xC7\xD1\xB1\xDB") << u"한글"_s;
    QTest::newRow("950 traditional Chinese") << 950 << QByteArray("\xA4\xA4\xA4\xE5") << u"中文"_s;
    // Split for the same reason: 'b' is a hex digit and would extend "\xFA". The row shows that
    // ASCII bytes around a double-byte pair pass through unchanged.
    QTest::newRow("932 ASCII between") << 932
                                       << QByteArray("a\x93\xFA"
                                                     "b")
                                       << u"a日b"_s;
}

void CodepageTest::decode_givesTheSystemsCharacters() {
    QFETCH(int, codepage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // Checked before constructing, so that a page the platform converter lacks fails with the page
    // number in the message rather than as a bare invalid converter.
    QVERIFY2(richtext::SystemCodepage::isKnown(codepage), qPrintable(QString::number(codepage)));
    const richtext::SystemCodepage system(codepage);
    QVERIFY(system.isValid());
    QCOMPARE(system.decode(bytes), text);
    // The reader's decoder gives the same, through its table or the converter.
    richtext::ByteDecoder decoder(codepage);
    QCOMPARE(decoder.codepage(), codepage);
    QCOMPARE(decoder.decode(bytes), text);
}

void CodepageTest::encode_givesBytesOrQuestionMarks_data() {
    QTest::addColumn<int>("codepage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("1251 Cyrillic") << 1251 << u"Привет ёЁ"_s
                                   << QByteArray("\xCF\xF0\xE8\xE2\xE5\xF2 \xB8\xA8");
    QTest::newRow("1251 no look-alike for é") << 1251 << u"café"_s << QByteArray("caf?");
    QTest::newRow("1251 Japanese is unknown") << 1251 << u"a日b"_s << QByteArray("a?b");
    // "\x80" and "5" stay apart, since "\x805" would be a single out-of-range escape.
    QTest::newRow("1252 euro") << 1252 << u"€5"_s
                               << QByteArray("\x80"
                                             "5");
    QTest::newRow("1252 Cyrillic is unknown") << 1252 << u"яz"_s << QByteArray("?z");
    QTest::newRow("932 Japanese") << 932 << u"日本語"_s << QByteArray("\x93\xFA\x96\x7B\x8C\xEA");
    QTest::newRow("949 Korean") << 949 << u"한글"_s << QByteArray("\xC7\xD1\xB1\xDB");
    // A null QString must encode to an empty QByteArray, not fail.
    QTest::newRow("empty") << 1251 << QString() << QByteArray();
}

void CodepageTest::encode_givesBytesOrQuestionMarks() {
    QFETCH(int, codepage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const richtext::SystemCodepage system(codepage);
    QVERIFY(system.isValid());
    QCOMPARE(system.encode(text), bytes);
    // Only 1251 has a separate encoder helper, so only its rows also check encodeCp1251.
    if (codepage == 1251)
        QCOMPARE(richtext::encodeCp1251(text), bytes);
}

void CodepageTest::byteDecoder_tablesMatchTheSystem_data() {
    QTest::addColumn<int>("codepage");
    // Every page listed is expected to be single-byte; the test asserts this before walking the
    // table.
    for (int codepage : {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874, 437, 850, 866})
        QTest::newRow(qPrintable(u"cp%1"_s.arg(codepage))) << codepage;
}

// Each byte of the upper half is the system's character for it, or U+FFFD where the page defines none.
// (The lower half is ASCII in every RTF code page: ICU's DOS pages move a few control characters there.)
void CodepageTest::byteDecoder_tablesMatchTheSystem() {
    QFETCH(int, codepage);
    const richtext::SystemCodepage system(codepage);
    QVERIFY(system.isValid());
    const richtext::ByteDecoder decoder(codepage);
    QVERIFY(decoder.isSingleByte());
    // Bytes 0 to 127 must map to the same code point, whatever the system converter does with
    // them.
    for (int b = 0; b < 128; ++b)
        QCOMPARE(int(decoder.at(static_cast<unsigned char>(b))), b);
    for (int b = 0x80; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString one = system.decode(QByteArrayView(&byte, 1));
        const char16_t got = decoder.at(static_cast<unsigned char>(b));
        // When the decoder's table marks a byte as undefined, the system may disagree only in
        // harmless ways: several characters, U+FFFD, or the byte passed through as the same code
        // point (0x81 as U+0081, for example).
        if (got == 0xFFFD)
            QVERIFY2(one.size() != 1 || one.at(0).unicode() == 0xFFFD || one.at(0).unicode() == b,
                     qPrintable(u"byte %1"_s.arg(b, 2, 16)));
        else
            QCOMPARE(QString(QChar(got)), one);
    }
}

void CodepageTest::byteDecoder_undefinedByteIsReplacement_data() {
    QTest::addColumn<int>("codepage");
    QTest::addColumn<int>("byte");
    QTest::newRow("1251 0x98") << 1251 << 0x98;
    QTest::newRow("1252 0x81") << 1252 << 0x81;
    QTest::newRow("1252 0x9D") << 1252 << 0x9D;
}

void CodepageTest::byteDecoder_undefinedByteIsReplacement() {
    QFETCH(int, codepage);
    QFETCH(int, byte);
    const richtext::ByteDecoder decoder(codepage);
    QCOMPARE(int(decoder.at(static_cast<unsigned char>(byte))), 0xFFFD);
}

void CodepageTest::byteDecoder_unknownPageReadsAsDefault() {
    // 4711 is not a supported page, so the decoder falls back to 1252 and reports that page; 0x80
    // then reads as € and 0xE4 as ä.
    QVERIFY(!richtext::ByteDecoder::isSupported(4711));
    richtext::ByteDecoder decoder(4711);
    QCOMPARE(decoder.codepage(), 1252);
    QCOMPARE(decoder.decode("\x80\xE4"), u"€ä"_s);
}

void CodepageTest::doubleByte_danglingLeadByteIsDropped_data() {
    QTest::addColumn<int>("codepage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The trailing 0x93 is a lead byte with no trail byte, so it is dropped rather than turned
    // into U+FFFD. In the 950 row, a lone lead byte yields an empty string.
    QTest::newRow("932") << 932 << QByteArray("\x93\xFA\x93") << u"日"_s;
    QTest::newRow("936") << 936 << QByteArray("a\xD6") << u"a"_s;
    QTest::newRow("950") << 950 << QByteArray("\xA4") << QString();
}

void CodepageTest::doubleByte_danglingLeadByteIsDropped() {
    QFETCH(int, codepage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    richtext::ByteDecoder decoder(codepage);
    QVERIFY(!decoder.isSingleByte());
    QCOMPARE(decoder.decode(bytes), text);
}

void CodepageTest::cp1251_roundTripsEveryDefinedByte() {
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        // The view has length 1, so byte 0 is decoded as a character rather than ending a string,
        // and the size check below holds for every b.
        const QString text = richtext::fromCp1251(QByteArrayView(&byte, 1));
        QCOMPARE(text.size(), 1);
        // Every byte except the one undefined byte must survive a decode followed by an encode,
        // through both toCp1251 and encodeCp1251.
        if (text.at(0).unicode() == 0xFFFD) {
            QCOMPARE(b, 0x98); // the one byte cp1251 leaves undefined
            continue;
        }
        QCOMPARE(richtext::toCp1251(text.at(0).unicode()), b);
        QCOMPARE(richtext::encodeCp1251(text), QByteArray(1, byte));
    }
}

QTEST_GUILESS_MAIN(CodepageTest)
#include "codepage_test.moc"
