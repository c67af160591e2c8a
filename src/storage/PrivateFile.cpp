#include "PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The six random characters a temporary file of a write adds after the file's name and a dot.
constexpr const char* temporarySuffix = ".XXXXXX";

int retrying(auto call)
{
    int result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const auto written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Only the names a write of this file makes are touched, and a link is removed, never followed.
void removeLeftovers(const QString& directory, const QString& fileName)
{
    const QString pattern
        = fileName + QString(QLatin1StringView(temporarySuffix)).replace(u'X', u'?');
    const QStringList names = QDir(directory).entryList(
        { pattern }, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        ::unlink(QFile::encodeName(QDir(directory).filePath(name)).constData());
}

// Whatever sits under the file's name and is not a regular file (a folder, a pipe, a device,
// a socket) is cleared so that the rename can put the file there. A link needs nothing: the
// rename replaces the link itself and never writes where it points.
void clearNonRegular(const QString& path)
{
    struct stat status;
    const QByteArray native = QFile::encodeName(path);
    if (::lstat(native.constData(), &status) != 0 || S_ISREG(status.st_mode)
        || S_ISLNK(status.st_mode))
        return;
    if (S_ISDIR(status.st_mode))
        QDir(path).removeRecursively();
    else
        ::unlink(native.constData());
}

// A folder made here is the app's own and private; one that is there already is left as it is
// (it may be shared storage the system set up).
bool makeFolder(const QString& directory)
{
    if (QFileInfo(directory).isDir())
        return true;
    if (!QDir().mkpath(directory))
        return false;
    QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

} // namespace

PrivateFile::Lock::Lock(int fd)
    : m_fd(fd)
{ }

PrivateFile::Lock::Lock(Lock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
{ }

PrivateFile::Lock::~Lock()
{
    // Closing the file lets the lock go.
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<PrivateFile::Lock> PrivateFile::lock(
    const QString& directory, const QString& fileName)
{
    if (!makeFolder(directory))
        return std::nullopt;
    const QByteArray path
        = QFile::encodeName(QDir(directory).filePath(fileName + QLatin1StringView(".lock")));
    const int fd = retrying([&path] {
        return ::open(path.constData(),
            O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, S_IRUSR | S_IWUSR);
    });
    if (fd < 0)
        return std::nullopt;
    Lock held(fd);
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // The other app holds it for one read and one write of a small file; one that holds it
    // longer has stopped, and the change fails rather than hold up the interface.
    constexpr int stepMs = 5;
    for (int waited = 0;; waited += stepMs) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return std::optional<Lock>(std::move(held));
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= lockWaitMs)
            return std::nullopt;
        const timespec step { 0, stepMs * 1'000'000L };
        ::nanosleep(&step, nullptr);
    }
}

bool PrivateFile::write(const QString& directory, const QString& fileName, const QByteArray& bytes)
{
    if (!makeFolder(directory))
        return false;
    removeLeftovers(directory, fileName);

    const QString path = QDir(directory).filePath(fileName);
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + temporarySuffix;
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && writeAll(fd, bytes)
        && retrying([fd] { return ::fsync(fd); }) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.constData());
        return false;
    }
    clearNonRegular(path);
    if (::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    // The rename itself is made durable with the folder.
    if (const int folder
        = ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        retrying([folder] { return ::fsync(folder); });
        ::close(folder);
    }
    return true;
}

std::optional<QByteArray> PrivateFile::read(const QString& path, qsizetype limit)
{
    // Opened without following a link and without waiting (a pipe in the file's place would
    // otherwise block for ever).
    const int fd = retrying([native = QFile::encodeName(path)] {
        return ::open(
            native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    });
    if (fd < 0)
        return std::nullopt;
    struct stat status;
    std::optional<QByteArray> result;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        // One byte more than the limit tells a file that is too long.
        QByteArray bytes(limit + 1, Qt::Uninitialized);
        qsizetype done = 0;
        bool failed = false;
        while (done < bytes.size()) {
            const auto got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                failed = true;
            if (got <= 0)
                break;
            done += got;
        }
        if (!failed && done <= limit) {
            bytes.truncate(done);
            result = std::move(bytes);
        }
    }
    ::close(fd);
    return result;
}
