#pragma once

#include "VideoPlayback.h"
#include "feeds/FeedListModel.h"
#include "views/scaffold/Screen.h"

// What the two screens that play a video over the stage share (the episode, the live stream):
// episode rows below a header, and the video's web view. The view (VideoScreenView.qml) reports
// the stage; the close strip, the system back key and leaving the stage close the video, and so
// does the screen's end.
class VideoScreen : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")
    Q_PROPERTY(FeedListModel* lstLatestShows READ rows CONSTANT)
    Q_PROPERTY(QString listType READ listType CONSTANT)
    Q_PROPERTY(double listHeight READ listHeight NOTIFY listChanged)
    Q_PROPERTY(VideoPlayback* video READ video CONSTANT)

public:
    static constexpr double rowHeight = 145;

    ~VideoScreen() override;

    FeedListModel* rows() { return &m_rows; }
    QString listType() const { return QStringLiteral("Episode"); }
    double listHeight() const;
    VideoPlayback* video() { return &m_video; }

    // The view reports the window: logical size and device pixel ratio.
    Q_INVOKABLE void setStageSize(double width, double height, double devicePixelRatio);
    Q_INVOKABLE void btnBottomCloseVideo_clickHandler() { closeWebView(); }
    void closeWebView();

    // An open video closes first; the next back pops the screen.
    bool handleSystemBack() override;
    // Leaving the screen closes its video: the view would lie over the next screen.
    void removedFromStageHandler() override;

signals:
    // The rows or the window changed: listHeight follows.
    void listChanged();

protected:
    VideoScreen(ScreenKind kind, const ScreenContext& context, QObject* parent);

    FeedListModel m_rows;
    VideoPlayback m_video;
};
