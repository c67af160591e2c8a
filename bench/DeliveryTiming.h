#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QString>

// A GUI application that times each event it delivers from the event loop (the outermost
// deliveries; those sent from inside one count in it), so that a long turn of the GUI thread can
// be told by what it held: the longest delivery since the last take(), named by its receiver's
// class and object name and the event's type.
class DeliveryTimingApplication : public QGuiApplication
{
public:
    using QGuiApplication::QGuiApplication;

    struct Delivery
    {
        double ms = 0;
        QString what;
    };

    // The longest delivery since the last call, and a fresh start.
    Delivery take()
    {
        Delivery longest = m_longest;
        m_longest = {};
        return longest;
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (m_depth > 0)
            return QGuiApplication::notify(receiver, event);
        ++m_depth;
        QElapsedTimer timer;
        timer.start();
        const QEvent::Type type = event->type();
        // Read before the delivery, which may delete the receiver.
        const char* className = receiver->metaObject()->className();
        const QString objectName = receiver->objectName();
        const bool result = QGuiApplication::notify(receiver, event);
        const double ms = timer.nsecsElapsed() / 1e6;
        --m_depth;
        if (ms > m_longest.ms) {
            const char* typeName = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
            m_longest.ms = ms;
            m_longest.what = (typeName ? QString::fromLatin1(typeName) : QString::number(int(type)))
                + QStringLiteral(" to ") + QString::fromLatin1(className)
                + (objectName.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(objectName));
        }
        return result;
    }

private:
    int m_depth = 0;
    Delivery m_longest;
};
