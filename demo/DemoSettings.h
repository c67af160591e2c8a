#pragma once

#include "DemoCredentials.h"

#include <QMap>
#include <QString>
#include <QUrl>

// What points an app at a demo feed server: the app's settings keys for a server reached at
// `origin` (http://127.0.0.1:PORT) that expects `credentials`. Apart from the server itself, so
// that an app that starts the server as a process of its own links none of it.
namespace DemoSettings {

// The live stream's names at the demo's streaming provider.
inline constexpr const char* liveApplication = "demolive";
inline constexpr const char* liveStream = "demostream";

QMap<QString, QString> values(const QUrl& origin, const DemoCredentials& credentials = {});

} // namespace DemoSettings
