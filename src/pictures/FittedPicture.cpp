/*
 * Learns a picture's natural size from the cache and derives from it the height to lay out and the
 * source to show. A change of source, cache or freshness goes through load(), which drops the old
 * result and then either asks the cache or defers the request. A deferred request waits until the
 * picture is wanted and a queued check has run after the window's layout. Nothing loads between
 * classBegin() and componentComplete().
 */
#include "FittedPicture.h"

#include "PictureCache.h"
#include "PictureImageProvider.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

FittedPicture::FittedPicture(QObject* parent)
    : QObject(parent)
{ }

FittedPicture::~FittedPicture() = default;

void FittedPicture::setSource(const QUrl& source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
    load();
}

void FittedPicture::setCache(PictureCache* cache)
{
    if (cache == m_cache)
        return;
    m_cache = cache;
    emit cacheChanged();
    load();
}

void FittedPicture::setFresh(bool fresh)
{
    if (fresh == m_fresh)
        return;
    m_fresh = fresh;
    emit freshChanged();
    load();
}

void FittedPicture::setWanted(bool wanted)
{
    // Set before the comparison, so even a call that changes nothing makes later loads wait for a
    // check.
    m_gated = true;
    if (wanted == m_wanted)
        return;
    m_wanted = wanted;
    emit wantedChanged();
    if (wanted && m_deferred)
        queueCheck();
}

void FittedPicture::queueCheck()
{
    // Calls made while a check is pending share it.
    if (m_checkQueued)
        return;
    m_checkQueued = true;
    // The view's window is known once the view is in its scene, which may be a turn after it was
    // made.
    QTimer::singleShot(0, this, [this] {
        auto* item = qobject_cast<QQuickItem*>(parent());
        QQuickWindow* window = item ? item->window() : nullptr;
        if (!window)
            return check();
        // The window lays its items out before it synchronises the scene: after that, a view
        // that still seems near is.
        connect(window, &QQuickWindow::beforeSynchronizing, this, &FittedPicture::check,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        // Asks for a frame, since an idle window might not synchronise and the check would then
        // never run.
        window->update();
    });
}

void FittedPicture::check()
{
    m_checkQueued = false;
    // The picture may have stopped being wanted during the wait. The request then stays deferred,
    // and the next setWanted(true) queues a new check.
    if (m_wanted && m_deferred) {
        // The gate opens for this one load only. Left closed, load() would defer again and queue
        // another check without end; left open, a later source would skip its check.
        m_gated = false;
        load();
        m_gated = true;
    }
}

void FittedPicture::setFrameWidth(double width)
{
    if (width == m_frameWidth)
        return;
    m_frameWidth = width;
    emit pictureHeightChanged();
}

void FittedPicture::setPlaceholderHeight(double height)
{
    if (height == m_placeholderHeight)
        return;
    m_placeholderHeight = height;
    emit pictureHeightChanged();
}

double FittedPicture::pictureHeight() const
{
    if (!m_ready)
        return m_placeholderHeight;
    // A 1500 x 1000 picture in a frame 300 wide gets 300 * 1000 / 1500 = 200. The width is not
    // zero here, because show() refuses empty sizes before it sets m_ready.
    return m_frameWidth * m_naturalHeight / m_naturalWidth;
}

QUrl FittedPicture::pictureSource() const
{
    return m_ready ? PictureImageProvider::sourceFor(m_source.toString(QUrl::FullyEncoded))
                   : QUrl();
}

void FittedPicture::classBegin()
{
    m_complete = false;
}

void FittedPicture::componentComplete()
{
    m_complete = true;
    // A cache set explicitly wins over the one of the engine's image provider.
    if (!m_cache) {
        QQmlEngine* engine = qmlEngine(this);
        auto* provider = engine ? dynamic_cast<PictureImageProvider*>(
                             engine->imageProvider(QLatin1String(PictureImageProvider::providerId)))
                                : nullptr;
        if (provider) {
            m_cache = provider->cache();
            emit cacheChanged();
        }
    }
    load();
}

void FittedPicture::load()
{
    if (!m_complete)
        return;
    // Each load makes earlier answers stale, even when it asks for nothing itself. If source A is
    // asked for as 1 and B as 2, A's late answer still carries 1 and is dropped.
    const int generation = ++m_generation;
    if (m_ready || m_naturalWidth || m_naturalHeight) {
        m_ready = false;
        m_naturalWidth = 0;
        m_naturalHeight = 0;
        emit pictureChanged();
        emit pictureHeightChanged();
    }
    // Cleared before the early return, so that a source set to empty leaves no deferred request
    // behind.
    m_deferred = false;
    if (m_source.isEmpty() || !m_cache)
        return;
    if (!m_wanted || m_gated) {
        m_deferred = true;
        if (m_wanted)
            queueCheck();
        return;
    }
    auto shown = [this, generation](const QSize& natural) {
        if (generation == m_generation)
            show(natural);
    };
    if (m_fresh)
        m_cache->requestFresh(m_source, this, shown);
    else
        m_cache->requestSize(m_source, this, shown);
}

void FittedPicture::show(const QSize& natural)
{
    // A failed picture leaves the placeholder and the layout's height.
    if (natural.isEmpty())
        return;
    m_ready = true;
    m_naturalWidth = natural.width();
    m_naturalHeight = natural.height();
    emit pictureChanged();
    emit pictureHeightChanged();
}
