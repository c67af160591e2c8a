#pragma once

#include <QDBusConnection>
#include <optional>

// The bus a desktop service talks over: the one it was given, or else the session bus, connected
// when the service first needs it. Connecting starts Qt's bus thread and brings in the bus
// libraries' code and data, which a start that notifies nothing, keeps nothing awake and saves
// nothing does without.
class SessionBus
{
public:
    SessionBus() = default;
    explicit SessionBus(const QDBusConnection& bus)
        : m_bus(bus)
    { }

    QDBusConnection& operator*()
    {
        if (!m_bus)
            m_bus.emplace(QDBusConnection::sessionBus());
        return *m_bus;
    }
    QDBusConnection* operator->() { return &**this; }

private:
    std::optional<QDBusConnection> m_bus;
};
