#pragma once

#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantMap>
#include <memory>

class QQuickItem;

// Loads a QML component into an offscreen window and taps its items by objectName. An Item root
// is placed in the harness's own window, sized to the root's size; a Window root is used as is.
class QmlHarness
{
public:
    // Uses `engine` when given (e.g. one with the app's singletons set up), else its own.
    explicit QmlHarness(QQmlEngine* engine = nullptr);
    ~QmlHarness();

    QQmlEngine* engine() const { return m_engine; }
    // Creates the component at `url` with `properties` set before bindings run, shows its window
    // and waits until it is exposed. Null on failure, with the QML errors as warnings (which a
    // QmlWarningGuard records).
    QObject* load(const QUrl& url, const QVariantMap& properties = {});
    QObject* root() const { return m_root; }
    QQuickWindow* window() const { return m_window; }

    // The first item or object named `objectName`, in the root's object tree or among the visual
    // children of the window's content item (delegates of views are only reachable that way).
    QQuickItem* findItem(const QString& objectName) const;
    // The first shown item of that name, below `within` or in the whole window; the views of
    // covered screens are hidden, so this is what the user sees.
    QQuickItem* shown(const QString& objectName, QQuickItem* within = nullptr) const;
    QObject* findObject(const QString& objectName) const;

    // Clicks the centre of the item with the left button. False, with a warning saying why, when
    // the item is missing, hidden, disabled or outside the window.
    bool tap(const QString& objectName);
    bool tap(QQuickItem* item);
    // Turns a mouse wheel over the centre of the item by `angleDelta` (eighths of a degree: one
    // notch is 120), with `modifiers` held; false when the item is not in the window.
    bool wheel(QQuickItem* item, QPoint angleDelta, Qt::KeyboardModifiers modifiers = {});
    // Moves the pointer, no button held, to the centre of the item (or to `point` in the window).
    bool hover(QQuickItem* item);
    void hover(QPoint point);

private:
    std::unique_ptr<QQmlEngine> m_ownEngine;
    QQmlEngine* m_engine;
    std::unique_ptr<QQuickWindow> m_ownWindow;
    QPointer<QQuickWindow> m_window;
    QPointer<QObject> m_root;
};
