/*
 * Marks a JSON object with a format name and version when writing, and gives it back on reading
 * only if both match.
 */
#include "JsonEnvelope.h"

#include <QJsonDocument>

namespace JsonEnvelope {

QByteArray wrap(QLatin1StringView format, int version, QJsonObject content)
{
    // Inserting replaces an existing key, so content must not use "format" or "version" for
    // itself.
    content.insert(QStringLiteral("format"), format);
    content.insert(QStringLiteral("version"), version);
    return QJsonDocument(content).toJson(QJsonDocument::Compact);
}

std::optional<QJsonObject> unwrap(const QByteArray& bytes, QLatin1StringView format, int version)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    QJsonObject object = document.object();
    if (object.value(QStringLiteral("format")).toString() != format
        || object.value(QStringLiteral("version")).toInt() != version)
        return std::nullopt;
    // The two marker keys are still in the object returned.
    return object;
}

} // namespace JsonEnvelope
