#pragma once

#include <QObject>
#include <QStringList>
#include <optional>

// The system's launch-by-address events: the app was started or brought to the front by an
// address such as "sorvantv://Programs-25". Arguments arrive on the GUI thread.
class LaunchEvents : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Delivers `arguments` to the listeners. A launch that happens before anyone listens is kept
    // and delivered to the first listener that calls takePending().
    void deliver(const QStringList& arguments);
    std::optional<QStringList> takePending();

    // The app listens once for the whole run; these record that it does, so a second home screen
    // does not listen again.
    bool hasHandler() const { return m_handled; }
    void markHandled() { m_handled = true; }

signals:
    void invoked(const QStringList& arguments);

private:
    std::optional<QStringList> m_pending;
    bool m_handled = false;
};
