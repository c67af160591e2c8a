#pragma once

#include "feeds/FeedListModel.h"
#include "views/episode/VideoPlayback.h"
#include "views/scaffold/Screen.h"

#include <QUrl>

// The live screen: a still of the live stream from the streaming provider with its play control,
// the channel's latest shows as episode rows, and the live stream in a web view over the stage.
//
// Two requests go out together at the first load: the latest shows from the feed server, and the
// stream's addresses from the provider's live-link feed. Their answers come in either order and
// each sets only its own fields; each fault shows its own toast.
class Live : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")
    Q_PROPERTY(QUrl ImgHeader READ livePicture NOTIFY latestShowsChanged)
    Q_PROPERTY(FeedListModel* lstLatestShows READ latestShows CONSTANT)
    Q_PROPERTY(QString listType READ listType CONSTANT)
    Q_PROPERTY(double listHeight READ listHeight NOTIFY latestShowsChanged)
    Q_PROPERTY(bool HGLatestShowsVisible READ latestShowsVisible NOTIFY latestShowsChanged)
    Q_PROPERTY(VideoPlayback* video READ video CONSTANT)

public:
    static constexpr double rowHeight = 145;
    // The strip under the web view, in the stage's device pixels, on every system.
    static constexpr int closeStrip = 90;

    explicit Live(const ScreenContext& context, QObject* parent = nullptr);
    ~Live() override;

    // The still of the stream; empty until the latest shows have been answered.
    QUrl livePicture() const { return m_livePicture; }
    FeedListModel* latestShows() { return &m_latestShows; }
    QString listType() const { return QStringLiteral("Episode"); }
    double listHeight() const;
    bool latestShowsVisible() const { return m_latestShows.count() > 0; }
    VideoPlayback* video() { return &m_video; }

    // The stream's pages (AndroidLink, IOSLink), empty until the provider answers.
    QString androidLink() const { return m_androidLink; }
    QString iosLink() const { return m_iosLink; }
    // DeviceType: 1 on Android, 2 elsewhere; set by play.
    int deviceType() const { return m_deviceType; }

    void GetLatestShowsData();
    void getLiveLinks();

    // The view reports the window: logical size and device pixel ratio.
    Q_INVOKABLE void setStageSize(double width, double height, double devicePixelRatio);
    Q_INVOKABLE void btnPlayVideo_clickHandler() { PlayMyVideo(); }
    // Opens the stream of this system, or says it is not available yet while no address is known.
    void PlayMyVideo();
    Q_INVOKABLE void btnBottomCloseVideo_clickHandler() { closeWebView(); }
    void closeWebView();

    // An open stream closes first; the next back pops the screen.
    bool handleSystemBack() override;
    // Leaving the screen closes the stream: the view would lie over the next screen.
    void removedFromStageHandler() override;

signals:
    void latestShowsChanged();

protected:
    void sendFirstRequests() override;

private:
    void latestShowsAnswered(const FeedDocument& document);
    void liveLinksAnswered(const FeedDocument& document);
    bool isAndroid() const;

    QString m_androidLink;
    QString m_iosLink;
    int m_deviceType = 0;
    QUrl m_livePicture;
    FeedListModel m_latestShows;
    VideoPlayback m_video;
};
