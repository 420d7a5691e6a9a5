#include "platform/Fonts.h"

using namespace Qt::StringLiterals;

namespace platform {

QString familyName(Face face) {
    switch (face) {
    case Face::MsSansSerif:
        return u"MS Sans Serif"_s;
    case Face::Arial:
        return u"Arial"_s;
    case Face::TimesNewRoman:
        return u"Times New Roman"_s;
    case Face::BookmanOldStyle:
        return u"Bookman Old Style"_s;
    }
    return {};
}

void installFontSubstitutes() {
    QFont::insertSubstitution(familyName(Face::MsSansSerif), u"Liberation Sans"_s);
    QFont::insertSubstitution(familyName(Face::Arial), u"Liberation Sans"_s);
    QFont::insertSubstitution(familyName(Face::TimesNewRoman), u"Liberation Serif"_s);
    QFont::insertSubstitution(familyName(Face::BookmanOldStyle), u"TeX Gyre Bonum"_s);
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
