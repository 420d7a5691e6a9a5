// SystemCodepage: one Windows code page as this system's own converter knows it — ICU through Qt on
// Linux, MultiByteToWideChar/WideCharToMultiByte on Windows (which know every Windows code page,
// the double-byte ones included). One implementation is built, chosen by the target platform; both
// keep the same contract, which richtext/tests/codepage_test.cpp checks on each.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <memory>

namespace richtext {

class SystemCodepage {
public:
    explicit SystemCodepage(int codepage);
    ~SystemCodepage();
    SystemCodepage(const SystemCodepage&) = delete;
    SystemCodepage& operator=(const SystemCodepage&) = delete;

    /// Whether the system converts this code page; an invalid one decodes and encodes nothing.
    bool isValid() const;
    int codepage() const { return codepage_; }

    /// Decodes without state between calls (what a lead byte without its trail byte gives differs
    /// between the systems: ByteDecoder settles it).
    QString decode(QByteArrayView bytes) const;
    /// Encodes; a character the page lacks becomes '?', never a look-alike ("best fit") letter.
    QByteArray encode(QStringView text) const;

    /// Whether the system converts `codepage`.
    static bool isKnown(int codepage);

private:
    struct Converter;
    int codepage_;
    std::unique_ptr<Converter> converter_;
};

} // namespace richtext
