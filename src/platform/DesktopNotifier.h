#pragma once

#include "Notifier.h"

#include <QDBusConnection>

// Notices through the desktop's notification service (org.freedesktop.Notifications on the
// session bus), under the app's launcher entry and icon. The call is sent without waiting for the
// answer; without the bus or the service the notice is dropped.
class DesktopNotifier final : public Notifier
{
public:
    explicit DesktopNotifier(const QDBusConnection& bus = QDBusConnection::sessionBus());

    void notify(const QString& title, const QString& body) override;

private:
    QDBusConnection m_bus;
};
