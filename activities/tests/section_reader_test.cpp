// Tests of SectionReaderWindow, the section reader: its look, saving by caption, closing without saving, and the
// error messages of opening and saving. Each test runs in its own working directory.
#include "platform/Application.h"
#include "testsupport/SharedFiles.h"
#include "platform/Error.h"
#include "richtext/RichEdit.h"
#include "core/Route.h"
#include "activities/ActivityWindows.h"
#include "activities/SectionReaderWindow.h"
#include "testsupport/ModalDriver.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <memory>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;
using activities::SectionReaderWindow;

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


/// Opens a section the way the main window's station handler does: caption, rich-text mode, load.
void OpenSection(SectionReaderWindow& form, int section) {
    form.setWindowTitle(TitleOf(section));
    form.editor()->setPlainTextMode(false);
    form.editor()->loadFromFile(FileOf(section));
}

/// Types text, Cyrillic included, as key presses (QTest::keyClicks takes Latin-1 only).
void Type(QWidget* widget, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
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
    void save_eachTitleWritesItsOwnFile_data();
    void save_eachTitleWritesItsOwnFile();
    void save_captionMatchingNoTitle_writesNothing_data();
    void save_captionMatchingNoTitle_writesNothing();
    void saveTwice_writesTheSameContent();
    void close_afterEditing_leavesFileAsItWas_data();
    void close_afterEditing_leavesFileAsItWas();
    void open_missingFolder_cannotOpenFile();
    void save_missingFolder_cannotCreateFile_keepsEdit();
    void save_unwritableFile_cannotCreateFile_keepsEdit();
    void plainTextSection_opensAndSavesAsRtf();
    void preparedSection_opensAsTheFileIsNow_data();
    void preparedSection_opensAsTheFileIsNow();
    void closingASection_preparesTheNextOne();
    void sectionFiles_loadAsFormattedText_data();
    void sectionFiles_loadAsFormattedText();

private:
    std::unique_ptr<QTemporaryDir> work_;
    QString previousDir_;
    QStringList reports_;
};

void SectionReaderWindowTest::init() {
    previousDir_ = QDir::currentPath();
    work_ = std::make_unique<QTemporaryDir>();
    QVERIFY(work_->isValid());
    QVERIFY(QDir::setCurrent(work_->path()));
    reports_.clear();
    platform::Application::setErrorReporter([this](const QString& text) { reports_.append(text); });
}

void SectionReaderWindowTest::cleanup() {
    platform::Application::setErrorReporter({});
    QDir::setCurrent(previousDir_);
    work_.reset();
}

void SectionReaderWindowTest::window_geometryAndControls() {
    SectionReaderWindow form;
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
    SectionReaderWindow form;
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
    SectionReaderWindow form;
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
    SectionReaderWindow form;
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
    SectionReaderWindow form;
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
    SectionReaderWindow form;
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
        focusInText = QApplication::focusWidget() == form.editor() && form.editor()->textCursor().position() == 0;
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
    QVERIFY(WriteAll(LocalFileOf(2), QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1251 \\'e2\\'f2\\'ee\\'f0\\'ee\\'e9}")));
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

void SectionReaderWindowTest::openEditSave_editIsInTheFile() {
    QVERIFY(QDir().mkdir(u"RTF"_s));
    QVERIFY(WriteAll(LocalFileOf(1), SampleSection()));

    SectionReaderWindow form;
    OpenSection(form, 1);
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

    SectionReaderWindow again;
    OpenSection(again, 1);
    QCOMPARE(again.editor()->toPlainText(), u"Заметка ученика: ёж [й'ош]. "_s + SampleText);
    // The bold word is still bold after the round trip.
    QTextCursor cursor(again.editor()->document());
    cursor.setPosition(int(again.editor()->toPlainText().indexOf(u"важное"_s)) + 1);
    QVERIFY(cursor.charFormat().font().bold());
}

void SectionReaderWindowTest::save_eachTitleWritesItsOwnFile_data() {
    QTest::addColumn<int>("section");
    for (int k = 1; k <= 7; ++k)
        QTest::addRow("section %d", k) << k;
}

void SectionReaderWindowTest::save_eachTitleWritesItsOwnFile() {
    QFETCH(int, section);
    QVERIFY(QDir().mkdir(u"RTF"_s));
    for (int k = 1; k <= 7; ++k)
        QVERIFY(WriteAll(LocalFileOf(k), SampleSection()));
    const auto before = FolderState();

    SectionReaderWindow form;
    OpenSection(form, section);
    TypeAtStart(form, u"Правка. "_s);
    form.saveSection();

    const auto after = FolderState();
    QCOMPARE(after.keys(), before.keys());
    for (int k = 1; k <= 7; ++k) {
        const QString name = u"punkt%1.rtf"_s.arg(k);
        QCOMPARE(after.value(name) != before.value(name), k == section);
    }
}

void SectionReaderWindowTest::save_captionMatchingNoTitle_writesNothing_data() {
    QTest::addColumn<QString>("caption");
    QTest::newRow("title 5 with е for ё") << u"Веселые переменки (материалы для занимательного повторения)"_s;
    QTest::newRow("design caption") << u"Form3"_s;
    QTest::newRow("title 1 with a trailing blank") << TitleOf(1) + u' ';
    QTest::newRow("title 3 in capitals") << TitleOf(3).toUpper();
    QTest::newRow("title 2 with typographic quotes") << u"Тезаурус («замечательный» словарик)"_s;
    QTest::newRow("station 4 hint") << u"\"Звуковой\" - дискурс"_s;
    QTest::newRow("empty") << QString();
}

void SectionReaderWindowTest::save_captionMatchingNoTitle_writesNothing() {
    QFETCH(QString, caption);
    QVERIFY(QDir().mkdir(u"RTF"_s));
    for (int k = 1; k <= 7; ++k)
        QVERIFY(WriteAll(LocalFileOf(k), SampleSection()));
    const auto before = FolderState();

    SectionReaderWindow form;
    OpenSection(form, 5);
    form.setWindowTitle(caption);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TypeAtStart(form, u"Правка. "_s);
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);

    QCOMPARE(FolderState(), before);
    QVERIFY(reports_.isEmpty()); // nothing shown
    QVERIFY(form.isVisible());
    QCOMPARE(form.windowTitle(), caption);
    QVERIFY(form.editor()->toPlainText().startsWith(u"Правка. "_s));
}

void SectionReaderWindowTest::saveTwice_writesTheSameContent() {
    QVERIFY(QDir().mkdir(u"RTF"_s));
    QVERIFY(WriteAll(LocalFileOf(6), SampleSection()));

    SectionReaderWindow form;
    OpenSection(form, 6);
    TypeAtStart(form, u"Прочитано! "_s);
    form.saveSection();
    const QByteArray first = ReadAll(LocalFileOf(6));
    QVERIFY(!first.isEmpty());
    form.saveSection();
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

    SectionReaderWindow form;
    OpenSection(form, 2);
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

void SectionReaderWindowTest::open_missingFolder_cannotOpenFile() {
    SectionReaderWindow form;
    std::optional<QString> message;
    try {
        OpenSection(form, 1);
    } catch (const platform::Error& error) {
        message = error.message();
    }
    QVERIFY(message.has_value());
    QCOMPARE(*message, u"Cannot open file RTF\\punkt1.rtf"_s);
    QCOMPARE(platform::errorReportText(*message), u"Cannot open file RTF\\punkt1.rtf."_s);
    QVERIFY(!QDir(u"RTF"_s).exists()); // the program never creates the folder
}

void SectionReaderWindowTest::save_missingFolder_cannotCreateFile_keepsEdit() {
    SectionReaderWindow form;
    form.setWindowTitle(TitleOf(1));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TypeAtStart(form, u"Правка"_s);
    QTest::mouseClick(form.saveButton(), Qt::LeftButton); // the error reaches the application's report
    QCOMPARE(reports_, QStringList{u"Cannot create file RTF\\punkt1.rtf."_s});
    QVERIFY(form.isVisible());
    QCOMPARE(form.editor()->toPlainText(), u"Правка"_s);
    QVERIFY(!QDir(u"RTF"_s).exists());
}

void SectionReaderWindowTest::save_unwritableFile_cannotCreateFile_keepsEdit() {
    QVERIFY(QDir().mkdir(u"RTF"_s));
    QVERIFY(WriteAll(LocalFileOf(1), SampleSection()));
    const QString path = QDir(u"RTF"_s).absoluteFilePath(u"punkt1.rtf"_s);
    SectionReaderWindow form;
    OpenSection(form, 1);

    // Root writes through permission bits, so as root the file is made immutable instead.
    const bool root = ::geteuid() == 0;
    auto restore = qScopeGuard([&] {
        if (root)
            QProcess::execute(u"chattr"_s, {u"-i"_s, path});
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    });
    if (root) {
        if (QProcess::execute(u"chattr"_s, {u"+i"_s, path}) != 0)
            TARUMINA_SKIP_OR_FAIL("running as root and chattr +i is not available here: root can write a read-only file");
    } else {
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }
    const auto before = FolderState();

    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    TypeAtStart(form, u"Правка. "_s);
    const QString edited = form.editor()->toPlainText();
    QVERIFY(edited.startsWith(u"Правка. "_s));
    QTest::mouseClick(form.saveButton(), Qt::LeftButton);
    QCOMPARE(reports_, QStringList{u"Cannot create file RTF\\punkt1.rtf."_s});
    QVERIFY(form.isVisible());
    QCOMPARE(form.editor()->toPlainText(), edited);
    QCOMPARE(FolderState(), before);
}

void SectionReaderWindowTest::plainTextSection_opensAndSavesAsRtf() {
    QVERIFY(QDir().mkdir(u"RTF"_s));
    // "Звук и буква" in Windows-1251, no RTF at all.
    QVERIFY(WriteAll(LocalFileOf(3), QByteArrayLiteral("\xc7\xe2\xf3\xea \xe8 \xe1\xf3\xea\xe2\xe0")));
    SectionReaderWindow form;
    OpenSection(form, 3);
    QCOMPARE(form.editor()->toPlainText(), u"Звук и буква"_s);
    QVERIFY(reports_.isEmpty());
    form.saveSection();
    QVERIFY(ReadAll(LocalFileOf(3)).startsWith("{\\rtf"));
    SectionReaderWindow again;
    OpenSection(again, 3);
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

    SectionReaderWindow form;
    OpenSection(form, section);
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

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    SectionReaderWindowTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "section_reader_test.moc"
