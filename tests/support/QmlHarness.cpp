/*
 * Builds a QML root, shows it in a window and sends that window synthetic pointer input. load()
 * comes first: until it has set the root and the window, lookups return null and the input calls
 * that take an item return false. Those calls share one path: draw a frame, map the item's centre
 * to the scene, check that it lies inside the window, then send the event to the window rather
 * than to the item. An item lying on top can therefore take it, as with a real pointer.
 */
#include "QmlHarness.h"

#include "tour/WindowProbe.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
#include <QWheelEvent>

namespace {

// Depth-first over visual children, the item itself before its descendants, so the first match in
// childItems() order wins.
QQuickItem* findVisual(QQuickItem* item, const QString& objectName)
{
    if (!item)
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = findVisual(child, objectName))
            return found;
    }
    return nullptr;
}

} // namespace

// m_ownEngine is declared before m_engine and so is initialised first, which the second
// initialiser relies on. An engine passed in stays the caller's and must outlive the harness.
QmlHarness::QmlHarness(QQmlEngine* engine)
    : m_ownEngine(engine ? nullptr : std::make_unique<QQmlEngine>())
    , m_engine(engine ? engine : m_ownEngine.get())
{ }

QmlHarness::~QmlHarness()
{
    // The root goes while its window and engine still exist; m_root is a QPointer, which deletes
    // nothing by itself.
    delete m_root;
    m_ownWindow.reset();
}

QObject* QmlHarness::load(const QUrl& url, const QVariantMap& properties)
{
    QQmlComponent component(m_engine, url, QQmlComponent::PreferSynchronous);
    if (component.isLoading())
        qWarning("QmlHarness: %s is still loading; give a local or resource address",
            qPrintable(url.toString()));
    std::unique_ptr<QObject> object(component.createWithInitialProperties(properties));
    if (!object) {
        for (const QQmlError& error : component.errors())
            qWarning().noquote() << error.toString();
        return nullptr;
    }

    if (auto* window = qobject_cast<QQuickWindow*>(object.get())) {
        m_window = window;
    } else if (auto* item = qobject_cast<QQuickItem*>(object.get())) {
        m_ownWindow = std::make_unique<QQuickWindow>();
        m_window = m_ownWindow.get();
        // This sets the visual parent only; ownership stays with `object` and later passes to
        // m_root.
        item->setParentItem(m_window->contentItem());
        // Rounded up so that no fraction is cut off: a width of 100.5 gives 101. A root without a
        // size still gets a 1 x 1 window.
        m_window->resize(qMax(1, qCeil(item->width())), qMax(1, qCeil(item->height())));
    } else {
        qWarning("QmlHarness: %s is neither an Item nor a Window", qPrintable(url.toString()));
        return nullptr;
    }
    // From here the destructor deletes the root; the earlier returns leave that to the unique_ptr.
    m_root = object.release();
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        qWarning("QmlHarness: the window was never exposed");
    return m_root;
}

QObject* QmlHarness::findObject(const QString& objectName) const
{
    if (!m_root)
        return nullptr;
    if (m_root->objectName() == objectName)
        return m_root;
    if (QObject* found = m_root->findChild<QObject*>(objectName))
        return found;
    return m_window ? findVisual(m_window->contentItem(), objectName) : nullptr;
}

QQuickItem* QmlHarness::shown(const QString& objectName, QQuickItem* within) const
{
    if (!within && !m_window)
        return nullptr;
    return WindowProbe::shownItem(within ? within : m_window->contentItem(), objectName);
}

QQuickItem* QmlHarness::findItem(const QString& objectName) const
{
    // An object of that name that is not an item does not end the search: the visual tree is still
    // tried.
    if (auto* item = qobject_cast<QQuickItem*>(findObject(objectName)))
        return item;
    return m_window ? findVisual(m_window->contentItem(), objectName) : nullptr;
}

bool QmlHarness::tap(const QString& objectName)
{
    QQuickItem* item = findItem(objectName);
    if (!item) {
        qWarning("QmlHarness: no item named %s", qPrintable(objectName));
        return false;
    }
    return tap(item);
}

bool QmlHarness::tap(QQuickItem* item)
{
    if (!item || !m_window)
        return false;
    // Positioners and anchors settle when a frame is drawn, and the window draws on real-time
    // timers that a test on virtual time never waits for: draw one now, so the tap lands where a
    // user would see the item.
    m_window->grabWindow();
    if (!item->isVisible() || !item->isEnabled()) {
        qWarning("QmlHarness: %s is hidden or disabled", qPrintable(item->objectName()));
        return false;
    }
    const QPoint centre
        = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    // Integer bounds leave out the far edges: in a window 360 wide the last column is 359, so an
    // item at x 340 and 40 wide, with its centre at 360, is refused.
    if (!QRect(QPoint(), m_window->size()).contains(centre)) {
        qWarning("QmlHarness: %s is outside the window", qPrintable(item->objectName()));
        return false;
    }
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre);
    return true;
}

bool QmlHarness::wheel(QQuickItem* item, QPoint angleDelta, Qt::KeyboardModifiers modifiers)
{
    if (!item || !m_window)
        return false;
    m_window->grabWindow();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!QRectF(QPointF(), m_window->size()).contains(centre))
        return false;
    QWheelEvent event(centre, m_window->mapToGlobal(centre), QPoint(), angleDelta, Qt::NoButton,
        modifiers, Qt::NoScrollPhase, false);
    // Notches a moment apart, as a hand turns the wheel: a flickable takes its speed from them.
    static ulong timestamp = 0;
    // Static, so the time keeps rising across calls and harnesses: 200, 400, 600.
    timestamp += 200;
    event.setTimestamp(timestamp);
    // sendEvent() delivers at once, so the handlers have run when wheel() returns.
    QCoreApplication::sendEvent(m_window, &event);
    return true;
}

bool QmlHarness::hover(QQuickItem* item)
{
    if (!item || !m_window)
        return false;
    m_window->grabWindow();
    const QPoint centre
        = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    if (!QRect(QPoint(), m_window->size()).contains(centre))
        return false;
    hover(centre);
    return true;
}

void QmlHarness::hover(QPoint point)
{
    QTest::mouseMove(m_window, point);
}
