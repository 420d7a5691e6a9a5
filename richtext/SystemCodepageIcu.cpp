// SystemCodepage through Qt's ICU converters (Linux).
#include "richtext/SystemCodepage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace richtext {

namespace {

// ICU's name for a Windows code page.
QByteArray icuName(int codepage) {
    switch (codepage) {
    case 437:
        return QByteArrayLiteral("IBM437");
    case 850:
        return QByteArrayLiteral("IBM850");
    case 866:
        return QByteArrayLiteral("IBM866");
    case 932:
        return QByteArrayLiteral("windows-31j");
    case 936:
        return QByteArrayLiteral("GBK");
    case 949:
        return QByteArrayLiteral("windows-949");
    case 950:
        return QByteArrayLiteral("Big5");
    // The Mac pages: the Asian ones are the encodings they extend.
    case 10000:
        return QByteArrayLiteral("macintosh");
    case 10001:
        return QByteArrayLiteral("Shift_JIS");
    case 10002:
        return QByteArrayLiteral("Big5");
    case 10003:
        return QByteArrayLiteral("EUC-KR");
    case 10006:
        return QByteArrayLiteral("x-mac-greek");
    case 10007:
        return QByteArrayLiteral("x-mac-cyrillic");
    case 10008:
        return QByteArrayLiteral("GB2312");
    case 10029:
        return QByteArrayLiteral("x-mac-centraleurroman");
    case 10081:
        return QByteArrayLiteral("x-mac-turkish");
    default:
        return "windows-" + QByteArray::number(codepage);
    }
}

} // namespace

struct SystemCodepage::Converter {
    QByteArray name;
    mutable QStringDecoder decoder;
};

SystemCodepage::SystemCodepage(int codepage)
    : codepage_(codepage) {
    auto converter = std::make_unique<Converter>();
    converter->name = icuName(codepage);
    converter->decoder = QStringDecoder(converter->name.constData(), QStringConverter::Flag::Stateless);
    if (converter->decoder.isValid())
        converter_ = std::move(converter);
}

SystemCodepage::~SystemCodepage() = default;

bool SystemCodepage::isValid() const {
    return converter_ != nullptr;
}

bool SystemCodepage::isKnown(int codepage) {
    return QStringDecoder(icuName(codepage).constData()).isValid();
}

QString SystemCodepage::decode(QByteArrayView bytes) const {
    if (!converter_)
        return {};
    return converter_->decoder.decode(bytes);
}

QByteArray SystemCodepage::encode(QStringView text) const {
    if (!converter_)
        return {};
    {
        QStringEncoder whole(converter_->name.constData(), QStringConverter::Flag::Stateless);
        QByteArray bytes = whole.encode(text);
        if (!whole.hasError())
            return bytes;
    }
    // Some character has no byte: ICU would put the page's own substitute there, so the text goes
    // character by character and each one the page lacks becomes '?'.
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QStringEncoder one(converter_->name.constData(), QStringConverter::Flag::Stateless);
        const QByteArray bytes = one.encode(text.sliced(i, length));
        out += one.hasError() || bytes.isEmpty() ? QByteArray(1, '?') : bytes;
        i += length;
    }
    return out;
}

} // namespace richtext
