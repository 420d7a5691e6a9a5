// The editor control's files: where they are found, what a failure says, and that a failed save never
// loses the section.
//
// Every save and load fault runs without privileges: a read-only folder or file by its mode (under
// root, the capabilities that pass file modes are dropped for the test, and ctest runs the same tests
// again as nobody), a full disk by the file-size limit. Two tests need root and fail under CI without
// it (skip elsewhere): the immutable folder (chattr +i, which refuses with EPERM rather than EACCES)
// and the real full disk (a tmpfs of 64 KB).
#include "platform/Fonts.h"
#include "richtext/RichEdit.h"
#include "richtext/tests/DocText.h"
#include "testsupport/FileFaults.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using filefaults::FileModesBindRoot;
using filefaults::FileSizeLimit;
using filefaults::Permissions;

using namespace Qt::StringLiterals;

using richtext::RichEdit;

namespace {

// The message a load or save failed with, or "" when it succeeded.
QString errorOf(const RichEdit::Failure& failure) {
    return failure.value_or(QString());
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The file's inode number: it stays when a file is written over in place and changes when a new file
// replaces it.
ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// A \pict group holding `data` as hex digits.
QByteArray pictGroup(const char* blip, const QByteArray& data) {
    return QByteArray("{\\pict\\") + blip + "\\picw20\\pich20 " + data.toHex() + "}";
}

// The CRC-32 that closes each PNG chunk.
quint32 pngCrc(QByteArrayView bytes) {
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray pngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

const QString SectionPath = u"RTF\\punkt1.rtf"_s;
const QString LongText = u"Длинный текст раздела. "_s.repeated(4000); // about 90 KB of RTF
const auto FolderMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
const auto ReadOnlyFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
const auto FileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

class RichEditTest final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString oldCurrent_;
    QString rtfDir() const { return dir_.filePath(u"RTF"_s); }
    QString sectionFile() const { return rtfDir() + u"/punkt1.rtf"_s; }
    QStringList filesInFolder() const {
        return QDir(rtfDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                        QDir::System);
    }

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
        QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), u"Cannot open file RTF\\punkt1.rtf"_s);
        QCOMPARE(edit.toPlainText(), u"kept"_s);
    }

    void missingFolder_reportsCannotCreateAndWritesNothing() {
        RichEdit edit;
        edit.setPlainText(u"text"_s);
        QCOMPARE(errorOf(edit.saveToFile(SectionPath)), u"Cannot create file RTF\\punkt1.rtf"_s);
        QVERIFY(!QFileInfo::exists(rtfDir()));
    }

    void backslashPath_resolvesInWorkingDirectory() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), "{\\rtf1\\ansi\\ansicpg1251 {\\b \\'c7\\'e2\\'f3\\'ea}\\par}"));
        RichEdit edit;
        QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
        QCOMPARE(edit.toPlainText(), u"Звук"_s);
        QCOMPARE(doctext::formatAt(*edit.document(), u"З"_s), u"b"_s);
    }

    void textNamingNoFont_usesTheWindowFont() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(),
                          "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset204 Arial;}}"
                          "\\'e0{\\f0 \\'e1}\\par}"));
        RichEdit edit;
        edit.setFont(platform::namedFont(platform::Face::MsSansSerif, 11));
        QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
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
        QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
        QCOMPARE(edit.toPlainText(), u"Привет\nмир {\\b}"_s);
        QCOMPARE(doctext::formatAt(*edit.document(), u"мир"_s), QString());
        QCOMPARE(errorOf(edit.saveToFile(SectionPath)), QString());
        const QByteArray saved = readFile(sectionFile());
        QVERIFY(saved.startsWith("{\\rtf1"));
        RichEdit again;
        again.setFont(edit.font());
        QCOMPARE(errorOf(again.loadFromFile(SectionPath)), QString());
        QCOMPARE(again.toPlainText(), u"Привет\nмир {\\b}"_s);
        // Saving twice writes the same file.
        QCOMPARE(errorOf(again.saveToFile(SectionPath)), QString());
        QCOMPARE(readFile(sectionFile()), saved);
    }

    void plainTextMode_loadsAndSavesPlainText() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), "{\\rtf1 \xe0}"));
        RichEdit edit;
        edit.setPlainTextMode(true);
        QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
        QCOMPARE(edit.toPlainText(), u"{\\rtf1 а}"_s);
        edit.setPlainText(u"Строка 1\nстрока 2"_s);
        QCOMPARE(errorOf(edit.saveToFile(SectionPath)), QString());
        QCOMPARE(readFile(sectionFile()),
                 QByteArray("\xd1\xf2\xf0\xee\xea\xe0 1\r\n\xf1\xf2\xf0\xee\xea\xe0 2"));
    }

    void damagedFiles_openWithoutHarm_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("truncated rtf")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'e0\\'e1\\par \\'e2{\\b \\'e") << u"аб\nв"_s;
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\x01\xff", 11)
                                << u"‰PNG\n\x1a\n\uFFFD\x01я"_s;
        QTest::newRow("a million groups")
            << "{\\rtf1 " + QByteArray(1000000, '{') + "x" + QByteArray(1000000, '}') + "}" << u"x"_s;
    }

    void damagedFiles_openWithoutHarm() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), bytes));
        RichEdit edit;
        QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
        QCOMPARE(edit.toPlainText(), text);
    }

    void oversizedFile_failsToLoadStream() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QFile big(sectionFile());
        QVERIFY(big.open(QIODevice::WriteOnly));
        TARUMINA_REQUIRE(big.resize(RichEdit::MaxFileSize + 1), // sparse: takes no disk
                         "this file system cannot hold a sparse file of 1 GiB");
        big.close();
        RichEdit edit;
        edit.setPlainText(u"kept"_s);
        QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), u"Failed to Load Stream"_s);
        QCOMPARE(edit.toPlainText(), u"kept"_s);
    }

    // A file that cannot be written (its mode says read-only, and file modes bind root here too), in a
    // folder that takes new files and in one that does not: nothing is written anywhere.
    void unwritableFile_reportsCannotCreateAndKeepsFile_data() {
        QTest::addColumn<bool>("readOnlyFolder");
        QTest::newRow("writable folder") << false;
        QTest::newRow("read-only folder") << true;
    }

    void unwritableFile_reportsCannotCreateAndKeepsFile() {
        QFETCH(bool, readOnlyFolder);
        QVERIFY(QDir().mkpath(rtfDir()));
        const QByteArray old = "{\\rtf1 old\\par}";
        QVERIFY(writeFile(sectionFile(), old));
        RichEdit edit;
        edit.setPlainText(u"new text"_s);
        QString error;
        {
            const Permissions file(sectionFile(), QFileDevice::ReadOwner, FileMode);
            const Permissions folder(rtfDir(), readOnlyFolder ? ReadOnlyFolder : FolderMode, FolderMode);
            const FileModesBindRoot modesBind;
            QVERIFY(file.active() && folder.active() && modesBind.active());
            error = errorOf(edit.saveToFile(SectionPath));
        }
        QCOMPARE(error, u"Cannot create file RTF\\punkt1.rtf"_s);
        QCOMPARE(readFile(sectionFile()), old);
        QCOMPARE(filesInFolder(), QStringList{u"punkt1.rtf"_s});
        QCOMPARE(edit.toPlainText(), u"new text"_s);
    }

    // A folder that takes no new file (read-only, or another user's folder with the file shared) still
    // lets the writable section in it be saved: over the file itself, since no temporary file can be
    // made beside it.
    void readOnlyFolder_savesWritableFileInPlace() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), "{\\rtf1 old\\par}"));
        const ino_t inode = inodeOf(sectionFile());
        RichEdit edit;
        edit.setPlainText(u"Сохранено на месте"_s);
        QString error;
        {
            const Permissions folder(rtfDir(), ReadOnlyFolder, FolderMode);
            const FileModesBindRoot modesBind;
            QVERIFY(folder.active() && modesBind.active());
            error = errorOf(edit.saveToFile(SectionPath));
        }
        QCOMPARE(error, QString());
        QCOMPARE(inodeOf(sectionFile()), inode);
        QCOMPARE(filesInFolder(), QStringList{u"punkt1.rtf"_s});
        RichEdit again;
        QCOMPARE(errorOf(again.loadFromFile(SectionPath)), QString());
        QCOMPARE(again.toPlainText(), u"Сохранено на месте"_s);
        // A shorter text later leaves no tail of the longer one.
        edit.setPlainText(u"Коротко"_s);
        {
            const Permissions folder(rtfDir(), ReadOnlyFolder, FolderMode);
            const FileModesBindRoot modesBind;
            QCOMPARE(errorOf(edit.saveToFile(SectionPath)), QString());
        }
        QCOMPARE(errorOf(again.loadFromFile(SectionPath)), QString());
        QCOMPARE(again.toPlainText(), u"Коротко"_s);
    }

    // ...and only there: a folder that takes new files gets a new, complete file in place of the old one.
    void writableFolder_replacesFileWithNewOne() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), "{\\rtf1 old\\par}"));
        const ino_t inode = inodeOf(sectionFile());
        RichEdit edit;
        edit.setPlainText(u"новое"_s);
        QCOMPARE(errorOf(edit.saveToFile(SectionPath)), QString());
        QVERIFY(inodeOf(sectionFile()) != inode);
        QCOMPARE(filesInFolder(), QStringList{u"punkt1.rtf"_s});
    }

    // A save that fails part-way in a read-only folder (here the file-size limit stops it, as a full
    // disk would) puts the old file back and leaves the text in the control, so the user can save again.
    void readOnlyFolder_failurePartWay_keepsTextAndOldFile() {
        QVERIFY(QDir().mkpath(rtfDir()));
        const QByteArray old = "{\\rtf1 old section\\par}";
        QVERIFY(writeFile(sectionFile(), old));
        RichEdit edit;
        edit.setPlainText(LongText);
        {
            const Permissions folder(rtfDir(), ReadOnlyFolder, FolderMode);
            const FileModesBindRoot modesBind;
            QVERIFY(folder.active() && modesBind.active());
            QString error;
            {
                const FileSizeLimit limit(16 * 1024);
                QVERIFY(limit.active());
                error = errorOf(edit.saveToFile(SectionPath));
            }
            QCOMPARE(error, u"Failed to Save Stream"_s);
            QCOMPARE(readFile(sectionFile()), old);
            QCOMPARE(edit.toPlainText(), LongText);
            // Once there is room again, the same text saves.
            QCOMPARE(errorOf(edit.saveToFile(SectionPath)), QString());
        }
        RichEdit again;
        QCOMPARE(errorOf(again.loadFromFile(SectionPath)), QString());
        QCOMPARE(again.toPlainText(), LongText);
    }

    // A full disk without privileges: the file-size limit cuts the write short just as a full disk
    // does. The old section stays whole, no temporary file is left, the text stays in the control.
    void fileSizeLimit_keepsOldFileAndText() {
        QVERIFY(QDir().mkpath(rtfDir()));
        const QByteArray old = "{\\rtf1 old section\\par}";
        QVERIFY(writeFile(sectionFile(), old));
        RichEdit edit;
        edit.setPlainText(LongText);
        QString error;
        {
            const FileSizeLimit limit(16 * 1024);
            QVERIFY(limit.active());
            error = errorOf(edit.saveToFile(SectionPath));
            QCOMPARE(readFile(sectionFile()), old);
            // A section that fits still saves under the same limit.
            RichEdit shortOne;
            shortOne.setPlainText(u"короткий"_s);
            QCOMPARE(errorOf(shortOne.saveToFile(SectionPath)), QString());
        }
        QCOMPARE(error, u"Failed to Save Stream"_s);
        QCOMPARE(filesInFolder(), QStringList{u"punkt1.rtf"_s});
        QCOMPARE(edit.toPlainText(), LongText);
        RichEdit again;
        QCOMPARE(errorOf(again.loadFromFile(SectionPath)), QString());
        QCOMPARE(again.toPlainText(), u"короткий"_s);
    }

    // A save that fails for a file that was not there leaves nothing behind: neither the file nor a
    // temporary one.
    void failedSaveOfNewFile_leavesNothing() {
        QVERIFY(QDir().mkpath(rtfDir()));
        RichEdit edit;
        edit.setPlainText(LongText);
        QString error;
        {
            const FileSizeLimit limit(16 * 1024);
            QVERIFY(limit.active());
            error = errorOf(edit.saveToFile(SectionPath));
        }
        QCOMPARE(error, u"Failed to Save Stream"_s);
        QCOMPARE(filesInFolder(), QStringList());
        QCOMPARE(edit.toPlainText(), LongText);
    }

    // A new file cannot be made in a read-only folder: nothing is written.
    void readOnlyFolder_newFile_reportsCannotCreate() {
        QVERIFY(QDir().mkpath(rtfDir()));
        RichEdit edit;
        edit.setPlainText(u"новый"_s);
        QString error;
        {
            const Permissions folder(rtfDir(), ReadOnlyFolder, FolderMode);
            const FileModesBindRoot modesBind;
            QVERIFY(folder.active() && modesBind.active());
            error = errorOf(edit.saveToFile(SectionPath));
        }
        QCOMPARE(error, u"Cannot create file RTF\\punkt1.rtf"_s);
        QCOMPARE(filesInFolder(), QStringList());
    }

    // Root: an immutable folder (chattr +i) takes no new entry even from root, and its writable file
    // is saved in place. The refusal is EPERM here, not the EACCES of a read-only folder.
    void immutableFolder_savesWritableFileInPlace() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), "{\\rtf1 old\\par}"));
        const ino_t inode = inodeOf(sectionFile());
        RichEdit edit;
        edit.setPlainText(u"на месте"_s);
        QString error;
        {
            const filefaults::Immutable folder(rtfDir());
            TARUMINA_REQUIRE(folder.active(),
                             "chattr +i needs root (CAP_LINUX_IMMUTABLE) and a file system with attributes");
            error = errorOf(edit.saveToFile(SectionPath));
        }
        QCOMPARE(error, QString());
        QCOMPARE(inodeOf(sectionFile()), inode);
        RichEdit again;
        QCOMPARE(errorOf(again.loadFromFile(SectionPath)), QString());
        QCOMPARE(again.toPlainText(), u"на месте"_s);
    }

    // Root: a real full disk, a tmpfs of a few pages as the RTF folder. The old section stays whole.
    void fullDisk_keepsOldFile() {
        QVERIFY(QDir().mkpath(rtfDir()));
        const bool mounted = geteuid() == 0 && mount("tmpfs", QFile::encodeName(rtfDir()).constData(),
                                                     "tmpfs", 0, "size=64k") == 0;
        TARUMINA_REQUIRE(mounted, "mounting a small tmpfs needs root with CAP_SYS_ADMIN");
        const auto unmount =
            qScopeGuard([this] { umount2(QFile::encodeName(rtfDir()).constData(), MNT_DETACH); });
        const QByteArray old = "{\\rtf1 old section\\par}";
        QVERIFY(writeFile(sectionFile(), old));
        RichEdit edit;
        edit.setPlainText(u"Длинный текст раздела. "_s.repeated(20000)); // about 460 KB of RTF
        QCOMPARE(errorOf(edit.saveToFile(SectionPath)), u"Failed to Save Stream"_s);
        QCOMPARE(readFile(sectionFile()), old);
        QCOMPARE(filesInFolder(), QStringList{u"punkt1.rtf"_s});
        // A section that fits still saves there.
        edit.setPlainText(u"короткий"_s);
        QCOMPARE(errorOf(edit.saveToFile(SectionPath)), QString());
        RichEdit again;
        QCOMPARE(errorOf(again.loadFromFile(SectionPath)), QString());
        QCOMPARE(again.toPlainText(), u"короткий"_s);
    }

    // A section that is there but cannot be read gets its message, and the control keeps its text.
    void unreadableSection_reportsItsMessage_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString cannotOpen = u"Cannot open file RTF\\punkt1.rtf"_s;
        QTest::newRow("no right to read") << u"mode"_s << cannotOpen;
        QTest::newRow("a folder by its name") << u"folder"_s << cannotOpen;
        // Opens, but every read fails with EIO (the memory file at an unmapped address).
        QTest::newRow("reading fails") << u"eio"_s << u"Failed to Load Stream"_s;
    }

    void unreadableSection_reportsItsMessage() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QVERIFY(QDir().mkpath(rtfDir()));
        if (kind == u"folder")
            QVERIFY(QDir().mkpath(sectionFile()));
        else if (kind == u"eio")
            QVERIFY(QFile::link(u"/proc/self/mem"_s, sectionFile()));
        else
            QVERIFY(writeFile(sectionFile(), "{\\rtf1 secret\\par}"));
        RichEdit edit;
        edit.setPlainText(u"kept"_s);
        QString error;
        {
            const Permissions file(sectionFile(), kind == u"mode" ? QFileDevice::Permissions() : FileMode,
                                   FileMode);
            const FileModesBindRoot modesBind;
            QVERIFY(modesBind.active());
            error = errorOf(edit.loadFromFile(SectionPath));
        }
        QCOMPARE(error, message);
        QCOMPARE(edit.toPlainText(), u"kept"_s);
    }

    // A damaged picture inside a section is left out, or kept as a picture that draws as broken where
    // its header is sound; the text around it, and any sound picture, load.
    void damagedPicture_doesNotStopTheLoad_data() {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<int>("pictures");
        const QByteArray png = pngOf(QImage(4, 4, QImage::Format_RGB32));
        // The signature and a sound header that claims 100,000 pixels square, then nothing.
        QByteArray hugePng = png.left(33);
        for (const int at : {16, 20})
            hugePng.replace(at, 4, QByteArray::fromHex("000186a0"));
        const quint32 crc = pngCrc(QByteArrayView(hugePng).sliced(12, 17));
        hugePng.replace(29, 4, QByteArray::fromHex(QByteArray::number(crc, 16).rightJustified(8, '0')));
        QTest::newRow("png cut short") << pictGroup("pngblip", png.left(png.size() / 2)) << 2;
        QTest::newRow("png with garbage data")
            << pictGroup("pngblip", png.left(16) + QByteArray(64, '\x5a')) << 1;
        QTest::newRow("png claiming a huge size") << pictGroup("pngblip", hugePng) << 1;
        QTest::newRow("jpeg cut short")
            << pictGroup("jpegblip", QByteArray::fromHex("ffd8ffe000104a46494600010100")) << 1;
        QTest::newRow("not hex at all") << QByteArray("{\\pict\\pngblip zz!!\\'qq??}") << 1;
        QTest::newRow("odd number of digits") << QByteArray("{\\pict\\pngblip 89504e470}") << 1;
        QTest::newRow("binary data cut short") << QByteArray("{\\pict\\pngblip\\bin4 \x89PNG}") << 1;
    }

    void damagedPicture_doesNotStopTheLoad() {
        QFETCH(QByteArray, picture);
        QFETCH(int, pictures);
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(QDir().mkpath(rtfDir()));
        const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251 \\'e4\\'ee" + picture +
                               pictGroup("pngblip", pngOf(red)) + "\\'ef\\'ee\\'f1\\'eb\\'e5\\par}";
        QVERIFY(writeFile(sectionFile(), rtf));
        RichEdit edit;
        edit.resize(400, 300);
        QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
        const QString text = edit.toPlainText();
        QVERIFY2(text.startsWith(u"до") && text.endsWith(u"после"), qPrintable(text));
        QCOMPARE(text.count(QChar::ObjectReplacementCharacter), pictures); // with the sound picture
        edit.show();
        QVERIFY(!edit.grab().isNull()); // lays out and paints what was loaded
        // A save keeps what was loaded, the picture that draws as broken included.
        QCOMPARE(errorOf(edit.saveToFile(SectionPath)), QString());
        RichEdit again;
        QCOMPARE(errorOf(again.loadFromFile(SectionPath)), QString());
        QCOMPARE(again.toPlainText(), text);
    }

    // A metafile the document cannot show stands as a light box of its authored size (here 100 x 50
    // pixels, 1500 x 750 twips), between the letters around it, and goes back into the file as it came.
    void metafile_showsAsBoxOfItsSize() {
        QVERIFY(QDir().mkpath(rtfDir()));
        const QByteArray metafile =
            "{\\pict\\wmetafile8\\picw2646\\pich1323\\picwgoal1500\\pichgoal750 0100090000}";
        QVERIFY(writeFile(sectionFile(), "{\\rtf1\\ansi a" + metafile + "b\\par}"));
        RichEdit edit;
        edit.resize(400, 300);
        QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        const QTextBlock block = edit.document()->begin();
        const QTextLine line = block.layout()->lineAt(0);
        QVERIFY(line.height() >= 50);
        // The box's middle, right of the "a": its light field.
        const QImage shot = edit.viewport()->grab().toImage();
        const double left = line.cursorToX(1); // after the "a"
        const QPoint middle(int(left + 50), int(line.y() + line.ascent() - 25));
        QCOMPARE(shot.pixelColor(middle), QColor(240, 240, 240));
        QCOMPARE(line.cursorToX(2) - left, 100.0); // the box's width
        QCOMPARE(errorOf(edit.saveToFile(SectionPath)), QString());
        QFile saved(sectionFile());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains("a" + metafile + "b"));
    }

    void newFile_isCreated() {
        QVERIFY(QDir().mkpath(rtfDir()));
        RichEdit edit;
        edit.setPlainText(u"новый"_s);
        QCOMPARE(errorOf(edit.saveToFile(SectionPath)), QString());
        RichEdit again;
        QCOMPARE(errorOf(again.loadFromFile(SectionPath)), QString());
        QCOMPARE(again.toPlainText(), u"новый"_s);
    }

    void loading_replacesContentAndUndo() {
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), "{\\rtf1 one}"));
        RichEdit edit;
        QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
        QVERIFY(!edit.document()->isUndoAvailable());
        QVERIFY(!edit.document()->isModified());
        QVERIFY(writeFile(sectionFile(), "{\\rtf1 two}"));
        QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
        QCOMPARE(edit.toPlainText(), u"two"_s);
        QCOMPARE(edit.findChildren<QTextDocument*>().size(), 1); // earlier documents are not kept
    }

    // Loading a file again always shows the file as it is now, read the way the mode says, from its
    // start and without undo steps, even when the control still holds the text it read last time.
    void loadingAgain_showsTheFileAsItIsNow_data() {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nothing changed") << u"nothing"_s << u"один\nдва"_s;
        QTest::newRow("text edited, not saved") << u"edit"_s << u"один\nдва"_s;
        QTest::newRow("text edited and undone") << u"edit and undo"_s << u"один\nдва"_s;
        QTest::newRow("file changed, same size") << u"change file"_s << u"одиН\nдва"_s;
        QTest::newRow("plain-text mode") << u"plain mode"_s << QString(); // the file's bytes as text
        QTest::newRow("caret and view moved") << u"move"_s << u"один\nдва"_s;
    }

    void loadingAgain_showsTheFileAsItIsNow() {
        QFETCH(QString, between);
        QFETCH(QString, expected);
        // Two lines of text and enough empty ones below them for the view to scroll.
        const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251 \\'ee\\'e4\\'e8\\'ed\\par \\'e4\\'e2\\'e0" +
                               QByteArray("\\par ").repeated(30) + "}";
        if (expected.isNull())
            expected = QString::fromLatin1(rtf);
        QVERIFY(QDir().mkpath(rtfDir()));
        QVERIFY(writeFile(sectionFile(), rtf));
        RichEdit edit;
        edit.resize(200, 60); // a few lines high, so that the view can scroll
        QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));

        if (between == u"edit"_s) {
            QTest::keyClicks(&edit, u"abc"_s);
        } else if (between == u"edit and undo"_s) {
            QTest::keyClicks(&edit, u"x"_s);
            edit.undo();
            QVERIFY(!edit.document()->isModified());
        } else if (between == u"change file"_s) {
            QByteArray changed = rtf;
            changed.replace("\\'ed\\par", "\\'cd\\par");
            QVERIFY(writeFile(sectionFile(), changed));
        } else if (between == u"plain mode"_s) {
            edit.setPlainTextMode(true);
        } else if (between == u"move"_s) {
            edit.moveCursor(QTextCursor::End, QTextCursor::KeepAnchor);
            edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
        }
        QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());

        QCOMPARE(edit.toPlainText().trimmed(), expected);
        QVERIFY(!edit.document()->isModified());
        QVERIFY(!edit.document()->isUndoAvailable());
        QCOMPARE(edit.textCursor().position(), 0);
        QVERIFY(!edit.textCursor().hasSelection());
        QCOMPARE(edit.verticalScrollBar()->value(), 0);
    }

    // Text loaded while the control is hidden is laid out at the width it is shown at, whether the
    // scroll bar turns out to be needed or not; so is text loaded while it is shown.
    void loadedText_isLaidOutAtTheShownWidth_data() {
        QTest::addColumn<int>("paragraphs");
        QTest::addColumn<bool>("loadShown");
        QTest::addColumn<bool>("scrollBar");
        QTest::newRow("long, loaded hidden") << 200 << false << true;
        QTest::newRow("short, loaded hidden") << 1 << false << false;
        QTest::newRow("long, loaded shown") << 200 << true << true;
        QTest::newRow("short after long, loaded hidden") << -1 << false << false;
    }

    void loadedText_isLaidOutAtTheShownWidth() {
        QFETCH(int, paragraphs);
        QFETCH(bool, loadShown);
        QFETCH(bool, scrollBar);
        QVERIFY(QDir().mkpath(rtfDir()));
        const auto writeParagraphs = [this](int count) {
            QByteArray rtf = "{\\rtf1 ";
            for (int i = 0; i < count; ++i)
                rtf += "a line of text that wraps when the window is narrow\\par ";
            return writeFile(sectionFile(), rtf + "}");
        };
        RichEdit edit;
        edit.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        edit.resize(300, 200);
        if (paragraphs < 0) { // a long text first, shown and hidden again, then a short one
            QVERIFY(writeParagraphs(200));
            QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
            edit.show();
            QVERIFY(QTest::qWaitForWindowExposed(&edit));
            edit.hide();
            paragraphs = 1;
        }
        QVERIFY(writeParagraphs(paragraphs));
        if (loadShown) {
            edit.show();
            QVERIFY(QTest::qWaitForWindowExposed(&edit));
        }
        QCOMPARE(errorOf(edit.loadFromFile(SectionPath)), QString());
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QCoreApplication::processEvents();

        QCOMPARE(edit.verticalScrollBar()->isVisible(), scrollBar);
        QCOMPARE(edit.document()->pageSize().width(), qreal(edit.viewport()->width()));
        const QRectF firstLine =
            edit.document()->documentLayout()->blockBoundingRect(edit.document()->begin());
        QVERIFY2(firstLine.right() <= edit.viewport()->width(), "the text runs under the scroll bar");
    }
};

QTEST_MAIN(RichEditTest)
#include "richedit_test.moc"
