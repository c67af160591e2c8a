#include "DesktopNotifier.h"

#include <QCoreApplication>
#include <QDBusMessage>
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

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus)
    : m_bus(bus)
{ }

void DesktopNotifier::notify(const QString& title, const QString& body)
{
    if (!m_bus.isConnected())
        return;
    QDBusMessage call
        = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Notify"));
    const QVariantMap hints { { QStringLiteral("desktop-entry"), entryName } };
    call << QCoreApplication::applicationName() << uint(0) << entryName << title << plainBody(body)
         << QStringList() << hints << serverTimeout;
    // The notice's number comes back in the answer; nothing here replaces or closes a notice.
    call.setAutoStartService(true);
    m_bus.send(call);
}
