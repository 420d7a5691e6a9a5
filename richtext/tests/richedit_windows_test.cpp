// Loading and saving sections where Windows itself refuses: a read-only section, a missing one, a
// missing folder, and folders with Cyrillic names (which must reach the system as UTF-16).
#include "richtext/RichEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace {

// Backslash-separated and relative, so it resolves against the course folder that enterCourse
// makes current; the failure messages checked below quote the path exactly as it was passed.
const QString SectionPath = u"RTF\\punkt1.rtf"_s;

// An empty optional means success, so comparing the result with an empty QString asserts that no
// error was reported.
QString errorOf(const richtext::RichEdit::Failure& failure) {
    return failure.value_or(QString());
}

// Yields empty bytes when the file cannot be opened, so a comparison with an earlier read also
// fails if the file has vanished.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class RichEditWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void cyrillicFolders_loadAndSaveTheSection_data();
    void cyrillicFolders_loadAndSaveTheSection();
    void readOnlySection_reportsCannotCreateAndKeepsFile();
    void missingSection_reportsCannotOpenAndKeepsText();
    void missingFolder_reportsCannotCreate();

private:
    // A course folder `name` inside the scratch folder, holding RTF\punkt1.rtf, made current.
    bool enterCourse(const QString& name);

    // Made fresh in init and destroyed in cleanup, which removes every course folder a test
    // created.
    std::unique_ptr<QTemporaryDir> scratch_;
    QString startFolder_;
    QString section_;
};

void RichEditWindowsTest::init() {
    // Saved because enterCourse changes the current folder for the whole process, which would
    // otherwise leak into later tests.
    startFolder_ = QDir::currentPath();
    scratch_ = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch_->isValid());
}

void RichEditWindowsTest::cleanup() {
    // Leaves the scratch tree before it is deleted, since Windows will not remove a folder that is
    // still current.
    QDir::setCurrent(startFolder_);
    // Makes the section writable again, so the file that the read-only test locked can be removed
    // along with the scratch folder.
    if (!section_.isEmpty())
        QFile::setPermissions(section_, QFile::ReadOwner | QFile::WriteOwner);
    section_.clear();
    scratch_.reset();
}

bool RichEditWindowsTest::enterCourse(const QString& name) {
    // section_ is set before any step runs, so cleanup still finds the file if a later step fails.
    const QString folder = scratch_->filePath(name);
    section_ = folder + u"/RTF/punkt1.rtf"_s;
    // The && chain stops at the first failing step; the permissions call makes the copy writable
    // whatever flags the source carried.
    return QDir().mkpath(folder + u"/RTF"_s) &&
           QFile::copy(QStringLiteral(TARUMINA_SOURCE_DIR "/RTF/punkt1.rtf"), section_) &&
           QFile::setPermissions(section_, QFile::ReadOwner | QFile::WriteOwner) && QDir::setCurrent(folder);
}

void RichEditWindowsTest::cyrillicFolders_loadAndSaveTheSection_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("Cyrillic folder") << u"Курс"_s;
    QTest::newRow("Cyrillic with spaces, two deep") << u"Мои документы/Орфография 5 класс"_s;
    QTest::newRow("Cyrillic and Latin with ё") << u"Ёлки/tarumina"_s;
}

void RichEditWindowsTest::cyrillicFolders_loadAndSaveTheSection() {
    QFETCH(QString, folder);
    QVERIFY(enterCourse(folder));
    richtext::RichEdit edit;
    QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
    QVERIFY(!edit.toPlainText().isEmpty());
    QTextCursor cursor(edit.document());
    // A fresh cursor sits at the start, so the inserted text becomes the document's prefix, which
    // the reload checks.
    cursor.insertText(u"Правка ученика. "_s);
    QCOMPARE(errorOf(edit.saveToFile(SectionPath)), QString());
    richtext::RichEdit again;
    QCOMPARE(errorOf(again.loadFromFile(SectionPath)), QString());
    QVERIFY(again.toPlainText().startsWith(u"Правка ученика. "_s));
    QCOMPARE(again.toPlainText(), edit.toPlainText());
}

void RichEditWindowsTest::readOnlySection_reportsCannotCreateAndKeepsFile() {
    QVERIFY(enterCourse(u"Только чтение"_s));
    const QByteArray before = readAll(section_);
    // Drops every write flag, so the file stays readable but cannot be opened for writing.
    QVERIFY(QFile::setPermissions(section_, QFile::ReadOwner | QFile::ReadUser | QFile::ReadOther));
    richtext::RichEdit edit;
    QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString()); // read-only still reads
    const QString text = edit.toPlainText();
    QTextCursor(edit.document()).insertText(u"правка"_s);
    QCOMPARE(errorOf(edit.saveToFile(SectionPath)), u"Cannot create file RTF\\punkt1.rtf"_s);
    QCOMPARE(readAll(section_), before);
    QCOMPARE(edit.toPlainText(), u"правка"_s + text); // the pupil's text stays in the control
}

void RichEditWindowsTest::missingSection_reportsCannotOpenAndKeepsText() {
    QVERIFY(enterCourse(u"Без раздела"_s));
    richtext::RichEdit edit;
    QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
    const QString text = edit.toPlainText();
    // A failed load must leave the text of the earlier successful load in the control.
    QCOMPARE(errorOf(edit.loadFromFile(u"RTF\\punkt9.rtf"_s)), u"Cannot open file RTF\\punkt9.rtf"_s);
    QCOMPARE(edit.toPlainText(), text);
}

void RichEditWindowsTest::missingFolder_reportsCannotCreate() {
    QVERIFY(enterCourse(u"Папка"_s));
    richtext::RichEdit edit;
    QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
    // The folder does not exist, so saving fails, and the check below asserts that the save did
    // not create that folder.
    QCOMPARE(errorOf(edit.saveToFile(u"Нет такой\\punkt1.rtf"_s)),
             u"Cannot create file Нет такой\\punkt1.rtf"_s);
    QVERIFY(!QFileInfo::exists(u"Нет такой"_s));
}

QTEST_MAIN(RichEditWindowsTest)
#include "richedit_windows_test.moc"
