// The user's own section folder of an installed program, against a scratch install and home.
#include "platform/ErrorReport.h"
#include "shell/SectionFolder.h"
#include "testsupport/SharedFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/mount.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Every file under `folder`, by relative path, with its bytes.
QMap<QString, QByteArray> contents(const QString& folder) {
    QMap<QString, QByteArray> found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        found.insert(QDir(folder).relativeFilePath(path), readAll(path));
    }
    return found;
}

} // namespace

// How a home folder is made unusable.
enum class Obstacle { ReadOnlyHome, FileInTheWay, FullDisk };
Q_DECLARE_METATYPE(Obstacle)

// What a home folder needs to be made unusable in each way, when this run lacks it.
constexpr const char* NeedsMount =
    "a read-only home for root, or a full disk, is a tmpfs mount: root with CAP_SYS_ADMIN";

class SectionFolderTest final : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shippedFolder_foundOnlyBesideAnInstalledProgram();
    void userFolder_followsXdgDataHome_data();
    void userFolder_followsXdgDataHome();

    void firstStart_copiesEverySection();
    void laterStart_keepsSavedSections();
    void deletedSection_comesBackFromShipped();
    void unusableHome_reportsFolderAndReason_data();
    void unusableHome_reportsFolderAndReason();

    void folderWithRtf_staysThere();
    void buildTree_staysThere();
    void copyBesideItsSections_entersItsOwnFolder();
    void installed_entersUserFolder();
    void installedWithUnusableHome_showsBoxThenShippedSections();

private:
    QString path(const QString& relative) const { return scratch_->filePath(relative); }
    QString program() const { return path(u"usr/bin"_s); }
    QString shipped() const { return path(u"usr/share/tarumina"_s); }
    QString home() const { return path(u"home"_s); }
    QString user() const { return path(u"home/.local/share/tarumina"_s); }
    QString userSection(int k) const { return u"%1/RTF/punkt%2.rtf"_s.arg(user()).arg(k); }
    QString shippedSection(int k) const { return u"%1/RTF/punkt%2.rtf"_s.arg(shipped()).arg(k); }
    bool block(Obstacle obstacle);

    std::unique_ptr<QTemporaryDir> scratch_;
    QString startFolder_;
    QString mounted_;
    QMap<QString, QByteArray> shippedBefore_;
};

void SectionFolderTest::init() {
    startFolder_ = QDir::currentPath();
    scratch_ = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch_->isValid());
    QVERIFY(QDir().mkpath(program()));
    QVERIFY(QDir().mkpath(shipped() + u"/RTF"_s));
    QVERIFY(QDir().mkpath(home()));
    // The seven real sections, as the install ships them.
    for (int k = 1; k <= 7; ++k)
        QVERIFY(QFile::copy(u"%1/RTF/punkt%2.rtf"_s.arg(QString::fromUtf8(TARUMINA_SOURCE_DIR)).arg(k),
                            shippedSection(k)));
    shippedBefore_ = contents(shipped());
    QCOMPARE(shippedBefore_.size(), 7);
}

void SectionFolderTest::cleanup() {
    QDir::setCurrent(startFolder_);
    platform::setErrorReporter({});
    if (!mounted_.isEmpty())
        umount2(QFile::encodeName(mounted_).constData(), MNT_DETACH);
    mounted_.clear();
    if (scratch_) {
        QFile::setPermissions(home(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Whatever happened, the shipped sections were only read.
        QCOMPARE(contents(shipped()), shippedBefore_);
    }
    scratch_.reset();
}

// Makes the home folder unusable: read-only (by its mode for an ordinary user; for root, whom modes
// do not stop, by a read-only tmpfs over it), a file where the sections' folder goes, or a full disk
// (a tmpfs of 64 KiB, smaller than the seven sections together).
bool SectionFolderTest::block(Obstacle obstacle) {
    const QByteArray where = QFile::encodeName(home());
    switch (obstacle) {
    case Obstacle::ReadOnlyHome:
        if (geteuid() != 0)
            return QFile::setPermissions(home(), QFile::ReadOwner | QFile::ExeOwner);
        if (mount("tmpfs", where.constData(), "tmpfs", MS_RDONLY, "size=64k") != 0)
            return false;
        mounted_ = home();
        return true;
    case Obstacle::FileInTheWay:
        return QDir().mkpath(home() + u"/.local/share"_s) && writeAll(user(), "not a folder");
    case Obstacle::FullDisk:
        if (geteuid() != 0 || mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") != 0)
            return false;
        mounted_ = home();
        return true;
    }
    return false;
}

void SectionFolderTest::shippedFolder_foundOnlyBesideAnInstalledProgram() {
    QCOMPARE(shell::shippedSectionFolder(program()), shipped());
    // A build tree: no share/tarumina/RTF beside the program.
    QVERIFY(QDir().mkpath(path(u"build/shell"_s)));
    QCOMPARE(shell::shippedSectionFolder(path(u"build/shell"_s)), QString());
    // share/tarumina without its RTF folder is no install either.
    QVERIFY(QDir(shipped()).removeRecursively());
    QVERIFY(QDir().mkpath(shipped()));
    QCOMPARE(shell::shippedSectionFolder(program()), QString());
    shippedBefore_.clear();
}

void SectionFolderTest::userFolder_followsXdgDataHome_data() {
    QTest::addColumn<QByteArray>("xdgDataHome");
    QTest::addColumn<QString>("expected"); // relative to the home folder, or absolute
    QTest::newRow("unset") << QByteArray() << u".local/share/tarumina"_s;
    QTest::newRow("empty") << QByteArray("") << u".local/share/tarumina"_s;
    QTest::newRow("relative, so ignored") << QByteArray("data") << u".local/share/tarumina"_s;
    QTest::newRow("absolute") << QByteArray("/srv/pupils/anna/data/") << u"/srv/pupils/anna/data/tarumina"_s;
}

void SectionFolderTest::userFolder_followsXdgDataHome() {
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QString, expected);
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldXdg = qgetenv("XDG_DATA_HOME");
    const bool hadXdg = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        if (hadXdg)
            qputenv("XDG_DATA_HOME", oldXdg);
        else
            qunsetenv("XDG_DATA_HOME");
    });
    qputenv("HOME", QFile::encodeName(home()));
    if (xdgDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", xdgDataHome);
    QCOMPARE(shell::userSectionFolder(),
             QDir::isAbsolutePath(expected) ? expected : QDir(home()).filePath(expected));
}

void SectionFolderTest::firstStart_copiesEverySection() {
    QCOMPARE(shell::prepareUserSectionFolder(shipped(), user()), QString());
    QCOMPARE(contents(user() + u"/RTF"_s), contents(shipped() + u"/RTF"_s));
    // The copies are the user's to save over.
    for (int k = 1; k <= 7; ++k)
        QVERIFY(QFileInfo(userSection(k)).permissions().testFlag(QFile::WriteOwner));
}

void SectionFolderTest::laterStart_keepsSavedSections() {
    QCOMPARE(shell::prepareUserSectionFolder(shipped(), user()), QString());
    const QByteArray saved = "{\\rtf1 Мой раздел\\par}";
    QVERIFY(writeAll(userSection(3), saved));
    QVERIFY(writeAll(userSection(7), QByteArray())); // even an emptied section is the user's
    const auto before = contents(user());

    QCOMPARE(shell::prepareUserSectionFolder(shipped(), user()), QString());
    QCOMPARE(contents(user()), before);
    QCOMPARE(readAll(userSection(3)), saved);
}

void SectionFolderTest::deletedSection_comesBackFromShipped() {
    QCOMPARE(shell::prepareUserSectionFolder(shipped(), user()), QString());
    const QByteArray saved = "{\\rtf1 Мой раздел\\par}";
    QVERIFY(writeAll(userSection(2), saved));
    QVERIFY(QFile::remove(userSection(5)));

    QCOMPARE(shell::prepareUserSectionFolder(shipped(), user()), QString());
    QCOMPARE(readAll(userSection(5)), readAll(shippedSection(5)));
    QCOMPARE(readAll(userSection(2)), saved);

    // The whole folder deleted: all seven come back.
    QVERIFY(QDir(user()).removeRecursively());
    QCOMPARE(shell::prepareUserSectionFolder(shipped(), user()), QString());
    QCOMPARE(contents(user() + u"/RTF"_s), contents(shipped() + u"/RTF"_s));
}

void SectionFolderTest::unusableHome_reportsFolderAndReason_data() {
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("reason");
    QTest::newRow("read-only home") << Obstacle::ReadOnlyHome
                                    << (geteuid() == 0 ? u"диск доступен только для чтения"_s
                                                       : u"нет прав на запись"_s);
    QTest::newRow("a file where the folder goes") << Obstacle::FileInTheWay << u"на месте папки лежит файл"_s;
    QTest::newRow("full disk") << Obstacle::FullDisk << u"на диске нет места"_s;
}

void SectionFolderTest::unusableHome_reportsFolderAndReason() {
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, reason);
    TARUMINA_REQUIRE(block(obstacle), NeedsMount);
    const QString message = shell::prepareUserSectionFolder(shipped(), user());
    QCOMPARE(
        message,
        u"Не удалось подготовить папку для разделов курса «%1/RTF»: %2.\n\n"
        "Разделы открыты из папки программы только для чтения: сохранить изменения в них не получится."_s.arg(
            user(), reason));
    // Nothing half-copied stays behind to pass for a section of the user's later.
    const auto left = contents(user());
    for (auto it = left.cbegin(); it != left.cend(); ++it)
        QCOMPARE(it.value(), readAll(shipped() + u'/' + it.key()));
}

void SectionFolderTest::folderWithRtf_staysThere() {
    const QString folder = path(u"course"_s);
    QVERIFY(QDir().mkpath(folder + u"/RTF"_s));
    QVERIFY(QDir::setCurrent(folder));
    QCOMPARE(shell::enterSectionFolder(program(), user()), folder);
    QCOMPARE(QDir::currentPath(), folder);
    QVERIFY(!QFileInfo::exists(user()));
}

void SectionFolderTest::buildTree_staysThere() {
    const QString folder = path(u"elsewhere"_s);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(path(u"build/shell"_s)));
    QVERIFY(QDir::setCurrent(folder));
    QCOMPARE(shell::enterSectionFolder(path(u"build/shell"_s), user()), folder);
    QCOMPARE(QDir::currentPath(), folder);
    QVERIFY(!QFileInfo::exists(user()));
}

// A copy carried with its sections (unpacked onto a USB stick) works in its own folder, wherever it
// was started from, and makes no folder of the user's.
void SectionFolderTest::copyBesideItsSections_entersItsOwnFolder() {
    const QString stick = path(u"stick/tarumina"_s);
    QVERIFY(QDir().mkpath(stick + u"/RTF"_s));
    QVERIFY(QDir::setCurrent(home()));
    QCOMPARE(shell::enterSectionFolder(stick, user()), stick);
    QCOMPARE(QDir::currentPath(), stick);
    QVERIFY(!QFileInfo::exists(user()));
}

void SectionFolderTest::installed_entersUserFolder() {
    QStringList reports;
    platform::setErrorReporter([&reports](const QString& text) { reports << text; });
    QVERIFY(QDir::setCurrent(home())); // where a desktop entry without Path= starts a program
    QCOMPARE(shell::enterSectionFolder(program(), user()), user());
    QCOMPARE(QDir::currentPath(), user());
    QCOMPARE(reports, QStringList());
    // The relative section paths now name the user's copies.
    QVERIFY(writeAll(u"RTF/punkt1.rtf"_s, "{\\rtf1 saved\\par}"));
    QCOMPARE(readAll(userSection(1)), QByteArray("{\\rtf1 saved\\par}"));
}

void SectionFolderTest::installedWithUnusableHome_showsBoxThenShippedSections() {
    QVERIFY(block(Obstacle::FileInTheWay));
    QVERIFY(QDir::setCurrent(home()));
    // The real error box: read and closed by OK as soon as it is up, on every path.
    QString shown;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start();
    QTimer::singleShot(10000, this, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    const QString folder = shell::enterSectionFolder(program(), user());
    closer.stop();
    QVERIFY2(shown.contains(u"«%1/RTF»"_s.arg(user())), qPrintable(shown));
    QVERIFY(shown.contains(u"на месте папки лежит файл"_s));
    QCOMPARE(folder, shipped());
    QCOMPARE(QDir::currentPath(), shipped());
    // The program goes on with the shipped sections.
    QCOMPARE(readAll(u"RTF/punkt1.rtf"_s), readAll(shippedSection(1)));
}

QTEST_MAIN(SectionFolderTest)
#include "section_folder_test.moc"
