#include "shell/SectionFolder.h"

#include "platform/ErrorReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace shell {

namespace {

// The folder of the section files, as the sections' paths name it.
const QString SectionsFolder = u"RTF"_s;

fs::path pathOf(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

// Why a folder or file could not be made, in words a teacher can act on.
QString reasonOf(const std::error_code& error) {
    switch (error.value()) {
    case EACCES:
    case EPERM:
        return u"нет прав на запись"_s;
    case EROFS:
        return u"диск доступен только для чтения"_s;
    case ENOSPC:
        return u"на диске нет места"_s;
    case EDQUOT:
        return u"превышена дисковая квота"_s;
    case EEXIST:
    case ENOTDIR:
        return u"на месте папки лежит файл"_s;
    default:
        return QString::fromLocal8Bit(std::strerror(error.value()));
    }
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
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return lastError();
    std::error_code error;
    for (qsizetype done = 0; !error && done < bytes.size();) {
        const ssize_t written =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (written < 0 && errno != EINTR)
            error = lastError();
        else if (written > 0)
            done += written;
    }
    if (!error && ::fsync(fd) != 0)
        error = lastError();
    if (::close(fd) != 0 && !error)
        error = lastError();
    return error;
}

// Copies one shipped section into place through a temporary file beside it, so that an
// interrupted copy (a full disk) never leaves a truncated section that would count as the user's.
std::error_code copySection(const fs::path& from, const fs::path& to) {
    QFile source(QFile::decodeName(from.c_str()));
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
    const QString shipped = shippedSectionFolder(programFolder);
    if (QFileInfo(SectionsFolder).isDir() || shipped.isEmpty())
        return QDir::currentPath();
    const QString error = prepareUserSectionFolder(shipped, userFolder);
    if (!error.isEmpty())
        platform::showErrorReport(error);
    QDir::setCurrent(error.isEmpty() ? userFolder : shipped);
    return QDir::currentPath();
}

} // namespace shell
