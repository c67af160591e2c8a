#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <cerrno>

// The small steps on descriptors that every store of the app's own files takes the same way.
namespace PosixFiles {

// The result of `call` (a system call returning -1 on failure), called again for as long as a
// signal interrupts it.
int retrying(auto call)
{
    int result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// Writes all of `bytes` to `fd`, going on after a short or interrupted write. False when a write
// fails or writes nothing.
bool writeAll(int fd, const QByteArray& bytes);

// A private folder opened, or why it could not be.
struct OpenedFolder
{
    // The folder's descriptor, the caller's to close; -1 when refused.
    int fd = -1;
    // Why it was refused, to follow the folder's name in a message ("cannot be made", "is not the
    // user's own", ...); null when opened.
    const char* refusal = nullptr;
};

// Opens `folder` as the app's private folder, making it (0700, its parents as needed) when
// nothing is there. Refused when it is a link (never followed) or not a folder, when it belongs
// to another user, or when its group or others may write in it. Once opened, every entry but a
// folder whose name `isLeftover` accepts (the temporary files of writes that were cut short) is
// removed.
OpenedFolder openPrivateFolder(const QString& folder, bool (*isLeftover)(QByteArrayView name));

// A regular file of a folder: its name, its size, and when it was last written (nanoseconds since
// the epoch).
struct FolderEntry
{
    QByteArray name;
    qint64 size;
    qint64 modified;
};

// The regular files of the open folder `folder` whose names `isEntry` accepts; a link is never
// followed. Empty when the folder cannot be read.
QList<FolderEntry> regularFiles(int folder, bool (*isEntry)(QByteArrayView name));

} // namespace PosixFiles
