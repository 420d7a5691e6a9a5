/*
 * Builds the monitoring test window, in which a fixed-size sheet sits in a scroll area and carries
 * text blocks, one-letter digit boxes and groups of radio options, each placed from the unit6
 * placement tables and captioned from the core monitoring key. The constructor builds only the
 * scroll area and the bottom bar; the rest of the sheet is built through ensureSheet, at the
 * latest in setVisible just before the first show. A non-empty entry in a digit box moves the
 * focus to the next box, and from the last box to the first option. Button1Click scores the
 * answers, writes the score text into Label114 and rejects the dialog, and FormActivate clears
 * that label each time the window is shown or activated.
 */
#include "Unit6.h"

#include "Fonts.h"
#include "ScoreText.h"
#include "SystemColors.h"
#include "Unit6Sheet.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Window background; the option groups are transparent, so it also shows behind them.
constexpr QColor Aqua(0, 255, 255);
constexpr QColor DigitColor(255, 0, 0);
constexpr int OuterWidth = 816;
constexpr int OuterHeight = 600;
// With TitleBarHeight at 23, the client area comes to 808 x 569.
constexpr int FrameBorder = 4;        // the resizable frame on each side, as the layout assumes
constexpr int UncaptionedWidth = 24;  // an option that shows only its circle
constexpr int UncaptionedHeight = 17;
// A captioned option's height is capped at this pitch, so it never reaches into the option placed
// 24 px below it.
constexpr int OptionPitch = 24;       // options stand 24 px apart: none may be taller
constexpr int ScrollStep = 24;        // one line of the sheet per scroll-bar step

// The length is passed explicitly, so the view needs no terminating null.
QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Delphi's Trim: characters with codes up to 32 go at both ends.
QString trimControls(const QString& text) {
    // For example, " a\n" gives "a". A text made only of such characters leaves first equal to
    // last and gives an empty string.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

// Styles that break out of the switch share the plain 19 pt Times New Roman.
QFont styleFont(unit6::TextStyle style) {
    using enum unit6::TextStyle;
    const QString times = QStringLiteral("Times New Roman");
    switch (style) {
    case Title: return platform::NamedFont(times, 21, true);
    case Subtitle: return platform::NamedFont(QStringLiteral("MS Sans Serif"), 16);
    case Heading: return platform::NamedFont(times, 19, true);
    case QuestionItalic:
    case MaterialItalic: return platform::NamedFont(times, 19, false, true);
    case Variant: return platform::NamedFont(times, 13);
    case Question:
    case Material:
    case Attribution:
    case AnswerWord:
    case Option: break;
    }
    return platform::NamedFont(times, 19);
}

// One font per style, made once.
class StyleFonts {
public:
    // The fonts are indexed by enumerator value, so every style must have a value from 0 to
    // Variant. A style valued above Variant would fall outside fonts_.
    StyleFonts() {
        for (int s = 0; s <= static_cast<int>(unit6::TextStyle::Variant); ++s)
            fonts_[static_cast<std::size_t>(s)] = styleFont(static_cast<unit6::TextStyle>(s));
    }
    const QFont& operator[](unit6::TextStyle style) const { return fonts_[static_cast<std::size_t>(style)]; }

private:
    std::array<QFont, static_cast<std::size_t>(unit6::TextStyle::Variant) + 1> fonts_;
};

// Plain text format keeps a caption from being read as markup, and adjustSize runs after the font
// and text are set so the label fits its own text.
QLabel* addText(QWidget* parent, const QString& name, std::u16string_view text, const QFont& font, int x, int y) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setText(qs(text));
    label->move(x, y);
    label->adjustSize();
    return label;
}

} // namespace

TForm6::TForm6(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Мониторинг (контрольные работы)"));
    setFont(platform::NamedFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette aqua = palette();
    aqua.setColor(QPalette::Window, Aqua);
    setPalette(aqua);
    setAutoFillBackground(true);
    // The outer 816 x 600 less the frame and the title bar is the client area.
    resize(OuterWidth - 2 * FrameBorder, OuterHeight - 2 * FrameBorder - platform::TitleBarHeight(this));

    // The scroll area takes no focus, so Tab never stops on it. A non-resizable widget keeps the
    // sheet at its fixed size, and the scroll bars appear once the window is smaller than the
    // sheet.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ScrollBox"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint); // the window may be made as small as the user likes
    layout->addWidget(scroll_);

    sheet_ = new QFrame(scroll_); // the scroll area takes it over below
    sheet_->setObjectName(QStringLiteral("Panel2"));
    sheet_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    sheet_->setLineWidth(1);
    sheet_->setFixedSize(unit6::SheetWidth, unit6::SheetHeight);
    // The bar is a child of the sheet, so it scrolls with the rest of the sheet rather than
    // staying fixed at the window's bottom.
    buildBottomBar();
    scroll_->setWidget(sheet_);
    scroll_->verticalScrollBar()->setSingleStep(ScrollStep);

    // A control that takes the focus, by keyboard or by the focus flow, is scrolled into view.
    focusFollower_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus changes outside the sheet, including those in other windows, are ignored. The 8 px
        // vertical margin leaves a little room around the control that is scrolled into view.
        if (now && sheet_->isAncestorOf(now))
            scroll_->ensureWidgetVisible(now, 0, 8);
    });
}

TForm6::~TForm6() {
    // Deleting the controls moves the focus: the follower must not see a half-destroyed window.
    disconnect(focusFollower_);
}

// It is const so that const members can build the sheet before they use its controls.
void TForm6::ensureSheet() const { buildOnce_(); }

void TForm6::buildSheet() {
    const StyleFonts fonts;
    int n = 0;
    for (const unit6::TextBlock& block : unit6::SheetTexts())
        addText(sheet_, u"SheetText%1"_s.arg(++n), block.Text, fonts[block.Style], block.X, block.Y);

    QFont digitFont = platform::NamedFont(QStringLiteral("Times New Roman"), 13, true);
    for (const unit6::DigitRow& row : unit6::DigitRows()) {
        auto* edit = new QLineEdit(sheet_);
        edit->setObjectName(u"Edit%1"_s.arg(row.Box));
        edit->setMaxLength(1);
        edit->setFont(digitFont);
        QPalette red = edit->palette();
        red.setColor(QPalette::Text, DigitColor);
        edit->setPalette(red);
        edit->setGeometry(unit6::DigitBoxX, row.Y, unit6::DigitBoxWidth, unit6::DigitBoxHeight);
        edit->setAccessibleName(u"Ответ к слову «%1»"_s.arg(qs(row.Word)));
        // The window watches each box's key releases; eventFilter turns them into EditKeyUp calls.
        edit->installEventFilter(this);
        // Box numbers are 1-based, so each row's Box must lie between 1 and the size of edits_.
        edits_[static_cast<std::size_t>(row.Box - 1)] = edit;
        addText(sheet_, u"Word%1"_s.arg(row.Box), row.Word, fonts[unit6::TextStyle::AnswerWord], unit6::AnswerWordX,
                row.Y);
    }

    // groups_ is filled in the order of GroupPlaces, one slot per place.
    std::size_t g = 0;
    for (const unit6::GroupPlace& place : unit6::GroupPlaces()) {
        // A plain, transparent container: the sheet's aqua shows through, and exclusivity is per group.
        auto* group = new QWidget(sheet_);
        group->setObjectName(u"Panel%1"_s.arg(place.Panel));
        group->setGeometry(place.X, place.Y, place.Width, place.Height);
        groups_[g++] = group;

        const core::MonitoringGroup& key = core::MonitoringGroupOfPanel(place.Panel);
        int o = 0;
        for (const unit6::OptionPlace& at : place) {
            // Option places pair with the key's options by position, so a group must not have more
            // places than its key has options. The post-increment leaves o 1-based, so the first
            // option gets index 0 and the name "Вариант 1".
            const core::MonitoringOption& option = key.Options[static_cast<std::size_t>(o++)];
            auto* radio = new QRadioButton(qs(option.Caption), group);
            radio->setObjectName(u"RadioButton%1"_s.arg(at.RadioButton));
            radio->setFont(fonts[unit6::TextStyle::Option]);
            // An uncaptioned option shows only its circle. Its accessible description is built
            // from the variant lines of its panel that lie within 16 px vertically of it; an
            // option at y 100 collects the lines from y 84 to y 116.
            if (option.Caption.empty()) {
                radio->setGeometry(at.X, at.Y, UncaptionedWidth, UncaptionedHeight);
                radio->setAccessibleName(u"Вариант %1"_s.arg(o));
                QStringList lines; // the block of variant lines level with this option
                for (const unit6::VariantLine& line : unit6::VariantLines())
                    if (line.Panel == place.Panel && std::abs(line.Y - at.Y) <= 16)
                        lines << qs(line.Text).simplified();
                radio->setAccessibleDescription(lines.join(u"; "_s));
            } else {
                // A captioned option is as wide as its caption needs.
                const QSize hint = radio->sizeHint();
                radio->setGeometry(at.X, at.Y, hint.width(), std::min(hint.height(), OptionPitch));
            }
            radios_[static_cast<std::size_t>(at.RadioButton - 1)] = radio;
        }
        // Variant labels are numbered from 1 within each panel, such as Variant3_1.
        int v = 0;
        for (const unit6::VariantLine& line : unit6::VariantLines())
            if (line.Panel == place.Panel)
                addText(group, u"Variant%1_%2"_s.arg(place.Panel).arg(++v), line.Text,
                        fonts[unit6::TextStyle::Variant], line.X, line.Y);
        // Where the fonts of this system need more room than the design gave, the invisible
        // container grows rather than clip a caption.
        const QRect used = group->childrenRect();
        // childrenRect is in the group's own coordinates, so right() + 1 is the width its children
        // need. A caption whose last pixel column is 230 makes a group designed 200 wide grow to
        // 231.
        group->resize(std::max(place.Width, used.right() + 1), std::max(place.Height, used.bottom() + 1));
    }
}

void TForm6::buildBottomBar() {
    auto* bar = new QFrame(sheet_);
    bar->setObjectName(QStringLiteral("Panel1"));
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setLineWidth(1);
    QPalette face = bar->palette();
    // Window is set to the button colour, so the auto-filled background paints the bar in the
    // button face colour.
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    bar->setPalette(face);
    bar->setAutoFillBackground(true);
    bar->setGeometry(unit6::BarX, unit6::BarY, unit6::BarWidth, unit6::BarHeight);

    button1_ = new QPushButton(QStringLiteral("Записать результат"), bar);
    button1_->setObjectName(QStringLiteral("Button1"));
    button1_->setGeometry(unit6::ButtonX, unit6::ButtonY, unit6::ButtonWidth, unit6::ButtonHeight);
    button1_->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    button1_->setAutoDefault(false);          // Enter in a box does not record
    connect(button1_, &QPushButton::clicked, this, &TForm6::Button1Click);

    Label114 = new QLabel(bar);
    Label114->setObjectName(QStringLiteral("Label114"));
    Label114->setTextFormat(Qt::PlainText);
    // The label is one line of its font high and ends 8 px short of the bar's right edge.
    Label114->setGeometry(unit6::ResultX, unit6::ResultY, unit6::BarWidth - unit6::ResultX - 8,
                          Label114->fontMetrics().height());
}

void TForm6::buildTabOrder() {
    QWidget* previous = nullptr;
    // Each widget is chained after the one before it; the first call only records the start of the
    // chain.
    auto chain = [&previous](QWidget* next) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    };
    // The order is all digit boxes first, then the options group by group in the order of
    // GroupPlaces.
    for (QLineEdit* edit : edits_)
        chain(edit);
    for (const unit6::GroupPlace& place : unit6::GroupPlaces())
        for (const unit6::OptionPlace& at : place)
            chain(RadioButton(at.RadioButton));
}

core::MonitoringAnswers TForm6::Answers() const {
    core::MonitoringAnswers answers;
    for (int box = 1; box <= core::MonitoringDigitBoxCount; ++box)
        answers.Digit(box) = Edit(box)->text().toStdU16String();
    for (int number = 1; number <= core::MonitoringOptionCount; ++number)
        answers.SetChecked(number, RadioButton(number)->isChecked());
    return answers;
}

bool TForm6::eventFilter(QObject* watched, QEvent* event) {
    // Auto-repeat releases are skipped, so a held key counts once, on its real release. By key
    // release the typed character is already in the box's text.
    if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        const auto it = std::find(edits_.begin(), edits_.end(), watched);
        if (it != edits_.end())
            EditKeyUp(static_cast<int>(it - edits_.begin()) + 1);
    }
    // The filter never consumes an event; each one goes on to the box.
    return QDialog::eventFilter(watched, event);
}

void TForm6::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange also arrives when the window loses activation, so FormActivate runs only
    // while the window is visible and active.
    if (event->type() == QEvent::ActivationChange && isVisible() && isActiveWindow())
        FormActivate();
}

void TForm6::setVisible(bool visible) {
    if (visible)
        ensureSheet(); // before the window shows its children
    QDialog::setVisible(visible);
}

void TForm6::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows, sent by the window system, skip the centring and FormActivate; activation
    // still reaches FormActivate through changeEvent.
    if (event->spontaneous())
        return;
    if (const QScreen* desktop = QGuiApplication::primaryScreen()) { // centred on the desktop
        QRect frame = frameGeometry();
        // The centre is that of the whole screen, not of its available area.
        frame.moveCenter(desktop->geometry().center());
        move(frame.topLeft());
    }
    // FormActivate may run here and again on activation. A second run finds the label already
    // empty and a box already focused, so it changes nothing.
    FormActivate();
}

void TForm6::keyPressEvent(QKeyEvent* event) {
    // The window has no cancel button: Esc does not close it (the close box does).
    if (event->matches(QKeySequence::Cancel)) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm6::FormActivate() {
    // A score left from the previous recording disappears as soon as the window is shown or
    // activated again.
    Label114->clear();
    // The first box gets the focus only when no control in the window holds it, so coming back to
    // the window keeps the user's place.
    if (!focusWidget())
        Edit(1)->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm6::EditKeyUp(int box) {
    // A box holding only spaces or control characters does not move the focus on.
    if (trimControls(Edit(box)->text()).isEmpty())
        return;
    // Boxes 1 to count-1 pass the focus to the next box; the last box passes it to the first
    // option.
    if (box < core::MonitoringDigitBoxCount) {
        Edit(box + 1)->setFocus(Qt::TabFocusReason); // entered as by Tab: its text is selected
        return;
    }
    QRadioButton* first = RadioButton(1);
    first->setFocus(Qt::OtherFocusReason);
    if (first->isChecked()) { // an exclusive option cannot be unchecked by itself
        // Exclusivity is lifted only for the uncheck and then restored, so the group's other
        // options still act as one choice.
        first->setAutoExclusive(false);
        first->setChecked(false);
        first->setAutoExclusive(true);
    }
}

void TForm6::Button1Click() {
    // The label keeps the score text after reject hides the window, until the next show or
    // activation clears it.
    const int score = core::MonitoringScore(Answers());
    Label114->setText(QString::fromStdU16String(core::ToScoreText(static_cast<unsigned>(score))));
    reject();
}
