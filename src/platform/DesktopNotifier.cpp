#include "DesktopNotifier.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

// The launcher entry's name and the icon it installs.
const QString entryName = QStringLiteral("sorvantv");

// The service's own default for how long a notice stays.
constexpr int serverTimeout = -1;

// Notify reads its body as a small markup on many desktops: the text goes with "&", "<" and ">"
// written as entities, which every service shows as the characters.
QString plainBody(const QString& text)
{
    return text.toHtmlEscaped();
}

} // namespace

DesktopNotifier::DesktopNotifier(QObject* parent)
    : QObject(parent)
{ }

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
{ }

void DesktopNotifier::notify(
    const QString& title, const QString& body, std::function<void()> onActivated)
{
    if (!m_bus->isConnected())
        return;
    QDBusMessage call
        = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    const QVariantMap hints { { QStringLiteral("desktop-entry"), entryName } };
    // The default action is the click on the notice; its label is what a service that lists
    // actions shows.
    const QStringList actions = onActivated
        ? QStringList { QStringLiteral("default"), QStringLiteral("فتح") }
        : QStringList();
    call << QCoreApplication::applicationName() << uint(0) << entryName << title << plainBody(body)
         << actions << hints << serverTimeout;
    call.setAutoStartService(true);
    if (!onActivated) {
        // Nothing here replaces or closes a notice: its number is not needed.
        m_bus->send(call);
        return;
    }
    if (!m_listening) {
        m_bus->connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
            SLOT(actionInvoked(uint, QString)));
        m_bus->connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
            SLOT(notificationClosed(uint, uint)));
        m_listening = true;
    }
    auto* watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this, onActivated = std::move(onActivated)](QDBusPendingCallWatcher* answered) {
            answered->deleteLater();
            const QDBusPendingReply<uint> reply = *answered;
            if (!reply.isValid())
                return;
            m_handlers[reply.value()] = onActivated;
            while (m_handlers.size() > maximumHandlers)
                m_handlers.erase(m_handlers.begin());
        });
}

void DesktopNotifier::actionInvoked(uint id, const QString& action)
{
    const auto found = m_handlers.find(id);
    if (found == m_handlers.end() || action != QLatin1String("default"))
        return;
    const std::function<void()> handler = std::move(found->second);
    m_handlers.erase(found);
    if (handler)
        handler();
}

void DesktopNotifier::notificationClosed(uint id, uint)
{
    m_handlers.erase(id);
}
