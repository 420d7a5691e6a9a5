#include "shell/SectionFolder.h"

#include "platform/ErrorReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace shell {

namespace {

// The folder of the section files, as the sections' paths name it.
const QString SectionsFolder = u"RTF"_s;

// Paths as the file system takes them: UTF-16 on Windows, the local 8-bit encoding elsewhere, so a
// folder with Cyrillic letters in its name is found on both.
fs::path pathOf(const QString& path) {
#ifdef _WIN32
    return fs::path(path.toStdWString());
#else
    return fs::path(QFile::encodeName(path).toStdString());
#endif
}

QString nameOf(const fs::path& path) {
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(path.c_str());
#endif
}

// Why a folder or file could not be made, in words a teacher can act on.
// Compared by condition, so the same words come for errno values and for Windows' own error codes.
QString reasonOf(const std::error_code& error) {
    if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
        return u"нет прав на запись"_s;
    if (error == std::errc::read_only_file_system)
        return u"диск доступен только для чтения"_s;
    if (error == std::errc::no_space_on_device)
        return u"на диске нет места"_s;
#ifdef EDQUOT
    if (error.category() == std::generic_category() && error.value() == EDQUOT)
        return u"превышена дисковая квота"_s;
#endif
    if (error == std::errc::file_exists || error == std::errc::not_a_directory)
        return u"на месте папки лежит файл"_s;
    if (error.category() == std::generic_category())
        return QString::fromLocal8Bit(std::strerror(error.value()));
    return QString::fromLocal8Bit(error.message());
}

QString failureText(const QString& folder, const std::error_code& error) {
    return u"Не удалось подготовить папку для разделов курса «%1»: %2.\n\n"
           u"Разделы открыты из папки программы только для чтения: "
           u"сохранить изменения в них не получится."_s.arg(QDir::toNativeSeparators(folder),
                                                            reasonOf(error));
}

std::error_code lastError() {
    return std::error_code(errno, std::generic_category());
}

// Writes `bytes` into a new file `path`, checking every write and the close: a full disk shows up
// at either.
std::error_code writeNewFile(const fs::path& path, const QByteArray& bytes) {
#ifdef _WIN32
    const int fd = ::_wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
    const auto writeSome = [fd](const char* data, qsizetype size) {
        return qsizetype(::_write(fd, data, static_cast<unsigned>(std::min<qsizetype>(size, 1 << 30))));
    };
    const auto sync = [fd] { return ::_commit(fd); };
    const auto closeFile = [fd] { return ::_close(fd); };
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const auto writeSome = [fd](const char* data, qsizetype size) {
        return qsizetype(::write(fd, data, static_cast<size_t>(size)));
    };
    const auto sync = [fd] { return ::fsync(fd); };
    const auto closeFile = [fd] { return ::close(fd); };
#endif
    if (fd < 0)
        return lastError();
    std::error_code error;
    for (qsizetype done = 0; !error && done < bytes.size();) {
        const qsizetype written = writeSome(bytes.constData() + done, bytes.size() - done);
        if (written < 0 && errno != EINTR)
            error = lastError();
        else if (written > 0)
            done += written;
    }
    if (!error && sync() != 0)
        error = lastError();
    if (closeFile() != 0 && !error)
        error = lastError();
    return error;
}

// Copies one shipped section into place through a temporary file beside it, so that an
// interrupted copy (a full disk) never leaves a truncated section that would count as the user's.
std::error_code copySection(const fs::path& from, const fs::path& to) {
    QFile source(nameOf(from));
    if (!source.open(QIODevice::ReadOnly))
        return std::error_code(errno ? errno : EIO, std::generic_category());
    const QByteArray bytes = source.readAll();
    fs::path part = to;
    part += ".part";
    std::error_code error = writeNewFile(part, bytes);
    if (!error)
        fs::rename(part, to, error);
    if (error) {
        std::error_code ignored;
        fs::remove(part, ignored);
    }
    return error;
}

} // namespace

QString shippedSectionFolder(const QString& programFolder) {
    const QString folder =
        QDir::cleanPath(QDir(programFolder).filePath(QString::fromUtf8(TARUMINA_SHIPPED_FROM_PROGRAM)));
    return QFileInfo(QDir(folder).filePath(SectionsFolder)).isDir() ? folder : QString();
}

QString userSectionFolder() {
#ifdef _WIN32
    // %APPDATA%\tarumina: the roaming profile, which follows a pupil from one school computer to the
    // next. (Qt's AppDataLocation would be named after the running program, which differs in tests.)
    if (const QString appData = qEnvironmentVariable("APPDATA");
        !appData.isEmpty() && QDir::isAbsolutePath(appData))
        return QDir::cleanPath(QDir(appData).filePath(u"tarumina"_s));
    return QDir::cleanPath(
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(u"tarumina"_s));
#endif
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::home().filePath(u".local/share"_s);
    return QDir::cleanPath(QDir(dataHome).filePath(u"tarumina"_s));
}

QString prepareUserSectionFolder(const QString& shippedFolder, const QString& userFolder) {
    const QString target = QDir(userFolder).filePath(SectionsFolder);
    const fs::path to = pathOf(target);
    std::error_code error;
    fs::create_directories(to, error);
    if (!error && !fs::is_directory(to))
        error = std::make_error_code(std::errc::not_a_directory);
    if (error)
        return failureText(target, error);

    fs::directory_iterator it(pathOf(QDir(shippedFolder).filePath(SectionsFolder)), error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file())
            continue;
        const fs::path section = to / it->path().filename();
        // Whatever already stands there, the user's saved edits or even a broken link, stays.
        std::error_code ignored;
        if (fs::exists(fs::symlink_status(section, ignored)))
            continue;
        if (const std::error_code copyError = copySection(it->path(), section))
            return failureText(target, copyError);
    }
    return error ? failureText(target, error) : QString();
}

QString enterSectionFolder(const QString& programFolder, const QString& userFolder) {
    if (QFileInfo(SectionsFolder).isDir())
        return QDir::currentPath();
    // A copy that carries its sections beside it (unpacked from the zip onto a USB stick) works there,
    // wherever it was started from.
    if (QFileInfo(QDir(programFolder).filePath(SectionsFolder)).isDir()) {
        QDir::setCurrent(programFolder);
        return QDir::currentPath();
    }
    const QString shipped = shippedSectionFolder(programFolder);
    if (shipped.isEmpty())
        return QDir::currentPath();
    const QString error = prepareUserSectionFolder(shipped, userFolder);
    if (!error.isEmpty())
        platform::showErrorReport(error);
    QDir::setCurrent(error.isEmpty() ? userFolder : shipped);
    return QDir::currentPath();
}

} // namespace shell
