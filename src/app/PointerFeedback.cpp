#include "PointerFeedback.h"

#include <QQuickWindow>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace {

// Pixels a wheel notch (120 eighths of a degree) moves a strip.
constexpr double notchPixels = 120;

bool takesClicks(const QQuickItem* item)
{
    if (item->inherits("QQuickMouseArea"))
        return item->property("enabled").toBool() && item->property("acceptedButtons").toInt() != 0;
    if (item->inherits("QQuickAbstractButton"))
        return true;
    for (const QObject* child : item->children()) {
        if (child->inherits("QQuickTapHandler") && child->property("enabled").toBool())
            return true;
    }
    return false;
}

// The children of `item` from the one drawn on top.
QList<QQuickItem*> topFirst(const QQuickItem* item)
{
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
        [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    std::reverse(children.begin(), children.end());
    return children;
}

bool horizontalOnly(const QQuickItem* flickable)
{
    if (!flickable->inherits("QQuickFlickable"))
        return false;
    const double width = flickable->width();
    const double height = flickable->height();
    const double contentWidth = flickable->property("contentWidth").toDouble();
    const double contentHeight = flickable->property("contentHeight").toDouble();
    if (flickable->inherits("QQuickListView"))
        return flickable->property("orientation").toInt() == Qt::Horizontal;
    const int direction = flickable->property("flickableDirection").toInt();
    // Flickable.HorizontalFlick is 1; AutoFlickDirection (0) goes by the content.
    return direction == 1 || (direction == 0 && contentWidth > width && contentHeight <= height);
}

bool vertical(const QQuickItem* flickable)
{
    return flickable->inherits("QQuickFlickable") && !horizontalOnly(flickable)
        && flickable->property("interactive").toBool();
}

// The innermost item under `scenePos` that `accepts`, from the top of the drawing.
QQuickItem* innermost(QQuickItem* item, QPointF scenePos, bool (*accepts)(const QQuickItem*))
{
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0)
        return nullptr;
    const QPointF local = item->mapFromScene(scenePos);
    const bool inside = item->contains(local);
    if (item->clip() && !inside)
        return nullptr;
    for (QQuickItem* child : topFirst(item)) {
        if (QQuickItem* found = innermost(child, scenePos, accepts))
            return found;
    }
    return inside && accepts(item) ? item : nullptr;
}

QQuickItem* enclosing(QQuickItem* item, bool (*accepts)(const QQuickItem*))
{
    for (QQuickItem* at = item ? item->parentItem() : nullptr; at; at = at->parentItem()) {
        if (accepts(at))
            return at;
    }
    return nullptr;
}

// Moves a flickable's content by `pixels` along `property` ("contentX" or "contentY"), within
// its bounds.
void scrollBy(QQuickItem* flickable, const char* property, double pixels)
{
    const bool x = qstrcmp(property, "contentX") == 0;
    const double origin = flickable->property(x ? "originX" : "originY").toDouble();
    const double content = flickable->property(x ? "contentWidth" : "contentHeight").toDouble();
    const double size = x ? flickable->width() : flickable->height();
    const double before = flickable->property(x ? "leftMargin" : "topMargin").toDouble();
    const double after = flickable->property(x ? "rightMargin" : "bottomMargin").toDouble();
    const double least = origin - before;
    const double most = std::max(least, origin + content + after - size);
    const double now = flickable->property(property).toDouble();
    flickable->setProperty(property, std::clamp(now + pixels, least, most));
    // A list builds the rows that come into view when it is told it has moved.
    if (flickable->inherits("QQuickFlickable"))
        QMetaObject::invokeMethod(flickable, "returnToBounds");
}

} // namespace

PointerFeedback::PointerFeedback(QQuickItem* parent)
    : QQuickItem(parent)
{ }

PointerFeedback::~PointerFeedback()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void PointerFeedback::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange)
        watch(value.window);
    QQuickItem::itemChange(change, value);
}

void PointerFeedback::watch(QQuickWindow* window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

QQuickItem* PointerFeedback::clickableAt(QQuickItem* root, QPointF scenePos)
{
    return root ? innermost(root, scenePos, takesClicks) : nullptr;
}

void PointerFeedback::hoverAt(QPointF scenePos)
{
    QQuickItem* control
        = m_inside && m_window ? clickableAt(m_window->contentItem(), scenePos) : nullptr;
    // A control that shows a cursor of its own keeps it.
    if (control && control->cursor().shape() == Qt::ArrowCursor)
        control->setCursor(Qt::PointingHandCursor);
    if (control == m_hovered)
        return;
    m_hovered = control;
    emit hoveredChanged();
}

bool PointerFeedback::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        m_inside = true;
        m_lastPos = static_cast<QMouseEvent*>(event)->scenePosition();
        hoverAt(m_lastPos);
        break;
    }
    case QEvent::Enter:
        m_inside = true;
        break;
    case QEvent::Leave:
        m_inside = false;
        hoverAt(m_lastPos);
        break;
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        m_inside = true;
        m_lastPos = wheel->position();
        // What is under the pointer once the content has moved under it.
        QTimer::singleShot(0, this, [this] { hoverAt(m_lastPos); });
        return routeWheel(wheel);
    }
    default:
        break;
    }
    return false;
}

bool PointerFeedback::routeWheel(QWheelEvent* event)
{
    if (!m_window || event->phase() == Qt::ScrollMomentum)
        return false;
    const QPoint delta = event->angleDelta();
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    QQuickItem* strip = innermost(m_window->contentItem(), event->position(), horizontalOnly);
    if (!strip)
        return false;
    const bool sideways = delta.x() != 0 || shift;
    if (!sideways) {
        // The vertical wheel over a strip scrolls the screen the strip lies in.
        QQuickItem* screen = enclosing(strip, vertical);
        if (!screen)
            return false;
        scrollBy(screen, "contentY", -delta.y() / 120.0 * notchPixels);
        return true;
    }
    // Notches towards the strip's later tiles, which lie to the left in this right-to-left app:
    // the wheel tilted left, or turned down with Shift held.
    const double forward = delta.x() != 0 ? delta.x() / 120.0 : -delta.y() / 120.0;
    if (forward == 0)
        return true;
    const QMetaObject* type = strip->metaObject();
    if (type->indexOfMethod("turnPages(QVariant)") >= 0) {
        QMetaObject::invokeMethod(strip, "turnPages", Q_ARG(QVariant, forward > 0 ? 1 : -1));
        return true;
    }
    // The later tiles of a strip laid out from the right lie at smaller contentX.
    const bool fromTheRight = strip->property("effectiveLayoutDirection").toInt() == Qt::RightToLeft
        || type->indexOfMethod("wheelBy(QVariant)") >= 0;
    const double pixels = forward * notchPixels * (fromTheRight ? -1 : 1);
    if (type->indexOfMethod("wheelBy(QVariant)") >= 0)
        QMetaObject::invokeMethod(strip, "wheelBy", Q_ARG(QVariant, pixels));
    else
        scrollBy(strip, "contentX", pixels);
    return true;
}
