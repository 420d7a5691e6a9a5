#include "activities/SectionReaderWindow.h"

#include "activities/CourseRun.h"
#include "core/Route.h"
#include "platform/CoreText.h"
#include "platform/CourseColors.h"
#include "platform/ErrorReport.h"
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
    editor_->setFocus();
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
