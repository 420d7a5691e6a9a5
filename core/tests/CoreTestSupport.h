// Conversions between the core's UTF-16 texts and QString for the core's tests.
#pragma once

#include <QString>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

inline QString q(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::u16string u16(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}
