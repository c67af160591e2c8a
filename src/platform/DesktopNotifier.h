#pragma once

#include "Notifier.h"
#include "SessionBus.h"

#include <QDBusConnection>
#include <QObject>
#include <map>

// Notices through the desktop's notification service (org.freedesktop.Notifications on the
// session bus), under the app's launcher entry and icon. A notice without a click handler is sent
// without waiting for the answer; one with a handler carries the service's default action, and
// the service's answer (the notice's number) ties its ActionInvoked signal to the handler. A
// service that has no actions never sends the signal, and the notice is only shown. Without the
// bus or the service the notice is dropped.
class DesktopNotifier final : public QObject, public Notifier
{
    Q_OBJECT
public:
    // Over the session bus, connected on first use.
    explicit DesktopNotifier(QObject* parent = nullptr);
    explicit DesktopNotifier(const QDBusConnection& bus, QObject* parent = nullptr);

    using Notifier::notify;
    void notify(
        const QString& title, const QString& body, std::function<void()> onActivated) override;

    // The handlers of the notices still open, at most this many (the oldest go first).
    static constexpr std::size_t maximumHandlers = 64;

private slots:
    void actionInvoked(uint id, const QString& action);
    void notificationClosed(uint id, uint reason);

private:
    SessionBus m_bus;
    bool m_listening = false;
    std::map<uint, std::function<void()>> m_handlers;
};
