/*
 * Keeps one record of four strings as enveloped JSON in a private file, and draws the device
 * identifier from it. A read goes through capped bytes, then the envelope, then the fields, and a
 * failure at any stage gives no record. Of the two free functions on top, one makes and stores an
 * identifier when no usable one is found, while the other only reads. Nothing is cached, so each
 * call reads the file again.
 */
#include "FileSerializer.h"

#include "storage/JsonEnvelope.h"
#include "storage/PrivateFile.h"

#include <QDir>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

namespace {

const QLatin1StringView formatName("sorvantv-userprefs");
constexpr int formatVersion = 1;

// The record is a few hundred bytes; anything far larger is not ours.
constexpr qsizetype maximumRecordSize = 64 * 1024;

// Whether `id` has the form the app writes: a UUID as text, without braces. Anything else (a
// 60,000-character value, one with spaces or line breaks) is not an identifier this app gave the
// device, and is never sent.
bool isWrittenForm(const QString& id)
{
    static const QRegularExpression form(QStringLiteral(
        "^[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}$"));
    // The length is 32 hex digits and 4 dashes. It is tested as well because "$" also matches
    // before a final line break, which would let 37 characters through.
    return id.size() == 36 && form.match(id).hasMatch();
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
    // These keys must stay the same as those readObjectFromFile() asks for, since a missing one
    // makes the whole record unreadable.
    const QJsonObject object {
        { QStringLiteral("UUID"), record.UUID },
        { QStringLiteral("Font"), record.Font },
        { QStringLiteral("Push"), record.Push },
        { QStringLiteral("showViews"), record.showViews },
    };
    return PrivateFile::write(m_directory, QLatin1StringView(fileName),
        JsonEnvelope::wrap(formatName, formatVersion, object));
}

std::optional<UserPrefs> FileSerializer::readObjectFromFile() const
{
    const std::optional<QByteArray> bytes = PrivateFile::read(filePath(), maximumRecordSize);
    if (!bytes)
        return std::nullopt;
    const std::optional<QJsonObject> envelope
        = JsonEnvelope::unwrap(*bytes, formatName, formatVersion);
    if (!envelope)
        return std::nullopt;
    const QJsonObject& object = *envelope;

    UserPrefs record;
    // A missing key gives an undefined value, which is not a string, so it fails just as a value
    // of the wrong type does.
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
        stored && stored->UUID.size() >= UserPrefs::minimumIdLength && isWrittenForm(stored->UUID))
        return stored->UUID;
    // The other three fields start from their defaults; nothing is carried over from a stored
    // record whose identifier was refused.
    UserPrefs record;
    record.UUID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    serializer.writeObjectToFile(record);
    // The new identifier is returned whether or not the write succeeded.
    return record.UUID;
}

std::optional<QString> readDeviceId(const FileSerializer& serializer)
{
    if (const auto stored = serializer.readObjectFromFile(); stored && isWrittenForm(stored->UUID))
        return stored->UUID;
    return std::nullopt;
}
