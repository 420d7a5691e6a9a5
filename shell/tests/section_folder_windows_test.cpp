// The folder the program works in on Windows: an installed copy in the user's %APPDATA%\tarumina
// (filled from the installed "sections" folder, never overwriting a saved section), a copy unpacked
// from the zip beside its RTF\ folder, and folders with Cyrillic names on the way.
#include "shell/SectionFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Returns empty bytes when the file cannot be opened, so a missing section compares as empty
// rather than stopping the test.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A relative path resolves against the current folder, so the tests use it to save through
// whatever folder enterSectionFolder made current. It succeeds only when every byte was written.
bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Each test gets its own scratch tree in which to lay out an install, a user folder or an unpacked
// copy.
class SectionFolderWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void userFolder_isTaruminaUnderAppData();
    void installed_copiesSectionsAndKeepsSavedOnes_data();
    void installed_copiesSectionsAndKeepsSavedOnes();
    void zipCopy_worksBesideItsSections();
    void fileInTheWay_reportsFolderAndReason();

private:
    // An empty name gives the scratch root itself, which the tests make the starting folder.
    QString path(const QString& relative) const { return scratch_->filePath(relative); }
    void install(const QString& program);

    // Created fresh in init and reset in cleanup, which deletes the whole tree between tests.
    std::unique_ptr<QTemporaryDir> scratch_;
    // enterSectionFolder changes the process's current folder, so it is saved here and restored in
    // cleanup.
    QString startFolder_;
};

void SectionFolderWindowsTest::init() {
    startFolder_ = QDir::currentPath();
    scratch_ = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch_->isValid());
}

// The current folder is restored before the scratch tree is deleted, so the process is not left
// inside a removed folder.
void SectionFolderWindowsTest::cleanup() {
    QDir::setCurrent(startFolder_);
    scratch_.reset();
}

// The layout the installer makes: the program, and beside it sections\RTF with the seven sections.
void SectionFolderWindowsTest::install(const QString& program) {
    // mkpath makes the program folder and sections/RTF in one call.
    QVERIFY(QDir().mkpath(program + u"/sections/RTF"_s));
    for (int k = 1; k <= 7; ++k)
        QVERIFY(QFile::copy(QStringLiteral(TARUMINA_SOURCE_DIR "/RTF/punkt%1.rtf").arg(k),
                            program + u"/sections/RTF/punkt%1.rtf"_s.arg(k)));
}

void SectionFolderWindowsTest::userFolder_isTaruminaUnderAppData() {
    // Backslashes are turned into slashes and the comparison ignores case, so a differently
    // written APPDATA still matches.
    const QString appData = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    QVERIFY2(!appData.isEmpty(), "APPDATA is not set");
    QCOMPARE(
        shell::userSectionFolder().compare(QDir::cleanPath(appData + u"/tarumina"_s), Qt::CaseInsensitive),
        0);
}

// Paths are relative to the scratch root. The second row puts non-Latin names and a space on both
// the program's path and the user's path.
void SectionFolderWindowsTest::installed_copiesSectionsAndKeepsSavedOnes_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("user");
    QTest::newRow("Latin folders") << u"Program Files/Tarumina"_s
                                   << u"Users/pupil/AppData/Roaming/tarumina"_s;
    QTest::newRow("Cyrillic folders")
        << u"Программы/Тарумина"_s << u"Пользователи/Ученик 5А/AppData/tarumina"_s;
}

void SectionFolderWindowsTest::installed_copiesSectionsAndKeepsSavedOnes() {
    QFETCH(QString, program);
    QFETCH(QString, user);
    install(path(program));
    const QString userFolder = path(user);
    // On this platform the shipped folder is "sections" beside the program, not a share folder.
    QCOMPARE(shell::shippedSectionFolder(path(program)), path(program + u"/sections"_s));
    // The test starts outside both folders, so the result cannot come from the folder it started
    // in.
    QVERIFY(QDir::setCurrent(path(QString())));

    // The first entry copies all seven shipped sections into the user folder.
    QCOMPARE(shell::enterSectionFolder(path(program), userFolder), userFolder);
    for (int k = 1; k <= 7; ++k)
        QCOMPARE(readAll(userFolder + u"/RTF/punkt%1.rtf"_s.arg(k)),
                 readAll(path(program + u"/sections/RTF/punkt%1.rtf"_s.arg(k))));
    // A save goes into the user's copy, by the section's relative path.
    QVERIFY(writeAll(u"RTF\\punkt1.rtf"_s, "{\\rtf1 saved\\par}"));
    // One section is removed so that the second entry shows missing sections are filled in again.
    QVERIFY(QFile::remove(userFolder + u"/RTF/punkt2.rtf"_s));

    QVERIFY(QDir::setCurrent(path(QString())));
    // The second entry keeps the saved punkt1 and restores punkt2 from the shipped copy.
    QCOMPARE(shell::enterSectionFolder(path(program), userFolder), userFolder);
    QCOMPARE(readAll(userFolder + u"/RTF/punkt1.rtf"_s), QByteArray("{\\rtf1 saved\\par}"));
    QCOMPARE(readAll(userFolder + u"/RTF/punkt2.rtf"_s),
             readAll(path(program + u"/sections/RTF/punkt2.rtf"_s)));
    QVERIFY(readAll(path(program + u"/sections/RTF/punkt1.rtf"_s)).startsWith("{\\rtf"));
    // The shipped section is still intact, and no file with a .part suffix is left beside it.
    QVERIFY(!QFileInfo::exists(path(program + u"/sections/RTF/punkt1.rtf.part"_s)));
}

// A folder that already holds RTF is used as it is, and the user folder is never created.
void SectionFolderWindowsTest::zipCopy_worksBesideItsSections() {
    const QString stick = path(u"E/Тарумина"_s);
    QVERIFY(QDir().mkpath(stick + u"/RTF"_s));
    QVERIFY(QDir::setCurrent(path(QString())));
    QCOMPARE(shell::enterSectionFolder(stick, path(u"user"_s)), stick);
    QCOMPARE(QDir::currentPath(), stick);
    QVERIFY(!QFileInfo::exists(path(u"user"_s)));
}

void SectionFolderWindowsTest::fileInTheWay_reportsFolderAndReason() {
    install(path(u"Тарумина"_s));
    const QString userFolder = path(u"Ученик/tarumina"_s);
    QVERIFY(QDir().mkpath(userFolder));
    // A file named RTF takes the place where the user's RTF folder must go.
    QVERIFY(writeAll(userFolder + u"/RTF"_s, "not a folder"));
    const QString text = shell::prepareUserSectionFolder(path(u"Тарумина/sections"_s), userFolder);
    // The report shows the folder with native separators.
    QVERIFY2(text.contains(QDir::toNativeSeparators(userFolder + u"/RTF"_s)), qPrintable(text));
    QVERIFY2(text.contains(u"на месте папки лежит файл"_s), qPrintable(text));
}

QTEST_MAIN(SectionFolderWindowsTest)
#include "section_folder_windows_test.moc"
