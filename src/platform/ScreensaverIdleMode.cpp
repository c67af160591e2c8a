#include "ScreensaverIdleMode.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString interface = QStringLiteral("org.freedesktop.ScreenSaver");

} // namespace

ScreensaverIdleMode::ScreensaverIdleMode(QObject* parent)
    : QObject(parent)
{ }

ScreensaverIdleMode::ScreensaverIdleMode(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
{ }

// An Inhibit still unanswered here is dropped with its watcher; the service ends such an inhibit
// when our bus connection closes.
ScreensaverIdleMode::~ScreensaverIdleMode()
{
    if (m_cookie)
        release();
}

void ScreensaverIdleMode::setKeepAwake(bool keepAwake)
{
    m_keepAwake = keepAwake;
    settle();
}

void ScreensaverIdleMode::settle()
{
    if (!m_bus->isConnected() || m_asking)
        return;
    if (m_keepAwake && !m_cookie)
        inhibit();
    else if (!m_keepAwake && m_cookie)
        release();
}

void ScreensaverIdleMode::inhibit()
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Inhibit"));
    call << QCoreApplication::applicationName() << QStringLiteral("Playing a video");
    m_asking = true;
    auto* watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
        [this](QDBusPendingCallWatcher* answered) {
            answered->deleteLater();
            m_asking = false;
            const QDBusPendingReply<uint> reply = *answered;
            // No service: the state stays remembered only; the next request asks again.
            if (reply.isError())
                return;
            m_cookie = reply.value();
            // The request may have changed while the call was on its way.
            settle();
        });
}

void ScreensaverIdleMode::release()
{
    QDBusMessage call
        = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("UnInhibit"));
    call << *m_cookie;
    m_bus->send(call);
    m_cookie.reset();
}
