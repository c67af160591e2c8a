#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// What the mouse pointer shows over the window: the pointing hand over anything a click
// reaches (a control with a tap handler, a mouse area or a button), and that control as
// `hovered`, for the window to lay its hover veil over. Put one anywhere in the window; it
// watches the window's mouse events and takes none of them.
//
// It also gives the mouse wheel to the horizontal strips as a desktop user expects: the
// horizontal wheel, or the vertical one with Shift held, moves the strip under the pointer; the
// vertical wheel alone scrolls the screen around the strip. A strip that turns by pages (the
// home slider) says so with a `turnPages(pages)` function, which the wheel calls instead.
class PointerFeedback : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickItem* hovered READ hovered NOTIFY hoveredChanged FINAL)

public:
    explicit PointerFeedback(QQuickItem* parent = nullptr);
    ~PointerFeedback() override;

    QQuickItem* hovered() const { return m_hovered; }

    // The control a click at `scenePos` reaches, below `root`; null when none does.
    static QQuickItem* clickableAt(QQuickItem* root, QPointF scenePos);

signals:
    void hoveredChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QQuickWindow* window);
    void hoverAt(QPointF scenePos);
    bool routeWheel(QWheelEvent* event);

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_hovered;
    QPointF m_lastPos;
    bool m_inside = false;
};
