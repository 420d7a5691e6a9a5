#include "activities/PracticeTestWindow.h"

#include "activities/CourseRun.h"
#include "assets/Pictures.h"
#include "platform/CoreText.h"
#include "platform/CourseColors.h"
#include "platform/Fonts.h"
#include "platform/MessageDialog.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace activities {

namespace {

using platform::Face;
using platform::fromCore;
using platform::namedFont;
using platform::toCore;

constexpr int Count = core::PracticumItemCount;
constexpr int BarHeight = 42;
constexpr QSize DesignClientSize(880, 644 + BarHeight);

// Item area: the phrase labels of item i (1 to 20) stand at y = 8 + 32 (i - 1), the left one at
// x 24; its box stands 3 px higher, 20 x 28, in the gap of the word.
constexpr int LeftX = 24;
constexpr int RowStep = 32;
constexpr int LabelTop = 8;
constexpr int BoxTop = 5;
constexpr QSize BoxSize(20, 28);

// The design positions of each gap in the item area: where box i starts and where the right text
// starts. They were made for the design font, in which the box starts 0 to 3 px after the left
// text and the right text 1 or 2 px after the box. Where the font at hand is wider or narrower,
// the box follows the end of the left text and keeps the design's distance to the right text.
struct GapPlace {
    int boxX;
    int rightX;
};
constexpr std::array<GapPlace, Count> DesignGaps{{
    {101, 122}, {142, 164}, {78, 99},  {146, 168}, {85, 105}, {145, 166}, {69, 90},
    {110, 132}, {67, 89},   {96, 118}, {100, 120}, {96, 118}, {98, 120},  {70, 91},
    {91, 112},  {90, 112},  {80, 102}, {98, 120},  {91, 112}, {108, 128},
}};
constexpr int MaxLeftGap = 3;

const QRect ChartRect(296, 9, 561, 624);

/// Trim as the window's rules take it: blanks and control characters off both ends. The boxes hold
/// at most one character, so the text trims to nothing exactly when no character is above a blank.
bool trimsToNothing(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= u' '; });
}

QFrame* Panel(QWidget* parent, const QString& name, QFrame::Shadow shadow, const QColor& colour) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | shadow);
    panel->setLineWidth(1);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    panel->setAutoFillBackground(true);
    return panel;
}

} // namespace

PracticeTestWindow::PracticeTestWindow(CourseRun& run, QWidget* parent)
    : PlainDialog(parent)
    , run_(run) {
    dressAs(u"Form5"_s, u"Практикум (тренировочноое задание, тест)"_s, ResizableFrame,
            namedFont(Face::MsSansSerif, 16), platform::colors::Aqua);

    // The bar stays along the bottom edge and the item area takes the rest; the controls inside
    // keep their places whatever the size.
    itemArea_ = Panel(this, u"Panel2"_s, QFrame::Sunken, platform::colors::Aqua);
    buttonBar_ = Panel(this, u"Panel1"_s, QFrame::Raised, QGuiApplication::palette().color(QPalette::Button));
    buttonBar_->setFixedHeight(BarHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(itemArea_, 1);
    layout->addWidget(buttonBar_);
    resize(DesignClientSize);

    connect(&run_, &CourseRun::scoreChanged, this, [this](core::TestKind test) {
        if (test == core::TestKind::Practicum && scoreLabel_)
            showScore(); // a label built later shows the score then
    });
}

std::vector<platform::PlainDialog::BuildStep> PracticeTestWindow::buildSteps() {
    constexpr int RowsPerStep = 5;
    // The bar first, so that its controls come first among the window's children as they always did.
    std::vector<BuildStep> steps{[this] { buildBar(); }};
    for (int first = 0; first < Count; first += RowsPerStep)
        steps.emplace_back([this, first] { buildRows(first, std::min(first + RowsPerStep, Count)); });
    steps.emplace_back([this] { buildChart(); });
    return steps;
}

void PracticeTestWindow::buildRows(int first, int end) {
    const QFont labelFont = namedFont(Face::MsSansSerif, 16, true);
    const QFontMetrics metrics(labelFont);
    QPalette boxPalette = palette();
    boxPalette.setColor(QPalette::Text, platform::colors::Red);
    boxPalette.setColor(QPalette::Base, Qt::white);

    auto label = [&](int number, const QString& text, int x, int y) {
        auto* l = new QLabel(text, itemArea_);
        l->setObjectName(u"Label%1"_s.arg(number));
        l->setFont(labelFont);
        l->setGeometry(x, y, metrics.horizontalAdvance(text), metrics.height());
        phraseLabels_[static_cast<std::size_t>(number - 1)] = l;
        return l;
    };

    // In item order, so that the boxes' keyboard order is Edit1 to Edit20.
    for (int i = first; i < end; ++i) {
        const core::PracticumItem& item = core::PracticumItems[static_cast<std::size_t>(i)];
        const int box = i + 1;
        const int labelY = LabelTop + RowStep * i;
        const QLabel* left = label(2 * box - 1, fromCore(item.LeftText), LeftX, labelY);

        const GapPlace& design = DesignGaps[static_cast<std::size_t>(i)];
        const int leftEnd = left->geometry().right() + 1;
        int boxX = design.boxX;
        if (boxX < leftEnd || boxX > leftEnd + MaxLeftGap)
            boxX = leftEnd + 1;
        label(2 * box, fromCore(item.RightText), boxX + (design.rightX - design.boxX), labelY);

        auto* edit = new QLineEdit(itemArea_);
        edit->setObjectName(u"Edit%1"_s.arg(box));
        edit->setGeometry(QRect(QPoint(boxX, BoxTop + RowStep * i), BoxSize));
        edit->setMaxLength(1);
        edit->setFont(labelFont);
        edit->setPalette(boxPalette);
        // The letter centred, and lifted by 2 px onto the baseline of the labels.
        edit->setAlignment(Qt::AlignCenter);
        edit->setTextMargins(0, 0, 0, 4);
        edit->setAccessibleName(u"Буква %1"_s.arg(box));
        edit->setAccessibleDescription(
            u"Пропущенная буква в «%1…%2»"_s.arg(fromCore(item.LeftText), fromCore(item.RightText)));
        edit->installEventFilter(this);
        letterBoxes_[static_cast<std::size_t>(i)] = edit;
    }
}

void PracticeTestWindow::buildChart() {
    ruleChart_ = new QLabel(itemArea_);
    ruleChart_->setObjectName(u"Image1"_s);
    ruleChart_->setGeometry(ChartRect);
    // Already at the size it shows at; should the window come up on a screen of another pixel ratio,
    // the label scales it for that one until its showing makes it anew.
    ruleChart_->setScaledContents(true);
    ruleChart_->setPixmap(assets::ruleChartPixmap(ChartRect.size(), devicePixelRatioF()));
    ruleChart_->setAccessibleName(u"Схема: правописание безударных гласных в корне слова"_s);
}

void PracticeTestWindow::buildBar() {
    recordButton_ = new QPushButton(u"Записать результат"_s, buttonBar_);
    recordButton_->setObjectName(u"Button1"_s);
    recordButton_->setGeometry(24, 8, 177, 25);
    recordButton_->setFont(namedFont(Face::MsSansSerif, 11));
    recordButton_->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    recordButton_->setAutoDefault(false);          // neither a default nor a cancel button
    recordButton_->installEventFilter(this);
    connect(recordButton_, &QPushButton::clicked, this, &PracticeTestWindow::recordResult);

    scoreLabel_ = new QLabel(buttonBar_);
    scoreLabel_->setObjectName(u"Label41"_s);
    scoreLabel_->move(216, 8);
    showScore();
}

int PracticeTestWindow::boxOf(const QObject* object) const {
    const auto found = std::find(letterBoxes_.cbegin(), letterBoxes_.cend(), object);
    return found == letterBoxes_.cend() ? 0 : int(found - letterBoxes_.cbegin()) + 1;
}

void PracticeTestWindow::showEvent(QShowEvent* event) {
    // The window comes up with the focus in box 1, its first tab stop; FormActivate follows once
    // it has become the active window.
    activatePending_ = true;
    letterBox(1)->setFocus(Qt::OtherFocusReason);
    if (ruleChart_->pixmap().devicePixelRatio() != ruleChart_->devicePixelRatioF())
        ruleChart_->setPixmap(assets::ruleChartPixmap(ChartRect.size(), ruleChart_->devicePixelRatioF()));
    PlainDialog::showEvent(event);
}

bool PracticeTestWindow::event(QEvent* event) {
    const bool result = PlainDialog::event(event);
    if (event->type() == QEvent::WindowActivate && activatePending_) {
        activatePending_ = false;
        clearScore();
    }
    return result;
}

bool PracticeTestWindow::eventFilter(QObject* watched, QEvent* event) {
    const int box = boxOf(watched);
    switch (event->type()) {
    case QEvent::KeyRelease:
        if (box != 0 && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            letterTyped(box);
        break;
    case QEvent::FocusOut:
        if (box != 0 && keepFocusInEmptyBox(box, static_cast<QFocusEvent*>(event)->reason()))
            return true; // the box keeps the focus: it never left, as far as it is concerned
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The click that tried to take the focus out of an empty box goes no further: a stopped
        // click on Button1 records nothing.
        if (watched == stoppedClick_) {
            stoppedClick_ = nullptr;
            if (QApplication::focusWidget() != watched)
                return true;
        }
        break;
    case QEvent::ContextMenu:
        // Nor does the menu that a stopped right click would open: a box gets its menu only
        // once it has the focus.
        if (box != 0 && QApplication::focusWidget() != watched)
            return true;
        break;
    default:
        break;
    }
    return PlainDialog::eventFilter(watched, event);
}

void PracticeTestWindow::clearScore() {
    run_.setScore(core::TestKind::Practicum, {});
}

void PracticeTestWindow::showScore() {
    scoreLabel_->setText(fromCore(run_.score(core::TestKind::Practicum)));
    scoreLabel_->adjustSize();
}

void PracticeTestWindow::letterTyped(int box) {
    QLineEdit* edit = letterBox(box);
    if (!edit->hasFocus() || trimsToNothing(edit->text()))
        return;
    // Entered by an automatic move, the next box has its letter selected, as by the Tab key.
    QWidget* next = box < Count ? static_cast<QWidget*>(letterBox(box + 1)) : recordButton_;
    next->setFocus(Qt::TabFocusReason);
}

bool PracticeTestWindow::keepFocusInEmptyBox(int box, Qt::FocusReason reason) {
    // Only a move to another control of this window leaves the box; the window losing the
    // activation (to the message below, to another window, or by closing) does not.
    if (keepingFocus_ || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
        !isVisible())
        return false;
    QWidget* next = QApplication::focusWidget();
    QLineEdit* edit = letterBox(box);
    if (next == nullptr || next == edit || next->window() != this || !trimsToNothing(edit->text()))
        return false;

    // Qt moves the focus before it tells the box; put it back at once, so that the control that
    // was to get it never does, then say why.
    keepingFocus_ = true;
    if (reason == Qt::MouseFocusReason)
        stoppedClick_ = next;
    edit->setFocus(Qt::OtherFocusReason);
    platform::showMessage(u"Поставьте пропущенную букву"_s, this);
    activateWindow(); // back from the message, as the desktop would bring us back anyway
    edit->setFocus(Qt::OtherFocusReason);
    keepingFocus_ = false;
    return true;
}

void PracticeTestWindow::recordResult() {
    ensureBuilt();
    std::array<QString, Count> texts;
    core::PracticumAnswers answers;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = letterBoxes_[i]->text(); // untrimmed
        answers[i] = toCore(texts[i]);
    }
    run_.setScore(core::TestKind::Practicum, core::PracticumScore(answers)); // the label follows
    reject();
}

} // namespace activities
