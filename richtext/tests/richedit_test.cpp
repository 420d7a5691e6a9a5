// The editor control's files: where they are found, what a failure says, and that a failed save never
// loses the section.
#include "richtext/tests/DocText.h"
#include "platform/Error.h"
#include "platform/Fonts.h"
#include "richtext/RichEdit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using richtext::RichEdit;

namespace {

// The message of the platform::Error that `action` throws, or "" when it throws none.
template <typename Action>
QString errorOf(Action action) {
    try {
        action();
    } catch (const platform::Error& e) {
        return e.message();
    }
    return {};
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

const QString SectionPath = u"RTF\\punkt1.rtf"_s;

} // namespace

class RichEditTest final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString oldCurrent_;
    QString rtfDir() const { return dir_.filePath(u"RTF"_s); }
    QString sectionFile() const { return rtfDir() + u"/punkt1.rtf"_s; }

private slots:
    void init() {
        QVERIFY(dir_.isValid());
        oldCurrent_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
    }

    void cleanup() {
        QDir::setCurrent(oldCurrent_);
        QDir(rtfDir()).removeRecursively();
    }

    void missingFolder_reportsCannotOpen() {
        RichEdit edit;
        edit.setPlainText(u"kept"_s);
        QCOMPARE(errorOf([&] { edit.loadFromFile(SectionPath); }), u"Cannot open file RTF\\punkt1.rtf"_s);
        QCOMPARE(edit.toPlainText(), u"kept"_s);
    }

    void missingFolder_reportsCannotCreateAndWritesNothing() {
        RichEdit edit;
        edit.setPlainText(u"text"_s);
        QCOMPARE(errorOf([&] { edit.saveToFile(SectionPath); }), u"Cannot create file RTF\\punkt1.rtf"_s);
        QVERIFY(!QFileInfo::exists(rtfDir()));
    }

    void backslashPath_resolvesInWorkingDirectory() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), "{\\rtf1\\ansi\\ansicpg1251 {\\b \\'c7\\'e2\\'f3\\'ea}\\par}"));
        RichEdit edit;
        edit.loadFromFile(SectionPath);
        QCOMPARE(edit.toPlainText(), u"Звук"_s);
        QCOMPARE(doctext::formatAt(*edit.document(), u"З"_s), u"b"_s);
    }

    void textNamingNoFont_usesTheWindowFont() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}"
                                         "\\'e0{\\f0 \\'e1}\\par}"));
        RichEdit edit;
        edit.setFont(platform::namedFont(platform::Face::MsSansSerif, 11));
        edit.loadFromFile(SectionPath);
        QCOMPARE(edit.document()->defaultFont().family(), u"MS Sans Serif"_s);
        QCOMPARE(edit.document()->defaultFont().pixelSize(), 11);
        QCOMPARE(doctext::formatAt(*edit.document(), u"а"_s), QString());
        QCOMPARE(doctext::formatAt(*edit.document(), u"б"_s), u"f=Arial"_s);
        // A later font change of the window reaches the loaded document too.
        edit.setFont(platform::namedFont(platform::Face::Arial, 13));
        QCOMPARE(edit.document()->defaultFont().pixelSize(), 13);
    }

    void plainTextFile_opensAsTextAndSavesAsRtf() {
        QVERIFY(QDir().mkpath(rtfDir()));
        const QByteArray cp1251 = "\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0 {\\b}";
        QVERIFY(writeFile(sectionFile(), cp1251));
        RichEdit edit;
        edit.setFont(platform::namedFont(platform::Face::MsSansSerif, 11));
        edit.loadFromFile(SectionPath);
        QCOMPARE(edit.toPlainText(), u"Привет\nмир {\\b}"_s);
        QCOMPARE(doctext::formatAt(*edit.document(), u"мир"_s), QString());
        edit.saveToFile(SectionPath);
        const QByteArray saved = readFile(sectionFile());
        QVERIFY(saved.startsWith("{\\rtf1"));
        RichEdit again;
        again.setFont(edit.font());
        again.loadFromFile(SectionPath);
        QCOMPARE(again.toPlainText(), u"Привет\nмир {\\b}"_s);
        // Saving twice writes the same file.
        again.saveToFile(SectionPath);
        QCOMPARE(readFile(sectionFile()), saved);
    }

    void plainTextMode_loadsAndSavesPlainText() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), "{\\rtf1 \xe0}"));
        RichEdit edit;
        edit.setPlainTextMode(true);
        edit.loadFromFile(SectionPath);
        QCOMPARE(edit.toPlainText(), u"{\\rtf1 а}"_s);
        edit.setPlainText(u"Строка 1\nстрока 2"_s);
        edit.saveToFile(SectionPath);
        QCOMPARE(readFile(sectionFile()), QByteArray("\xd1\xf2\xf0\xee\xea\xe0 1\r\n\xf1\xf2\xf0\xee\xea\xe0 2"));
    }

    void damagedFiles_openWithoutHarm_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("truncated rtf") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'e0\\'e1\\par \\'e2{\\b \\'e") << u"аб\nв"_s;
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\x01\xff", 11) << u"‰PNG\n\x1a\n\uFFFD\x01я"_s;
        QTest::newRow("a million groups") << "{\\rtf1 " + QByteArray(1000000, '{') + "x" + QByteArray(1000000, '}') + "}"
                                          << u"x"_s;
    }

    void damagedFiles_openWithoutHarm() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), bytes));
        RichEdit edit;
        edit.loadFromFile(SectionPath);
        QCOMPARE(edit.toPlainText(), text);
    }

    void oversizedFile_failsToLoadStream() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QFile big(sectionFile());
        QVERIFY(big.open(QIODevice::WriteOnly));
        if (!big.resize(RichEdit::MaxFileSize + 1)) // sparse: takes no disk
            QSKIP("this file system cannot hold a sparse file of 1 GiB");
        big.close();
        RichEdit edit;
        edit.setPlainText(u"kept"_s);
        QCOMPARE(errorOf([&] { edit.loadFromFile(SectionPath); }), u"Failed to Load Stream"_s);
        QCOMPARE(edit.toPlainText(), u"kept"_s);
    }

    // A file that cannot be written: read-only for an ordinary user; immutable for root, whom file
    // modes do not stop.
    void unwritableFile_reportsCannotCreateAndKeepsFile() {
        QVERIFY(QDir().mkpath(rtfDir()));
        const QByteArray old = "{\\rtf1 old\\par}";
        QVERIFY(writeFile(sectionFile(), old));
        bool immutable = false;
        if (geteuid() == 0) {
            if (!run(u"chattr"_s, {u"+i"_s, sectionFile()}))
                QSKIP("chattr +i is not permitted here (needs CAP_LINUX_IMMUTABLE and a file system with attributes)");
            immutable = true;
        } else {
            QVERIFY(QFile::setPermissions(sectionFile(), QFileDevice::ReadOwner));
        }
        RichEdit edit;
        edit.setPlainText(u"new text"_s);
        const QString error = errorOf([&] { edit.saveToFile(SectionPath); });
        if (immutable)
            run(u"chattr"_s, {u"-i"_s, sectionFile()});
        QFile::setPermissions(sectionFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(error, u"Cannot create file RTF\\punkt1.rtf"_s);
        QCOMPARE(readFile(sectionFile()), old);
        QCOMPARE(QDir(rtfDir()).entryList(QDir::Files | QDir::Hidden), QStringList{u"punkt1.rtf"_s});
        QCOMPARE(edit.toPlainText(), u"new text"_s);
    }

    // A full disk: a tmpfs of a few pages as the RTF folder. The old section stays whole.
    void fullDisk_keepsOldFile() {
        QVERIFY(QDir().mkpath(rtfDir()));
        if (geteuid() != 0 || mount("tmpfs", QFile::encodeName(rtfDir()).constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP("mounting a small tmpfs needs root with CAP_SYS_ADMIN, which this run does not have");
        const auto unmount = qScopeGuard([this] { umount2(QFile::encodeName(rtfDir()).constData(), MNT_DETACH); });
        const QByteArray old = "{\\rtf1 old section\\par}";
        QVERIFY(writeFile(sectionFile(), old));
        RichEdit edit;
        edit.setPlainText(u"Длинный текст раздела. "_s.repeated(20000)); // about 460 KB of RTF
        QCOMPARE(errorOf([&] { edit.saveToFile(SectionPath); }), u"Failed to Save Stream"_s);
        QCOMPARE(readFile(sectionFile()), old);
        QCOMPARE(QDir(rtfDir()).entryList(QDir::Files | QDir::Hidden), QStringList{u"punkt1.rtf"_s});
        // A section that fits still saves there.
        edit.setPlainText(u"короткий"_s);
        edit.saveToFile(SectionPath);
        RichEdit again;
        again.loadFromFile(SectionPath);
        QCOMPARE(again.toPlainText(), u"короткий"_s);
    }

    void newFile_isCreated() {
        QVERIFY(QDir().mkpath(rtfDir()));
        RichEdit edit;
        edit.setPlainText(u"новый"_s);
        edit.saveToFile(SectionPath);
        RichEdit again;
        again.loadFromFile(SectionPath);
        QCOMPARE(again.toPlainText(), u"новый"_s);
    }

    void loading_replacesContentAndUndo() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), "{\\rtf1 one}"));
        RichEdit edit;
        edit.loadFromFile(SectionPath);
        QVERIFY(!edit.document()->isUndoAvailable());
        QVERIFY(!edit.document()->isModified());
        QVERIFY(writeFile(sectionFile(), "{\\rtf1 two}"));
        edit.loadFromFile(SectionPath);
        QCOMPARE(edit.toPlainText(), u"two"_s);
        QCOMPARE(edit.findChildren<QTextDocument*>().size(), 1); // earlier documents are not kept
    }
};

QTEST_MAIN(RichEditTest)
#include "richedit_test.moc"
