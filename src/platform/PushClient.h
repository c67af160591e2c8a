#pragma once

#include <QObject>
#include <QSet>
#include <QVariantMap>

// The platform's push notification client. Events arrive on the GUI thread. A client that is not
// supported never emits anything.
class PushClient : public QObject
{
    Q_OBJECT
public:
    enum class Event {
        TokenRegistered,
        ResumedFromNotification,
        ForegroundNotification,
        RegistrationFailed
    };

    using QObject::QObject;

    virtual bool isSupported() const = 0;
    // Whether the user lets the app receive notifications.
    virtual bool areNotificationsAvailable() const = 0;
    // Starts the client in its manual mode with the sender number. May throw; callers ignore it.
    virtual void initialize(const QString& senderId, bool secondOption) = 0;

    // The app registers one handler per event; these record that it has done so, so a second home
    // screen does not register again.
    bool hasHandler(Event event) const { return m_handled.contains(event); }
    void markHandled(Event event) { m_handled.insert(event); }

signals:
    void tokenRegistered(const QString& token);
    void resumedFromNotification(const QVariantMap& payload);
    void foregroundNotification(const QVariantMap& payload);
    void registrationFailed(const QString& reason);

private:
    QSet<Event> m_handled;
};
