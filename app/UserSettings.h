#pragma once

#include <QString>

// The settings file of the user, read when the command line names none:
// $XDG_CONFIG_HOME/sorvantv/settings.ini, that is ~/.config/sorvantv/settings.ini unless the
// environment moves the configuration folder.
QString userSettingsFile();

// Whether anything stands under that name: a file, a folder or a link, even a dangling one. Any
// of them is read, so that what is not a readable settings file is said, never passed over.
bool userSettingsPresent(const QString& path);
