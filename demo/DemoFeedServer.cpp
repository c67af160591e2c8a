#include "DemoFeedServer.h"

#include "DemoRoutes.h"

#include <QHttpServer>
#include <QTcpServer>

DemoFeedServer::DemoFeedServer(DemoCredentials credentials, QObject* parent)
    : QObject(parent)
    , m_credentials(std::move(credentials))
    , m_routes(std::make_unique<DemoRoutes>(m_credentials, [this] { return origin().toString(); }))
    , m_http(std::make_unique<QHttpServer>())
{
    m_routes->install(*m_http);
}

DemoFeedServer::~DemoFeedServer() = default;

bool DemoFeedServer::listen(const QHostAddress& address, quint16 port)
{
    const quint16 chosen = m_http->listen(address, port);
    if (chosen == 0)
        return false;
    m_address = address;
    m_port = chosen;
    return true;
}

void DemoFeedServer::refuseConnections()
{
    for (QTcpServer* server : m_http->servers())
        server->close();
}

bool DemoFeedServer::acceptConnections()
{
    for (QTcpServer* server : m_http->servers()) {
        if (!server->isListening() && !server->listen(m_address, m_port))
            return false;
    }
    return true;
}

QUrl DemoFeedServer::origin() const
{
    if (m_port == 0)
        return {};
    // A server listening on every interface is reached on the loopback.
    QHostAddress host = m_address;
    if (host == QHostAddress::Any || host == QHostAddress::AnyIPv4)
        host = QHostAddress::LocalHost;
    else if (host == QHostAddress::AnyIPv6)
        host = QHostAddress::LocalHostIPv6;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.toString());
    url.setPort(m_port);
    return url;
}

QMap<QString, QString> DemoFeedServer::settingsValues() const
{
    const QString site = origin().toString();
    const QString provider = site + QStringLiteral("/provider/");
    return {
        { QStringLiteral("DomainName"), site },
        { QStringLiteral("FeedsLocation"), site + QStringLiteral("/SorvanTvFeeds/") },
        { QStringLiteral("ImagesLocation"), site + QStringLiteral("/Images/") },
        { QStringLiteral("ProgramsImagesLocation"),
            site + QStringLiteral("/uploadImages/ProgramsImages/") },
        { QStringLiteral("BannersImagesLocation"),
            site + QStringLiteral("/uploadImages/BannersImages/") },
        { QStringLiteral("FeedUser"), m_credentials.feedUser },
        { QStringLiteral("FeedPassword"), m_credentials.feedPassword },
        { QStringLiteral("GAAnalyticsAccount"), QStringLiteral("UA-DEMO-1") },
        { QStringLiteral("PushSenderID"), QStringLiteral("123456789012") },
        { QStringLiteral("LiveLinksLocation"),
            provider + QStringLiteral("getlivemobilefeeds.aspx") },
        { QStringLiteral("LiveLinksPassword"), m_credentials.liveLinksPassword },
        { QStringLiteral("LiveLinksID"), QStringLiteral("14") },
        { QStringLiteral("LiveThumbnailLocation"),
            provider
                + QStringLiteral("transcoderthumbnail?application=%1&streamname=%2"
                                 "&format=jpeg&size=600x400")
                      .arg(QLatin1String(DemoRoutes::liveApplication),
                          QLatin1String(DemoRoutes::liveStream)) },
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
