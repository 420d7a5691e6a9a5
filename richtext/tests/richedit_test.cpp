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

const QString kSection = QStringLiteral("RTF\\punkt1.rtf");

} // namespace

class RichEditTest final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString oldCurrent_;
    QString rtfDir() const { return dir_.filePath(QStringLiteral("RTF")); }
    QString sectionFile() const { return rtfDir() + QStringLiteral("/punkt1.rtf"); }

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
        edit.setPlainText(QStringLiteral("kept"));
        QCOMPARE(errorOf([&] { edit.loadFromFile(kSection); }), QStringLiteral("Cannot open file RTF\\punkt1.rtf"));
        QCOMPARE(edit.toPlainText(), QStringLiteral("kept"));
    }

    void missingFolder_reportsCannotCreateAndWritesNothing() {
        RichEdit edit;
        edit.setPlainText(QStringLiteral("text"));
        QCOMPARE(errorOf([&] { edit.saveToFile(kSection); }), QStringLiteral("Cannot create file RTF\\punkt1.rtf"));
        QVERIFY(!QFileInfo::exists(rtfDir()));
    }

    void backslashPath_resolvesInWorkingDirectory() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), "{\\rtf1\\ansi\\ansicpg1251 {\\b \\'c7\\'e2\\'f3\\'ea}\\par}"));
        RichEdit edit;
        edit.loadFromFile(kSection);
        QCOMPARE(edit.toPlainText(), QStringLiteral("Звук"));
        QCOMPARE(doctext::formatAt(*edit.document(), QStringLiteral("З")), QStringLiteral("b"));
    }

    void textNamingNoFont_usesTheWindowFont() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}"
                                         "\\'e0{\\f0 \\'e1}\\par}"));
        RichEdit edit;
        edit.setFont(platform::NamedFont(QStringLiteral("MS Sans Serif"), 11));
        edit.loadFromFile(kSection);
        QCOMPARE(edit.document()->defaultFont().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(edit.document()->defaultFont().pixelSize(), 11);
        QCOMPARE(doctext::formatAt(*edit.document(), QStringLiteral("а")), QString());
        QCOMPARE(doctext::formatAt(*edit.document(), QStringLiteral("б")), QStringLiteral("f=Arial"));
        // A later font change of the window reaches the loaded document too.
        edit.setFont(platform::NamedFont(QStringLiteral("Arial"), 13));
        QCOMPARE(edit.document()->defaultFont().pixelSize(), 13);
    }

    void plainTextFile_opensAsTextAndSavesAsRtf() {
        QVERIFY(QDir().mkpath(rtfDir()));
        const QByteArray cp1251 = "\xcf\xf0\xe8\xe2\xe5\xf2\r\n\xec\xe8\xf0 {\\b}";
        QVERIFY(writeFile(sectionFile(), cp1251));
        RichEdit edit;
        edit.setFont(platform::NamedFont(QStringLiteral("MS Sans Serif"), 11));
        edit.loadFromFile(kSection);
        QCOMPARE(edit.toPlainText(), QStringLiteral("Привет\nмир {\\b}"));
        QCOMPARE(doctext::formatAt(*edit.document(), QStringLiteral("мир")), QString());
        edit.saveToFile(kSection);
        const QByteArray saved = readFile(sectionFile());
        QVERIFY(saved.startsWith("{\\rtf1"));
        RichEdit again;
        again.setFont(edit.font());
        again.loadFromFile(kSection);
        QCOMPARE(again.toPlainText(), QStringLiteral("Привет\nмир {\\b}"));
        // Saving twice writes the same file.
        again.saveToFile(kSection);
        QCOMPARE(readFile(sectionFile()), saved);
    }

    void plainTextMode_loadsAndSavesPlainText() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), "{\\rtf1 \xe0}"));
        RichEdit edit;
        edit.setPlainTextMode(true);
        edit.loadFromFile(kSection);
        QCOMPARE(edit.toPlainText(), QStringLiteral("{\\rtf1 а}"));
        edit.setPlainText(QStringLiteral("Строка 1\nстрока 2"));
        edit.saveToFile(kSection);
        QCOMPARE(readFile(sectionFile()), QByteArray("\xd1\xf2\xf0\xee\xea\xe0 1\r\n\xf1\xf2\xf0\xee\xea\xe0 2"));
    }

    void damagedFiles_openWithoutHarm_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("truncated rtf") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'e0\\'e1\\par \\'e2{\\b \\'e") << QStringLiteral("аб\nв");
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\x01\xff", 11) << QStringLiteral("‰PNG\n\x1a\n\uFFFD\x01я");
        QTest::newRow("a million groups") << "{\\rtf1 " + QByteArray(1000000, '{') + "x" + QByteArray(1000000, '}') + "}"
                                          << QStringLiteral("x");
    }

    void damagedFiles_openWithoutHarm() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), bytes));
        RichEdit edit;
        edit.loadFromFile(kSection);
        QCOMPARE(edit.toPlainText(), text);
    }

    void oversizedFile_failsToLoadStream() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QFile big(sectionFile());
        QVERIFY(big.open(QIODevice::WriteOnly));
        if (!big.resize(RichEdit::kMaxFileSize + 1)) // sparse: takes no disk
            QSKIP("this file system cannot hold a sparse file of 1 GiB");
        big.close();
        RichEdit edit;
        edit.setPlainText(QStringLiteral("kept"));
        QCOMPARE(errorOf([&] { edit.loadFromFile(kSection); }), QStringLiteral("Failed to Load Stream"));
        QCOMPARE(edit.toPlainText(), QStringLiteral("kept"));
    }

    // A file that cannot be written: read-only for an ordinary user; immutable for root, whom file
    // modes do not stop.
    void unwritableFile_reportsCannotCreateAndKeepsFile() {
        QVERIFY(QDir().mkpath(rtfDir()));
        const QByteArray old = "{\\rtf1 old\\par}";
        QVERIFY(writeFile(sectionFile(), old));
        bool immutable = false;
        if (geteuid() == 0) {
            if (!run(QStringLiteral("chattr"), {QStringLiteral("+i"), sectionFile()}))
                QSKIP("chattr +i is not permitted here (needs CAP_LINUX_IMMUTABLE and a file system with attributes)");
            immutable = true;
        } else {
            QVERIFY(QFile::setPermissions(sectionFile(), QFileDevice::ReadOwner));
        }
        RichEdit edit;
        edit.setPlainText(QStringLiteral("new text"));
        const QString error = errorOf([&] { edit.saveToFile(kSection); });
        if (immutable)
            run(QStringLiteral("chattr"), {QStringLiteral("-i"), sectionFile()});
        QFile::setPermissions(sectionFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(error, QStringLiteral("Cannot create file RTF\\punkt1.rtf"));
        QCOMPARE(readFile(sectionFile()), old);
        QCOMPARE(QDir(rtfDir()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("punkt1.rtf")});
        QCOMPARE(edit.toPlainText(), QStringLiteral("new text"));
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
        edit.setPlainText(QStringLiteral("Длинный текст раздела. ").repeated(20000)); // about 460 KB of RTF
        QCOMPARE(errorOf([&] { edit.saveToFile(kSection); }), QStringLiteral("Failed to Save Stream"));
        QCOMPARE(readFile(sectionFile()), old);
        QCOMPARE(QDir(rtfDir()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("punkt1.rtf")});
        // A section that fits still saves there.
        edit.setPlainText(QStringLiteral("короткий"));
        edit.saveToFile(kSection);
        RichEdit again;
        again.loadFromFile(kSection);
        QCOMPARE(again.toPlainText(), QStringLiteral("короткий"));
    }

    void newFile_isCreated() {
        QVERIFY(QDir().mkpath(rtfDir()));
        RichEdit edit;
        edit.setPlainText(QStringLiteral("новый"));
        edit.saveToFile(kSection);
        RichEdit again;
        again.loadFromFile(kSection);
        QCOMPARE(again.toPlainText(), QStringLiteral("новый"));
    }

    void loading_replacesContentAndUndo() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), "{\\rtf1 one}"));
        RichEdit edit;
        edit.loadFromFile(kSection);
        QVERIFY(!edit.document()->isUndoAvailable());
        QVERIFY(!edit.document()->isModified());
        QVERIFY(writeFile(sectionFile(), "{\\rtf1 two}"));
        edit.loadFromFile(kSection);
        QCOMPARE(edit.toPlainText(), QStringLiteral("two"));
        QCOMPARE(edit.findChildren<QTextDocument*>().size(), 1); // earlier documents are not kept
    }
};

QTEST_MAIN(RichEditTest)
#include "richedit_test.moc"
