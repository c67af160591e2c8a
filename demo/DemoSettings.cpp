/*
 * Turns a server address and a set of credentials into the settings map an app reads to reach that
 * server. The paths repeat by hand the URL layout that DemoRoutes answers, so a route and its
 * setting have to change together. Nothing is looked up or stored: the same origin and credentials
 * give the same map.
 */
#include "DemoSettings.h"

namespace DemoSettings {

QMap<QString, QString> values(const QUrl& origin, const DemoCredentials& credentials)
{
    // The origin is expected without a trailing slash, since the paths joined to it start with
    // one: an origin ending in ":8080" gives ":8080/SorvanTvFeeds/" for FeedsLocation, and a slash
    // at its end would be doubled.
    const QString site = origin.toString();
    const QString provider = site + QStringLiteral("/provider/");
    // Folder settings keep their closing slash, so a file name or an id can be appended directly.
    // QMap sorts by key, so a listing of the map follows the keys and not the order written here.
    return {
        { QStringLiteral("DomainName"), site },
        { QStringLiteral("FeedsLocation"), site + QStringLiteral("/SorvanTvFeeds/") },
        { QStringLiteral("ImagesLocation"), site + QStringLiteral("/Images/") },
        { QStringLiteral("ProgramsImagesLocation"),
            site + QStringLiteral("/uploadImages/ProgramsImages/") },
        { QStringLiteral("BannersImagesLocation"),
            site + QStringLiteral("/uploadImages/BannersImages/") },
        { QStringLiteral("FeedUser"), credentials.feedUser },
        { QStringLiteral("FeedPassword"), credentials.feedPassword },
        { QStringLiteral("GAAnalyticsAccount"), QStringLiteral("UA-DEMO-1") },
        { QStringLiteral("PushSenderID"), QStringLiteral("123456789012") },
        { QStringLiteral("LiveLinksLocation"),
            provider + QStringLiteral("getlivemobilefeeds.aspx") },
        { QStringLiteral("LiveLinksPassword"), credentials.liveLinksPassword },
        { QStringLiteral("LiveLinksID"), QStringLiteral("14") },
        { QStringLiteral("LiveThumbnailLocation"),
            provider
                + QStringLiteral("transcoderthumbnail?application=%1&streamname=%2"
                                 "&format=jpeg&size=600x400")
                      .arg(QLatin1String(liveApplication), QLatin1String(liveStream)) },
        { QStringLiteral("MobileFeedLocation"), provider + QStringLiteral("mobilefeed/") },
        { QStringLiteral("YouTubeEmbedLocation"), site + QStringLiteral("/embed/") },
        { QStringLiteral("FacebookAppID"), QStringLiteral("000000000000000") },
        { QStringLiteral("FacebookPage"), QStringLiteral("https://www.facebook.com/example") },
        { QStringLiteral("TwitterPage"), QStringLiteral("https://twitter.com/example?lang=ar") },
        { QStringLiteral("YouTubePage"), QStringLiteral("https://www.youtube.com/@example") },
        { QStringLiteral("InstagramPage"), QStringLiteral("https://www.instagram.com/example") },
        { QStringLiteral("ContactPhone1"), QStringLiteral("0096100000001") },
        { QStringLiteral("ContactPhone2"), QStringLiteral("0096100000002") },
        { QStringLiteral("ContactEmail"), QStringLiteral("contact@example.com") },
        { QStringLiteral("ContactMapAddress"), QStringLiteral("https://www.example.com/map") },
    };
}

} // namespace DemoSettings
