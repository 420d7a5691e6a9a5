#include "Fonts.h"

namespace platform {

void InstallFontSubstitutes() {
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Bookman Old Style"), QStringLiteral("TeX Gyre Bonum"));
}

QFont NamedFont(const QString& family, int pixelHeight, bool bold, bool italic) {
    // Windows and paints ask for fonts often; the substitutes need registering only once.
    static const bool substitutesInstalled = (InstallFontSubstitutes(), true);
    Q_UNUSED(substitutesInstalled);
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleHint(family == QStringLiteral("Times New Roman") || family == QStringLiteral("Bookman Old Style")
                          ? QFont::Serif
                          : QFont::SansSerif);
    return font;
}

} // namespace platform
