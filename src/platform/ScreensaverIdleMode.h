#pragma once

#include "DeviceServices.h"
#include "SessionBus.h"

#include <QDBusConnection>
#include <QObject>
#include <optional>

// Keeps the desktop session from blanking through the session's screensaver inhibit service
// (org.freedesktop.ScreenSaver on the session bus). Without the bus or the service the requested
// state is only remembered; keepAwake() always reports what was asked. The calls do not block:
// the inhibit is taken when the service answers, and one still held is released on destruction.
class ScreensaverIdleMode final : public QObject, public IdleMode
{
    Q_OBJECT
public:
    // Over the session bus, connected on first use.
    explicit ScreensaverIdleMode(QObject* parent = nullptr);
    explicit ScreensaverIdleMode(const QDBusConnection& bus, QObject* parent = nullptr);
    ~ScreensaverIdleMode() override;

    void setKeepAwake(bool keepAwake) override;
    bool keepAwake() const override { return m_keepAwake; }

    // True while the service holds an inhibit of ours.
    bool isInhibiting() const { return m_cookie.has_value(); }

private:
    // Brings the service in line with the requested state.
    void settle();
    void inhibit();
    void release();

    SessionBus m_bus;
    bool m_keepAwake = false;
    bool m_asking = false;
    std::optional<uint> m_cookie;
};
