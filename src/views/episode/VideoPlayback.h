#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class FeedClient;
class FeedDocument;
class NativeWebView;
struct AppSettings;
struct Platform;

// A video in a native web view over the whole stage but a strip at the bottom, where the view
// shows its close control. An episode's kind "1" plays YouTube's embed page; kind "2" the address
// that the streaming provider's mobile feed names (its `iOSHighlink`), on every system. The live
// screen plays its stream's address as it is.
//
// While a video is open the device is kept awake (the live screen asks for it on iOS only);
// closing gives the idle mode back, disposes the view and stops every sound. A web view is made
// only when there is something to play, and while one is on the stage its close control shows.
class VideoPlayback : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by its screen")
    Q_PROPERTY(bool open READ isOpen NOTIFY openChanged)
    Q_PROPERTY(bool bottomCloseButtonVisible READ isOpen NOTIFY openChanged)
    Q_PROPERTY(bool waitingForProvider READ waitingForProvider NOTIFY openChanged)
    // The bottom strip in the stage's logical pixels, for the close control.
    Q_PROPERTY(double closeStripHeight READ closeStripHeight NOTIFY stageChanged)

public:
    // The strip left at the bottom of the stage, in device pixels, unless the screen sets its own;
    // never lower than a finger's touch target in logical pixels (48), which on a dense screen
    // takes more device pixels than these.
    static constexpr int androidStrip = 120;
    static constexpr int iosStrip = 90;
    static constexpr double touchTarget = 48;

    VideoPlayback(const Platform& platform, const AppSettings& settings, FeedClient* feeds,
        bool android, QObject* parent = nullptr);
    ~VideoPlayback() override;

    // The stage in logical pixels and its device pixel ratio.
    void setStageSize(double width, double height, double devicePixelRatio);
    QSize stageDevicePixels() const { return m_stage; }
    int strip() const;
    // A screen whose strip is the same on every system.
    void setStrip(int devicePixels);
    double closeStripHeight() const { return strip() / m_ratio; }

    // PlayMyVideo: starts `videoType` ("1" YouTube, "2" the provider) or does nothing when no
    // address can be known. A start while a video is open reuses its view.
    void play(const QString& videoType, const QString& youtubeVideoId, const QString& itworksId);
    // Opens the view (made if there is none) and loads `address` in it; a second call while open
    // loads again in the same view. The device is kept awake only when asked. False when the
    // platform has no web view to give.
    bool playAddress(const QUrl& address, bool keepAwake);
    // closeWebView: nothing happens when no video is open.
    void close();

    bool isOpen() const { return bool(m_view); }
    bool waitingForProvider() const { return m_waiting; }
    NativeWebView* webView() const { return m_view.get(); }
    QRect viewport() const;

signals:
    void openChanged();
    void stageChanged();

private:
    bool open(bool keepAwake = true);
    void providerAnswered(int generation, const FeedDocument& document);
    void setWaiting(bool waiting);

    const Platform& m_platform;
    const AppSettings& m_settings;
    FeedClient* m_feeds;
    bool m_android;
    std::optional<int> m_strip;
    QSize m_stage;
    double m_ratio = 1;
    std::unique_ptr<NativeWebView> m_view;
    bool m_keptAwake = false;
    bool m_waiting = false;
    // Every start and every close begins a new generation; a provider answer of an older one is
    // dropped.
    int m_generation = 0;
};
