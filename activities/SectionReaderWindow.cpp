#include "activities/SectionReaderWindow.h"

#include "activities/CourseRun.h"
#include "activities/FindBar.h"
#include "core/Route.h"
#include "platform/CoreText.h"
#include "platform/CourseColors.h"
#include "platform/EditMenuTexts.h"
#include "platform/ErrorReport.h"
#include "platform/Fonts.h"
#include "richtext/RichEdit.h"

#include <QAction>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

using namespace Qt::StringLiterals;

namespace activities {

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

// A command of the reader: its menu text, its shortcuts (the first is the one the menu shows) and what it
// does. A command that starts a group has a separator before it in the menu. The keypad's plus, minus and
// 0 reach the same commands: a shortcut without the keypad matches them too.
struct Command {
    const char16_t* name;
    const char16_t* text;
    std::array<QKeyCombination, 2> keys;
    void (*run)(SectionReaderWindow&);
    bool startsGroup;
};

constexpr QKeyCombination NoKey{};
constexpr std::array<Command, 7> Commands{{
    {u"SaveCommand",
     u"&Сохранить изменения",
     {Qt::CTRL | Qt::Key_S, NoKey},
     [](SectionReaderWindow& w) { w.saveSection(); },
     true},
    {u"FindCommand",
     u"&Найти…",
     {Qt::CTRL | Qt::Key_F, NoKey},
     [](SectionReaderWindow& w) { w.openFindBar(); },
     true},
    {u"FindNextCommand",
     u"Найти дал&ее",
     {QKeyCombination(Qt::Key_F3), NoKey},
     [](SectionReaderWindow& w) { w.findNext(); },
     false},
    // Ctrl+= is the plus key without Shift on many keyboards.
    {u"ZoomInCommand",
     u"Увел&ичить",
     {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal},
     [](SectionReaderWindow& w) { w.zoomIn(); },
     true},
    {u"ZoomOutCommand",
     u"У&меньшить",
     {Qt::CTRL | Qt::Key_Minus, NoKey},
     [](SectionReaderWindow& w) { w.zoomOut(); },
     false},
    {u"ZoomResetCommand",
     u"Обычный масш&таб",
     {Qt::CTRL | Qt::Key_0, NoKey},
     [](SectionReaderWindow& w) { w.resetZoom(); },
     false},
    {u"PrintCommand",
     u"Пе&чать…",
     {Qt::CTRL | Qt::Key_P, NoKey},
     [](SectionReaderWindow& w) { w.print(); },
     true},
}};

} // namespace

SectionReaderWindow::SectionReaderWindow(CourseRun& run, QWidget* parent)
    : PlainDialog(parent)
    , run_(run) {
    dressAs(u"Form3"_s, u"Form3"_s, ResizableFrame, platform::namedFont(platform::Face::MsSansSerif, 11));
    resize(ClientSize);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    editor_ = new richtext::RichEdit(this);
    editor_->setObjectName(u"RichEdit1"_s);
    editor_->setAccessibleName(u"Текст раздела"_s);
    editor_->setReadOnly(false);
    editor_->setAcceptRichText(true);
    editor_->setLineWrapMode(QTextEdit::WidgetWidth);
    editor_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    editor_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    editor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor_->setTabChangesFocus(true); // a rich edit without WantTabs: Tab moves to the buttons
    QPalette editPalette = editor_->palette();
    editPalette.setColor(QPalette::Base, platform::colors::Aqua);
    editor_->setPalette(editPalette);
    layout->addWidget(editor_, 1);

    buttonBar_ = new QFrame(this);
    buttonBar_->setObjectName(u"Panel1"_s);
    buttonBar_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    buttonBar_->setLineWidth(1);
    buttonBar_->setFixedHeight(PanelHeight);
    buttonBar_->setBackgroundRole(QPalette::Button);
    buttonBar_->setAutoFillBackground(true);
    layout->addWidget(buttonBar_);

    std::array<QPushButton*, PanelButtons.size()> buttons{};
    for (std::size_t i = 0; i < PanelButtons.size(); ++i) {
        const PanelButton& place = PanelButtons[i];
        auto* button = new QPushButton(QString::fromUtf16(place.caption), buttonBar_);
        button->setObjectName(QString::fromUtf16(place.name));
        button->setGeometry(QRect(QPoint(place.left, ButtonTop), ButtonSize));
        button->setAutoDefault(false);
        button->setDefault(false);
        buttons[i] = button;
    }
    saveButton_ = buttons[0];
    closeButton_ = buttons[1];
    connect(saveButton_, &QPushButton::clicked, this, &SectionReaderWindow::saveSection);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(editor_, saveButton_);
    setTabOrder(saveButton_, closeButton_);

    // The commands: shortcuts anywhere in the window, and entries of the editor's context menu.
    platform::installRussianEditMenus();
    for (const Command& command : Commands) {
        if (command.startsGroup) {
            auto* separator = new QAction(this);
            separator->setSeparator(true);
            editor_->addAction(separator);
        }
        auto* action = new QAction(QString::fromUtf16(command.text), this);
        action->setObjectName(QString::fromUtf16(command.name));
        QList<QKeySequence> keys;
        for (const QKeyCombination key : command.keys)
            if (key != NoKey)
                keys.append(QKeySequence(key));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setShortcutVisibleInContextMenu(true);
        connect(action, &QAction::triggered, this, [this, run = command.run] { run(*this); });
        addAction(action);
        editor_->addAction(action);
    }
    editor_->setFocus();
}

void SectionReaderWindow::openFindBar() {
    if (findBar_ == nullptr) {
        findBar_ = new FindBar(*editor_, this);
        findBar_->hide();
        // Between the editor and the button bar, on screen and in the tab order.
        static_cast<QBoxLayout*>(layout())->insertWidget(1, findBar_);
        setTabOrder(editor_, findBar_->field());
        setTabOrder(findBar_->field(), findBar_->nextButton());
        setTabOrder(findBar_->nextButton(), findBar_->closeButton());
        setTabOrder(findBar_->closeButton(), saveButton_);
    }
    findBar_->open();
}

void SectionReaderWindow::findNext() {
    if (findBar_ == nullptr || findBar_->field()->text().isEmpty()) {
        openFindBar();
        return;
    }
    findBar_->show(); // its note says how the search went; the focus stays where it is
    findBar_->findNext();
}

void SectionReaderWindow::zoomIn() {
    editor_->stepZoom(1);
}

void SectionReaderWindow::zoomOut() {
    editor_->stepZoom(-1);
}

void SectionReaderWindow::resetZoom() {
    editor_->setZoom(100);
}

void SectionReaderWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(windowTitle());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(u"Печать раздела"_s);
    if (dialog.exec() == QDialog::Accepted)
        printTo(printer);
}

bool SectionReaderWindow::printTo(QPrinter& printer) {
    editor_->print(&printer);
    if (printer.printerState() == QPrinter::Error) {
        platform::showErrorReport(u"Не удалось напечатать раздел"_s);
        return false;
    }
    return true;
}

void SectionReaderWindow::keyPressEvent(QKeyEvent* event) {
    // Esc closes the find bar, wherever the focus is in the window; otherwise it does nothing here.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && findBar_ != nullptr &&
        findBar_->isVisible()) {
        findBar_->dismiss();
        return;
    }
    PlainDialog::keyPressEvent(event);
}

bool SectionReaderWindow::loadSection(const core::Station& station) {
    setWindowTitle(platform::fromCore(station.SectionTitle));
    editor_->setPlainTextMode(false);
    const QString file = platform::fromCore(station.SectionFile);
    if (const richtext::RichEdit::Failure failure = editor_->loadFromFile(file)) {
        platform::showErrorReport(*failure);
        return false; // the editor holds what it held, and so the open section stays
    }
    run_.setOpenSection(&core::StationAt(station.Number)); // the table row, whoever holds `station`
    editor_->setFocus(); // each section opens with its text to read, wherever the focus was left
    return true;
}

void SectionReaderWindow::prepareSection(const core::Station& station) {
    if (isVisible() || station.Kind != core::StationKind::Section)
        return;
    editor_->setPlainTextMode(false);
    // A file that cannot be read is left alone: the opening reads it again and says what is wrong.
    const QString file = platform::fromCore(station.SectionFile);
    const richtext::RichEdit::Failure failure = editor_->loadFromFile(file);
    if (!failure)
        run_.setOpenSection(nullptr); // the editor no longer holds the open section's text
}

bool SectionReaderWindow::showSection(const core::Station& station) {
    if (!loadSection(station))
        return false;
    exec();
    return true;
}

bool SectionReaderWindow::saveSection() {
    // The section that was opened picks the file, whatever the caption says.
    const core::Station* section = run_.openSection();
    if (section == nullptr)
        return false; // nothing opened yet: nothing is written, nothing is shown
    const QString file = platform::fromCore(section->SectionFile);
    if (const richtext::RichEdit::Failure failure = editor_->saveToFile(file)) {
        platform::showErrorReport(*failure);
        return false; // the window stays open with the edited text
    }
    return true;
}

} // namespace activities
