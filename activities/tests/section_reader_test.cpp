// Tests of SectionReaderWindow, the section reader: its look, saving the section it opened, closing without
// saving, the error reports of opening and saving, and its commands (shortcuts, find, zoom, print, the
// editor's context menu). Each test runs in its own working directory.
//
// The program runs on a plain QApplication: a failed load or save is reported by the reader itself,
// and nothing relies on an application object that catches what an event handler throws.
#include "activities/ActivityWindows.h"
#include "activities/CourseRun.h"
#include "activities/FindBar.h"
#include "activities/SectionReaderWindow.h"
#include "core/Route.h"
#include "platform/AppTitle.h"
#include "platform/ErrorReport.h"
#include "richtext/RichEdit.h"
#include "testsupport/FileFaults.h"
#include "testsupport/ModalDriver.h"
#include "testsupport/SharedFiles.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <memory>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;
using activities::FindBar;
using activities::SectionReaderWindow;
using filefaults::FileModesBindRoot;
using filefaults::FileSizeLimit;
using filefaults::Permissions;

namespace {

QString FromCore(std::u16string_view text) {
    return QStringView(text.data(), qsizetype(text.size())).toString();
}
QString TitleOf(int section) {
    return FromCore(core::StationAt(section).SectionTitle);
}
QString FileOf(int section) {
    return FromCore(core::StationAt(section).SectionFile);
}
QString LocalFileOf(int section) {
    return u"RTF/punkt%1.rtf"_s.arg(section);
}

/// A small section file as the rich-edit control writes it: "Текст раздела. " then "важное" in bold.
QByteArray SampleSection() {
    return QByteArrayLiteral(
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fswiss\\fcharset204 "
        "Arial;}}\r\n\\viewkind4\\uc1\\pard\\f0\\fs24 \\'d2\\'e5\\'ea\\'f1\\'f2 "
        "\\'f0\\'e0\\'e7\\'e4\\'e5\\'eb\\'e0. \\b \\'e2\\'e0\\'e6\\'ed\\'ee\\'e5\\b0\\par\r\n}\r\n");
}
const QString SampleText = u"Текст раздела. важное"_s;

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

/// The state of the RTF folder: every file's name and bytes.
QMap<QString, QByteArray> FolderState() {
    QMap<QString, QByteArray> state;
    const QDir folder(u"RTF"_s);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        state.insert(name, ReadAll(folder.filePath(name)));
    return state;
}

/// Types text, Cyrillic included, as key presses (QTest::keyClicks takes Latin-1 only).
void Type(QWidget* widget, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

/// Turns the mouse wheel over the editor by `delta` (120 a notch) with the modifiers held.
void Wheel(SectionReaderWindow& form, int delta, Qt::KeyboardModifiers modifiers) {
    QWidget* viewport = form.editor()->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

/// The pages of a PDF file as Qt writes it: one page object each.
int PdfPages(const QByteArray& pdf) {
    static const QRegularExpression page(uR"(/Type\s*/Page(?!s))"_s);
    int pages = 0;
    for (auto match = page.globalMatch(QString::fromLatin1(pdf)); match.hasNext(); match.next())
        ++pages;
    return pages;
}

/// The menu text as read: without its mnemonic mark and the shortcut after a tab.
QString Spoken(QString text) {
    text = text.section(u'\t', 0, 0);
    text.remove(u'&');
    return text;
}

void TypeAtStart(SectionReaderWindow& form, const QString& text) {
    QTextCursor cursor = form.editor()->textCursor();
    cursor.movePosition(QTextCursor::Start);
    form.editor()->setTextCursor(cursor);
    form.editor()->setFocus();
    Type(form.editor(), text);
}

} // namespace

class SectionReaderWindowTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window_geometryAndControls();
    void window_centredOnTheDesktop();
    void tabOrder_editorThenSaveThenClose();
    void escape_doesNotClose();
    void enter_startsNewParagraph();
    void openEditSave_editIsInTheFile();
    void save_eachSectionWritesItsOwnFile_data();
    void save_eachSectionWritesItsOwnFile();
    void save_writesTheOpenedSectionWhateverTheCaption_data();
    void save_writesTheOpenedSectionWhateverTheCaption();
    void save_beforeAnySectionIsOpened_writesNothing();
    void saveTwice_writesTheSameContent();
    void close_afterEditing_leavesFileAsItWas_data();
    void close_afterEditing_leavesFileAsItWas();
    void open_failure_isReportedAndShowsNothing_data();
    void open_failure_isReportedAndShowsNothing();
    void save_failure_isReportedAndKeepsEdit_data();
    void save_failure_isReportedAndKeepsEdit();
    void save_failure_showsTheErrorBox_data();
    void save_failure_showsTheErrorBox();
    void plainTextSection_opensAndSavesAsRtf();
    void preparedSection_opensAsTheFileIsNow_data();
    void preparedSection_opensAsTheFileIsNow();
    void closingASection_preparesTheNextOne();
    void preparedSection_isNeverSavedOverTheOneBefore();
    void sectionFiles_loadAsFormattedText_data();
    void sectionFiles_loadAsFormattedText();
    void shortcuts_reachTheirCommandsFromAnywhere_data();
    void shortcuts_reachTheirCommandsFromAnywhere();
    void find_foundWrapsNotFoundAndEsc();
    void zoom_changesTheViewNotTheSavedSizes();
    void print_toPdf_isTheDocumentAtItsOwnSizes();
    void contextMenu_holdsEditAndReaderCommands_data();
    void contextMenu_holdsEditAndReaderCommands();

private:
    std::unique_ptr<QTemporaryDir> work_;
    QString previousDir_;
    QStringList reports_;
    std::unique_ptr<activities::CourseRun> run_; // the run the reader notes its open section in
};

void SectionReaderWindowTest::init() {
    previousDir_ = QDir::currentPath();
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(work_->isValid());
    QVERIFY(QDir::setCurrent(work_->path()));
    reports_.clear();
    platform::setErrorReporter([this](const QString& text) { reports_.append(text); });
    run_ = std::make_unique<activities::CourseRun>();
}

void SectionReaderWindowTest::cleanup() {
    platform::setErrorReporter({});
    QDir::setCurrent(previousDir_);
    work_.reset();
    run_.reset();
}

void SectionReaderWindowTest::window_geometryAndControls() {
    SectionReaderWindow form(*run_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.objectName(), u"Form3"_s);
    QCOMPARE(form.size(), QSize(849, 614));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(form.font().family(), u"MS Sans Serif"_s);
    QCOMPARE(form.font().pixelSize(), 11);

    QCOMPARE(form.editor()->geometry(), QRect(0, 0, 849, 573));
    QCOMPARE(form.editor()->palette().color(QPalette::Base), QColor(0, 255, 255));
    QCOMPARE(form.editor()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(form.editor()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(form.editor()->lineWrapMode(), QTextEdit::WidgetWidth);
    QVERIFY(!form.editor()->isReadOnly());
    QCOMPARE(form.editor()->font(), form.font());
    QCOMPARE(form.editor()->document()->defaultFont().pixelSize(), 11);
    QCOMPARE(form.editor()->document()->blockCount(), 1); // one empty line
    QVERIFY(form.editor()->toPlainText().isEmpty());

    QCOMPARE(form.buttonBar()->geometry(), QRect(0, 573, 849, 41));
    QCOMPARE(form.buttonBar()->frameShape(), QFrame::Panel);
    QCOMPARE(form.buttonBar()->frameShadow(), QFrame::Raised);
    QCOMPARE(form.buttonBar()->lineWidth(), 1);
    QCOMPARE(form.buttonBar()->backgroundRole(), QPalette::Button);
    QVERIFY(form.buttonBar()->autoFillBackground());

    const struct {
        QPushButton* button;
        QString name;
        QString caption;
        QRect geometry;
    } buttons[] = {{form.saveButton(), u"Button1"_s, u"Сохранить изменения"_s, QRect(16, 8, 177, 25)},
                   {form.closeButton(), u"Button2"_s, u"Закрыть"_s, QRect(208, 8, 177, 25)}};
    for (const auto& expected : buttons) {
        QCOMPARE(expected.button->objectName(), expected.name);
        QCOMPARE(expected.button->text(), expected.caption);
        QCOMPARE(expected.button->parentWidget(), form.buttonBar());
        QCOMPARE(expected.button->geometry(), expected.geometry);
        QVERIFY(!expected.button->isDefault());
        QVERIFY(!expected.button->autoDefault());
        QCOMPARE(expected.button->font(), form.font());
    }

    // The editor follows the window's size; the bar keeps its height along the bottom edge.
    form.resize(1000, 700);
    QTRY_COMPARE(form.editor()->geometry(), QRect(0, 0, 1000, 659));
    QCOMPARE(form.buttonBar()->geometry(), QRect(0, 659, 1000, 41));
}

void SectionReaderWindowTest::window_centredOnTheDesktop() {
    SectionReaderWindow form(*run_);
    for (int showing = 1; showing <= 2; ++showing) {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        const QPoint middle = form.frameGeometry().center();
        // Before the first mapping the window system may not have told the frame's size yet, so the
        // first showing may centre the client area: off by at most the frame's thickness.
        const QMargins frame = form.windowHandle()->frameMargins();
        const int slack =
            showing == 1 ? 1 + qMax(qMax(frame.left(), frame.right()), qMax(frame.top(), frame.bottom())) : 1;
        QVERIFY2(qAbs(middle.x() - centre.x()) <= slack && qAbs(middle.y() - centre.y()) <= slack,
                 qPrintable(u"showing %1: window centre (%2, %3), desktop centre (%4, %5)"_s.arg(showing)
                                .arg(middle.x())
                                .arg(middle.y())
                                .arg(centre.x())
                                .arg(centre.y())));
        form.move(5, 5); // moved by the user; the next showing centres it again
        form.hide();
    }
}

void SectionReaderWindowTest::tabOrder_editorThenSaveThenClose() {
    SectionReaderWindow form(*run_);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.editor()->setFocus();
    QTRY_VERIFY(form.editor()->hasFocus());
    QTest::keyClick(form.editor(), Qt::Key_Tab);
    QTRY_VERIFY(form.saveButton()->hasFocus());
    QVERIFY(form.editor()->toPlainText().isEmpty()); // Tab moved the focus and typed nothing
    QTest::keyClick(form.saveButton(), Qt::Key_Tab);
    QTRY_VERIFY(form.closeButton()->hasFocus());
    QTest::keyClick(form.closeButton(), Qt::Key_Tab);
    QTRY_VERIFY(form.editor()->hasFocus());
}

void SectionReaderWindowTest::escape_doesNotClose() {
    SectionReaderWindow form(*run_);
    bool stillOpen = false;
    testsupport::onNextModal(this, [&](QWidget*) {
        QTest::keyClick(form.editor(), Qt::Key_Escape);
        stillOpen = form.isVisible();
        form.closeButton()->click();
    });
    QCOMPARE(form.exec(), int(QDialog::Rejected));
    QVERIFY(stillOpen);
}

void SectionReaderWindowTest::enter_startsNewParagraph() {
    SectionReaderWindow form(*run_);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.editor()->setFocus();
    Type(form.editor(), u"звук"_s);
    QTest::keyClick(form.editor(), Qt::Key_Return);
    Type(form.editor(), u"буква"_s);
    QCOMPARE(form.editor()->document()->blockCount(), 2);
    QCOMPARE(form.editor()->document()->firstBlock().text(), u"звук"_s);
    QVERIFY(form.isVisible());
}

// A section read ahead into the hidden reader opens as its file is at the opening: under its
// caption, from its start, with the focus in the text.
void SectionReaderWindowTest::preparedSection_opensAsTheFileIsNow_data() {
    QTest::addColumn<bool>("changeFile");
    QTest::addColumn<bool>("editAhead");
    QTest::addRow("file as it was") << false << false;
    QTest::addRow("file changed since") << true << false;
    QTest::addRow("text changed since") << false << true;
}

void SectionReaderWindowTest::preparedSection_opensAsTheFileIsNow() {
    QFETCH(bool, changeFile);
    QFETCH(bool, editAhead);
    QVERIFY(QDir().mkdir(u"RTF"_s));
    QVERIFY(WriteAll(LocalFileOf(2), SampleSection()));
    SectionReaderWindow form(*run_);
    form.prepareSection(core::StationAt(2));
    QCOMPARE(form.editor()->toPlainText(), SampleText);
    QCOMPARE(form.windowTitle(), u"Form3"_s);
    QString expected = SampleText;
    if (changeFile) {
        QByteArray changed = SampleSection();
        changed.replace("\\'e2\\'e0\\'e6", "\\'e2\\'e0\\'e6\\'e5"); // "важное" becomes "важеное"
        QVERIFY(WriteAll(LocalFileOf(2), changed));
        expected = u"Текст раздела. важеное"_s;
    }
    if (editAhead)
        form.editor()->textCursor().insertText(u"лишнее "_s);

    QString shown;
    QString title;
    bool focusInText = false;
    testsupport::onNextModal(this, [&](QWidget*) {
        shown = form.editor()->toPlainText();
        title = form.windowTitle();
        focusInText =
            QApplication::focusWidget() == form.editor() && form.editor()->textCursor().position() == 0;
        form.closeButton()->click();
    });
    form.showSection(core::StationAt(2));
    QCOMPARE(shown, expected);
    QCOMPARE(title, TitleOf(2));
    QVERIFY(focusInText);
}

// When a section closes and the next station is a section too, the reader reads that one a moment
// later; it never replaces the text of a reader that is shown.
void SectionReaderWindowTest::closingASection_preparesTheNextOne() {
    QVERIFY(QDir().mkdir(u"RTF"_s));
    QVERIFY(WriteAll(LocalFileOf(1), SampleSection()));
    QVERIFY(WriteAll(LocalFileOf(2),
                     QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1251 \\'e2\\'f2\\'ee\\'f0\\'ee\\'e9}")));
    activities::ActivityWindows windows;
    SectionReaderWindow& reader = windows.sectionReader();
    testsupport::onNextModal(this, [&](QWidget*) { reader.closeButton()->click(); });
    windows.openStation(core::StationAt(1));
    QTRY_COMPARE(reader.editor()->toPlainText(), u"второй"_s);

    reader.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reader));
    reader.prepareSection(core::StationAt(1));
    QCOMPARE(reader.editor()->toPlainText(), u"второй"_s);
    reader.hide();
}

// A section read ahead replaces the hidden editor's text: until it is opened no section is open, so its
// text cannot be saved into the file of the section that was open before.
void SectionReaderWindowTest::preparedSection_isNeverSavedOverTheOneBefore() {
    QVERIFY(QDir().mkdir(u"RTF"_s));
    QVERIFY(WriteAll(LocalFileOf(1), SampleSection()));
    QVERIFY(WriteAll(LocalFileOf(2),
                     QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1251 \\'e2\\'f2\\'ee\\'f0\\'ee\\'e9}")));
    SectionReaderWindow form(*run_);
    QVERIFY(form.loadSection(core::StationAt(1)));
    const auto before = FolderState();
    form.prepareSection(core::StationAt(2));
    QCOMPARE(form.editor()->toPlainText(), u"второй"_s);
    QCOMPARE(run_->openSection(), nullptr);
    QVERIFY(!form.saveSection());
    QCOMPARE(FolderState(), before);
    QVERIFY(reports_.isEmpty());
}

void SectionReaderWindowTest::openEditSave_editIsInTheFile() {
    QVERIFY(QDir().mkdir(u"RTF"_s));
    QVERIFY(WriteAll(LocalFileOf(1), SampleSection()));

    SectionReaderWindow form(*run_);
    QVERIFY(form.loadSection(core::StationAt(1)));
    QCOMPARE(form.editor()->toPlainText(), SampleText);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TypeAtStart(form, u"Заметка ученика: ёж [й'ош]. "_s);
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);
    QVERIFY2(reports_.isEmpty(), qPrintable(reports_.join(u'\n')));
    QVERIFY(form.isVisible()); // saving keeps the window open
    QCOMPARE(form.windowTitle(), TitleOf(1));

    const QByteArray saved = ReadAll(LocalFileOf(1));
    QVERIFY2(saved.startsWith("{\\rtf"), saved.left(40).constData());

    SectionReaderWindow again(*run_);
    QVERIFY(again.loadSection(core::StationAt(1)));
    QCOMPARE(again.editor()->toPlainText(), u"Заметка ученика: ёж [й'ош]. "_s + SampleText);
    // The bold word is still bold after the round trip.
    QTextCursor cursor(again.editor()->document());
    cursor.setPosition(int(again.editor()->toPlainText().indexOf(u"важное"_s)) + 1);
    QVERIFY(cursor.charFormat().font().bold());
}

void SectionReaderWindowTest::save_eachSectionWritesItsOwnFile_data() {
    QTest::addColumn<int>("section");
    for (int k = 1; k <= 7; ++k)
        QTest::addRow("section %d", k) << k;
}

void SectionReaderWindowTest::save_eachSectionWritesItsOwnFile() {
    QFETCH(int, section);
    QVERIFY(QDir().mkdir(u"RTF"_s));
    for (int k = 1; k <= 7; ++k)
        QVERIFY(WriteAll(LocalFileOf(k), SampleSection()));
    const auto before = FolderState();

    SectionReaderWindow form(*run_);
    QVERIFY(form.loadSection(core::StationAt(section)));
    TypeAtStart(form, u"Правка. "_s);
    QVERIFY(form.saveSection());

    const auto after = FolderState();
    QCOMPARE(after.keys(), before.keys());
    for (int k = 1; k <= 7; ++k) {
        const QString name = u"punkt%1.rtf"_s.arg(k);
        QCOMPARE(after.value(name) != before.value(name), k == section);
    }
}

// The section that was opened is the one saved, whatever the caption says by then; the caption stays.
void SectionReaderWindowTest::save_writesTheOpenedSectionWhateverTheCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("its own title") << TitleOf(5);
    QTest::newRow("title 5 with е for ё") << u"Веселые переменки (материалы для занимательного повторения)"_s;
    QTest::newRow("design caption") << u"Form3"_s;
    QTest::newRow("title 1 with a trailing blank") << TitleOf(1) + u' ';
    QTest::newRow("another section's title") << TitleOf(3);
    QTest::newRow("empty") << QString();
}

void SectionReaderWindowTest::save_writesTheOpenedSectionWhateverTheCaption() {
    QFETCH(QString, caption);
    QVERIFY(QDir().mkdir(u"RTF"_s));
    for (int k = 1; k <= 7; ++k)
        QVERIFY(WriteAll(LocalFileOf(k), SampleSection()));
    const auto before = FolderState();

    SectionReaderWindow form(*run_);
    QVERIFY(form.loadSection(core::StationAt(5)));
    form.setWindowTitle(caption);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TypeAtStart(form, u"Правка. "_s);
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);

    QVERIFY2(reports_.isEmpty(), qPrintable(reports_.join(u'\n')));
    const auto after = FolderState();
    QCOMPARE(after.keys(), before.keys());
    for (int k = 1; k <= 7; ++k) {
        const QString name = u"punkt%1.rtf"_s.arg(k);
        QCOMPARE(after.value(name) != before.value(name), k == 5);
    }
    QVERIFY(form.isVisible());
    QCOMPARE(form.windowTitle(), caption);
    SectionReaderWindow again(*run_);
    QVERIFY(again.loadSection(core::StationAt(5)));
    QCOMPARE(again.editor()->toPlainText(), u"Правка. "_s + SampleText);
}

// Before a section has been opened nothing names a file: saving writes nothing and shows nothing,
// even under a section's title.
void SectionReaderWindowTest::save_beforeAnySectionIsOpened_writesNothing() {
    QVERIFY(QDir().mkdir(u"RTF"_s));
    for (int k = 1; k <= 7; ++k)
        QVERIFY(WriteAll(LocalFileOf(k), SampleSection()));
    const auto before = FolderState();

    SectionReaderWindow form(*run_);
    form.setWindowTitle(TitleOf(1));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TypeAtStart(form, u"Правка. "_s);
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);

    QCOMPARE(FolderState(), before);
    QVERIFY(reports_.isEmpty());
    QVERIFY(form.isVisible());
    QVERIFY(form.editor()->toPlainText().startsWith(u"Правка. "_s));
}

void SectionReaderWindowTest::saveTwice_writesTheSameContent() {
    QVERIFY(QDir().mkdir(u"RTF"_s));
    QVERIFY(WriteAll(LocalFileOf(6), SampleSection()));

    SectionReaderWindow form(*run_);
    QVERIFY(form.loadSection(core::StationAt(6)));
    TypeAtStart(form, u"Прочитано! "_s);
    QVERIFY(form.saveSection());
    const QByteArray first = ReadAll(LocalFileOf(6));
    QVERIFY(!first.isEmpty());
    QVERIFY(form.saveSection());
    QCOMPARE(ReadAll(LocalFileOf(6)), first);
    QCOMPARE(QDir(u"RTF"_s).entryList(QDir::Files | QDir::Hidden), QStringList{u"punkt6.rtf"_s});
}

void SectionReaderWindowTest::close_afterEditing_leavesFileAsItWas_data() {
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("button Закрыть") << false;
    QTest::newRow("close box") << true;
}

void SectionReaderWindowTest::close_afterEditing_leavesFileAsItWas() {
    QFETCH(bool, byCloseBox);
    QVERIFY(QDir().mkdir(u"RTF"_s));
    QVERIFY(WriteAll(LocalFileOf(2), SampleSection()));
    const auto before = FolderState();

    SectionReaderWindow form(*run_);
    QVERIFY(form.loadSection(core::StationAt(2)));
    bool edited = false;
    testsupport::onNextModal(this, [&](QWidget*) {
        TypeAtStart(form, u"Несохранённая правка. "_s);
        edited = form.editor()->toPlainText().startsWith(u"Несохранённая правка. "_s);
        if (byCloseBox)
            form.windowHandle()->close(); // what the window system does for the close box
        else
            QTest::mouseClick(form.closeButton(), Qt::LeftButton);
    });
    QCOMPARE(form.exec(), int(QDialog::Rejected));
    QVERIFY(edited);
    QVERIFY(!form.isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr); // no question was asked
    QCOMPARE(FolderState(), before);
    QVERIFY(reports_.isEmpty());
}

// A section file that cannot be loaded is reported by the reader itself, before anything is shown; the
// section it had open stays open, with its text.
void SectionReaderWindowTest::open_failure_isReportedAndShowsNothing_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    const QString cannotOpen = u"Cannot open file "_s + FileOf(1) + u'.';
    QTest::newRow("no RTF folder") << u"folder"_s << cannotOpen;
    QTest::newRow("no file") << u"file"_s << cannotOpen;
#ifndef Q_OS_WIN // Windows has no file mode that takes the right to read away (only read-only)
    QTest::newRow("no right to read") << u"mode"_s << cannotOpen;
#endif
    QTest::newRow("larger than the reader takes") << u"size"_s << u"Failed to Load Stream."_s;
}

void SectionReaderWindowTest::open_failure_isReportedAndShowsNothing() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QVERIFY(QDir().mkdir(u"RTF"_s));
    QVERIFY(WriteAll(LocalFileOf(2), SampleSection()));
    if (fault != u"file"_s)
        QVERIFY(WriteAll(LocalFileOf(1), SampleSection()));
    SectionReaderWindow form(*run_);
    QVERIFY(form.loadSection(core::StationAt(2)));

    std::optional<Permissions> unreadable;
    std::optional<FileModesBindRoot> modesBind; // root, too, is refused by the file's mode
    if (fault == u"folder"_s) {
        QVERIFY(QDir(u"RTF"_s).removeRecursively());
    } else if (fault == u"mode"_s) {
        unreadable.emplace(LocalFileOf(1), QFileDevice::Permissions(), QFile::ReadOwner | QFile::WriteOwner);
        modesBind.emplace();
        QVERIFY(unreadable->active() && modesBind->active());
    } else if (fault == u"size"_s) {
        QFile big(LocalFileOf(1));
        QVERIFY(big.open(QIODevice::WriteOnly));
        TARUMINA_REQUIRE(big.resize(richtext::RichEdit::MaxFileSize + 1), // sparse: takes no disk
                         "this file system cannot hold a sparse file of 1 GiB");
    }

    // Were the window shown all the same, it would wait for a pupil: it is closed after a moment.
    bool shown = false;
    QTimer::singleShot(2000, &form, [&] {
        shown = form.isVisible();
        form.reject();
    });
    QVERIFY(!form.showSection(core::StationAt(1)));
    modesBind.reset();
    QVERIFY(!shown);
    QVERIFY(!form.isVisible());
    QCOMPARE(reports_, QStringList{message});
    QCOMPARE(form.windowTitle(), TitleOf(1)); // set before the load failed
    QCOMPARE(run_->openSection(), &core::StationAt(2));
    QCOMPARE(form.editor()->toPlainText(), SampleText);
    if (fault == u"folder"_s)
        QVERIFY(!QDir(u"RTF"_s).exists()); // the program never creates the folder
}

// A save that fails is reported by the reader itself, from the click; the window stays open with the
// edited text and the folder stays as it was.
void SectionReaderWindowTest::save_failure_isReportedAndKeepsEdit_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    const QString cannotCreate = u"Cannot create file "_s + FileOf(1) + u'.';
    QTest::newRow("no RTF folder") << u"folder"_s << cannotCreate;
    QTest::newRow("read-only file") << u"mode"_s << cannotCreate;
#ifndef Q_OS_WIN // Windows cannot limit the size of a process's files (filefaults::FileSizeLimit)
    QTest::newRow("no room for the file") << u"size"_s << u"Failed to Save Stream."_s;
#endif
}

void SectionReaderWindowTest::save_failure_isReportedAndKeepsEdit() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QVERIFY(QDir().mkdir(u"RTF"_s));
    QVERIFY(WriteAll(LocalFileOf(1), SampleSection()));
    SectionReaderWindow form(*run_);
    QVERIFY(form.loadSection(core::StationAt(1)));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TypeAtStart(form, u"Правка. "_s);
    if (fault == u"size"_s)
        form.editor()->textCursor().insertText(u"Длинная правка. "_s.repeated(2000)); // about 60 KB of RTF
    const QString edited = form.editor()->toPlainText();

    std::optional<Permissions> readOnly;
    std::optional<FileModesBindRoot> modesBind; // root, too, is refused by the file's mode
    std::optional<FileSizeLimit> limit;
    if (fault == u"folder"_s) {
        QVERIFY(QDir(u"RTF"_s).removeRecursively());
    } else if (fault == u"mode"_s) {
        readOnly.emplace(LocalFileOf(1), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther,
                         QFile::ReadOwner | QFile::WriteOwner);
        modesBind.emplace();
        QVERIFY(readOnly->active() && modesBind->active());
    } else if (fault == u"size"_s) {
        limit.emplace(16 * 1024); // a write past 16 KB fails, as on a full disk
        QVERIFY(limit->active());
    }
    const auto before = FolderState();
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);
    limit.reset();
    modesBind.reset();

    QCOMPARE(reports_, QStringList{message});
    QVERIFY(form.isVisible());
    QCOMPARE(form.editor()->toPlainText(), edited);
    QCOMPARE(FolderState(), before);
    QCOMPARE(QDir(u"RTF"_s).exists(), fault != u"folder"_s);
}

// The report is the real error box, shown from the click on "Сохранить изменения", or from Ctrl+S,
// while the reader is up: the application's title, the error icon, the text and one button "OK".
// After "OK" the reader goes on.
void SectionReaderWindowTest::save_failure_showsTheErrorBox_data() {
    QTest::addColumn<bool>("byShortcut");
    QTest::newRow("button Сохранить изменения") << false;
    QTest::newRow("Ctrl+S") << true;
}

void SectionReaderWindowTest::save_failure_showsTheErrorBox() {
    QFETCH(bool, byShortcut);
    platform::setErrorReporter({});
    QVERIFY(QDir().mkdir(u"RTF"_s));
    QVERIFY(WriteAll(LocalFileOf(1), SampleSection()));
    SectionReaderWindow form(*run_);
    QVERIFY(form.loadSection(core::StationAt(1)));
    QVERIFY(QDir(u"RTF"_s).removeRecursively());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TypeAtStart(form, u"Правка. "_s);

    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    testsupport::onNextModal(this, [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->buttons();
        QVERIFY(box->button(QMessageBox::Ok));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    if (byShortcut)
        QTest::keyClick(form.editor(), Qt::Key_S, Qt::ControlModifier);
    else
        QTest::mouseClick(form.saveButton(), Qt::LeftButton);

    QCOMPARE(caption, platform::applicationTitle());
    QCOMPARE(text, u"Cannot create file RTF\\punkt1.rtf."_s);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons.size(), 1);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(form.isVisible());
    QCOMPARE(form.editor()->toPlainText(), u"Правка. "_s + SampleText);
}

void SectionReaderWindowTest::plainTextSection_opensAndSavesAsRtf() {
    QVERIFY(QDir().mkdir(u"RTF"_s));
    // "Звук и буква" in Windows-1251, no RTF at all.
    QVERIFY(WriteAll(LocalFileOf(3), QByteArrayLiteral("\xc7\xe2\xf3\xea \xe8 \xe1\xf3\xea\xe2\xe0")));
    SectionReaderWindow form(*run_);
    QVERIFY(form.loadSection(core::StationAt(3)));
    QCOMPARE(form.editor()->toPlainText(), u"Звук и буква"_s);
    QVERIFY(reports_.isEmpty());
    QVERIFY(form.saveSection());
    QVERIFY(ReadAll(LocalFileOf(3)).startsWith("{\\rtf"));
    SectionReaderWindow again(*run_);
    QVERIFY(again.loadSection(core::StationAt(3)));
    QCOMPARE(again.editor()->toPlainText(), u"Звук и буква"_s);
}

void SectionReaderWindowTest::sectionFiles_loadAsFormattedText_data() {
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("heading");
    QTest::newRow("1 Экскурс") << 1 << u"Экскурс (из истории русской фонетики)"_s;
    QTest::newRow("2 Тезаурус") << 2 << u"Тезаурус (\"замечательный\" словарик)"_s;
    QTest::newRow("3 Интенция") << 3 << u"Интенция"_s;
    QTest::newRow("4 Звуковой дискурс") << 4 << u"Звуковой дискурс"_s;
    QTest::newRow("5 Весёлые переменки")
        << 5 << u"Весёлые переменки (материалы для занимательного повторения)"_s;
    QTest::newRow("6 Прочтите") << 6 << u"Прочтите! Это интересно!"_s;
    QTest::newRow("7 Творческий проект") << 7 << u"Творческий проект"_s;
}

void SectionReaderWindowTest::sectionFiles_loadAsFormattedText() {
    QFETCH(int, section);
    QFETCH(QString, heading);
    // The shipped files, copied into this test's working directory.
    QVERIFY(QDir().mkdir(u"RTF"_s));
    const QString shipped = QStringLiteral(TARUMINA_SOURCE_DIR "/RTF/punkt%1.rtf").arg(section);
    QVERIFY2(QFile::copy(shipped, LocalFileOf(section)), qPrintable(shipped));

    SectionReaderWindow form(*run_);
    QVERIFY(form.loadSection(core::StationAt(section)));
    const QTextDocument* document = form.editor()->document();
    const QString text = form.editor()->toPlainText();
    QCOMPARE(document->firstBlock().text(), heading);
    for (const QString& code : {u"\\par"_s, u"\\'"_s, u"{\\"_s, u"fcharset"_s, u"Arial;"_s})
        QVERIFY2(!text.contains(code), qPrintable(u"RTF code in the text: "_s + code));
    QVERIFY(!text.contains(QChar::ReplacementCharacter));

    // Bold, italic and coloured text.
    bool bold = false, italic = false, coloured = false;
    for (QTextBlock block = document->firstBlock(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            bold = bold || format.font().bold();
            italic = italic || format.font().italic();
            coloured = coloured || (format.hasProperty(QTextFormat::ForegroundBrush) &&
                                    format.foreground().color() != QColor(Qt::black));
        }
    }
    QVERIFY(bold);
    QVERIFY(italic);
    QVERIFY(coloured);

    // Several screens long at the design size.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const int screenHeight = form.editor()->viewport()->height();
    QVERIFY2(document->size().height() > 2 * screenHeight,
             qPrintable(u"height %1 for a screen of %2"_s.arg(document->size().height()).arg(screenHeight)));
}

// Each command's keys work wherever the focus is in the window, and do that command and no other.
void SectionReaderWindowTest::shortcuts_reachTheirCommandsFromAnywhere_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("onButton"); // the focus on "Закрыть" rather than in the text
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("zoom"); // the view's zoom after the key, from 150 %
    const int ctrl = Qt::ControlModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("Ctrl+S saves") << int(Qt::Key_S) << ctrl << false << u"save"_s << 150;
    QTest::newRow("Ctrl+S on Закрыть") << int(Qt::Key_S) << ctrl << true << u"save"_s << 150;
    QTest::newRow("Ctrl+F finds") << int(Qt::Key_F) << ctrl << false << u"find"_s << 150;
    QTest::newRow("F3 before any search finds") << int(Qt::Key_F3) << 0 << false << u"find"_s << 150;
    QTest::newRow("Ctrl+F on Закрыть") << int(Qt::Key_F) << ctrl << true << u"find"_s << 150;
    QTest::newRow("Ctrl+plus zooms in") << int(Qt::Key_Plus) << ctrl << false << u"zoom"_s << 175;
    QTest::newRow("Ctrl+= zooms in") << int(Qt::Key_Equal) << ctrl << false << u"zoom"_s << 175;
    QTest::newRow("Ctrl+keypad plus zooms in")
        << int(Qt::Key_Plus) << (ctrl | keypad) << false << u"zoom"_s << 175;
    QTest::newRow("Ctrl+plus on Закрыть") << int(Qt::Key_Plus) << ctrl << true << u"zoom"_s << 175;
    QTest::newRow("Ctrl+minus zooms out") << int(Qt::Key_Minus) << ctrl << false << u"zoom"_s << 125;
    QTest::newRow("Ctrl+keypad minus zooms out")
        << int(Qt::Key_Minus) << (ctrl | keypad) << false << u"zoom"_s << 125;
    QTest::newRow("Ctrl+0 restores 100 %") << int(Qt::Key_0) << ctrl << false << u"zoom"_s << 100;
    QTest::newRow("Ctrl+keypad 0 restores 100 %")
        << int(Qt::Key_0) << (ctrl | keypad) << false << u"zoom"_s << 100;
#ifndef Q_OS_WIN // Windows shows its own print dialog, which is no Qt window a test can see or close
    QTest::newRow("Ctrl+P prints") << int(Qt::Key_P) << ctrl << false << u"print"_s << 150;
    QTest::newRow("Ctrl+P on Закрыть") << int(Qt::Key_P) << ctrl << true << u"print"_s << 150;
#endif
}

void SectionReaderWindowTest::shortcuts_reachTheirCommandsFromAnywhere() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, onButton);
    QFETCH(QString, command);
    QFETCH(int, zoom);
    QVERIFY(QDir().mkdir(u"RTF"_s));
    QVERIFY(WriteAll(LocalFileOf(1), SampleSection()));
    SectionReaderWindow form(*run_);
    QVERIFY(form.loadSection(core::StationAt(1)));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TypeAtStart(form, u"Правка. "_s);
    form.editor()->setZoom(150);
    QWidget* focus = onButton ? static_cast<QWidget*>(form.closeButton()) : form.editor();
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());

    bool printDialogShown = false;
    if (command == u"print"_s) {
        testsupport::onNextModal(this, [&](QWidget* modal) {
            printDialogShown = qobject_cast<QPrintDialog*>(modal) != nullptr;
            modal->close(); // cancelled: nothing is printed
        });
    }
    QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QVERIFY2(reports_.isEmpty(), qPrintable(reports_.join(u'\n')));
    QVERIFY(form.isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(form.editor()->toPlainText().startsWith(u"Правка. "_s + SampleText.left(5))); // nothing typed
    QCOMPARE(ReadAll(LocalFileOf(1)) != SampleSection(), command == u"save"_s);
    const bool findBarShown = form.findBar() != nullptr && form.findBar()->isVisible();
    QCOMPARE(findBarShown, command == u"find"_s);
    if (findBarShown)
        QTRY_VERIFY(form.findBar()->field()->hasFocus());
    QCOMPARE(form.editor()->zoom(), zoom);
    QCOMPARE(printDialogShown, command == u"print"_s);
}

// The find bar: letters of either case, Cyrillic ones too, but "ё" never for "е"; the search goes on
// from the start and says so; what is not there is reported; Esc gives the text back the focus.
void SectionReaderWindowTest::find_foundWrapsNotFoundAndEsc() {
    SectionReaderWindow form(*run_);
    form.editor()->setPlainText(u"Ёж и ежиха.\nЗдесь ЁЖ, а тут ёжик.\nКонец."_s);
    const QString text = form.editor()->toPlainText();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.editor()->setFocus();
    QTest::keyClick(form.editor(), Qt::Key_F, Qt::ControlModifier);
    FindBar* bar = form.findBar();
    QVERIFY(bar != nullptr && bar->isVisible());
    QTRY_VERIFY(bar->field()->hasFocus());
    // Between the text and the button bar, which keeps its place and size.
    QCOMPARE(form.editor()->geometry().bottom() + 1, bar->y());
    QCOMPARE(bar->geometry().bottom() + 1, form.buttonBar()->y());
    QCOMPARE(form.buttonBar()->geometry(), QRect(0, 573, 849, 41));
    // Read by a screen reader: the field by its name, the buttons by their text.
    QCOMPARE(QAccessible::queryAccessibleInterface(bar->field())->text(QAccessible::Name),
             u"Найти в разделе"_s);
    for (QPushButton* button : {bar->nextButton(), bar->closeButton()})
        QCOMPARE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name), button->text());

    const auto selection = [&form] {
        const QTextCursor cursor = form.editor()->textCursor();
        return std::pair(cursor.selectionStart(), cursor.selectedText());
    };
    Type(bar->field(), u"ёж"_s);
    QTest::keyClick(bar->field(), Qt::Key_Return);
    QCOMPARE(selection(), std::pair(0, u"Ёж"_s));
    QCOMPARE(bar->note()->text(), QString());
    QTest::keyClick(bar->field(), Qt::Key_Return);
    QCOMPARE(selection(), std::pair(int(text.indexOf(u"ЁЖ"_s)), u"ЁЖ"_s));
    QTest::keyClick(bar->field(), Qt::Key_F3);
    QCOMPARE(selection(), std::pair(int(text.indexOf(u"ёжик"_s)), u"ёж"_s));
    QCOMPARE(bar->note()->text(), QString());
    QTest::keyClick(bar->field(), Qt::Key_F3);
    QCOMPARE(selection(), std::pair(0, u"Ёж"_s));
    QCOMPARE(bar->note()->text(), u"Поиск продолжен с начала раздела"_s);

    bar->field()->selectAll();
    Type(bar->field(), u"еж"_s);
    QTest::mouseClick(bar->nextButton(), Qt::LeftButton);
    QCOMPARE(selection(), std::pair(int(text.indexOf(u"ежиха"_s)), u"еж"_s));

    bar->field()->setFocus();
    bar->field()->selectAll();
    Type(bar->field(), u"щука"_s);
    QTest::keyClick(bar->field(), Qt::Key_Return);
    QCOMPARE(bar->note()->text(), u"Не найдено"_s);
    QCOMPARE(selection(), std::pair(int(text.indexOf(u"ежиха"_s)), u"еж"_s)); // the selection stays

    QTest::keyClick(bar->field(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QVERIFY(form.isVisible());
    QTRY_VERIFY(form.editor()->hasFocus());
    QCOMPARE(selection(), std::pair(int(text.indexOf(u"ежиха"_s)), u"еж"_s));

    // Opened again, the bar takes the selected text; Esc in the text closes it as well.
    QTest::keyClick(form.editor(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(bar->field()->text(), u"еж"_s);
    QCOMPARE(bar->field()->selectedText(), u"еж"_s);
    form.editor()->setFocus();
    QTest::keyClick(form.editor(), Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QVERIFY(form.isVisible());
    QCOMPARE(form.editor()->toPlainText(), text);
}

// Zooming changes what the editor shows, never the document: a save at any zoom writes the same file.
// The zoom is held between 50 and 300 % and stays for the next section.
void SectionReaderWindowTest::zoom_changesTheViewNotTheSavedSizes() {
    QVERIFY(QDir().mkdir(u"RTF"_s));
    const QString shipped = QStringLiteral(TARUMINA_SOURCE_DIR "/RTF/punkt1.rtf");
    QVERIFY2(QFile::copy(shipped, LocalFileOf(1)), qPrintable(shipped));
    QByteArray lines; // thirty lines of plain text, in the window font
    for (int line = 1; line <= 30; ++line)
        lines += "\xc7\xe2\xf3\xea \xe8 \xe1\xf3\xea\xe2\xe0\r\n";
    QVERIFY(WriteAll(LocalFileOf(3), lines));

    SectionReaderWindow form(*run_);
    QVERIFY(form.loadSection(core::StationAt(1)));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    richtext::RichEdit* editor = form.editor();
    editor->setFocus();
    const auto height = [editor] { return editor->document()->size().height(); };
    const qreal unzoomed = height();
    QVERIFY(form.saveSection());
    const QByteArray savedUnzoomed = ReadAll(LocalFileOf(1));

    // Zooming keeps the place being read: the start of the text, or a line further on, stays at the top.
    const int atStart = editor->verticalScrollBar()->value();
    QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(editor->verticalScrollBar()->value(), atStart);
    QTest::keyClick(editor, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(editor->verticalScrollBar()->value(), atStart);
    editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum() / 2);
    const auto topBlock = [editor] { return editor->cursorForPosition(QPoint(0, 0)).blockNumber(); };
    const int readBlock = topBlock();
    QVERIFY(readBlock > 0);
    QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(editor->zoom(), 125);
    QCOMPARE(topBlock(), readBlock);
    QVERIFY2(height() > unzoomed * 1.15,
             qPrintable(u"%1 at 125 %, %2 at 100 %"_s.arg(height()).arg(unzoomed)));
    QVERIFY(form.saveSection());
    QCOMPARE(ReadAll(LocalFileOf(1)), savedUnzoomed);

    // Ctrl with the wheel: a notch a step, finer turns added up; the wheel alone scrolls.
    Wheel(form, -120, Qt::ControlModifier);
    QCOMPARE(editor->zoom(), 110);
    Wheel(form, 60, Qt::ControlModifier);
    QCOMPARE(editor->zoom(), 110);
    Wheel(form, 60, Qt::ControlModifier);
    QCOMPARE(editor->zoom(), 125);
    const int scrolled = editor->verticalScrollBar()->value();
    Wheel(form, -120, Qt::NoModifier);
    QCOMPARE(editor->zoom(), 125);
    QVERIFY(editor->verticalScrollBar()->value() > scrolled);

    QTest::keyClick(editor, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(editor->zoom(), 110);
    QTest::keyClick(editor, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(editor->zoom(), 100);
    QCOMPARE(height(), unzoomed);
    QCOMPARE(editor->document()->defaultFont().pixelSize(), 11);

    for (int press = 0; press < 20; ++press)
        QTest::keyClick(editor, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(editor->zoom(), 300);
    QVERIFY(form.saveSection());
    QCOMPARE(ReadAll(LocalFileOf(1)), savedUnzoomed);
    for (int press = 0; press < 20; ++press)
        QTest::keyClick(editor, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(editor->zoom(), 50);

    // The next section opens at the same zoom, its text in the window font zoomed too.
    QVERIFY(form.loadSection(core::StationAt(3)));
    QCOMPARE(editor->zoom(), 50);
    const qreal plainAtHalf = height();
    QTest::keyClick(editor, Qt::Key_0, Qt::ControlModifier);
    QVERIFY2(plainAtHalf < height() * 0.7,
             qPrintable(u"%1 at 50 %, %2 at 100 %"_s.arg(plainAtHalf).arg(height())));
    QVERIFY(reports_.isEmpty());
}

// Printing writes the document at its own sizes, whatever the view's zoom: text in the window font
// (sized in pixels on screen) prints at its size in points, not as a printer's tiny dots.
void SectionReaderWindowTest::print_toPdf_isTheDocumentAtItsOwnSizes() {
    QVERIFY(QDir().mkdir(u"RTF"_s));
    QByteArray lines; // two hundred lines of plain text: about three A4 pages at 8.25 pt
    for (int line = 1; line <= 200; ++line)
        lines += "\xd1\xf2\xf0\xee\xea\xe0 " + QByteArray::number(line) + "\r\n";
    QVERIFY(WriteAll(LocalFileOf(3), lines));
    SectionReaderWindow form(*run_);
    QVERIFY(form.loadSection(core::StationAt(3)));

    const auto printAt = [&](int zoom, const QString& file) {
        form.editor()->setZoom(zoom);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return form.printTo(printer) ? ReadAll(file) : QByteArray();
    };
    const QByteArray plain = printAt(100, work_->filePath(u"at100.pdf"_s));
    const QByteArray zoomed = printAt(300, work_->filePath(u"at300.pdf"_s));
    QVERIFY(plain.startsWith("%PDF-"));
    QVERIFY(zoomed.startsWith("%PDF-"));
    QVERIFY2(PdfPages(plain) >= 3, qPrintable(u"%1 pages"_s.arg(PdfPages(plain))));
    QCOMPARE(PdfPages(zoomed), PdfPages(plain));
    QVERIFY(reports_.isEmpty());

    // A printer that cannot write its file is reported.
    QPrinter broken;
    broken.setOutputFormat(QPrinter::PdfFormat);
    broken.setOutputFileName(work_->filePath(u"no such folder/section.pdf"_s));
    QVERIFY(!form.printTo(broken));
    QCOMPARE(reports_, QStringList{u"Не удалось напечатать раздел."_s});
}

// The editor's context menu, from the mouse or the keyboard: the standard edit commands, in Russian,
// then the reader's commands with their shortcuts, each read by a screen reader by its name, and
// each reachable in the menu by its letter.
void SectionReaderWindowTest::contextMenu_holdsEditAndReaderCommands_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("right click") << u"click"_s;
    QTest::newRow("menu key") << u"menu key"_s;
    QTest::newRow("Shift+F10") << u"Shift+F10"_s;
}

void SectionReaderWindowTest::contextMenu_holdsEditAndReaderCommands() {
    QFETCH(QString, how);
    SectionReaderWindow form(*run_);
    form.editor()->setPlainText(u"Текст раздела"_s);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.editor()->setFocus();
    QTRY_VERIFY(form.editor()->hasFocus());
    const auto closeMenus = qScopeGuard([] {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    if (how == u"click"_s) {
        QWidget* viewport = form.editor()->viewport();
        const QPoint at(20, 10);
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &click); // what the window sends on a right click
    } else if (how == u"menu key"_s) {
        QTest::keyClick(form.editor(), Qt::Key_Menu);
    } else {
        QTest::keyClick(form.editor(), Qt::Key_F10, Qt::ShiftModifier);
    }
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    QVERIFY(form.geometry().contains(menu->pos()));

    QStringList entries;
    QList<QAction*> actions;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            entries << Spoken(action->text());
            actions << action;
        }
    }
    for (const QString& edit : {u"Отменить"_s, u"Повторить"_s, u"Вырезать"_s, u"Копировать"_s, u"Вставить"_s,
                                u"Удалить"_s, u"Выделить всё"_s})
        QVERIFY2(entries.contains(edit), qPrintable(entries.join(u", "_s)));
    // The reader's commands come last, in this order, each with its shortcut.
    const QList<std::pair<QString, QString>> commands{
        {u"Сохранить изменения"_s, u"Ctrl+S"_s},
        {u"Найти…"_s, u"Ctrl+F"_s},
        {u"Найти далее"_s, u"F3"_s},
        {u"Увеличить"_s, u"Ctrl++"_s},
        {u"Уменьшить"_s, u"Ctrl+-"_s},
        {u"Обычный масштаб"_s, u"Ctrl+0"_s},
        {u"Печать…"_s, u"Ctrl+P"_s},
    };
    QCOMPARE(actions.size(), entries.size());
    QVERIFY(actions.size() > commands.size());
    const qsizetype first = actions.size() - commands.size();
    for (qsizetype i = 0; i < commands.size(); ++i) {
        QCOMPARE(entries[first + i], commands[i].first);
        QCOMPARE(actions[first + i]->shortcut().toString(QKeySequence::NativeText), commands[i].second);
        QVERIFY(actions[first + i]->isShortcutVisibleInContextMenu());
    }

    // A screen reader reads every entry by its name, and the reader's commands with their shortcuts.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(node);
    QStringList read;
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* entry = node->child(i);
        if (entry->role() == QAccessible::Separator)
            continue;
        const QString name = entry->text(QAccessible::Name);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(u"entry %1"_s.arg(i)));
        read << Spoken(name);
        for (const auto& [command, shortcut] : commands)
            if (Spoken(name) == command)
                QCOMPARE(entry->text(QAccessible::Accelerator), shortcut);
    }
    QCOMPARE(read, entries);

    // Its letter picks an entry: "и" of "Увеличить".
    Type(menu, u"и"_s);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QCOMPARE(form.editor()->zoom(), 110);
}

int main(int argc, char** argv) {
    QApplication app(argc, argv); // no handler of thrown errors: every failure is reported where it happens
    SectionReaderWindowTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "section_reader_test.moc"
