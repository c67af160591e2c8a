#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <optional>

// The app's own JSON files name what they are and in which version beside what they hold:
// {"format": "sorvantv-reminders", "version": 1, ...}. A file of another format or version is
// not read at all.
namespace JsonEnvelope {

// `content` with the format and version added, as compact JSON.
QByteArray wrap(QLatin1StringView format, int version, QJsonObject content);

// The object in `bytes`; nothing when they are not one JSON object of `format` at `version`.
std::optional<QJsonObject> unwrap(const QByteArray& bytes, QLatin1StringView format, int version);

} // namespace JsonEnvelope
