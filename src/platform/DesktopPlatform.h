#pragma once

#include "Platform.h"

#include <memory>

class QNetworkAccessManager;
class QQmlEngine;
class QQuickWindow;
struct AppSettings;

// The platform services of the desktop build, made in one place. Services the desktop does not
// have (push) report themselves unsupported. The optional parts (web views on pages hosted by
// the player, the screensaver inhibit and the desktop's notices over D-Bus) are chosen here when
// the build found them.
class DesktopPlatform
{
public:
    DesktopPlatform(QNetworkAccessManager* network, const AppSettings& settings);
    ~DesktopPlatform();

    // The window web views are laid over, and the engine that makes their items; until it is
    // set, web views are unavailable. Both must outlive every web view made.
    void setStage(QQuickWindow* window, QQmlEngine* engine);

    const Platform& platform() const { return m_platform; }

    // The private storage folder becomes `folder` in place of the user's own, for a run that must
    // neither read nor change what the user keeps (the reminders, the device identity). Called
    // before anything reads the storage.
    void usePrivateDirectory(const QString& folder);

private:
    struct Services;
    std::unique_ptr<Services> m_services;
    Platform m_platform;
};
