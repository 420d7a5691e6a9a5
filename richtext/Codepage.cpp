#include "richtext/Codepage.h"

#include "richtext/SystemCodepage.h"

#include <QHash>

namespace richtext {

namespace {

// Bytes 0x20..0xFF of the Symbol font as Unicode (bytes it has no character for stay in U+F0xx).
constexpr std::array<char16_t, 224> SymbolFontTable = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B, 0x002C,
    0x2212, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039,
    0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6,
    0x0393, 0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3,
    0x03A4, 0x03A5, 0x03C2, 0x03A9, 0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F, 0x203E,
    0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC,
    0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6,
    0x007B, 0x007C, 0x007D, 0x223C, 0x007F, 0xF080, 0xF081, 0xF082, 0xF083, 0xF084, 0xF085, 0xF086, 0xF087,
    0xF088, 0xF089, 0xF08A, 0xF08B, 0xF08C, 0xF08D, 0xF08E, 0xF08F, 0xF090, 0xF091, 0xF092, 0xF093, 0xF094,
    0xF095, 0xF096, 0xF097, 0xF098, 0xF099, 0xF09A, 0xF09B, 0xF09C, 0xF09D, 0xF09E, 0xF09F, 0x20AC, 0x03D2,
    0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192,
    0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260, 0x2261, 0x2248,
    0x2026, 0xF0BD, 0xF0BE, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229, 0x222A,
    0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F,
    0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE,
    0x00A9, 0x2122, 0x2211, 0xF0E6, 0xF0E7, 0xF0E8, 0xF0E9, 0xF0EA, 0xF0EB, 0xF0EC, 0xF0ED, 0xF0EE, 0xF0EF,
    0xF0F0, 0x232A, 0x222B, 0x2320, 0xF0F4, 0x2321, 0xF0F6, 0xF0F7, 0xF0F8, 0xF0F9, 0xF0FA, 0xF0FB, 0xF0FC,
    0xF0FD, 0xF0FE, 0xF0FF};

} // namespace

bool isDoubleByte(int codepage) {
    switch (codepage) {
    case 932:
    case 936:
    case 949:
    case 950:
    case 1361: // Windows
    case 10001:
    case 10002:
    case 10003:
    case 10008: // Mac Japanese, Chinese and Korean
        return true;
    default:
        return false;
    }
}

namespace {

// Whether `byte` starts a two-byte character in a double-byte code page.
bool isLeadByte(int codepage, int byte) {
    switch (codepage) {
    case 932:
    case 10001:
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 1361:
        return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xDE) ||
               (byte >= 0xE0 && byte <= 0xF9);
    default:
        return byte >= 0x81 && byte <= 0xFE;
    }
}

// Windows' ANSI pages give a byte they do not define (0x81 in cp1252, 0x98 in cp1251) as the C1
// control of the same value, and ICU does for some of them: such a byte is no character.
char16_t definedOrReplacement(int byte, char16_t decoded) {
    return byte >= 0x80 && byte <= 0x9F && decoded == byte ? char16_t(0xFFFD) : decoded;
}

} // namespace

int codepageForCharset(int charset) {
    switch (charset) {
    case 0:
        return 1252;
    // The Mac charsets: Roman, Japanese, Korean, simplified and traditional Chinese, Hebrew, Arabic,
    // Greek, Turkish, Thai, Central European, Cyrillic.
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 79:
        return 10003;
    case 80:
        return 10008;
    case 81:
        return 10002;
    case 83:
        return 10005;
    case 84:
        return 10004;
    case 85:
        return 10006;
    case 86:
        return 10081;
    case 87:
        return 10021;
    case 88:
        return 10029;
    case 89:
        return 10007;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
    case 255:
        return 437;
    default:
        return 0; // 1 (default), 2 (symbol, handled by the reader) and unknown charsets
    }
}

bool ByteDecoder::isSupported(int codepage) {
    return codepage == SymbolCodepage || SystemCodepage::isKnown(codepage);
}

ByteDecoder::ByteDecoder(int codepage)
    : codepage_(codepage) {
    for (int b = 0; b < 128; ++b)
        table_[static_cast<size_t>(b)] = static_cast<char16_t>(b);
    if (codepage == SymbolCodepage) {
        for (int b = 0x80; b < 256; ++b)
            table_[static_cast<size_t>(b)] = static_cast<char16_t>(b);
        for (int b = 0x20; b < 256; ++b)
            table_[static_cast<size_t>(b)] = SymbolFontTable[static_cast<size_t>(b - 0x20)];
        return;
    }
    auto system = std::make_unique<SystemCodepage>(codepage);
    if (!system->isValid()) {
        codepage_ = 1252; // a page the system does not know reads as the default one
        system = std::make_unique<SystemCodepage>(1252);
    }
    if (isDoubleByte(codepage_)) {
        singleByte_ = false;
        for (int b = 0; b < 256; ++b)
            leadBytes_[static_cast<size_t>(b)] = isLeadByte(codepage_, b);
        multiByte_ = std::move(system);
        return;
    }
    // The upper half in one call (the converter's set-up is most of the cost); byte by byte only when
    // some byte does not give exactly one character.
    std::array<char, 128> upper{};
    for (int b = 0; b < 128; ++b)
        upper[static_cast<size_t>(b)] = static_cast<char>(0x80 + b);
    if (const QString all = system->decode(QByteArrayView(upper.data(), qsizetype(upper.size())));
        all.size() == 128) {
        for (int b = 0; b < 128; ++b)
            table_[static_cast<size_t>(0x80 + b)] = definedOrReplacement(0x80 + b, all.at(b).unicode());
        return;
    }
    for (int b = 0x80; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString one = system->decode(QByteArrayView(&byte, 1));
        table_[static_cast<size_t>(b)] =
            one.size() == 1 ? definedOrReplacement(b, one.at(0).unicode()) : char16_t(0xFFFD);
    }
}

ByteDecoder::~ByteDecoder() = default;
ByteDecoder::ByteDecoder(ByteDecoder&&) noexcept = default;
ByteDecoder& ByteDecoder::operator=(ByteDecoder&&) noexcept = default;

QString ByteDecoder::decode(QByteArrayView bytes) {
    if (!singleByte_) {
        // A lead byte at the very end has lost its trail byte and is dropped, whatever the system's
        // converter would make of it (ICU drops it, Windows gives a character of its own).
        qsizetype whole = 0;
        while (whole < bytes.size()) {
            const bool lead = leadBytes_[static_cast<unsigned char>(bytes[whole])];
            if (lead && whole + 1 == bytes.size())
                break;
            whole += lead ? 2 : 1;
        }
        return multiByte_->decode(bytes.first(whole));
    }
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = table_[static_cast<unsigned char>(bytes[i])];
    return out;
}

namespace {

const ByteDecoder& cp1251() {
    static const ByteDecoder decoder(1251);
    return decoder;
}

} // namespace

int toCp1251(char16_t c) {
    if (c < 0x80)
        return c;
    static const QHash<char16_t, int> reverse = [] {
        QHash<char16_t, int> map;
        for (int b = 0x80; b < 256; ++b)
            if (const char16_t u = cp1251().at(static_cast<unsigned char>(b)); u != 0xFFFD)
                map.insert(u, b);
        return map;
    }();
    return reverse.value(c, -1);
}

QString fromCp1251(QByteArrayView bytes) {
    const ByteDecoder& decoder = cp1251();
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(decoder.at(static_cast<unsigned char>(bytes[i])));
    return out;
}

QByteArray encodeCp1251(QStringView text) {
    static const SystemCodepage system(1251);
    return system.encode(text);
}

} // namespace richtext
