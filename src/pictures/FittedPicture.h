#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class PictureCache;
Q_MOC_INCLUDE("PictureCache.h")

// A picture shown at the width of its frame, in its own proportions: once the picture at
// `source` has arrived (w x h pixels), `pictureHeight` is frameWidth x h / w and follows the
// frame's width. Until then, and for good when the picture cannot be fetched, `ready` is false
// and `pictureHeight` is `placeholderHeight`, the layout's height.
//
// The picture's size comes through `cache`, which reads it without decoding the picture. Made in
// QML without one, it uses the cache of the engine's "pictures" image provider. The view shows
// `pictureSource`, which names the picture through that provider once it is ready and is empty
// before, so a picture that cannot be fetched never reaches the view's Image. A view whose picture
// keeps the layout's size uses only that.
//
// A picture that is not `wanted` is not fetched: a view far from the screen waits until it comes
// near. It is fetched once wanted, and kept when it stops being wanted. A view that sets `wanted`
// at all has its picture asked for once its window has laid out its items (at the window's next
// scene synchronisation), when it is still wanted then: a view made before its list is laid out
// may seem near until the layout has placed it.
//
// A `fresh` picture changes at its address (the live still): each time its source is set it is
// downloaded anew, never taken from a cache (PictureCache::requestFresh).
class FittedPicture : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(PictureCache* cache READ cache WRITE setCache NOTIFY cacheChanged)
    Q_PROPERTY(bool fresh READ isFresh WRITE setFresh NOTIFY freshChanged)
    Q_PROPERTY(bool wanted READ isWanted WRITE setWanted NOTIFY wantedChanged)
    Q_PROPERTY(double frameWidth READ frameWidth WRITE setFrameWidth NOTIFY pictureHeightChanged)
    Q_PROPERTY(double placeholderHeight READ placeholderHeight WRITE setPlaceholderHeight NOTIFY
            pictureHeightChanged)
    Q_PROPERTY(double pictureHeight READ pictureHeight NOTIFY pictureHeightChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY pictureChanged)
    Q_PROPERTY(int naturalWidth READ naturalWidth NOTIFY pictureChanged)
    Q_PROPERTY(int naturalHeight READ naturalHeight NOTIFY pictureChanged)
    Q_PROPERTY(QUrl pictureSource READ pictureSource NOTIFY pictureChanged)

public:
    explicit FittedPicture(QObject* parent = nullptr);
    ~FittedPicture() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl& source);
    PictureCache* cache() const { return m_cache; }
    void setCache(PictureCache* cache);
    bool isFresh() const { return m_fresh; }
    void setFresh(bool fresh);
    bool isWanted() const { return m_wanted; }
    void setWanted(bool wanted);
    double frameWidth() const { return m_frameWidth; }
    void setFrameWidth(double width);
    double placeholderHeight() const { return m_placeholderHeight; }
    void setPlaceholderHeight(double height);

    double pictureHeight() const;
    bool isReady() const { return m_ready; }
    int naturalWidth() const { return m_naturalWidth; }
    int naturalHeight() const { return m_naturalHeight; }
    QUrl pictureSource() const;

    void classBegin() override;
    void componentComplete() override;

signals:
    void sourceChanged();
    void cacheChanged();
    void freshChanged();
    void wantedChanged();
    void pictureHeightChanged();
    void pictureChanged();

private:
    void load();
    void queueCheck();
    void check();
    void show(const QSize& natural);

    QUrl m_source;
    QPointer<PictureCache> m_cache;
    double m_frameWidth = 0;
    double m_placeholderHeight = 0;
    bool m_fresh = false;
    bool m_wanted = true;
    // The source waits to be wanted.
    bool m_deferred = false;
    // `wanted` was set: the fetch waits for a turn of the event loop.
    bool m_gated = false;
    bool m_checkQueued = false;
    bool m_ready = false;
    int m_naturalWidth = 0;
    int m_naturalHeight = 0;
    // Answers for an earlier source are dropped.
    int m_generation = 0;
    bool m_complete = true;
};
