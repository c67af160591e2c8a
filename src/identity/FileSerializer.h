#pragma once

#include "UserPrefs.h"

#include <QString>
#include <optional>

// Reads and writes the device-identity file "lisvo.kp" in the app's private folder.
//
// The file is written whole and atomically, readable and writable by the user alone. A file that
// is missing, unreadable, empty, cut short, of another format or of another version reads as no
// record, and so does anything under the file's name that is not a regular file (a link, a pipe,
// a folder): it is never followed or waited on, and the next write replaces it with the file.
class FileSerializer
{
public:
    static constexpr const char* fileName = "lisvo.kp";

    explicit FileSerializer(QString directory);

    bool writeObjectToFile(const UserPrefs& record) const;
    std::optional<UserPrefs> readObjectFromFile() const;

    QString filePath() const;

private:
    QString m_directory;
};

// Obtains the device identifier: the stored one when it is long enough and of the form the app
// writes (a UUID as text), otherwise a new one, which is stored. Used by the push registration.
QString obtainDeviceId(const FileSerializer& serializer);

// Reads the stored identifier as it is, or nothing when there is none of the form the app
// writes; never writes. Used by the notifications list.
std::optional<QString> readDeviceId(const FileSerializer& serializer);
