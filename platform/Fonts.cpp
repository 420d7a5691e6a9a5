#include "platform/Fonts.h"

namespace platform {

QString familyName(Face face) {
    switch (face) {
    case Face::MsSansSerif: return QStringLiteral("MS Sans Serif");
    case Face::Arial: return QStringLiteral("Arial");
    case Face::TimesNewRoman: return QStringLiteral("Times New Roman");
    case Face::BookmanOldStyle: return QStringLiteral("Bookman Old Style");
    }
    return {};
}

void installFontSubstitutes() {
    QFont::insertSubstitution(familyName(Face::MsSansSerif), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(familyName(Face::Arial), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(familyName(Face::TimesNewRoman), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(familyName(Face::BookmanOldStyle), QStringLiteral("TeX Gyre Bonum"));
}

QFont namedFont(Face face, int pixelHeight, bool bold, bool italic) {
    // Windows and paints ask for fonts often; the substitutes need registering only once.
    static const bool substitutesInstalled = (installFontSubstitutes(), true);
    Q_UNUSED(substitutesInstalled);
    QFont font(familyName(face));
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleHint(face == Face::TimesNewRoman || face == Face::BookmanOldStyle ? QFont::Serif
                                                                                   : QFont::SansSerif);
    return font;
}

} // namespace platform
