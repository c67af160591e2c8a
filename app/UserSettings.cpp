/*
 * Builds the settings file's path and looks for an entry there, without opening it.
 */
#include "UserSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString userSettingsFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("sorvantv/settings.ini"));
}

bool userSettingsPresent(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows a link, so alone it would miss a dangling one.
    return info.exists() || info.isSymLink();
}
