#pragma once

#include <QImage>
#include <QQuickItem>
#include <QUrl>
#include <functional>

// The page of a web view as the app shows it: the latest frame its player has drawn, scaled to the
// item, and the user's input on the item, told to the player. `url` and `loading` are what the
// player says of its page.
class PlayerFrame : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url NOTIFY urlChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
public:
    explicit PlayerFrame(QQuickItem* parent = nullptr);

    QUrl url() const { return m_url; }
    bool loading() const { return m_loading; }

    void setUrl(const QUrl& url);
    void setLoading(bool loading);
    // `frame` is in device pixels, `ratio` of them to the item's pixels. The item holds it until
    // a newer one (or none) comes and the scene graph has drawn that.
    void setFrame(QImage frame, qreal ratio);
    void clearFrame();
    // Swaps the frame shown for a copy of its own, so that the one it was made of goes now.
    void keepOwnFrame();
    // Where the input goes: a message of the player's channel.
    void setSink(std::function<void(const QByteArray&)> sink) { m_sink = std::move(sink); }

signals:
    void urlChanged();
    void loadingChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void sendMouse(QMouseEvent* event);
    void sendKey(QKeyEvent* event);

    QUrl m_url;
    bool m_loading = false;
    QImage m_frame;
    qreal m_ratio = 1;
    bool m_frameChanged = false;
    std::function<void(const QByteArray&)> m_sink;
};
