// Every window as a screen reader sees it: walks each window's accessible tree and checks that every
// control a pupil reaches has a name, the role of what it is, readable text, and its place inside
// its window.
#include "activities/ActivityWindows.h"
#include "activities/ControlTestWindow.h"
#include "activities/FinishWindow.h"
#include "activities/PracticeTestWindow.h"
#include "activities/SectionReaderWindow.h"
#include "core/Route.h"
#include "mainwindow/KeyWindow.h"
#include "mainwindow/MarqueeLabel.h"
#include "platform/Application.h"
#include "richtext/RichEdit.h"
#include "shell/IntroductionWindow.h"
#include "shell/SplashWindow.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextTable>
#include <QTimer>

using namespace Qt::StringLiterals;
using mainwindow::MarqueeLabel;

namespace {

// Noncharacters that Qt uses inside documents (U+FDD0 to U+FDEF) and the private use areas.
bool hasPrivateCharacters(const QString& text) {
    // Scans UTF-16 code units and stops at the first hit; empty text gives false. The range check
    // catches the noncharacters Qt puts into document text, and the category check catches private
    // use characters.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c.unicode() >= 0xfdd0 && c.unicode() <= 0xfdef) || c.category() == QChar::Other_PrivateUse;
    });
}

// The role a control of this kind must report.
std::optional<QAccessible::Role> expectedRole(const QObject* object) {
    // Kinds not listed here give no expectation, so walk skips the role check for them.
    // MarqueeLabel is tested before the plain QLabel case, so a banner reads as static text
    // whether or not it carries a pixmap. Any other QLabel is expected to be a graphic only when
    // it has a pixmap.
    if (qobject_cast<const QRadioButton*>(object))
        return QAccessible::RadioButton;
    if (qobject_cast<const QPushButton*>(object))
        return QAccessible::Button;
    if (qobject_cast<const QLineEdit*>(object) || qobject_cast<const richtext::RichEdit*>(object))
        return QAccessible::EditableText;
    if (qobject_cast<const QTableWidget*>(object))
        return QAccessible::Table;
    if (qobject_cast<const QProgressBar*>(object))
        return QAccessible::ProgressBar;
    if (qobject_cast<const MarqueeLabel*>(object))
        return QAccessible::StaticText;
    if (const auto* label = qobject_cast<const QLabel*>(object))
        return label->pixmap().isNull() ? QAccessible::StaticText : QAccessible::Graphic;
    return std::nullopt;
}

// One window's result: problems holds one readable message per fault, and focusable counts the
// controls a pupil can reach by Tab.
struct Finding {
    QStringList problems;
    int focusable = 0;
};

// Recurses through the accessible tree in child order. The depth cap of 64 ends the walk on a tree
// that never bottoms out. The window node itself, hidden widgets and nodes without a widget are
// not checked, but their children are still walked.
void walk(QAccessibleInterface* node, const QWidget* window, Finding& finding, int depth = 0) {
    if (!node || depth > 64)
        return;
    // Accessible rectangles are in screen coordinates, so the window is mapped to global too. For
    // example, a 785x591 window whose client starts at screen (100, 50) gives the rectangle (100,
    // 50, 785, 591).
    const QRect windowRect(window->mapToGlobal(QPoint(0, 0)), window->size());
    if (auto* widget = qobject_cast<QWidget*>(node->object());
        widget && widget != window && widget->isVisible()) {
        const QString who =
            widget->objectName() + u" ("_s + QString::fromLatin1(widget->metaObject()->className()) + u')';
        const QString name = node->text(QAccessible::Name);
        // TabFocus is a bit shared by TabFocus, StrongFocus and WheelFocus, so any of these
        // policies makes an enabled control reachable.
        const bool reachable = widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
        if (reachable) {
            ++finding.focusable;
            if (name.trimmed().isEmpty())
                finding.problems << who + u": focusable without a name"_s;
        }
        // The role is compared only when expectedRole knows the control's class.
        if (const auto role = expectedRole(widget); role && node->role() != *role)
            finding.problems << who + u": role %1, expected %2"_s.arg(node->role()).arg(*role);
        // Name, description, value and the whole text from the text interface are joined, so a
        // private character in any one of them is reported once.
        QString text = name + node->text(QAccessible::Description) + node->text(QAccessible::Value);
        if (QAccessibleTextInterface* textInterface = node->textInterface())
            text += textInterface->text(0, textInterface->characterCount());
        if (hasPrivateCharacters(text))
            finding.problems << who + u": private characters in its text"_s;
        // A control wholly on screen must be placed wholly inside its window.
        if (!widget->visibleRegion().isEmpty()) {
            const QRect rect = node->rect();
            const bool whollyShown = widget->visibleRegion() == QRegion(widget->rect());
            if (!rect.intersects(windowRect) || (whollyShown && !windowRect.contains(rect)))
                finding.problems << who + u": accessible rectangle %1,%2 %3x%4 outside its window"_s
                                              .arg(rect.x())
                                              .arg(rect.y())
                                              .arg(rect.width())
                                              .arg(rect.height());
        }
    }
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), window, finding, depth + 1);
}

// Without an accessible interface the window is reported and its tree is not walked.
Finding check(QWidget* window) {
    Finding finding;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (!root) {
        finding.problems << window->objectName() + u": no accessible interface"_s;
        return finding;
    }
    // A window passes if its accessible name, its title or its accessibleName has text. Form7 and
    // AboutBox are exempt because their titles are set to a single blank on purpose, which trims
    // to empty.
    if (root->text(QAccessible::Name).isEmpty() && window->windowTitle().trimmed().isEmpty() &&
        window->accessibleName().isEmpty() && window->objectName() != u"Form7"_s &&
        window->objectName() != u"AboutBox"_s)
        finding.problems << window->objectName() + u": the window has no name"_s;
    walk(root, window, finding);
    return finding;
}

} // namespace

class AccessibilityTest final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyWindow_namesRolesTextAndPlaces();
    void banner_readsItsMessageNotTheScroll();
    void reader_tableCellsReadSeparatedWithOffsetsKept();
    void resizableWindows_canBeMinimisedAndMaximised();

private:
    // The working directory as it was before initTestCase moved it to the source tree.
    QString oldDir_;
};

void AccessibilityTest::initTestCase() {
    QAccessible::setActive(true);
    // The real sections, so that the reader is checked with its tables.
    oldDir_ = QDir::currentPath();
    // Section files are looked up from the current directory, so the source tree's own sections
    // are used.
    QVERIFY(QDir::setCurrent(QStringLiteral(TARUMINA_SOURCE_DIR)));
}

void AccessibilityTest::everyWindow_namesRolesTextAndPlaces() {
    shell::SplashWindow splash;
    // Stopped so that the 100th tick cannot close the splash while its tree is walked.
    splash.timer()->stop();
    shell::IntroductionWindow introduction;
    activities::ActivityWindows activityWindows;
    mainwindow::KeyWindow keyWindow(activityWindows);
    // Loading the first station's section puts real text and tables into the reader before it is
    // walked.
    QVERIFY(activityWindows.sectionReader().loadSection(core::StationAt(1)));

    QList<QWidget*> windows{&splash,
                            &introduction,
                            &keyWindow,
                            &activityWindows.sectionReader(),
                            &activityWindows.practiceTest(),
                            &activityWindows.controlTest(),
                            &activityWindows.finish()};
    // Each window is walked only after it is exposed, because isVisible and visibleRegion depend
    // on the window being shown. It is hidden before the result is reported, so that a QFAIL does
    // not leave it on screen.
    for (QWidget* window : windows) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        if (window == &activityWindows.sectionReader())
            activityWindows.sectionReader().openFindBar(); // its find bar is walked with it
        const Finding finding = check(window);
        window->hide();
        if (!finding.problems.isEmpty())
            QFAIL(qPrintable(window->objectName() + u":\n  "_s + finding.problems.join(u"\n  "_s)));
        // Every window but the splash has something a pupil reaches.
        if (window != &splash)
            QVERIFY2(finding.focusable > 0, qPrintable(window->objectName()));
    }
}

void AccessibilityTest::banner_readsItsMessageNotTheScroll() {
    activities::ActivityWindows activityWindows;
    mainwindow::KeyWindow keyWindow(activityWindows);
    // Stopped so that only the explicit stepBanner calls below move the banner.
    keyWindow.bannerTimer()->stop();
    QAccessibleInterface* banner = QAccessible::queryAccessibleInterface(keyWindow.banner());
    QVERIFY(banner);
    QCOMPARE(banner->role(), QAccessible::StaticText);
    const QString designed = u"ПРОЙДИТЕ ПО КНОПКАМ, УКАЗАННЫМ НА КЛЮЧЕ, И ОТГАДАЙТЕ СЛОВО !!!"_s;
    QCOMPARE(banner->text(QAccessible::Name), designed);
    // Scrolling changes the picture, not the name; the refill brings the route's message.
    for (int step = 0; step < 10; ++step)
        keyWindow.stepBanner();
    QCOMPARE(banner->text(QAccessible::Name), designed);
    bool refilled = false;
    // A refill shows up as the label's text growing from one step to the next. If 300 steps pass
    // without that, the QVERIFY below fails.
    for (int step = 0; step < 300 && !refilled; ++step) {
        const qsizetype before = keyWindow.banner()->text().size();
        keyWindow.stepBanner();
        refilled = keyWindow.banner()->text().size() > before;
    }
    QVERIFY(refilled);
    // After the refill, the accessible name follows the marquee's message with its padding spaces
    // trimmed.
    QCOMPARE(banner->text(QAccessible::Name), keyWindow.marqueeText().trimmed());
    QVERIFY(!banner->text(QAccessible::Name).isEmpty());
}

void AccessibilityTest::reader_tableCellsReadSeparatedWithOffsetsKept() {
    richtext::RichEdit edit;
    QTextCursor cursor(edit.document());
    cursor.insertText(u"До"_s);
    // The table is placed between "До" and "После", so its cells sit at document positions after
    // other text.
    QTextTable* table = cursor.insertTable(2, 2);
    const QStringList cells{u"звук"_s, u"буква"_s, u"[а]"_s, u"а"_s};
    for (int i = 0; i < cells.size(); ++i)
        table->cellAt(i / 2, i % 2).firstCursorPosition().insertText(cells[i]);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(u"После"_s);

    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&edit);
    QVERIFY(node);
    QCOMPARE(node->role(), QAccessible::EditableText);
    QAccessibleTextInterface* text = node->textInterface();
    QVERIFY(text);
    const QString read = text->text(0, text->characterCount());
    QVERIFY2(!hasPrivateCharacters(read), qPrintable(read));
    // Columns are read separated by a tab and rows by a newline, rather than through Qt's internal
    // table separators.
    QVERIFY2(read.contains(u"звук\tбуква\n[а]\tа"_s), qPrintable(read));
    // A QTextDocument counts one more character than its text, for its final paragraph separator.
    // Equal lengths show that each document position maps to exactly one character read.
    QCOMPARE(read.size(), edit.document()->characterCount() - 1); // one character for one

    // The caret's offset is the document's: a cell's text starts where the reader says it does.
    const int secondCell = table->cellAt(0, 1).firstPosition();
    QCOMPARE(text->text(secondCell, secondCell + 5), u"буква"_s);
    text->setCursorPosition(secondCell);
    QCOMPARE(edit.textCursor().position(), secondCell);
    text->setSelection(0, secondCell, secondCell + 5);
    QCOMPARE(edit.textCursor().selectedText(), u"буква"_s);
    int start = 0;
    int end = 0;
    // Selection index 0 is the one set just above; it must come back with the same start and end.
    text->selection(0, &start, &end);
    QCOMPARE(start, secondCell);
    QCOMPARE(end, secondCell + 5);
}

void AccessibilityTest::resizableWindows_canBeMinimisedAndMaximised() {
    activities::ActivityWindows activityWindows;
    for (QWidget* window : QList<QWidget*>{&activityWindows.sectionReader(), &activityWindows.practiceTest(),
                                           &activityWindows.controlTest()}) {
        // Each of the three windows must offer the minimise, maximise and close boxes, and the
        // failing window's name is reported.
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY2(flags.testFlag(Qt::WindowMinimizeButtonHint), qPrintable(window->objectName()));
        QVERIFY2(flags.testFlag(Qt::WindowMaximizeButtonHint), qPrintable(window->objectName()));
        QVERIFY2(flags.testFlag(Qt::WindowCloseButtonHint), qPrintable(window->objectName()));
    }
    // The finish window keeps its fixed dialog border with the close box only.
    QVERIFY(!activityWindows.finish().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

int main(int argc, char** argv) {
    // The program's own application class is used here, so the windows are tested under the same
    // setup as the real program.
    platform::Application app(argc, argv);
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
