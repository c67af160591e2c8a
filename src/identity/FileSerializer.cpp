#include "FileSerializer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1StringView formatName("sorvantv-userprefs");
constexpr int formatVersion = 1;

// The record is a few hundred bytes; anything far larger is not ours.
constexpr qsizetype maximumRecordSize = 64 * 1024;

// The six random characters a temporary file of a write adds after "lisvo.kp.".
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

// A write cut off by the end of the process leaves its temporary file behind; the next write
// removes them. Only the names a write makes are touched, and a link is removed, never followed.
void removeLeftovers(const QString& directory)
{
    const QString pattern = QLatin1StringView(FileSerializer::fileName)
        + QString(QLatin1StringView(temporarySuffix)).replace(u'X', u'?');
    const QStringList names = QDir(directory).entryList(
        { pattern }, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        ::unlink(QFile::encodeName(QDir(directory).filePath(name)).constData());
}

// Whatever sits under the file's name and is not a regular file (a folder, a pipe, a device,
// a socket) is cleared so that the rename can put the record there. A link needs nothing: the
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

} // namespace

FileSerializer::FileSerializer(QString directory)
    : m_directory(std::move(directory))
{ }

QString FileSerializer::filePath() const
{
    return QDir(m_directory).filePath(QLatin1StringView(fileName));
}

bool FileSerializer::writeObjectToFile(const UserPrefs& record) const
{
    // A folder made here is the app's own and private; one that is there already is left as it
    // is (it may be shared storage the system set up).
    if (!QFileInfo(m_directory).isDir()) {
        if (!QDir().mkpath(m_directory))
            return false;
        QFile::setPermissions(m_directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    removeLeftovers(m_directory);

    const QJsonObject object {
        { QStringLiteral("format"), formatName },
        { QStringLiteral("version"), formatVersion },
        { QStringLiteral("UUID"), record.UUID },
        { QStringLiteral("Font"), record.Font },
        { QStringLiteral("Push"), record.Push },
        { QStringLiteral("showViews"), record.showViews },
    };
    const QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);

    // The record goes whole into a new file beside the old one, reaches the disk, and then
    // takes the old one's name in one rename: whenever the process ends, the name holds either
    // the old record or the new one.
    const QByteArray target = QFile::encodeName(filePath());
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
    clearNonRegular(filePath());
    if (::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    // The rename itself is made durable with the folder.
    if (const int folder
        = ::open(QFile::encodeName(m_directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        folder >= 0) {
        retrying([folder] { return ::fsync(folder); });
        ::close(folder);
    }
    return true;
}

std::optional<UserPrefs> FileSerializer::readObjectFromFile() const
{
    // Opened without following a link and without waiting (a pipe in the file's place would
    // otherwise block for ever); anything that is not a regular file counts as no file.
    const int fd = retrying([path = QFile::encodeName(filePath())] {
        return ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    });
    if (fd < 0)
        return std::nullopt;
    struct stat status;
    QByteArray bytes;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.resize(maximumRecordSize);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const auto got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += got;
        }
        bytes.truncate(done);
    }
    ::close(fd);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    if (object.value(QStringLiteral("format")).toString() != formatName
        || object.value(QStringLiteral("version")).toInt() != formatVersion)
        return std::nullopt;

    UserPrefs record;
    const auto read = [&object](const char* key, QString& field) {
        const QJsonValue value = object.value(QLatin1StringView(key));
        if (value.isString())
            field = value.toString();
        return value.isString();
    };
    if (!read("UUID", record.UUID) || !read("Font", record.Font) || !read("Push", record.Push)
        || !read("showViews", record.showViews))
        return std::nullopt;
    return record;
}

QString obtainDeviceId(const FileSerializer& serializer)
{
    if (const auto stored = serializer.readObjectFromFile();
        stored && stored->UUID.size() >= UserPrefs::minimumIdLength)
        return stored->UUID;
    UserPrefs record;
    record.UUID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    serializer.writeObjectToFile(record);
    return record.UUID;
}

std::optional<QString> readDeviceId(const FileSerializer& serializer)
{
    if (const auto stored = serializer.readObjectFromFile())
        return stored->UUID;
    return std::nullopt;
}
