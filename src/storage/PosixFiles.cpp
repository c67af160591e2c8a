/*
 * Opens a private folder and works on its entries relative to the descriptor, so later steps stay
 * with the folder that was checked even if its path changes. openPrivateFolder checks and tidies
 * the folder, and regularFiles lists one already open. Both read through a duplicate, so closedir
 * leaves the caller's descriptor open.
 */
#include "PosixFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool PosixFiles::writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const auto written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        // A write of nothing counts as a failure, since trying again could loop for ever.
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

PosixFiles::OpenedFolder PosixFiles::openPrivateFolder(
    const QString& folder, bool (*isLeftover)(QByteArrayView name))
{
    const QByteArray native = QFile::encodeName(folder);
    struct stat status;
    // lstat sees a dangling link as present, so it goes on to the open below and is refused there.
    if (::lstat(native.constData(), &status) != 0) {
        // Made here: the app's own and private.
        if (!QDir().mkpath(QFileInfo(folder).path()) || ::mkdir(native.constData(), 0700) != 0)
            return { .refusal = "cannot be made" };
    }
    // Opened as it is: a link in its place is refused, never followed.
    const int fd = retrying([&native] {
        return ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    });
    if (fd < 0)
        return { .refusal = errno == ELOOP || errno == ENOTDIR ? "is a link or not a folder"
                                                               : "cannot be opened" };
    if (::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode)) {
        ::close(fd);
        return { .refusal = "is not a folder" };
    }
    // Mode 0755 passes; 0775 has the group's write bit and is refused.
    if (status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        ::close(fd);
        return { .refusal = "is not the user's own" };
    }
    // A folder that cannot be listed is still returned open, its leftovers in place.
    if (DIR* listing = ::fdopendir(::dup(fd))) {
        while (const dirent* item = ::readdir(listing)) {
            struct stat found;
            if (isLeftover(item->d_name)
                && ::fstatat(fd, item->d_name, &found, AT_SYMLINK_NOFOLLOW) == 0
                && !S_ISDIR(found.st_mode))
                ::unlinkat(fd, item->d_name, 0);
        }
        ::closedir(listing);
    }
    return { .fd = fd };
}

QList<PosixFiles::FolderEntry> PosixFiles::regularFiles(
    int folder, bool (*isEntry)(QByteArrayView name))
{
    QList<FolderEntry> found;
    if (folder < 0)
        return found;
    // The duplicate shares its read position with `folder`, which an earlier listing leaves at the
    // end; without the rewind this one would find nothing.
    DIR* listing = ::fdopendir(::dup(folder));
    if (!listing)
        return found;
    ::rewinddir(listing);
    while (const dirent* item = ::readdir(listing)) {
        struct stat status;
        if (isEntry(item->d_name)
            && ::fstatat(folder, item->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(status.st_mode))
            found.append({ QByteArray(item->d_name), qint64(status.st_size),
                qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec });
    }
    ::closedir(listing);
    return found;
}
