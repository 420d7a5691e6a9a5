#include "activities/ControlTestWindow.h"

#include "activities/ControlTestSheet.h"
#include "activities/CourseRun.h"
#include "core/ScoreText.h"
#include "platform/CoreText.h"
#include "platform/CourseColors.h"
#include "platform/Fonts.h"
#include "platform/SystemColors.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace activities {

namespace {

using platform::Face;
using platform::fromCore;
using platform::namedFont;

constexpr int OuterWidth = 816;
constexpr int OuterHeight = 600;
constexpr int FrameBorder = 4;       // the resizable frame on each side, as the layout assumes
constexpr int UncaptionedWidth = 24; // an option that shows only its circle
constexpr int UncaptionedHeight = 17;
constexpr int OptionPitch = 24; // options stand 24 px apart: none may be taller
constexpr int ScrollStep = 24;  // one line of the sheet per scroll-bar step

// Delphi's Trim: characters with codes up to 32 go at both ends.
QString trimControls(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

QFont styleFont(controltest::TextStyle style) {
    using enum controltest::TextStyle;
    switch (style) {
    case Title:
        return namedFont(Face::TimesNewRoman, 21, true);
    case Subtitle:
        return namedFont(Face::MsSansSerif, 16);
    case Heading:
        return namedFont(Face::TimesNewRoman, 19, true);
    case QuestionItalic:
    case MaterialItalic:
        return namedFont(Face::TimesNewRoman, 19, false, true);
    case Variant:
        return namedFont(Face::TimesNewRoman, 13);
    case Question:
    case Material:
    case Attribution:
    case AnswerWord:
    case Option:
        break;
    }
    return namedFont(Face::TimesNewRoman, 19);
}

// One font per style, made once.
class StyleFonts {
public:
    StyleFonts() {
        for (int s = 0; s <= static_cast<int>(controltest::TextStyle::Variant); ++s)
            fonts_[static_cast<std::size_t>(s)] = styleFont(static_cast<controltest::TextStyle>(s));
    }
    const QFont& operator[](controltest::TextStyle style) const {
        return fonts_[static_cast<std::size_t>(style)];
    }

private:
    std::array<QFont, static_cast<std::size_t>(controltest::TextStyle::Variant) + 1> fonts_;
};

QLabel* addText(QWidget* parent, const QString& name, std::u16string_view text, const QFont& font, int x,
                int y) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setText(fromCore(text));
    label->move(x, y);
    label->adjustSize();
    return label;
}

} // namespace

ControlTestWindow::ControlTestWindow(CourseRun& run, QWidget* parent)
    : PlainDialog(parent)
    , run_(run) {
    dressAs(u"Form6"_s, u"Мониторинг (контрольные работы)"_s, ResizableFrame,
            namedFont(Face::MsSansSerif, 11), platform::colors::Aqua);
    // The outer 816 x 600 less the frame and the title bar is the client area.
    resize(OuterWidth - 2 * FrameBorder, OuterHeight - 2 * FrameBorder - platform::titleBarHeight(this));

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(u"ScrollBox"_s);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint); // the window may be made as small as the user likes
    layout->addWidget(scroll_);

    sheet_ = new QFrame(scroll_); // the scroll area takes it over below
    sheet_->setObjectName(u"Panel2"_s);
    sheet_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sheet_->setLineWidth(1);
    sheet_->setFixedSize(controltest::SheetWidth, controltest::SheetHeight);
    scroll_->setWidget(sheet_);
    scroll_->verticalScrollBar()->setSingleStep(ScrollStep);

    // A control that takes the focus, by keyboard or by the focus flow, is scrolled into view.
    focusFollower_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && sheet_->isAncestorOf(now))
            scroll_->ensureWidgetVisible(now, 0, 8);
    });
    connect(&run_, &CourseRun::scoreChanged, this, [this](core::TestKind test) {
        if (test == core::TestKind::Monitoring && scoreLabel_)
            showScore(); // a label built later shows the score then
    });
}

ControlTestWindow::~ControlTestWindow() {
    // Deleting the controls moves the focus: the follower must not see a half-destroyed window.
    disconnect(focusFollower_);
}

std::vector<platform::PlainDialog::BuildStep> ControlTestWindow::buildSteps() {
    // The bar first, so that it comes first among the sheet's children as it always did.
    std::vector<BuildStep> steps{[this] { buildBottomBar(); }, [this] { buildTexts(); },
                                 [this] { buildDigitRows(); }};
    for (std::size_t g = 0; g < controltest::groupPlaces().size(); ++g)
        steps.emplace_back([this, g] { buildGroup(g); });
    steps.emplace_back([this] { buildTabOrder(); });
    return steps;
}

void ControlTestWindow::buildTexts() {
    const StyleFonts fonts;
    int n = 0;
    for (const controltest::TextBlock& block : controltest::sheetTexts())
        addText(sheet_, u"SheetText%1"_s.arg(++n), block.Text, fonts[block.Style], block.X, block.Y);
}

void ControlTestWindow::buildDigitRows() {
    const StyleFonts fonts;
    QFont digitFont = namedFont(Face::TimesNewRoman, 13, true);
    for (const controltest::DigitRow& row : controltest::digitRows()) {
        auto* edit = new QLineEdit(sheet_);
        edit->setObjectName(u"Edit%1"_s.arg(row.Box));
        edit->setMaxLength(1);
        edit->setFont(digitFont);
        QPalette red = edit->palette();
        red.setColor(QPalette::Text, platform::colors::Red);
        edit->setPalette(red);
        edit->setGeometry(controltest::DigitBoxX, row.Y, controltest::DigitBoxWidth,
                          controltest::DigitBoxHeight);
        edit->setAccessibleName(u"Ответ к слову «%1»"_s.arg(fromCore(row.Word)));
        edit->installEventFilter(this);
        digitBoxes_[static_cast<std::size_t>(row.Box - 1)] = edit;
        addText(sheet_, u"Word%1"_s.arg(row.Box), row.Word, fonts[controltest::TextStyle::AnswerWord],
                controltest::AnswerWordX, row.Y);
    }
}

void ControlTestWindow::buildGroup(std::size_t g) {
    const StyleFonts fonts;
    const controltest::GroupPlace& place = controltest::groupPlaces()[g];
    // A plain, transparent container: the sheet's aqua shows through, and exclusivity is per group.
    auto* group = new QWidget(sheet_);
    group->setObjectName(u"Panel%1"_s.arg(place.Panel));
    group->setGeometry(place.X, place.Y, place.Width, place.Height);
    groups_[g] = group;

    const core::MonitoringGroup& key = core::MonitoringGroupOfPanel(place.Panel);
    int o = 0;
    for (const controltest::OptionPlace& at : place) {
        const core::MonitoringOption& option = key.Options[static_cast<std::size_t>(o++)];
        auto* radio = new QRadioButton(fromCore(option.Caption), group);
        radio->setObjectName(u"RadioButton%1"_s.arg(at.RadioButton));
        radio->setFont(fonts[controltest::TextStyle::Option]);
        if (option.Caption.empty()) {
            radio->setGeometry(at.X, at.Y, UncaptionedWidth, UncaptionedHeight);
            radio->setAccessibleName(u"Вариант %1"_s.arg(o));
            QStringList lines; // the block of variant lines level with this option
            for (const controltest::VariantLine& line : controltest::variantLines())
                if (line.Panel == place.Panel && std::abs(line.Y - at.Y) <= 16)
                    lines << fromCore(line.Text).simplified();
            radio->setAccessibleDescription(lines.join(u"; "_s));
        } else {
            const QSize hint = radio->sizeHint();
            radio->setGeometry(at.X, at.Y, hint.width(), std::min(hint.height(), OptionPitch));
        }
        options_[static_cast<std::size_t>(at.RadioButton - 1)] = radio;
    }
    int v = 0;
    for (const controltest::VariantLine& line : controltest::variantLines())
        if (line.Panel == place.Panel)
            addText(group, u"Variant%1_%2"_s.arg(place.Panel).arg(++v), line.Text,
                    fonts[controltest::TextStyle::Variant], line.X, line.Y);
    // Where the fonts of this system need more room than the design gave, the invisible
    // container grows rather than clip a caption.
    const QRect used = group->childrenRect();
    group->resize(std::max(place.Width, used.right() + 1), std::max(place.Height, used.bottom() + 1));
}

void ControlTestWindow::buildBottomBar() {
    auto* bar = new QFrame(sheet_);
    bar->setObjectName(u"Panel1"_s);
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setLineWidth(1);
    QPalette face = bar->palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    bar->setPalette(face);
    bar->setAutoFillBackground(true);
    bar->setGeometry(controltest::BarX, controltest::BarY, controltest::BarWidth, controltest::BarHeight);

    recordButton_ = new QPushButton(u"Записать результат"_s, bar);
    recordButton_->setObjectName(u"Button1"_s);
    recordButton_->setGeometry(controltest::ButtonX, controltest::ButtonY, controltest::ButtonWidth,
                               controltest::ButtonHeight);
    // Last in the keyboard order, after the options, so that the sheet can be recorded without a mouse.
    recordButton_->setFocusPolicy(Qt::StrongFocus);
    recordButton_->setAutoDefault(false); // Enter in a box does not record
    connect(recordButton_, &QPushButton::clicked, this, &ControlTestWindow::recordResult);

    scoreLabel_ = new QLabel(bar);
    scoreLabel_->setObjectName(u"Label114"_s);
    scoreLabel_->setTextFormat(Qt::PlainText);
    scoreLabel_->setGeometry(controltest::ResultX, controltest::ResultY,
                             controltest::BarWidth - controltest::ResultX - 8,
                             scoreLabel_->fontMetrics().height());
    showScore();
}

void ControlTestWindow::buildTabOrder() {
    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (QLineEdit* edit : digitBoxes_)
        chain(edit);
    for (const controltest::GroupPlace& place : controltest::groupPlaces())
        for (const controltest::OptionPlace& at : place)
            chain(option(at.RadioButton));
    chain(recordButton_);
}

core::MonitoringAnswers ControlTestWindow::answers() const {
    core::MonitoringAnswers answers;
    for (int box = 1; box <= core::MonitoringDigitBoxCount; ++box)
        answers.Digit(box) = digitBox(box)->text().toStdU16String();
    for (int number = 1; number <= core::MonitoringOptionCount; ++number)
        answers.SetChecked(number, option(number)->isChecked());
    return answers;
}

bool ControlTestWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        const auto it = std::find(digitBoxes_.begin(), digitBoxes_.end(), watched);
        if (it != digitBoxes_.end())
            digitTyped(static_cast<int>(it - digitBoxes_.begin()) + 1);
    }
    return PlainDialog::eventFilter(watched, event);
}

void ControlTestWindow::changeEvent(QEvent* event) {
    PlainDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && isActiveWindow())
        clearScore();
}

void ControlTestWindow::showEvent(QShowEvent* event) {
    PlainDialog::showEvent(event);
    if (!event->spontaneous())
        clearScore();
}

void ControlTestWindow::clearScore() {
    run_.setScore(core::TestKind::Monitoring, {});
    if (!focusWidget())
        digitBox(1)->setFocus(Qt::ActiveWindowFocusReason);
}

void ControlTestWindow::showScore() {
    scoreLabel_->setText(fromCore(run_.score(core::TestKind::Monitoring)));
}

void ControlTestWindow::digitTyped(int box) {
    if (trimControls(digitBox(box)->text()).isEmpty())
        return;
    if (box < core::MonitoringDigitBoxCount) {
        digitBox(box + 1)->setFocus(Qt::TabFocusReason); // entered as by Tab: its text is selected
        return;
    }
    QRadioButton* first = option(1);
    first->setFocus(Qt::OtherFocusReason);
    if (first->isChecked()) { // an exclusive option cannot be unchecked by itself
        first->setAutoExclusive(false);
        first->setChecked(false);
        first->setAutoExclusive(true);
    }
}

void ControlTestWindow::recordResult() {
    const int score = core::MonitoringScore(answers());
    // The label follows.
    run_.setScore(core::TestKind::Monitoring, core::ToScoreText(static_cast<unsigned>(score)));
    reject();
}

} // namespace activities
