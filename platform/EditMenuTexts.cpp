#include "platform/EditMenuTexts.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>
#include <array>
#include <cstring>

namespace platform {

namespace {

struct MenuText {
    const char* source; // Qt's own text of the command, with its mnemonic
    const char16_t* russian;
};

// The commands that the menus of QLineEdit and of the rich-text editors (QWidgetTextControl) share;
// each Russian text has a mnemonic of its own within the menu.
constexpr std::array<MenuText, 8> EditCommands{{
    {"&Undo", u"&Отменить"},
    {"&Redo", u"&Повторить"},
    {"Cu&t", u"&Вырезать"},
    {"&Copy", u"&Копировать"},
    {"&Paste", u"Вст&авить"},
    {"Delete", u"&Удалить"},
    {"Select All", u"В&ыделить всё"},
    {"Copy &Link Location", u"Копировать а&дрес ссылки"},
}};

constexpr std::array<const char*, 2> MenuContexts{"QLineEdit", "QWidgetTextControl"};

class EditMenuTranslator final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (context == nullptr || sourceText == nullptr)
            return {};
        bool menuContext = false;
        for (const char* menu : MenuContexts)
            menuContext = menuContext || std::strcmp(context, menu) == 0;
        if (!menuContext)
            return {};
        for (const MenuText& text : EditCommands)
            if (std::strcmp(sourceText, text.source) == 0)
                return QString::fromUtf16(text.russian);
        return {};
    }

    bool isEmpty() const override { return false; }
};

} // namespace

void installRussianEditMenus() {
    static QPointer<QTranslator> installed; // one per application: it dies with the application
    if (installed || QCoreApplication::instance() == nullptr)
        return;
    installed = new EditMenuTranslator(QCoreApplication::instance());
    QCoreApplication::installTranslator(installed);
}

} // namespace platform
