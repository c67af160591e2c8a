#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

// Tells the window's QML when its first frame is on the screen, so that what the first frame
// does not show is built after it. `shown` turns true once, on the GUI thread, after the first
// frame of `window` was swapped (whichever thread renders it), and stays true.
class FirstFrame : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)

public:
    using QObject::QObject;

    QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);
    bool shown() const { return m_shown; }

signals:
    void windowChanged();
    void shownChanged();

private:
    void markShown();

    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_swapped;
    bool m_shown = false;
};
