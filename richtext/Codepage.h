// Code pages of RTF text: Windows charsets to code pages, byte decoders, and the cp1251 encoder.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <memory>

namespace richtext {

class SystemCodepage;

/// The code page that an RTF `\fcharsetN` names, or 0 when the charset says "use the document's".
int codepageForCharset(int charset);

/// Whether `codepage` is a double-byte one (932, 936, 949, 950, 1361 and their Mac relatives).
bool isDoubleByte(int codepage);

/// Decodes bytes of one Windows code page with the system's converter (SystemCodepage). Single-byte
/// pages decode through a 256-entry table taken from it once; double-byte pages (932, 936, 949, 950,
/// 1361 and the Mac pages 10001, 10002, 10003, 10008) through the converter itself. A byte the page
/// does not define gives U+FFFD; a page the system does not know falls back to cp1252, so decoding
/// never fails.
class ByteDecoder {
public:
    /// The pseudo code page of the Symbol font (\fcharset2 named "Symbol"): Greek letters, arrows,
    /// bullets and maths signs at their Unicode places.
    static constexpr int SymbolCodepage = 42;

    explicit ByteDecoder(int codepage);
    ~ByteDecoder();
    ByteDecoder(ByteDecoder&&) noexcept;
    ByteDecoder& operator=(ByteDecoder&&) noexcept;

    int codepage() const { return codepage_; }
    bool isSingleByte() const { return singleByte_; }
    char16_t at(unsigned char byte) const { return table_[byte]; }
    /// For double-byte pages, which bytes start a two-byte character (all false for single-byte pages).
    const std::array<bool, 256>& leadBytes() const { return leadBytes_; }
    /// Decodes a run of bytes (for double-byte pages a lead byte without its trail byte at the end is
    /// dropped).
    QString decode(QByteArrayView bytes);
    /// Whether this system can decode `codepage` itself (not through the cp1252 fallback).
    static bool isSupported(int codepage);

private:
    int codepage_;
    bool singleByte_ = true;
    std::array<char16_t, 256> table_{};
    std::array<bool, 256> leadBytes_{};
    std::unique_ptr<SystemCodepage> multiByte_;
};

/// The Windows-1251 byte for `c`, or -1 when cp1251 has no such character.
int toCp1251(char16_t c);
/// Decodes cp1251 text (every byte maps to one character).
QString fromCp1251(QByteArrayView bytes);
/// Encodes text as cp1251 with the system's converter; characters outside it become '?'.
QByteArray encodeCp1251(QStringView text);

} // namespace richtext
