// SystemCodepage through the Windows API: MultiByteToWideChar and WideCharToMultiByte.
#include "richtext/SystemCodepage.h"

#include <windows.h>

namespace richtext {

namespace {

// Code pages for which WideCharToMultiByte takes no flags and no default character (UTF-7, UTF-8,
// the ISO-2022 and GB18030 pages and the other stateful ones).
bool takesNoEncodeFlags(int codepage) {
    return codepage == 65000 || codepage == 65001 || codepage == 54936 || codepage == 42 ||
           (codepage >= 50220 && codepage <= 50229) || (codepage >= 57002 && codepage <= 57011);
}

} // namespace

struct SystemCodepage::Converter {
    UINT codepage;
};

SystemCodepage::SystemCodepage(int codepage)
    : codepage_(codepage) {
    if (isKnown(codepage))
        converter_ = std::make_unique<Converter>(Converter{static_cast<UINT>(codepage)});
}

SystemCodepage::~SystemCodepage() = default;

bool SystemCodepage::isValid() const {
    return converter_ != nullptr;
}

bool SystemCodepage::isKnown(int codepage) {
    return codepage > 0 && codepage < 65536 && IsValidCodePage(static_cast<UINT>(codepage));
}

QString SystemCodepage::decode(QByteArrayView bytes) const {
    if (!converter_ || bytes.isEmpty())
        return {};
    const int length = static_cast<int>(bytes.size());
    const int wide = MultiByteToWideChar(converter_->codepage, 0, bytes.data(), length, nullptr, 0);
    QString out(wide, Qt::Uninitialized);
    MultiByteToWideChar(converter_->codepage, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(out.data()),
                        wide);
    return out;
}

QByteArray SystemCodepage::encode(QStringView text) const {
    if (!converter_ || text.isEmpty())
        return {};
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int length = static_cast<int>(text.size());
    const bool plain = takesNoEncodeFlags(static_cast<int>(converter_->codepage));
    const DWORD flags = plain ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* question = plain ? nullptr : "?";
    const int size =
        WideCharToMultiByte(converter_->codepage, flags, wide, length, nullptr, 0, question, nullptr);
    QByteArray out(size, Qt::Uninitialized);
    WideCharToMultiByte(converter_->codepage, flags, wide, length, out.data(), size, question, nullptr);
    return out;
}

} // namespace richtext
