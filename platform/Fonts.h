// Fonts named by the windows, mapped to metric-compatible free fonts with the same pixel heights.
#pragma once

#include <QFont>
#include <QString>

namespace platform {

/// The font families the windows are designed with.
enum class Face { MsSansSerif, Arial, TimesNewRoman, BookmanOldStyle };

/// The family name a window asks for ("MS Sans Serif", ...), which the substitutes resolve.
QString familyName(Face face);

/// Registers the substitutes once, used where the face itself is not installed: "MS Sans Serif" and
/// "Arial" to Liberation Sans, "Times New Roman" to Liberation Serif, "Bookman Old Style" to TeX Gyre
/// Bonum; on a Windows without those, to Microsoft Sans Serif, Tahoma and Times New Roman. Called at
/// start-up; safe to call again.
void installFontSubstitutes();

/// A font by its face with a character height in pixels (the em height, as the windows give it),
/// resolved through the substitutes.
QFont namedFont(Face face, int pixelHeight, bool bold = false, bool italic = false);

} // namespace platform
