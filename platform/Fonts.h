// Fonts named by the windows, mapped to metric-compatible free fonts with the same pixel heights.
#pragma once

#include <QFont>
#include <QString>

namespace platform {

/// Registers the substitutes once: "MS Sans Serif" and "Arial" to Liberation Sans, "Times New Roman"
/// to Liberation Serif, "Bookman Old Style" to TeX Gyre Bonum. Called at start-up; safe to call again.
void InstallFontSubstitutes();

/// A font by its Windows name with a character height in pixels (the em height, as the windows give
/// it), resolved through the substitutes.
QFont NamedFont(const QString& family, int pixelHeight, bool bold = false, bool italic = false);

} // namespace platform
