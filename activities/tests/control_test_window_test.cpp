// ControlTestWindow, the control test: focus flow of the digit boxes, recording, and the sheet's layout.
#include "activities/ControlTestSheet.h"
#include "activities/ControlTestWindow.h"
#include "activities/CourseRun.h"
#include "core/Monitoring.h"
#include "testsupport/ModalDriver.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace Qt::StringLiterals;
using activities::ControlTestWindow;
namespace controltest = activities::controltest;

namespace {

QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// What a person sees of a widget on the sheet: a label's text as its font draws it, a control's box.
QRect visibleRect(const QWidget* widget, const QWidget* sheet) {
    QRect box(widget->mapTo(sheet, QPoint(0, 0)), widget->size());
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        const QFontMetrics metrics(label->font());
        box.setSize(QSize(metrics.horizontalAdvance(label->text()), metrics.height()));
    }
    return box;
}

QString rectText(const QRect& box) {
    return u"(%1, %2, %3 x %4)"_s.arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

} // namespace

class ControlTestWindowTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstOpening_focusInEdit1_nothingFilled();
    void window_isTheDesignedOne();
    void digitMovesFocusToNextBox();
    void blankKeepsFocus();
    void backspaceEmptiesBoxAndFocusStays();
    void tabIntoFilledBoxMovesOnAtRelease();
    void mouseIntoFilledBoxKeepsFocus();
    void edit5MovesToRadioButton1Unchecked();
    void edit5LeavesOtherOptionsAlone();
    void escapeDoesNotClose();
    void tabOrder_editsThenGroupsInSheetOrderThenRecord();
    void options_exclusivePerGroup();
    void options_captionedFromKey();
    void recordNothing_writesZeroAndCloses();
    void recordRightSheet_writesTwentyTwo();
    void recordFromModalShowing();
    void item1_allOrNothing_data();
    void item1_allOrNothing();
    void closeBox_leavesResultEmpty();
    void showingAgain_keepsAnswersEmptiesResult();
    void sheet_hasEveryBlockInPlace();
    void sheet_nothingOverlaps();
    void sheet_everyControlInsideItsContainer();
    void scrolling_bringsFocusedOptionIntoView();

private:
    void open();
    QLineEdit* edit(int box) const { return form_->digitBox(box); }
    QRadioButton* radio(int number) const { return form_->option(number); }
    void pressOnWindow(Qt::Key key) { QTest::keyClick(form_->windowHandle(), key); }
    void checkRightOptions() {
        for (const core::MonitoringGroup& group : core::MonitoringKey.Groups)
            radio(group.Right)->setChecked(true);
    }
    /// The score recorded in the run, which the result label shows.
    QString recorded() const { return qs(run_->score(core::TestKind::Monitoring)); }

    std::unique_ptr<activities::CourseRun> run_;
    std::unique_ptr<ControlTestWindow> form_;
};

void ControlTestWindowTest::init() {
    run_ = std::make_unique<activities::CourseRun>();
    form_ = std::make_unique<ControlTestWindow>(*run_);
}

void ControlTestWindowTest::cleanup() {
    form_.reset();
    run_.reset();
}

void ControlTestWindowTest::open() {
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void ControlTestWindowTest::firstOpening_focusInEdit1_nothingFilled() {
    open();
    QCOMPARE(QApplication::focusWidget(), edit(1));
    for (int box = 1; box <= 5; ++box)
        QVERIFY(edit(box)->text().isEmpty());
    for (int number = 1; number <= core::MonitoringOptionCount; ++number)
        QVERIFY2(!radio(number)->isChecked(), qPrintable(radio(number)->objectName()));
    QVERIFY(form_->scoreLabel()->text().isEmpty());
    QVERIFY(form_->isVisible());
}

void ControlTestWindowTest::window_isTheDesignedOne() {
    QCOMPARE(form_->windowTitle(), u"Мониторинг (контрольные работы)"_s);
    QCOMPARE(form_->palette().color(QPalette::Window), QColor(0, 255, 255));
    QCOMPARE(form_->font().pixelSize(), 11);
    QCOMPARE(form_->sheet()->objectName(), u"Panel2"_s);
    QCOMPARE(form_->sheet()->size(), QSize(792, 4050));
    QCOMPARE(form_->sheet()->frameShadow(), QFrame::Sunken);
    auto* bar = form_->sheet()->findChild<QFrame*>(u"Panel1"_s);
    QVERIFY(bar);
    QCOMPARE(bar->geometry(), QRect(1, 4008, 790, 41));
    QCOMPARE(bar->frameShadow(), QFrame::Raised);
    QCOMPARE(form_->recordButton()->text(), u"Записать результат"_s);
    QCOMPARE(form_->recordButton()->geometry(), QRect(24, 8, 177, 25));
    QVERIFY(form_->recordButton()->focusPolicy() & Qt::TabFocus); // reachable without a mouse
    QCOMPARE(form_->scoreLabel()->parentWidget(), bar);
    QCOMPARE(form_->scoreLabel()->pos(), QPoint(216, 16));
    for (int box = 1; box <= 5; ++box) {
        QCOMPARE(edit(box)->geometry(), QRect(544, 152 + 32 * (box - 1), 17, 23));
        QCOMPARE(edit(box)->maxLength(), 1);
        QVERIFY(edit(box)->font().bold());
        QCOMPARE(edit(box)->font().pixelSize(), 13);
        QCOMPARE(edit(box)->palette().color(QPalette::Text), QColor(255, 0, 0));
        QVERIFY(!edit(box)->accessibleName().isEmpty());
    }
    // The client area scrolls vertically over the whole sheet.
    open();
    QVERIFY(form_->scrollArea()->verticalScrollBar()->maximum() > 3000);
    QVERIFY(form_->frameGeometry().width() >= 808);
}

void ControlTestWindowTest::digitMovesFocusToNextBox() {
    open();
    pressOnWindow(Qt::Key_2);
    QCOMPARE(edit(1)->text(), u"2"_s);
    QCOMPARE(QApplication::focusWidget(), edit(2));
    pressOnWindow(Qt::Key_7);
    QCOMPARE(QApplication::focusWidget(), edit(3));
    pressOnWindow(Qt::Key_9);
    QCOMPARE(QApplication::focusWidget(), edit(4));
    pressOnWindow(Qt::Key_1);
    QCOMPARE(QApplication::focusWidget(), edit(5));
    QCOMPARE(edit(2)->text(), u"7"_s);
}

void ControlTestWindowTest::blankKeepsFocus() {
    open();
    pressOnWindow(Qt::Key_Space);
    QCOMPARE(edit(1)->text(), u" "_s);
    QCOMPARE(QApplication::focusWidget(), edit(1));
    // The box is full: a digit is refused, and its release does not move on either.
    pressOnWindow(Qt::Key_2);
    QCOMPARE(edit(1)->text(), u" "_s);
    QCOMPARE(QApplication::focusWidget(), edit(1));
}

void ControlTestWindowTest::backspaceEmptiesBoxAndFocusStays() {
    open();
    edit(3)->setText(u"5"_s);
    QTest::mouseClick(edit(3), Qt::LeftButton, {}, QPoint(12, 12)); // the cursor after the digit
    QCOMPARE(QApplication::focusWidget(), edit(3));
    pressOnWindow(Qt::Key_Backspace);
    QVERIFY(edit(3)->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), edit(3));
}

void ControlTestWindowTest::tabIntoFilledBoxMovesOnAtRelease() {
    open();
    edit(2)->setText(u"4"_s);
    QTest::keyPress(form_->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), edit(2)); // the press moves by Tab
    QTest::keyRelease(form_->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), edit(3)); // the release in a filled box moves on
    QCOMPARE(edit(2)->text(), u"4"_s);
    // An empty box holds the focus against Tab's release.
    QCOMPARE(edit(3)->text(), QString());
}

void ControlTestWindowTest::mouseIntoFilledBoxKeepsFocus() {
    open();
    edit(4)->setText(u"1"_s);
    QTest::mouseClick(edit(4), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), edit(4));
    pressOnWindow(Qt::Key_Shift); // any key released in it moves on
    QCOMPARE(QApplication::focusWidget(), edit(5));
}

void ControlTestWindowTest::edit5MovesToRadioButton1Unchecked() {
    open();
    radio(1)->setChecked(true);
    edit(5)->setFocus();
    pressOnWindow(Qt::Key_3);
    QCOMPARE(edit(5)->text(), u"3"_s);
    QCOMPARE(QApplication::focusWidget(), radio(1));
    QVERIFY(!radio(1)->isChecked());
    QVERIFY(radio(1)->autoExclusive());
    // The group is still exclusive afterwards.
    radio(2)->setChecked(true);
    radio(1)->setChecked(true);
    QVERIFY(!radio(2)->isChecked());
}

void ControlTestWindowTest::edit5LeavesOtherOptionsAlone() {
    open();
    radio(2)->setChecked(true);
    radio(5)->setChecked(true);
    edit(5)->setFocus();
    pressOnWindow(Qt::Key_3);
    QCOMPARE(QApplication::focusWidget(), radio(1));
    QVERIFY(!radio(1)->isChecked());
    QVERIFY(radio(2)->isChecked());
    QVERIFY(radio(5)->isChecked());
}

void ControlTestWindowTest::escapeDoesNotClose() {
    open();
    pressOnWindow(Qt::Key_Escape);
    QVERIFY(form_->isVisible());
    pressOnWindow(Qt::Key_Return);
    QVERIFY(form_->isVisible());
    QVERIFY(form_->scoreLabel()->text().isEmpty());
}

void ControlTestWindowTest::tabOrder_editsThenGroupsInSheetOrderThenRecord() {
    open();
    QList<QWidget*> expected;
    for (int box = 1; box <= 5; ++box)
        expected << edit(box);
    for (const controltest::GroupPlace& place : controltest::groupPlaces())
        for (const controltest::OptionPlace& at : place)
            expected << radio(at.RadioButton);
    expected << form_->recordButton();
    QList<QWidget*> chain;
    QWidget* widget = edit(1);
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(form_.get()))
            chain << widget;
        widget = widget->nextInFocusChain();
    } while (widget != edit(1));
    QCOMPARE(chain, expected);
}

void ControlTestWindowTest::options_exclusivePerGroup() {
    radio(2)->setChecked(true);
    radio(5)->setChecked(true);
    radio(6)->setChecked(true);
    QVERIFY(radio(2)->isChecked());
    QVERIFY(radio(5)->isChecked());
    radio(3)->setChecked(true);
    QVERIFY(!radio(2)->isChecked());
    QVERIFY(radio(5)->isChecked());
    for (const controltest::GroupPlace& place : controltest::groupPlaces()) {
        const QWidget* group = radio(place.Options[0].RadioButton)->parentWidget();
        QCOMPARE(group->objectName(), u"Panel%1"_s.arg(place.Panel));
        for (const controltest::OptionPlace& at : place)
            QCOMPARE(radio(at.RadioButton)->parentWidget(), group);
    }
}

void ControlTestWindowTest::options_captionedFromKey() {
    for (const core::MonitoringGroup& group : core::MonitoringKey.Groups) {
        int o = 0;
        for (const core::MonitoringOption& option : group) {
            ++o;
            QRadioButton* button = radio(option.RadioButton);
            QCOMPARE(button->objectName(), u"RadioButton%1"_s.arg(option.RadioButton));
            QCOMPARE(button->text(), qs(option.Caption));
            QCOMPARE(button->font().pixelSize(), 19);
            if (option.Caption.empty()) {
                QCOMPARE(button->accessibleName(), u"Вариант %1"_s.arg(o));
                QVERIFY(button->width() >= 17 && button->width() <= 41);
            }
            QVERIFY2(button->height() >= 17 && button->height() <= 25, qPrintable(button->objectName()));
        }
    }
    QCOMPARE(radio(38)->accessibleDescription(), u"в начале слова; после ъ, ь; после гласных"_s);
}

void ControlTestWindowTest::recordNothing_writesZeroAndCloses() {
    open();
    QTest::mouseClick(form_->recordButton(), Qt::LeftButton);
    QCOMPARE(recorded(), u"0"_s);
    QCOMPARE(form_->scoreLabel()->text(), u"0"_s);
    QVERIFY(!form_->isVisible());
    QCOMPARE(form_->result(), int(QDialog::Rejected));
}

void ControlTestWindowTest::recordRightSheet_writesTwentyTwo() {
    open();
    edit(1)->setText(u"2"_s);
    edit(2)->setText(u"8"_s);
    edit(4)->setText(u"1"_s);
    edit(5)->setText(u"3"_s);
    checkRightOptions();
    QTest::mouseClick(form_->recordButton(), Qt::LeftButton);
    QCOMPARE(recorded(), u"22"_s);
    QCOMPARE(form_->scoreLabel()->text(), u"22"_s);
    QVERIFY(!form_->isVisible());
}

void ControlTestWindowTest::recordFromModalShowing() {
    // As station 9 does: shown modally, then recorded; the modal showing ends.
    radio(2)->setChecked(true);
    testsupport::onNextModal(this, [this](QWidget*) {
        QVERIFY(form_->scoreLabel()->text().isEmpty());
        form_->recordButton()->click();
    });
    form_->exec();
    QCOMPARE(form_->scoreLabel()->text(), u"1"_s);
}

void ControlTestWindowTest::item1_allOrNothing_data() {
    QTest::addColumn<QStringList>("digits");
    QTest::addColumn<QString>("score");
    QTest::newRow("2 _ _ 1 3") << QStringList{u"2"_s, {}, {}, u"1"_s, u"3"_s} << u"1"_s;
    QTest::newRow("2 7 9 1 3") << QStringList{u"2"_s, u"7"_s, u"9"_s, u"1"_s, u"3"_s} << u"1"_s;
    QTest::newRow("2 _ _ 1 _") << QStringList{u"2"_s, {}, {}, u"1"_s, {}} << u"0"_s;
    QTest::newRow("_ _ _ 1 3") << QStringList{{}, {}, {}, u"1"_s, u"3"_s} << u"0"_s;
    QTest::newRow("2 _ _ 4 3") << QStringList{u"2"_s, {}, {}, u"4"_s, u"3"_s} << u"0"_s;
    QTest::newRow("space in Edit5") << QStringList{u"2"_s, {}, {}, u"1"_s, u" "_s} << u"0"_s;
}

void ControlTestWindowTest::item1_allOrNothing() {
    QFETCH(QStringList, digits);
    QFETCH(QString, score);
    open();
    for (int box = 1; box <= 5; ++box)
        edit(box)->setText(digits.at(box - 1));
    form_->recordButton()->click();
    QCOMPARE(recorded(), score);
    QCOMPARE(form_->scoreLabel()->text(), score);
}

void ControlTestWindowTest::closeBox_leavesResultEmpty() {
    open();
    edit(1)->setText(u"2"_s);
    checkRightOptions();
    QVERIFY(form_->close());
    QVERIFY(!form_->isVisible());
    QVERIFY(recorded().isEmpty());
    QVERIFY(form_->scoreLabel()->text().isEmpty());
}

void ControlTestWindowTest::showingAgain_keepsAnswersEmptiesResult() {
    open();
    edit(1)->setText(u"2"_s);
    radio(29)->setChecked(true);
    form_->recordButton()->click();
    QCOMPARE(form_->scoreLabel()->text(), u"1"_s);
    open();
    QVERIFY(recorded().isEmpty());
    QVERIFY(form_->scoreLabel()->text().isEmpty());
    QCOMPARE(edit(1)->text(), u"2"_s);
    QVERIFY(radio(29)->isChecked());
}

void ControlTestWindowTest::sheet_hasEveryBlockInPlace() {
    const QWidget* sheet = form_->sheet();
    QStringList texts;
    for (const QLabel* label : sheet->findChildren<QLabel*>())
        texts << label->text();
    for (const controltest::TextBlock& block : controltest::sheetTexts()) {
        const QString text = qs(block.Text);
        const QList<QLabel*> labels = sheet->findChildren<QLabel*>();
        const auto it = std::find_if(labels.begin(), labels.end(), [&](const QLabel* label) {
            return label->text() == text && label->pos() == QPoint(block.X, block.Y);
        });
        QVERIFY2(it != labels.end(), qPrintable(text));
    }
    for (const controltest::GroupPlace& place : controltest::groupPlaces()) {
        const QWidget* group = sheet->findChild<QWidget*>(u"Panel%1"_s.arg(place.Panel));
        QVERIFY(group);
        QCOMPARE(group->pos(), QPoint(place.X, place.Y));
        QVERIFY(!group->autoFillBackground()); // it hides nothing that it overlaps
        for (const controltest::OptionPlace& at : place)
            QCOMPARE(radio(at.RadioButton)->pos(), QPoint(at.X, at.Y));
    }
    // Title and poems in their styles.
    const auto* title = sheet->findChild<QLabel*>(u"SheetText1"_s);
    QCOMPARE(title->text(), u"Мониторинг"_s);
    QVERIFY(title->font().bold());
    QCOMPARE(title->font().pixelSize(), 21);
    QVERIFY(texts.contains(u"Где над водой играет тень."_s));
    QVERIFY(texts.count(u"/ стихи авторов курса /"_s) == 4);
}

void ControlTestWindowTest::sheet_nothingOverlaps() {
    open(); // fonts and styles as shown
    const QWidget* sheet = form_->sheet();
    const QWidget* bar = sheet->findChild<QWidget*>(u"Panel1"_s);
    struct Block {
        QString Name;
        QRect Box;
    };
    QList<Block> blocks{{bar->objectName(), bar->geometry()}};
    const QList<QWidget*> all = sheet->findChildren<QWidget*>();
    for (const QWidget* widget : all) {
        if (bar->isAncestorOf(widget))
            continue;
        if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QRadioButton*>(widget) ||
            qobject_cast<const QLineEdit*>(widget))
            blocks.append({widget->objectName(), visibleRect(widget, sheet)});
    }
    QVERIFY(blocks.size() > 150);
    const QRect sheetBox(1, 1, sheet->width() - 2, sheet->height() - 2); // inside the bevel
    QStringList faults;
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        if (!sheetBox.contains(blocks[i].Box))
            faults << u"%1 leaves the sheet"_s.arg(blocks[i].Name);
        for (qsizetype j = i + 1; j < blocks.size(); ++j)
            if (blocks[i].Box.intersects(blocks[j].Box))
                faults << u"%1 %2 overlaps %3 %4"_s.arg(blocks[i].Name, rectText(blocks[i].Box),
                                                        blocks[j].Name, rectText(blocks[j].Box));
    }
    // Inside the bar: the button and the result label side by side.
    form_->scoreLabel()->setText(u"22"_s);
    if (form_->recordButton()->geometry().intersects(visibleRect(form_->scoreLabel(), bar)))
        faults << u"Button1 overlaps Label114"_s;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void ControlTestWindowTest::sheet_everyControlInsideItsContainer() {
    QStringList faults;
    for (const controltest::GroupPlace& place : controltest::groupPlaces()) {
        const QWidget* group = form_->sheet()->findChild<QWidget*>(u"Panel%1"_s.arg(place.Panel));
        for (const QWidget* child : group->findChildren<QWidget*>()) {
            const QRect box =
                qobject_cast<const QLabel*>(child) ? visibleRect(child, group) : child->geometry();
            if (!group->rect().contains(box))
                faults << child->objectName();
        }
        // The containers keep the designed size where the texts fit it.
        if (group->width() > place.Width + 8 || group->height() != place.Height)
            faults
                << u"%1 grew to %2 x %3"_s.arg(group->objectName()).arg(group->width()).arg(group->height());
    }
    // Labels are sized to hold their text.
    for (const QLabel* label : form_->sheet()->findChildren<QLabel*>())
        if (label != form_->scoreLabel() &&
            label->width() < QFontMetrics(label->font()).horizontalAdvance(label->text()))
            faults << label->objectName();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u", "_s)));
}

void ControlTestWindowTest::scrolling_bringsFocusedOptionIntoView() {
    open();
    QScrollBar* bar = form_->scrollArea()->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    radio(50)->setFocus(Qt::OtherFocusReason);
    const QRect inViewport(radio(50)->mapTo(form_->scrollArea()->viewport(), QPoint(0, 0)),
                           radio(50)->size());
    QVERIFY(form_->scrollArea()->viewport()->rect().contains(inViewport));
    QVERIFY(bar->value() > 3000);
}

QTEST_MAIN(ControlTestWindowTest)
#include "control_test_window_test.moc"
