#include "richtext/Codepage.h"

#include <QHash>

namespace richtext {

namespace {

// Bytes 0x80..0xFF of Windows-1251 and Windows-1252 (undefined bytes give U+FFFD).
constexpr std::array<char16_t, 128> Cp1251High = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0xFFFD, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

constexpr std::array<char16_t, 32> Cp1252C1 = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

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

// ICU's names for a Windows code page, most specific first.
QByteArray icuName(int codepage) {
    switch (codepage) {
    case 437:
        return QByteArrayLiteral("IBM437");
    case 850:
        return QByteArrayLiteral("IBM850");
    case 866:
        return QByteArrayLiteral("IBM866");
    case 932:
        return QByteArrayLiteral("windows-31j");
    case 936:
        return QByteArrayLiteral("GBK");
    case 949:
        return QByteArrayLiteral("windows-949");
    case 950:
        return QByteArrayLiteral("Big5");
    // The Mac pages: the Asian ones are the encodings they extend.
    case 10000:
        return QByteArrayLiteral("macintosh");
    case 10001:
        return QByteArrayLiteral("Shift_JIS");
    case 10002:
        return QByteArrayLiteral("Big5");
    case 10003:
        return QByteArrayLiteral("EUC-KR");
    case 10006:
        return QByteArrayLiteral("x-mac-greek");
    case 10007:
        return QByteArrayLiteral("x-mac-cyrillic");
    case 10008:
        return QByteArrayLiteral("GB2312");
    case 10029:
        return QByteArrayLiteral("x-mac-centraleurroman");
    case 10081:
        return QByteArrayLiteral("x-mac-turkish");
    default:
        return "windows-" + QByteArray::number(codepage);
    }
}

void fillCp1252(std::array<char16_t, 256>& table) {
    for (int b = 0; b < 256; ++b)
        table[static_cast<size_t>(b)] = static_cast<char16_t>(b);
    for (int b = 0; b < 32; ++b)
        table[static_cast<size_t>(0x80 + b)] = Cp1252C1[static_cast<size_t>(b)];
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
    if (codepage == 1251 || codepage == 1252 || codepage == SymbolCodepage)
        return true;
    return QStringDecoder(icuName(codepage).constData()).isValid();
}

ByteDecoder::ByteDecoder(int codepage)
    : codepage_(codepage) {
    if (codepage == 1251) {
        for (int b = 0; b < 128; ++b)
            table_[static_cast<size_t>(b)] = static_cast<char16_t>(b);
        for (int b = 0; b < 128; ++b)
            table_[static_cast<size_t>(128 + b)] = Cp1251High[static_cast<size_t>(b)];
        return;
    }
    fillCp1252(table_);
    if (codepage == 1252)
        return;
    if (codepage == SymbolCodepage) {
        for (int b = 0x20; b < 256; ++b)
            table_[static_cast<size_t>(b)] = SymbolFontTable[static_cast<size_t>(b - 0x20)];
        return;
    }
    const QByteArray name = icuName(codepage);
    if (isDoubleByte(codepage)) {
        multiByte_ = QStringDecoder(name.constData(), QStringConverter::Flag::Stateless);
        if (multiByte_.isValid()) {
            singleByte_ = false;
            for (int b = 0; b < 256; ++b)
                leadBytes_[static_cast<size_t>(b)] = isLeadByte(codepage, b);
            return;
        }
        codepage_ = 1252;
        return;
    }
    QStringDecoder probe(name.constData(), QStringConverter::Flag::Stateless);
    if (!probe.isValid()) {
        codepage_ = 1252;
        return;
    }
    // The upper half in one call (ICU's set-up is most of the cost); byte by byte only when some byte
    // does not give exactly one character.
    std::array<char, 128> upper{};
    for (int b = 0; b < 128; ++b)
        upper[static_cast<size_t>(b)] = static_cast<char>(0x80 + b);
    if (const QString all = probe.decode(QByteArrayView(upper.data(), qsizetype(upper.size())));
        all.size() == 128) {
        for (int b = 0; b < 128; ++b)
            table_[static_cast<size_t>(0x80 + b)] = all.at(b).unicode();
        return;
    }
    for (int b = 0x80; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString one = probe.decode(QByteArrayView(&byte, 1));
        table_[static_cast<size_t>(b)] = one.size() == 1 ? one.at(0).unicode() : char16_t(0xFFFD);
    }
}

QString ByteDecoder::decode(QByteArrayView bytes) {
    if (!singleByte_)
        return multiByte_.decode(bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = table_[static_cast<unsigned char>(bytes[i])];
    return out;
}

int toCp1251(char16_t c) {
    if (c < 0x80)
        return c;
    static const QHash<char16_t, int> reverse = [] {
        QHash<char16_t, int> map;
        for (int b = 0; b < 128; ++b)
            if (Cp1251High[static_cast<size_t>(b)] != 0xFFFD)
                map.insert(Cp1251High[static_cast<size_t>(b)], 128 + b);
        return map;
    }();
    return reverse.value(c, -1);
}

QString fromCp1251(QByteArrayView bytes) {
    return ByteDecoder(1251).decode(bytes);
}

QByteArray encodeCp1251(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int b = toCp1251(c.unicode());
        out.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

} // namespace richtext
