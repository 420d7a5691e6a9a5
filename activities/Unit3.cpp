#include "Unit3.h"

#include "Fonts.h"
#include "RichEdit.h"
#include "Route.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <array>
#include <string_view>

namespace {

struct PanelButton {
    const char16_t* name;
    const char16_t* caption;
    int left;
};

constexpr int ButtonTop = 8;
constexpr QSize ButtonSize{177, 25};
constexpr std::array<PanelButton, 2> PanelButtons{{
    {u"Button1", u"Сохранить изменения", 16},
    {u"Button2", u"Закрыть", 208},
}};

const QColor Aqua{0, 255, 255};

QString FromCore(std::u16string_view text) {
    return QStringView(text.data(), qsizetype(text.size())).toString();
}

} // namespace

TForm3::TForm3(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Form3"));
    // The ordinary resizable frame: title, system menu, maximize and close box, no help button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(platform::NamedFont(QStringLiteral("MS Sans Serif"), 11));
    resize(ClientSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    RichEdit1 = new richtext::RichEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAccessibleName(QStringLiteral("Текст раздела"));
    RichEdit1->setReadOnly(false);
    RichEdit1->setAcceptRichText(true);
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichEdit1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichEdit1->setTabChangesFocus(true); // a rich edit without WantTabs: Tab moves to the buttons
    QPalette editPalette = RichEdit1->palette();
    editPalette.setColor(QPalette::Base, Aqua);
    RichEdit1->setPalette(editPalette);
    layout->addWidget(RichEdit1, 1);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(1);
    Panel1->setFixedHeight(PanelHeight);
    Panel1->setBackgroundRole(QPalette::Button);
    Panel1->setAutoFillBackground(true);
    layout->addWidget(Panel1);

    std::array<QPushButton*, PanelButtons.size()> buttons{};
    for (std::size_t i = 0; i < PanelButtons.size(); ++i) {
        const PanelButton& place = PanelButtons[i];
        auto* button = new QPushButton(QString::fromUtf16(place.caption), Panel1);
        button->setObjectName(QString::fromUtf16(place.name));
        button->setGeometry(QRect(QPoint(place.left, ButtonTop), ButtonSize));
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons[i] = button;
    }
    Button1 = buttons[0];
    Button2 = buttons[1];
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);

    setTabOrder(RichEdit1, Button1);
    setTabOrder(Button1, Button2);
    RichEdit1->setFocus();
}

void TForm3::Button1Click() {
    const QString caption = windowTitle();
    const std::u16string_view key(reinterpret_cast<const char16_t*>(caption.utf16()),
                                  std::size_t(caption.size()));
    const int section = core::SectionMatchingTitle(key);
    if (section == 0)
        return; // not one of the seven titles: nothing is written, nothing is shown
    RichEdit1->saveToFile(FromCore(core::StationAt(section).SectionFile));
}

void TForm3::Button2Click() {
    close();
}

void TForm3::showEvent(QShowEvent* event) {
    // Centred on the desktop each time the window is shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The frame as far as the window system has told it by now (nothing before the first mapping
        // on some systems, then the client area alone is centred).
        const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        QRect frame = geometry().marginsAdded(margins);
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    QDialog::showEvent(event);
}

void TForm3::keyPressEvent(QKeyEvent* event) {
    // No cancel button: Esc does not close the window (QDialog would reject on it).
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}
