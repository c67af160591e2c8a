#include "Live.h"

#include "app/Navigator.h"
#include "feeds/ScreenAnalytics.h"
#include "netrules/AddressPolicy.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"

namespace {

// What the viewer reads when play finds no address of the stream (not answered yet, failed, or
// not in the answer).
const QString notAvailableYet = QStringLiteral("البث المباشر غير متاح بعد، حاول بعد قليل");

// A web page, or nothing: the still is fetched and the stream shown only from the web. The web
// view's own check would refuse anything else too, but only after the view has gone over the
// screen.
QUrl webAddress(const QString& link)
{
    const QUrl address(link.trimmed(), QUrl::StrictMode);
    return AddressPolicy::mayShowInWebView(address) ? address : QUrl();
}

} // namespace

Live::Live(const ScreenContext& context, QObject* parent)
    : VideoScreen(ScreenKind::Live, context, parent)
{
    m_video.setStrip(closeStrip);
}

Live::~Live() = default;

bool Live::isAndroid() const
{
    return platform().isAndroid();
}

void Live::sendFirstRequests()
{
    GetLatestShowsData();
    getLiveLinks();
}

void Live::GetLatestShowsData()
{
    request(Endpoint::Live, {},
        [this](const FeedDocument& document) { latestShowsAnswered(document); });
}

void Live::latestShowsAnswered(const FeedDocument& document)
{
    analytics().record(QStringLiteral("Live"));
    // A current frame of the stream, whatever the answer holds.
    m_livePicture = webAddress(settings().LiveThumbnailLocation);
    m_rows.replace(document.list(QStringLiteral("controls/LatestShows/Item")));
    emit latestShowsChanged();
    emit listChanged();
}

// The provider's feed takes its own password and the channel's number, and neither U nor P.
void Live::getLiveLinks()
{
    feeds()->postTo(
        QUrl(settings().LiveLinksLocation),
        { { QStringLiteral("password"), settings().LiveLinksPassword },
            { QStringLiteral("id"), settings().LiveLinksID } },
        this,
        [this](const FeedDocument& document) {
            if (!isDropped())
                liveLinksAnswered(document);
        },
        [this] {
            if (!isDropped())
                Toask(QStringLiteral("Connetction error"));
        });
}

void Live::liveLinksAnswered(const FeedDocument& document)
{
    m_androidLink = document.text(QStringLiteral("AndroidLink"));
    m_iosLink = document.text(QStringLiteral("IOSlink"));
}

void Live::PlayMyVideo()
{
    m_deviceType = isAndroid() ? 1 : 2;
    const QUrl address = webAddress(m_deviceType == 1 ? m_androidLink : m_iosLink);
    // No empty web view over the screen: the viewer is told, and may try again.
    if (address.isEmpty()) {
        Toask(notAvailableYet);
        return;
    }
    // Android keeps its idle mode as it is.
    if (!m_video.playAddress(address, m_deviceType == 2))
        Toask(notAvailableYet);
}
