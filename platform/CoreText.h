// Core texts (UTF-16 views) and QString, both ways: the core counts characters, as QString does.
#pragma once

#include <QString>
#include <string_view>

namespace platform {

/// A copy of a core text as a QString.
inline QString fromCore(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

/// A view of a QString's characters for the core; valid while the string lives unchanged.
inline std::u16string_view toCore(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace platform
