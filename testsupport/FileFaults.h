// FileFaults: ways to make the file system fail on purpose, each undone when it goes out of scope, and
// a guard for tests that need a privilege. On Windows only the file's read-only attribute is there
// (which binds every user, administrators too); the others report that they are not active.
#pragma once

#include "testsupport/SharedFiles.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <utility>
#ifndef _WIN32
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace filefaults {

using namespace Qt::StringLiterals;

#ifdef _WIN32
/// On Windows a read-only file refuses every user: nothing needs to change.
class FileModesBindRoot final {
public:
    bool active() const { return true; }
};

/// Windows has no limit on the size of the files one process writes: never active there.
class FileSizeLimit final {
public:
    explicit FileSizeLimit(qint64) {}
    bool active() const { return false; }
};

#else
/// While alive, file modes bind this thread even when it runs as root: the capabilities that let root
/// pass them (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER) leave its effective set, so a
/// read-only folder or file refuses root as it refuses an ordinary user. They stay permitted and come
/// back at the end. Dropping one's own capabilities needs no privilege; for an ordinary user there is
/// nothing to drop.
class FileModesBindRoot final {
public:
    FileModesBindRoot() {
        if (geteuid() != 0) {
            active_ = true;
            return;
        }
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2];
        std::memcpy(reduced, saved_, sizeof reduced);
        for (const unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        active_ = restore_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~FileModesBindRoot() {
        if (restore_)
            syscall(SYS_capset, &header_, saved_);
    }
    FileModesBindRoot(const FileModesBindRoot&) = delete;
    FileModesBindRoot& operator=(const FileModesBindRoot&) = delete;

    bool active() const { return active_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
    bool restore_ = false;
};

/// While alive, no file this process writes can grow past `bytes`: a write that would is cut short
/// and the next one fails with EFBIG, just as on a full disk. SIGXFSZ, which would end the process, is
/// ignored meanwhile. Lowering one's own limit needs no privilege.
class FileSizeLimit final {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &saved_) != 0)
            return;
        rlimit lower = saved_;
        lower.rlim_cur = std::min(bytes, saved_.rlim_max);
        active_ = setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    ~FileSizeLimit() {
        if (active_)
            setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

#endif

/// Runs a helper program; true when it ran and exited with 0.
inline bool run(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

#ifdef _WIN32
/// Windows has no immutable folders: never active there.
class Immutable final {
public:
    explicit Immutable(const QString&) {}
    bool active() const { return false; }
};
#else
/// While alive, `path` is immutable (chattr +i): for a folder, no entry can be added, removed or
/// renamed, even by root, while the files in it stay writable. Needs root (CAP_LINUX_IMMUTABLE) and a
/// file system with attributes.
class Immutable final {
public:
    explicit Immutable(QString path)
        : path_(std::move(path)) {
        active_ = geteuid() == 0 && run(u"chattr"_s, {u"+i"_s, path_});
    }
    ~Immutable() {
        if (active_)
            run(u"chattr"_s, {u"-i"_s, path_});
    }
    Immutable(const Immutable&) = delete;
    Immutable& operator=(const Immutable&) = delete;

    bool active() const { return active_; }

private:
    QString path_;
    bool active_ = false;
};

#endif

/// While alive, `path` has the permissions `mode`; then it gets `restored`.
class Permissions final {
public:
    Permissions(QString path, QFileDevice::Permissions mode, QFileDevice::Permissions restored)
        : path_(std::move(path))
        , restored_(restored)
        , active_(QFile::setPermissions(path_, mode)) {}
    ~Permissions() { QFile::setPermissions(path_, restored_); }
    Permissions(const Permissions&) = delete;
    Permissions& operator=(const Permissions&) = delete;

    bool active() const { return active_; }

private:
    QString path_;
    QFileDevice::Permissions restored_;
    bool active_;
};

} // namespace filefaults
