// What the RTF fuzz targets share: Qt set up once, without a window system, with bounded memory.
#pragma once

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

namespace fuzz {

/// Prepares Qt for a fuzz target: no platform plug-in and no fonts (nothing here lays text out),
/// Qt's own messages silenced (a damaged picture would print one per input), and image decoding held
/// to 32 MB so that a picture header claiming a huge size cannot eat the memory budget.
void initQt();

/// The fuzzer's input as bytes.
inline QByteArrayView bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)};
}

} // namespace fuzz
