#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The app's own small files in its private folder (the device identity, the reminders).
//
// A file is written whole and atomically, readable and writable by the user alone: the bytes go
// into a new temporary file beside it ("<name>.XXXXXX"), reach the disk, and take the file's name
// in one rename, so that whenever the process ends the name holds either the old bytes or the
// new ones. Temporary files left by a write cut short are removed by the next write. Anything
// under the name that is not a regular file (a link, a pipe, a folder) is never followed, read or
// waited on, and the next write replaces it with the file.
namespace PrivateFile {

// Writes `bytes` as `fileName` in `directory`, which is made (private) when missing. False when a
// step fails; the file then holds what it held before.
bool write(const QString& directory, const QString& fileName, const QByteArray& bytes);

// Holds the lock of a file against the other apps on the same folder (another instance of the app
// on the same data, for example) while it lives: a read, a change and a write of the file under
// it are one step for them. The lock is a file of its own beside the file, "<name>.lock".
class Lock
{
public:
    Lock(Lock&& other) noexcept;
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    ~Lock();

private:
    friend std::optional<Lock> lock(const QString& directory, const QString& fileName);
    explicit Lock(int fd);
    int m_fd;
};

// Takes the lock of `fileName` in `directory` (made, private, when missing), waiting at most
// lockWaitMs for another app that holds it. Nothing when the folder or the lock cannot be had.
constexpr int lockWaitMs = 2000;
std::optional<Lock> lock(const QString& directory, const QString& fileName);

// The bytes of the regular file at `path`; nothing when it is missing, not a regular file,
// unreadable or longer than `limit` bytes.
std::optional<QByteArray> read(const QString& path, qsizetype limit);

} // namespace PrivateFile
