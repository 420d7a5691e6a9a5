#include "platform/Fonts.h"

#include <QStringList>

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
    // A face that is installed (on Windows all but Bookman Old Style, which comes with Office) is used
    // itself; a substitute counts only where it is missing. The free faces come first, as on Linux;
    // then the Windows faces closest in metrics, for a Windows without the first choice.
    QFont::insertSubstitutions(
        familyName(Face::MsSansSerif),
        QStringList{u"Liberation Sans"_s, u"Microsoft Sans Serif"_s, u"Arial"_s, u"Tahoma"_s});
    QFont::insertSubstitutions(familyName(Face::Arial), QStringList{u"Liberation Sans"_s, u"Tahoma"_s});
    QFont::insertSubstitutions(familyName(Face::TimesNewRoman), QStringList{u"Liberation Serif"_s});
    QFont::insertSubstitutions(familyName(Face::BookmanOldStyle),
                               QStringList{u"TeX Gyre Bonum"_s, u"Times New Roman"_s, u"Liberation Serif"_s});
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
