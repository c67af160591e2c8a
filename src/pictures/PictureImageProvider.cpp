#include "PictureImageProvider.h"

#include "PictureCache.h"

#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QQmlEngine>
#include <algorithm>
#include <memory>

namespace {

// What a response and the cache's answer share. The response lives on the engine's reading
// thread, the answer comes on the cache's thread: whichever ends first (the answer arrives, the
// engine cancels) marks the outcome finished under the lock and emits finished(), outside it
// (the engine reads the response from its slot); the other finds it finished and does nothing.
struct Outcome
{
    QMutex lock;
    bool finished = false;
    QImage picture;
    QString error;
};

class PictureResponse : public QQuickImageResponse
{
public:
    explicit PictureResponse(std::shared_ptr<Outcome> outcome)
        : m_outcome(std::move(outcome))
    { }

    // Called on the cache's thread.
    static void deliver(const std::shared_ptr<Outcome>& outcome, PictureResponse* response,
        const QImage& picture, bool quiet, int widest)
    {
        {
            QMutexLocker locker(&outcome->lock);
            if (outcome->finished)
                return;
            outcome->finished = true;
            outcome->picture = picture;
            if (picture.isNull() && quiet) {
                // Wide and one pixel high: at the width rich text gives it, it takes no room.
                outcome->picture = QImage(widest > 0 ? std::min(widest, 1024) : 1024, 1,
                    QImage::Format_ARGB32_Premultiplied);
                outcome->picture.fill(Qt::transparent);
            } else if (picture.isNull()) {
                outcome->error = QStringLiteral("The picture could not be loaded");
            }
        }
        // The engine deletes a response only after it has seen finished(), so it is still there.
        // The signal is sent from the response's own thread, later: a cached picture is handed
        // over at once, before the engine has connected to the response it was just given, and
        // a finished() emitted then would be lost, leaving the Image loading for ever.
        QMetaObject::invokeMethod(
            response, [response] { emit response->finished(); }, Qt::QueuedConnection);
    }

    QQuickTextureFactory* textureFactory() const override
    {
        QMutexLocker locker(&m_outcome->lock);
        return QQuickTextureFactory::textureFactoryForImage(m_outcome->picture);
    }

    QString errorString() const override
    {
        QMutexLocker locker(&m_outcome->lock);
        return m_outcome->error;
    }

    // The engine no longer wants the picture; the download goes on for the cache.
    void cancel() override
    {
        {
            QMutexLocker locker(&m_outcome->lock);
            if (m_outcome->finished)
                return;
            m_outcome->finished = true;
            m_outcome->error = QStringLiteral("Cancelled");
        }
        emit finished();
    }

private:
    std::shared_ptr<Outcome> m_outcome;
};

} // namespace

PictureImageProvider::PictureImageProvider(PictureCache* cache, bool quiet)
    : m_cache(cache)
    , m_quiet(quiet)
{ }

void PictureImageProvider::install(QQmlEngine* engine, PictureCache* cache)
{
    engine->addImageProvider(QLatin1String(providerId), new PictureImageProvider(cache));
    engine->addImageProvider(QLatin1String(quietProviderId), new PictureImageProvider(cache, true));
}

QQuickImageResponse* PictureImageProvider::requestImageResponse(
    const QString& id, const QSize& requestedSize)
{
    auto outcome = std::make_shared<Outcome>();
    auto* response = new PictureResponse(outcome);
    const QUrl address = addressOf(id);
    const int widest = widestOf(id);
    // A bound on the width is asked for as that width, which a smaller picture does not reach.
    QSize size = requestedSize;
    if (widest > 0 && (size.width() <= 0 || size.width() > widest))
        size = QSize(widest, 0);
    PictureCache* cache = m_cache;
    const bool quiet = m_quiet;
    QMetaObject::invokeMethod(
        cache,
        [cache, address, size, outcome, response, quiet, widest] {
            cache->request(
                address, size, cache, [outcome, response, quiet, widest](const QImage& picture) {
                    PictureResponse::deliver(outcome, response, picture, quiet, widest);
                });
        },
        Qt::QueuedConnection);
    return response;
}

QUrl PictureImageProvider::sourceFor(const QString& address)
{
    if (address.isEmpty())
        return {};
    return QUrl(QStringLiteral("image://") + QLatin1String(providerId) + u'/'
        + QString::fromLatin1(QUrl::toPercentEncoding(address)));
}

QUrl PictureImageProvider::quietSourceFor(const QString& address, int widest)
{
    if (address.isEmpty())
        return {};
    const QString bound = widest > 0 ? QString::number(widest) + u'/' : QString();
    return QUrl(QStringLiteral("image://") + QLatin1String(quietProviderId) + u'/' + bound
        + QString::fromLatin1(QUrl::toPercentEncoding(address)));
}

namespace {

// The length of an id's "<widest>/" part: the encoded address holds no "/" of its own.
qsizetype boundLength(const QString& id)
{
    const qsizetype slash = id.indexOf(u'/');
    if (slash <= 0 || slash > 5)
        return 0;
    for (qsizetype i = 0; i < slash; ++i) {
        if (!id.at(i).isDigit() || id.at(i).unicode() > '9')
            return 0;
    }
    return slash + 1;
}

} // namespace

QUrl PictureImageProvider::addressOf(const QString& id)
{
    return QUrl(QUrl::fromPercentEncoding(id.sliced(boundLength(id)).toUtf8()));
}

int PictureImageProvider::widestOf(const QString& id)
{
    const qsizetype length = boundLength(id);
    return length > 0 ? id.left(length - 1).toInt() : 0;
}
