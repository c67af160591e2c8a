#pragma once

#include "VideoScreen.h"

#include <QUrl>

// The episode screen: the header picture with its play control, the title, date and HTML
// description, the program's other episodes paged ten at a time, and the episode's video in a
// web view over the stage.
class EpisodeView : public VideoScreen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")
    Q_PROPERTY(bool answered READ answered NOTIFY episodeChanged)
    Q_PROPERTY(bool HGHeaderVisible READ headerVisible NOTIFY episodeChanged)
    Q_PROPERTY(QUrl ImgHeader READ headerPicture NOTIFY episodeChanged)
    Q_PROPERTY(QString lblProgName READ episodeTitle NOTIFY episodeChanged)
    Q_PROPERTY(QString lblDate READ date NOTIFY episodeChanged)
    Q_PROPERTY(QString lblDescription READ description NOTIFY episodeChanged)
    Q_PROPERTY(bool btnPlayVideoEnabled READ hasVideo NOTIFY episodeChanged)

    Q_PROPERTY(bool VGEpisodesVisible READ listVisible NOTIFY listChanged)

public:
    // The first ten other episodes come with the episode.
    static constexpr int firstPageIndex = 10;

    explicit EpisodeView(const ScreenContext& context, QObject* parent = nullptr);
    ~EpisodeView() override;

    bool answered() const { return m_answered; }
    bool headerVisible() const { return m_headerVisible; }
    QUrl headerPicture() const { return m_headerPicture; }
    QString episodeTitle() const { return m_title; }
    QString date() const { return m_date; }
    QString description() const { return m_description; }
    bool hasVideo() const { return !row.isEmpty(); }

    // The program's other episodes, the rows.
    FeedListModel* otherEpisodes() { return rows(); }
    bool listVisible() const { return m_rows.count() > 0; }

    // The request's keys as sent: whole numbers as their decimal text, whether they came as
    // numbers or as text.
    QString EpisodeID() const;
    QString ProgID() const;

    // The episode's video record (VideoType, YoutubeVideoID, ItworksId); empty without one.
    QVariantMap row;

    void GetEpisodeData();
    void GetEpisodeDataLoadMore();

    Q_INVOKABLE void btnPlayVideo_clickHandler();
    void PlayMyVideo(
        const QString& VideoType, const QString& yotubevideoId, const QString& ItworksId);

signals:
    void episodeChanged();

protected:
    void sendFirstRequests() override { GetEpisodeData(); }
    // A reload of the episode; paging starts again at 10.
    void pullRefresh() override;
    void reloadFresh() override { pullRefresh(); }
    void loadNextPage() override { GetEpisodeDataLoadMore(); }

private:
    void episodeAnswered(const FeedDocument& document);
    void pageAnswered(int generation, const FeedDocument& document);
    QString requestKey(const char* key) const;

    bool m_answered = false;
    bool m_headerVisible = false;
    QUrl m_headerPicture;
    QString m_title;
    QString m_date;
    QString m_description;
    // A reload starts the list anew; pages asked for before it are dropped.
    int m_listGeneration = 0;
};
