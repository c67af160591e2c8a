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

// The bytes of the regular file at `path`; nothing when it is missing, not a regular file,
// unreadable or longer than `limit` bytes.
std::optional<QByteArray> read(const QString& path, qsizetype limit);

} // namespace PrivateFile
