#pragma once

#include "Platform.h"

#include <memory>

class QNetworkAccessManager;
struct AppSettings;

// The platform services of the desktop build, made in one place. Services the desktop does not
// have (push) report themselves unsupported.
class DesktopPlatform
{
public:
    DesktopPlatform(QNetworkAccessManager* network, const AppSettings& settings);
    ~DesktopPlatform();

    const Platform& platform() const { return m_platform; }

private:
    struct Services;
    std::unique_ptr<Services> m_services;
    Platform m_platform;
};
