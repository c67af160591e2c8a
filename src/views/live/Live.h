#pragma once

#include "views/episode/VideoScreen.h"

#include <QUrl>

// The live screen: a still of the live stream from the streaming provider with its play control,
// the channel's latest shows as episode rows, and the live stream in a web view over the stage.
//
// Two requests go out together at the first load: the latest shows from the feed server, and the
// stream's addresses from the provider's live-link feed. Their answers come in either order and
// each sets only its own fields; each fault shows its own toast.
class Live : public VideoScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")
    Q_PROPERTY(QUrl ImgHeader READ livePicture NOTIFY latestShowsChanged)
    Q_PROPERTY(bool HGLatestShowsVisible READ latestShowsVisible NOTIFY latestShowsChanged)

public:
    // The strip under the web view, in the stage's device pixels, on every system.
    static constexpr int closeStrip = 90;

    explicit Live(const ScreenContext& context, QObject* parent = nullptr);
    ~Live() override;

    // The still of the stream; empty until the latest shows have been answered.
    QUrl livePicture() const { return m_livePicture; }
    // The channel's latest shows, the rows.
    FeedListModel* latestShows() { return rows(); }
    bool latestShowsVisible() const { return m_rows.count() > 0; }

    // The stream's pages (AndroidLink, IOSLink), empty until the provider answers.
    QString androidLink() const { return m_androidLink; }
    QString iosLink() const { return m_iosLink; }
    // DeviceType: 1 on Android, 2 elsewhere; set by play.
    int deviceType() const { return m_deviceType; }

    void GetLatestShowsData();
    void getLiveLinks();

    Q_INVOKABLE void btnPlayVideo_clickHandler() { PlayMyVideo(); }
    // Opens the stream of this system, or says it is not available yet while no address is known.
    void PlayMyVideo();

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
};
