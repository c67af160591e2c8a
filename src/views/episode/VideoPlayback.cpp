#include "VideoPlayback.h"

#include "feeds/FeedClient.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"

#include <algorithm>
#include <cmath>

VideoPlayback::VideoPlayback(const Platform& platform, const AppSettings& settings,
    FeedClient* feeds, bool android, QObject* parent)
    : QObject(parent)
    , m_platform(platform)
    , m_settings(settings)
    , m_feeds(feeds)
    , m_android(android)
{ }

// A screen that goes away with its video open must not leave the view over the next screen, nor
// the device kept awake.
VideoPlayback::~VideoPlayback()
{
    close();
}

void VideoPlayback::setStageSize(double width, double height, double devicePixelRatio)
{
    m_ratio = devicePixelRatio > 0 ? devicePixelRatio : 1;
    m_stage = QSize(int(std::lround(width * m_ratio)), int(std::lround(height * m_ratio)));
    emit stageChanged();
}

int VideoPlayback::strip() const
{
    const int chosen = m_strip ? *m_strip : m_android ? androidStrip : iosStrip;
    return std::max(chosen, int(std::ceil(touchTarget * m_ratio)));
}

void VideoPlayback::setStrip(int devicePixels)
{
    m_strip = devicePixels;
    emit stageChanged();
}

QRect VideoPlayback::viewport() const
{
    return QRect(0, 0, m_stage.width(), std::max(0, m_stage.height() - strip()));
}

void VideoPlayback::play(
    const QString& videoType, const QString& youtubeVideoId, const QString& itworksId)
{
    const bool youtube = videoType == QLatin1String("1") && !youtubeVideoId.isEmpty();
    const bool provider = videoType == QLatin1String("2") && !itworksId.isEmpty();
    if (!youtube && !provider)
        return;
    ++m_generation;
    if (!open())
        return;
    if (youtube) {
        setWaiting(false);
        // The identifier comes from the feed: encoded whole, so that no character in it (a
        // quote, "/", "?", "#") can reach another page, a query or a fragment.
        m_view->load(QUrl(m_settings.YouTubeEmbedLocation
                + QString::fromLatin1(QUrl::toPercentEncoding(youtubeVideoId)),
            QUrl::StrictMode));
        return;
    }
    setWaiting(true);
    const int generation = m_generation;
    m_feeds->get(
        QUrl(m_settings.MobileFeedLocation + itworksId), {}, this,
        [this, generation](
            const FeedDocument& document) { providerAnswered(generation, document); },
        [this, generation] {
            // The view stays blank, with its close control.
            if (generation == m_generation)
                setWaiting(false);
        });
}

bool VideoPlayback::playAddress(const QUrl& address, bool keepAwake)
{
    ++m_generation;
    if (!open(keepAwake))
        return false;
    setWaiting(false);
    m_view->load(address);
    return true;
}

// Keeps the device awake (when asked) and puts the view on the stage (made if there is none);
// false when the platform has no web view to give.
bool VideoPlayback::open(bool keepAwake)
{
    const bool wasOpen = isOpen();
    if (!m_view) {
        if (!m_platform.webViews || !m_platform.webViews->isAvailable())
            return false;
        m_view = m_platform.webViews->create();
        if (!m_view)
            return false;
    }
    if (keepAwake && !m_keptAwake && m_platform.idle) {
        m_platform.idle->setKeepAwake(true);
        m_keptAwake = true;
    }
    m_view->setViewport(viewport());
    if (!wasOpen)
        emit openChanged();
    return true;
}

void VideoPlayback::providerAnswered(int generation, const FeedDocument& document)
{
    if (generation != m_generation || !m_view)
        return;
    setWaiting(false);
    const QString address = document.text(QStringLiteral("iOSHighlink")).trimmed();
    if (!address.isEmpty())
        m_view->load(QUrl(address));
}

void VideoPlayback::close()
{
    ++m_generation;
    m_waiting = false;
    if (!m_view)
        return;
    std::unique_ptr<NativeWebView> view = std::move(m_view);
    view->setViewport(QRect());
    view.reset();
    if (m_platform.sound)
        m_platform.sound->stopAll();
    if (m_keptAwake && m_platform.idle) {
        m_platform.idle->setKeepAwake(false);
        m_keptAwake = false;
    }
    emit openChanged();
}

void VideoPlayback::setWaiting(bool waiting)
{
    if (m_waiting == waiting)
        return;
    m_waiting = waiting;
    emit openChanged();
}
