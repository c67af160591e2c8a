#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QObject;
class QQuickItem;

// The tappable controls of an item tree, as the probes of the tour see them. A control is a
// MouseArea that takes a button, a TapHandler (on its item's box widened by its margin), a button
// of Qt Quick Controls, or a text field that is not read-only; it counts when it and every item
// around it are visible and enabled.
namespace TappableControls {

struct Control
{
    QQuickItem* item;
    // "MouseArea", "TapHandler", "button" or "text field".
    QString kind;
    // The control's box in the window, before and after the clipping around it (empty when it
    // is clipped away, a row scrolled out of its list).
    QRectF box;
    QRectF seen;
};

// Every control below `root`, where `area` (in the window's coordinates) is what can be seen.
QList<Control> find(QQuickItem* root, const QRectF& area);

// Where an item is, by the names of the items around it and its QML type, for a reader of a
// fault list: "HomeViewScroller / titleBar1 / TouchTarget".
QString describe(const QQuickItem* item);
QString describe(const QRectF& box);

} // namespace TappableControls
