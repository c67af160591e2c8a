/*
 * Shows the newest image given to the item and encodes the user's input on it as channel messages.
 * Images go from setFrame through m_frame to updatePaintNode, which makes a texture of the latest
 * one. Input goes the other way, from the event handlers to m_sink; without a sink nothing is
 * sent.
 */
#include "PlayerFrame.h"

#include "PlayerChannel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QWheelEvent>
#include <cmath>

using PlayerChannel::Kind;

namespace {

// 10.5 becomes 672. The bound, 156,250 pixels either way, keeps the conversion to 32 bits in
// range.
qint32 sixtyFourths(qreal value)
{
    return qint32(qBound(-1.0e7, std::round(value * 64), 1.0e7));
}

// The keys that move between the app's controls or go back stay with the app.
bool appKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return true;
    default:
        return false;
    }
}

} // namespace

PlayerFrame::PlayerFrame(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
}

void PlayerFrame::setUrl(const QUrl& url)
{
    if (url == m_url)
        return;
    m_url = url;
    emit urlChanged();
}

void PlayerFrame::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

// The ratio later divides the frame's size, so one that is not positive becomes 1; 1920 pixels at
// a ratio of 1.5 cover 1280 of the item's.
void PlayerFrame::setFrame(QImage frame, qreal ratio)
{
    m_frame = std::move(frame);
    m_ratio = ratio > 0 ? ratio : 1;
    m_frameChanged = true;
    update();
}

void PlayerFrame::clearFrame()
{
    setFrame(QImage(), m_ratio);
}

void PlayerFrame::keepOwnFrame()
{
    // copy() takes the pixels into memory of its own, so m_frame no longer refers to the buffer
    // the first image was made over.
    if (!m_frame.isNull())
        setFrame(m_frame.copy(), m_ratio);
}

// With a threaded render loop this runs on the render thread while the GUI thread waits, so the
// members are read without a lock.
QSGNode* PlayerFrame::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(old);
    if (m_frame.isNull() || width() <= 0 || height() <= 0) {
        delete node;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // The node then deletes its old texture when it gets a new one, and the last with itself.
        node->setOwnsTexture(true);
        // A new node has no texture, even when an earlier node, deleted at zero width, had already
        // drawn this frame.
        m_frameChanged = true;
    }
    if (m_frameChanged) {
        node->setTexture(window()->createTextureFromImage(m_frame));
        m_frameChanged = false;
    }
    // The frame is the player's window in device pixels: drawn at its own size, so that a frame
    // from before a resize is neither stretched nor squeezed.
    node->setRect(QRectF(0, 0, m_frame.width() / m_ratio, m_frame.height() / m_ratio));
    node->setFiltering(QSGTexture::Linear);
    return node;
}

void PlayerFrame::sendMouse(QMouseEvent* event)
{
    event->accept();
    if (!m_sink)
        return;
    const QPointF at = event->position();
    m_sink(PlayerChannel::encode(Kind::Mouse,
        { qint32(event->type()), sixtyFourths(at.x()), sixtyFourths(at.y()),
            qint32(event->button()), qint32(event->buttons()), qint32(event->modifiers()) }));
}

void PlayerFrame::mousePressEvent(QMouseEvent* event)
{
    // Focus is taken before the press is sent, so that a Focus message it causes goes first.
    if (activeFocusOnTab())
        forceActiveFocus(Qt::MouseFocusReason);
    sendMouse(event);
}

void PlayerFrame::mouseMoveEvent(QMouseEvent* event)
{
    sendMouse(event);
}

void PlayerFrame::mouseReleaseEvent(QMouseEvent* event)
{
    sendMouse(event);
}

void PlayerFrame::mouseDoubleClickEvent(QMouseEvent* event)
{
    sendMouse(event);
}

void PlayerFrame::hoverMoveEvent(QHoverEvent* event)
{
    event->accept();
    if (!m_sink)
        return;
    const QPointF at = event->position();
    // Takes the form of a mouse move with no button down, in the same six numbers as sendMouse
    // gives.
    m_sink(PlayerChannel::encode(Kind::Mouse,
        { qint32(QEvent::MouseMove), sixtyFourths(at.x()), sixtyFourths(at.y()),
            qint32(Qt::NoButton), qint32(Qt::NoButton), qint32(event->modifiers()) }));
}

void PlayerFrame::wheelEvent(QWheelEvent* event)
{
    event->accept();
    if (!m_sink)
        return;
    const QPointF at = event->position();
    const auto bounded = [](int value) { return qBound(-100000, value, 100000); };
    m_sink(PlayerChannel::encode(Kind::Wheel,
        { sixtyFourths(at.x()), sixtyFourths(at.y()), bounded(event->pixelDelta().x()),
            bounded(event->pixelDelta().y()), bounded(event->angleDelta().x()),
            bounded(event->angleDelta().y()), qint32(event->buttons()), qint32(event->modifiers()),
            qint32(event->phase()), event->inverted() ? 1 : 0 }));
}

void PlayerFrame::sendKey(QKeyEvent* event)
{
    if (appKey(event)) {
        // Ignored, the key goes on to the item's parents, where the app can handle it.
        event->ignore();
        return;
    }
    event->accept();
    if (!m_sink)
        return;
    // 256 UTF-16 units make at most 768 bytes of UTF-8, so the message stays far below maxLength.
    m_sink(PlayerChannel::encode(Kind::Key,
        { qint32(event->type()), event->key(), qint32(event->modifiers()),
            event->isAutoRepeat() ? 1 : 0, qBound(1, event->count(), 1000) },
        event->text().left(256).toUtf8()));
}

void PlayerFrame::keyPressEvent(QKeyEvent* event)
{
    sendKey(event);
}

void PlayerFrame::keyReleaseEvent(QKeyEvent* event)
{
    sendKey(event);
}

void PlayerFrame::focusInEvent(QFocusEvent* event)
{
    QQuickItem::focusInEvent(event);
    if (m_sink)
        m_sink(PlayerChannel::encode(Kind::Focus, { 1 }));
}

void PlayerFrame::focusOutEvent(QFocusEvent* event)
{
    QQuickItem::focusOutEvent(event);
    if (m_sink)
        m_sink(PlayerChannel::encode(Kind::Focus, { 0 }));
}
