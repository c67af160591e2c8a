#pragma once

#include "DemoCatalogue.h"
#include "DemoCredentials.h"
#include "DemoPictures.h"
#include "DemoSettings.h"

#include <QHttpServerResponse>
#include <QString>
#include <functional>

class QHttpServer;
class QHttpServerRequest;
struct DemoAnswerContext;
class FormFields;

// The URL layout of the demo server and what answers each address:
//   POST /SorvanTvFeeds/<endpoint>.aspx         feed endpoints (U and P checked, but not for
//                                               GetNotifications.aspx); 403 on a wrong pair
//   GET  /SorvanTvFeeds/SetDeviceForPushNotification.aspx?U=&P=&deviceID=&devicetype=&UDID=
//   GET  /uploadImages/ProgramsImages/<file>, /uploadImages/BannersImages/<file>, /Images/<file>
//                                               generated PNG pictures, "<stem>-<W>x<H>.png"
//   POST /provider/getlivemobilefeeds.aspx      live links (form fields password, id)
//   GET  /provider/transcoderthumbnail?...      the live still (JPEG, or PNG with format=png)
//   GET  /provider/mobilefeed/<ItworksId>       an episode's provider feed
//   GET  /livepage/<android|ios>, /vodpage/<ItworksId>, /embed/<YoutubeVideoID>   player pages
//   GET  /, /program/<id>/                      the channel's site
class DemoRoutes
{
public:
    // `origin` gives the server's address at the time of a request.
    DemoRoutes(DemoCredentials credentials, std::function<QString()> origin);

    void install(QHttpServer& server);

    static constexpr const char* liveApplication = DemoSettings::liveApplication;
    static constexpr const char* liveStream = DemoSettings::liveStream;

private:
    using Answer = std::function<QByteArray(const DemoAnswerContext&, const FormFields&)>;

    void installFeed(QHttpServer& server);
    void installProvider(QHttpServer& server);
    void installPictures(QHttpServer& server);
    void installPages(QHttpServer& server);

    QHttpServerResponse feedAnswer(
        const FormFields& form, bool checkUser, const Answer& answer) const;
    QHttpServerResponse picture(const QString& fileName, const QHttpServerRequest& request);
    QHttpServerResponse liveLinks(const QHttpServerRequest& request) const;
    QHttpServerResponse liveStill(const QHttpServerRequest& request) const;
    QHttpServerResponse mobileFeed(const QString& itworksId) const;
    const DemoEpisode* episodeByVideo(const QString& id, bool youtube) const;

    DemoCredentials m_credentials;
    std::function<QString()> m_origin;
    DemoCatalogue m_catalogue;
    DemoPictures m_pictures;
    // Counts the stills asked for: each one shows the next frame of the stream.
    mutable int m_liveFrame = 0;
};
