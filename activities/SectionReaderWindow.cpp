#include "activities/SectionReaderWindow.h"

#include "core/Route.h"
#include "platform/CoreText.h"
#include "platform/CourseColors.h"
#include "platform/Error.h"
#include "platform/Fonts.h"
#include "richtext/RichEdit.h"

#include <QFrame>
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

} // namespace

SectionReaderWindow::SectionReaderWindow(QWidget* parent) : PlainDialog(parent) {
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
    editor_->setFocus();
}

void SectionReaderWindow::loadSection(const core::Station& station) {
    setWindowTitle(platform::fromCore(station.SectionTitle));
    editor_->setPlainTextMode(false);
    editor_->loadFromFile(platform::fromCore(station.SectionFile)); // throws when it cannot
    editor_->setFocus(); // each section opens with its text to read, wherever the focus was left
}

void SectionReaderWindow::prepareSection(const core::Station& station) {
    if (isVisible() || station.Kind != core::StationKind::Section)
        return;
    editor_->setPlainTextMode(false);
    try {
        editor_->loadFromFile(platform::fromCore(station.SectionFile));
    } catch (const platform::Error&) {
        // the opening reads the file again and says what is wrong
    }
}

void SectionReaderWindow::showSection(const core::Station& station) {
    loadSection(station);
    exec();
}

void SectionReaderWindow::saveSection() {
    // The caption picks the file: only one of the seven titles names a section to write.
    const int section = core::SectionMatchingTitle(platform::toCore(windowTitle()));
    if (section == 0)
        return; // not one of the seven titles: nothing is written, nothing is shown
    editor_->saveToFile(platform::fromCore(core::StationAt(section).SectionFile));
}

} // namespace activities
