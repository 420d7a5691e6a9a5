// The practice test window: its layout, the walk of the focus, the empty-box rule and recording.
#include "activities/CourseRun.h"
#include "activities/PracticeTestWindow.h"
#include "assets/Pictures.h"
#include "core/Practicum.h"
#include "testsupport/ModalDriver.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using activities::PracticeTestWindow;

namespace {

constexpr int kCount = core::PracticumItemCount;
const QString kMessage = u"Поставьте пропущенную букву"_s;

QString FromCore(std::u16string_view text) {
    return QStringView(text.data(), qsizetype(text.size())).toString();
}
QString Expected(int box) {
    return FromCore(core::PracticumItems[std::size_t(box - 1)].Letter);
}
QString PracticumScore(const activities::CourseRun& run) {
    return FromCore(run.score(core::TestKind::Practicum));
}
QString Capital(int box) {
    return FromCore(core::PracticumItems[std::size_t(box - 1)].Capital);
}

/// Dismisses every message box that comes up, the way the user does, and remembers its text.
class MessageWatcher final : public QObject {
public:
    enum class Dismiss { Enter, Escape, Click };

    explicit MessageWatcher(Dismiss how = Dismiss::Click, int interval = 5)
        : how_(how) {
        connect(&timer_, &QTimer::timeout, this, &MessageWatcher::poll);
        timer_.start(interval);
    }
    const QStringList& texts() const { return texts_; }
    QString focusWhileShown() const { return focusWhileShown_; }

private:
    void poll() {
        QList<QPointer<QMessageBox>> sighted;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible() || seen_.contains(box))
                continue;
            // A box is taken on the second poll that finds it up, one interval after the first. A
            // box that another watcher with a shorter interval takes meanwhile is not taken here,
            // however late a busy machine (or an emulator) runs the timers.
            sighted << box;
            if (!sighted_.contains(box))
                continue;
            seen_ << box;
            texts_ << box->text();
            // What had the focus in the test window while the message was up.
            if (QWidget* parent = box->parentWidget())
                focusWhileShown_ = parent->focusWidget() ? parent->focusWidget()->objectName() : QString();
            switch (how_) {
            case Dismiss::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Dismiss::Escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Dismiss::Click:
                if (QAbstractButton* ok = box->findChild<QAbstractButton*>(u"OKButton"_s))
                    ok->click();
                else
                    box->close();
                break;
            }
        }
        sighted_ = sighted;
        // A box that closed may be made again at the same address.
        seen_.removeIf([](const QPointer<QMessageBox>& box) { return !box || !box->isVisible(); });
    }

    Dismiss how_;
    QTimer timer_;
    QStringList texts_;
    QString focusWhileShown_;
    QList<QPointer<QMessageBox>> seen_;    ///< boxes taken, while they are up
    QList<QPointer<QMessageBox>> sighted_; ///< boxes the last poll found up and did not take
};

/// Counts the focus-in events a widget receives.
class FocusInCounter final : public QObject {
public:
    explicit FocusInCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            ++count;
        return false;
    }
};

/// Presses and releases a key as the keyboard does: each event goes to the widget that has the
/// focus at that moment.
void Key(QWidget* window, Qt::Key key, const QString& text = {},
         Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::sendKeyEvent(QTest::Click, window->windowHandle(), key, text, modifiers);
}

/// Types one character as the keyboard does.
void Type(QWidget* window, const QString& letter) {
    Key(window, Qt::Key(letter.at(0).toUpper().unicode()), letter);
}

QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

} // namespace

class PracticeTestWindowTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout_windowAndBar();
    void layout_boxesSitInTheirGaps();
    void layout_resizeKeepsItemsAndBarAtBottom();
    void chart_isOneBitPictureScaledIntoItsBox();
    void keyboard_tabOrderIsTheTwentyBoxes();

    void show_focusInBoxOneEverythingEmpty();
    void activate_emptiesRecordedScore();
    void walk_twentyLettersThenEnterRecords20();
    void record_scoresTwentyLetters_data();
    void record_scoresTwentyLetters();

    void shiftAlone_movesOnFromFilledBoxOnly();
    void selection_keyboardAndAutomaticMovesSelectMouseDoesNot();
    void filledBox_refusesSecondLetterButMovesOn();
    void blank_keepsFocusAndCountsAsEmpty();
    void emptyBox_tabKeysShowMessageAndKeepFocus_data();
    void emptyBox_tabKeysShowMessageAndKeepFocus();
    void emptyBox_clickOnOtherBoxIsStopped();
    void emptyBox_clickOnButtonRecordsNothing();
    void emptyBox_messageDismissedByEnterOrEscape();
    void emptyBox_deactivationShowsNoMessage();
    void closeBox_recordsNothingAndShowsNoMessage();
    void escapeAndEnterInBox_doNotCloseOrRecord();

private:
    static void ShowActive(PracticeTestWindow& window);
    static void Fill(PracticeTestWindow& window, const QStringList& letters);

    // Dismisses, slowly, a message that no test asked for, so that a wrong turn fails instead of
    // waiting for ever.
    std::unique_ptr<MessageWatcher> unexpected_;
    std::unique_ptr<activities::CourseRun> run_; // the run the window records into, new for each test
};

void PracticeTestWindowTest::init() {
    run_ = std::make_unique<activities::CourseRun>();
    unexpected_ = std::make_unique<MessageWatcher>(MessageWatcher::Dismiss::Click, 1000);
}

void PracticeTestWindowTest::cleanup() {
    const QStringList texts = unexpected_->texts();
    unexpected_.reset();
    QVERIFY2(texts.isEmpty(), qPrintable(u"unexpected message: "_s + texts.join(u'|')));
}

void PracticeTestWindowTest::ShowActive(PracticeTestWindow& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Types the letters one after another from the current focus, as the user walks the boxes.
void PracticeTestWindowTest::Fill(PracticeTestWindow& window, const QStringList& letters) {
    for (const QString& letter : letters)
        Type(&window, letter);
}

void PracticeTestWindowTest::layout_windowAndBar() {
    PracticeTestWindow w(*run_);
    QCOMPARE(w.windowTitle(), u"Практикум (тренировочноое задание, тест)"_s);
    QCOMPARE(w.size(), QSize(880, 686)); // outer 888 x 713 with the usual frame
    QCOMPARE(w.palette().color(QPalette::Window), QColor(0, 255, 255));
    QCOMPARE(w.font().pixelSize(), 16);
    QVERIFY(!w.font().bold());

    ShowActive(w);
    QCOMPARE(w.itemArea()->geometry(), QRect(0, 0, 880, 644));
    QCOMPARE(w.itemArea()->frameShadow(), QFrame::Sunken);
    QCOMPARE(w.buttonBar()->geometry(), QRect(0, 644, 880, 42));
    QCOMPARE(w.buttonBar()->frameShadow(), QFrame::Raised);

    QPushButton* button = w.recordButton();
    QCOMPARE(button->text(), u"Записать результат"_s);
    QCOMPARE(button->parentWidget(), w.buttonBar());
    QCOMPARE(button->geometry(), QRect(24, 8, 177, 25));
    QCOMPARE(button->font().pixelSize(), 11);
    QCOMPARE(button->focusPolicy(), Qt::ClickFocus); // not a tab stop
    QVERIFY(!button->isDefault());
    QVERIFY(!button->autoDefault());

    QCOMPARE(w.scoreLabel()->parentWidget(), w.buttonBar());
    QCOMPARE(w.scoreLabel()->pos(), QPoint(216, 8));
    QCOMPARE(w.scoreLabel()->font().pixelSize(), 16);
    QVERIFY(!w.scoreLabel()->font().bold());
}

void PracticeTestWindowTest::layout_boxesSitInTheirGaps() {
    PracticeTestWindow w(*run_);
    for (int box = 1; box <= kCount; ++box) {
        const core::PracticumItem& item = core::PracticumItems[std::size_t(box - 1)];
        QLabel* left = w.phraseLabel(2 * box - 1);
        QLabel* right = w.phraseLabel(2 * box);
        QLineEdit* edit = w.letterBox(box);
        QCOMPARE(left->objectName(), u"Label%1"_s.arg(2 * box - 1));
        QCOMPARE(right->objectName(), u"Label%1"_s.arg(2 * box));
        QCOMPARE(edit->objectName(), u"Edit%1"_s.arg(box));
        QCOMPARE(left->text(), FromCore(item.LeftText));
        QCOMPARE(right->text(), FromCore(item.RightText));
        QVERIFY(left->font().bold());
        QCOMPARE(left->font().pixelSize(), 16);

        const int labelY = 8 + 32 * (box - 1);
        QCOMPARE(left->pos(), QPoint(24, labelY));
        QCOMPARE(right->y(), labelY);
        // Each label as wide as its text.
        QCOMPARE(left->width(), left->fontMetrics().horizontalAdvance(left->text()));
        QCOMPARE(right->width(), right->fontMetrics().horizontalAdvance(right->text()));

        QCOMPARE(edit->size(), QSize(20, 28));
        QCOMPARE(edit->y(), 5 + 32 * (box - 1));
        const int leftGap = edit->x() - (left->x() + left->width());
        const int rightGap = right->x() - (edit->x() + edit->width());
        QVERIFY2(leftGap >= 0 && leftGap <= 3,
                 qPrintable(u"box %1 starts %2 px after its left text"_s.arg(box).arg(leftGap)));
        QVERIFY2(rightGap >= 0 && rightGap <= 2,
                 qPrintable(u"right text %1 starts %2 px after the box"_s.arg(box).arg(rightGap)));

        QCOMPARE(edit->maxLength(), 1);
        QVERIFY(edit->text().isEmpty());
        QVERIFY(edit->font().bold());
        QCOMPARE(edit->font().pixelSize(), 16);
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(edit->accessibleName(), u"Буква %1"_s.arg(box));
        QVERIFY(edit->accessibleDescription().contains(FromCore(item.LeftText)));
    }
}

void PracticeTestWindowTest::layout_resizeKeepsItemsAndBarAtBottom() {
    PracticeTestWindow w(*run_);
    ShowActive(w);
    const QRect edit7 = w.letterBox(7)->geometry();
    const QRect chart = w.ruleChart()->geometry();
    w.resize(1000, 800);
    QTRY_COMPARE(w.buttonBar()->geometry(), QRect(0, 758, 1000, 42));
    QCOMPARE(w.itemArea()->geometry(), QRect(0, 0, 1000, 758));
    QCOMPARE(w.letterBox(7)->geometry(), edit7);
    QCOMPARE(w.ruleChart()->geometry(), chart);
    QCOMPARE(w.recordButton()->geometry(), QRect(24, 8, 177, 25));
    w.resize(700, 500);
    QTRY_COMPARE(w.buttonBar()->geometry(), QRect(0, 458, 700, 42));
    QCOMPARE(w.letterBox(7)->geometry(), edit7);
}

void PracticeTestWindowTest::chart_isOneBitPictureScaledIntoItsBox() {
    const QImage chart = assets::ruleChartPicture();
    QCOMPARE(chart.size(), QSize(722, 900));
    QCOMPARE(chart.depth(), 1);
    // Black drawing on a white ground: mostly white, but a good deal of black.
    const QImage grey = chart.convertToFormat(QImage::Format_Grayscale8);
    qint64 black = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            black += line[x] < 128 ? 1 : 0;
    }
    const double share = double(black) / (722.0 * 900.0);
    QVERIFY2(share > 0.05 && share < 0.5, qPrintable(QString::number(share)));

    PracticeTestWindow w(*run_);
    QLabel* image = w.ruleChart();
    QCOMPARE(image->parentWidget(), w.itemArea());
    QCOMPARE(image->geometry(), QRect(296, 9, 561, 624));
    QVERIFY(image->hasScaledContents());
    QCOMPARE(image->focusPolicy(), Qt::NoFocus);
    QVERIFY(!image->accessibleName().isEmpty());
    // Held at the size it shows at, not as the whole picture in 32 bits...
    const qreal ratio = image->devicePixelRatioF();
    QCOMPARE(image->pixmap().deviceIndependentSize(), QSizeF(561, 624));
    QCOMPARE(image->pixmap().devicePixelRatio(), ratio);
    // ...and drawn with the very pixels of a label that scales the whole picture itself.
    QLabel whole;
    whole.setScaledContents(true);
    whole.setPixmap(QPixmap::fromImage(chart));
    whole.resize(image->size());
    QCOMPARE(image->grab().toImage().convertToFormat(QImage::Format_RGB32),
             whole.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

void PracticeTestWindowTest::keyboard_tabOrderIsTheTwentyBoxes() {
    PracticeTestWindow w(*run_);
    QStringList order;
    QWidget* widget = w.letterBox(1);
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != w.letterBox(1));
    QStringList expected;
    for (int box = 1; box <= kCount; ++box)
        expected << u"Edit%1"_s.arg(box);
    QCOMPARE(order, expected);
}

void PracticeTestWindowTest::show_focusInBoxOneEverythingEmpty() {
    PracticeTestWindow w(*run_);
    ShowActive(w);
    QTRY_COMPARE(FocusName(), u"Edit1"_s);
    for (int box = 1; box <= kCount; ++box)
        QVERIFY(w.letterBox(box)->text().isEmpty());
    QVERIFY(w.scoreLabel()->text().isEmpty());
}

// The label shows the run's score; the showing empties the score, and the label with it.
void PracticeTestWindowTest::activate_emptiesRecordedScore() {
    PracticeTestWindow w(*run_);
    run_->setScore(core::TestKind::Practicum, u"7");
    QCOMPARE(w.scoreLabel()->text(), u"7"_s);
    ShowActive(w);
    QTRY_VERIFY(PracticumScore(*run_).isEmpty());
    QVERIFY(w.scoreLabel()->text().isEmpty());
}

void PracticeTestWindowTest::walk_twentyLettersThenEnterRecords20() {
    PracticeTestWindow w(*run_);
    QStringList focusAfterEach;
    bool closedByEnter = false;
    testsupport::onNextModal(this, [&](QWidget*) {
        focusAfterEach << FocusName();
        for (int box = 1; box <= kCount; ++box) {
            Type(&w, Expected(box));
            focusAfterEach << FocusName();
        }
        Key(&w, Qt::Key_Return);
        closedByEnter = !w.isVisible();
        if (w.isVisible())
            w.done(QDialog::Accepted); // only so that a failing walk ends
    });
    const int result = w.exec();

    QStringList expected{u"Edit1"_s};
    for (int box = 2; box <= kCount; ++box)
        expected << u"Edit%1"_s.arg(box);
    expected << u"Button1"_s;
    QCOMPARE(focusAfterEach, expected);
    QVERIFY(closedByEnter);
    QCOMPARE(result, int(QDialog::Rejected));
    QCOMPARE(PracticumScore(*run_), u"20"_s);
    QCOMPARE(w.scoreLabel()->text(), u"20"_s);
}

namespace {

enum class Recording { Enter, Space, Click };

// The twenty right letters with `change` applied to the boxes named in `boxes` (all when empty).
QStringList Letters(const std::function<QString(int box)>& change, const QList<int>& boxes = {}) {
    QStringList letters;
    for (int box = 1; box <= kCount; ++box)
        letters << ((boxes.isEmpty() || boxes.contains(box)) ? change(box) : Expected(box));
    return letters;
}

QString Swapped(int box) {
    const QString right = Expected(box);
    return right == u"а"_s ? u"о"_s : right == u"о"_s ? u"а"_s : right == u"е"_s ? u"и"_s : u"е"_s;
}

QString LatinLookalike(int box) {
    const QString right = Expected(box);
    return right == u"а"_s ? u"a"_s : right == u"о"_s ? u"o"_s : right == u"е"_s ? u"e"_s : u"u"_s;
}

} // namespace

Q_DECLARE_METATYPE(Recording)

void PracticeTestWindowTest::record_scoresTwentyLetters_data() {
    QTest::addColumn<QStringList>("letters");
    QTest::addColumn<Recording>("recording");
    QTest::addColumn<QString>("score");
    QTest::newRow("capitals in every other box, Enter")
        << Letters([](int box) { return box % 2 ? Capital(box) : Expected(box); }) << Recording::Enter
        << u"20"_s;
    QTest::newRow("\"о\" where \"а\" is right, Space")
        << Letters([](int) { return u"о"_s; }, {1}) << Recording::Space << u"19"_s;
    QTest::newRow("five wrong letters, click")
        << Letters(Swapped, {2, 6, 9, 14, 20}) << Recording::Click << u"15"_s;
    QStringList lookalikes = Letters(LatinLookalike);
    lookalikes[13] = u"ё"_s;
    QTest::newRow("Latin look-alikes and yo, click") << lookalikes << Recording::Click << u"0"_s;
}

void PracticeTestWindowTest::record_scoresTwentyLetters() {
    QFETCH(QStringList, letters);
    QFETCH(Recording, recording);
    QFETCH(QString, score);
    PracticeTestWindow w(*run_);
    ShowActive(w);
    Fill(w, letters);
    QCOMPARE(FocusName(), u"Button1"_s);
    for (int box = 1; box <= kCount; ++box)
        QCOMPARE(w.letterBox(box)->text(), letters[box - 1]);
    switch (recording) {
    case Recording::Enter:
        Key(&w, Qt::Key_Enter);
        break;
    case Recording::Space:
        Key(&w, Qt::Key_Space, u" "_s);
        break;
    case Recording::Click:
        QTest::mouseClick(w.recordButton(), Qt::LeftButton);
        break;
    }
    QCOMPARE(PracticumScore(*run_), score);
    QCOMPARE(w.scoreLabel()->text(), score);
    QVERIFY(!w.isVisible());
}

void PracticeTestWindowTest::shiftAlone_movesOnFromFilledBoxOnly() {
    PracticeTestWindow w(*run_);
    ShowActive(w);
    // Box 6 holds a letter: a letter in box 5 moves the focus to box 6, Shift alone on to box 7.
    Fill(w, {Expected(1), Expected(2), Expected(3), Expected(4)});
    QCOMPARE(FocusName(), u"Edit5"_s);
    w.letterBox(6)->setText(u"о"_s);
    Type(&w, u"о"_s);
    QCOMPARE(FocusName(), u"Edit6"_s);
    Key(&w, Qt::Key_Shift);
    QCOMPARE(FocusName(), u"Edit7"_s);

    // Box 9 is empty: Shift there leaves the focus where it is.
    Type(&w, u"о"_s);
    QCOMPARE(FocusName(), u"Edit8"_s);
    Type(&w, u"о"_s);
    QCOMPARE(FocusName(), u"Edit9"_s);
    MessageWatcher watcher;
    Key(&w, Qt::Key_Shift);
    QCOMPARE(FocusName(), u"Edit9"_s);
    QTest::qWait(30);
    QVERIFY(watcher.texts().isEmpty());
}

void PracticeTestWindowTest::selection_keyboardAndAutomaticMovesSelectMouseDoesNot() {
    PracticeTestWindow w(*run_);
    ShowActive(w);
    for (int box : {1, 2, 3, 4})
        w.letterBox(box)->setText(Expected(box));

    // By the mouse: no selection.
    QTest::mouseClick(w.letterBox(2), Qt::LeftButton);
    QCOMPARE(FocusName(), u"Edit2"_s);
    QVERIFY(w.letterBox(2)->selectedText().isEmpty());

    // By an automatic move: the release of a key in box 2 moves on to box 3, which has its letter
    // selected, so typing replaces it.
    Key(&w, Qt::Key_Right);
    QCOMPARE(FocusName(), u"Edit3"_s);
    QCOMPARE(w.letterBox(3)->selectedText(), Expected(3));
    Type(&w, u"а"_s);
    QCOMPARE(w.letterBox(3)->text(), u"а"_s);
    QCOMPARE(FocusName(), u"Edit4"_s);
    QCOMPARE(w.letterBox(4)->selectedText(), Expected(4));

    // By the keyboard: Tab into box 5 after filling it behind the scenes.
    w.letterBox(5)->setText(u"о"_s);
    QTest::mouseClick(w.letterBox(4), Qt::LeftButton);
    QVERIFY(w.letterBox(4)->selectedText().isEmpty());
    QTest::sendKeyEvent(QTest::Press, w.windowHandle(), Qt::Key_Tab, QString(), Qt::NoModifier);
    QCOMPARE(FocusName(), u"Edit5"_s);
    QCOMPARE(w.letterBox(5)->selectedText(), u"о"_s);
}

void PracticeTestWindowTest::filledBox_refusesSecondLetterButMovesOn() {
    PracticeTestWindow w(*run_);
    ShowActive(w);
    w.letterBox(1)->setText(u"а"_s);
    w.letterBox(3)->setText(u"о"_s);
    QTest::mouseClick(w.letterBox(3), Qt::LeftButton);
    QCOMPARE(FocusName(), u"Edit3"_s);
    Type(&w, u"а"_s);
    QCOMPARE(w.letterBox(3)->text(), u"о"_s);
    QCOMPARE(FocusName(), u"Edit4"_s);
}

void PracticeTestWindowTest::blank_keepsFocusAndCountsAsEmpty() {
    PracticeTestWindow w(*run_);
    ShowActive(w);
    MessageWatcher watcher;
    Type(&w, u" "_s);
    QCOMPARE(w.letterBox(1)->text(), u" "_s);
    QCOMPARE(FocusName(), u"Edit1"_s);
    QVERIFY(watcher.texts().isEmpty());

    Key(&w, Qt::Key_Tab);
    QTRY_COMPARE(watcher.texts(), QStringList{kMessage});
    QCOMPARE(FocusName(), u"Edit1"_s);
    QVERIFY(w.isVisible());
}

void PracticeTestWindowTest::emptyBox_tabKeysShowMessageAndKeepFocus_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("target"); // the box the key would have moved to
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << 4;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 2;
}

void PracticeTestWindowTest::emptyBox_tabKeysShowMessageAndKeepFocus() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, target);
    PracticeTestWindow w(*run_);
    ShowActive(w);
    Fill(w, {Expected(1), Expected(2)});
    QCOMPARE(FocusName(), u"Edit3"_s);
    FocusInCounter other(w.letterBox(target));
    MessageWatcher watcher;
    Key(&w, Qt::Key(key), {}, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(watcher.texts(), QStringList{kMessage});
    QCOMPARE(watcher.focusWhileShown(), u"Edit3"_s);
    QTRY_COMPARE(FocusName(), u"Edit3"_s);
    QCOMPARE(other.count, 0);
    QVERIFY(w.scoreLabel()->text().isEmpty());
    QVERIFY(w.isVisible());
}

void PracticeTestWindowTest::emptyBox_clickOnOtherBoxIsStopped() {
    PracticeTestWindow w(*run_);
    ShowActive(w);
    Fill(w, {Expected(1), Expected(2)});
    QCOMPARE(FocusName(), u"Edit3"_s);
    FocusInCounter edit10(w.letterBox(10));
    MessageWatcher watcher;
    QTest::mouseClick(w.letterBox(10), Qt::LeftButton);
    QCOMPARE(watcher.texts(), QStringList{kMessage});
    QTRY_COMPARE(FocusName(), u"Edit3"_s);
    QCOMPARE(edit10.count, 0);

    // A right click, through the window as a real mouse arrives: no focus, and no menu either.
    const QPoint centre = w.letterBox(12)->mapTo(&w, w.letterBox(12)->rect().center());
    QTest::mouseClick(w.windowHandle(), Qt::RightButton, Qt::NoModifier, centre);
    QCOMPARE(watcher.texts().size(), 2);
    QTRY_COMPARE(FocusName(), u"Edit3"_s);
    QCOMPARE(QApplication::activePopupWidget(), nullptr);

    // Once box 3 holds a letter, a click takes the focus to box 10 as usual.
    Type(&w, Expected(3));
    QCOMPARE(FocusName(), u"Edit4"_s);
    w.letterBox(4)->setText(Expected(4));
    QTest::mouseClick(w.letterBox(10), Qt::LeftButton);
    QCOMPARE(FocusName(), u"Edit10"_s);
    QCOMPARE(watcher.texts().size(), 2);
}

void PracticeTestWindowTest::emptyBox_clickOnButtonRecordsNothing() {
    PracticeTestWindow w(*run_);
    ShowActive(w);
    QStringList letters;
    for (int box = 1; box <= kCount; ++box)
        letters << Expected(box);
    Fill(w, letters);
    QCOMPARE(FocusName(), u"Button1"_s);

    // Click box 5, erase its letter (the release of Backspace leaves the box empty, so the focus
    // stays), then click the button: the message, not the recording.
    QTest::mouseClick(w.letterBox(5), Qt::LeftButton);
    QCOMPARE(FocusName(), u"Edit5"_s);
    w.letterBox(5)->end(false);
    Key(&w, Qt::Key_Backspace);
    QVERIFY(w.letterBox(5)->text().isEmpty());
    QCOMPARE(FocusName(), u"Edit5"_s);

    QSignalSpy clicked(w.recordButton(), &QPushButton::clicked);
    MessageWatcher watcher;
    QTest::mouseClick(w.recordButton(), Qt::LeftButton);
    QCOMPARE(watcher.texts(), QStringList{kMessage});
    QTRY_COMPARE(FocusName(), u"Edit5"_s);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!w.recordButton()->isDown());
    QVERIFY(w.scoreLabel()->text().isEmpty());
    QVERIFY(w.isVisible());

    // The same through the window, as a real mouse arrives.
    const QPoint centre = w.recordButton()->mapTo(&w, w.recordButton()->rect().center());
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(watcher.texts().size(), 2);
    QTRY_COMPARE(FocusName(), u"Edit5"_s);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(w.scoreLabel()->text().isEmpty());

    // With the letter back, the button records.
    Type(&w, Expected(5));
    QTest::mouseClick(w.recordButton(), Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(w.scoreLabel()->text(), u"20"_s);
    QVERIFY(!w.isVisible());
}

void PracticeTestWindowTest::emptyBox_messageDismissedByEnterOrEscape() {
    for (MessageWatcher::Dismiss how : {MessageWatcher::Dismiss::Enter, MessageWatcher::Dismiss::Escape}) {
        PracticeTestWindow w(*run_);
        ShowActive(w);
        MessageWatcher watcher(how);
        Key(&w, Qt::Key_Tab);
        QCOMPARE(watcher.texts(), QStringList{kMessage});
        QTRY_COMPARE(FocusName(), u"Edit1"_s);
        QVERIFY(w.isVisible());
        // The key that closed the message is not taken as a key in the box.
        QVERIFY(w.letterBox(1)->text().isEmpty());
    }
}

void PracticeTestWindowTest::emptyBox_deactivationShowsNoMessage() {
    PracticeTestWindow w(*run_);
    ShowActive(w);
    QCOMPARE(FocusName(), u"Edit1"_s);
    MessageWatcher watcher;
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_COMPARE(FocusName(), u"Edit1"_s);
    QTest::qWait(30);
    QVERIFY(watcher.texts().isEmpty());
}

void PracticeTestWindowTest::closeBox_recordsNothingAndShowsNoMessage() {
    PracticeTestWindow w(*run_);
    ShowActive(w);
    Fill(w, {Expected(1), Expected(2)});
    QCOMPARE(FocusName(), u"Edit3"_s);
    MessageWatcher watcher;
    w.windowHandle()->close(); // what the frame's close box does
    QTRY_VERIFY(!w.isVisible());
    QTest::qWait(30);
    QVERIFY(watcher.texts().isEmpty());
    QVERIFY(w.scoreLabel()->text().isEmpty());
    QCOMPARE(w.result(), int(QDialog::Rejected));
}

void PracticeTestWindowTest::escapeAndEnterInBox_doNotCloseOrRecord() {
    PracticeTestWindow w(*run_);
    ShowActive(w);
    QStringList letters;
    for (int box = 1; box <= kCount; ++box)
        letters << Expected(box);
    Fill(w, letters);
    QCOMPARE(FocusName(), u"Button1"_s); // the button has had the focus once

    MessageWatcher watcher;
    QTest::mouseClick(w.letterBox(5), Qt::LeftButton);
    Key(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QTest::mouseClick(w.letterBox(5), Qt::LeftButton);
    Key(&w, Qt::Key_Return); // its release in the filled box moves the focus on
    QVERIFY(w.isVisible());
    QVERIFY(w.scoreLabel()->text().isEmpty());
    QCOMPARE(FocusName(), u"Edit6"_s);
    QVERIFY(watcher.texts().isEmpty());
}

QTEST_MAIN(PracticeTestWindowTest)
#include "practice_test_window_test.moc"
