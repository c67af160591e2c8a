#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QStringList>
#include <functional>

class QQuickItem;
class QQuickWindow;
class SorvanTvMobileApp;
class VideoPlayback;

// For the memory benchmark: once the home is shown, visits every screen once as a user does,
// through the window (taps on the side menu's entries and on the controls, by objectName): the
// prayer-time countries, the program categories, a program, its episodes, an episode, its video
// (played until its page has loaded, then closed), the schedule, the notifications and a
// message, the contact form, the about page and the live screen, then the home again by the
// side menu; on the live screen the stream plays too (a second video), then is closed. Prints,
// as lines on stdout:
//   home <resident> <proportional> <unique>        bytes, with the home first shown
//   video <engine processes> <resident> <ms> <resident before>
//                                                  with a video's page loaded, that many ms
//                                                  after its play tap (once per video), and
//                                                  the resident memory just before the tap
//   closed <ms> <engine processes left> <resident> how long after the close tap the last of
//                                                  the web engine's processes ended (-1: not
//                                                  within 20 s), how many are left, and the
//                                                  resident memory then
//   toured <resident> <proportional> <unique> <engine processes>   back home
//   steps <names>
// and quits; exit status 3 with the reason on stderr when a step does not come within 30 s.
class MemoryTour : public QObject
{
    Q_OBJECT
public:
    MemoryTour(SorvanTvMobileApp* app, QQuickWindow* window, QObject* parent = nullptr);

    void start();

private:
    struct Step
    {
        QString name;
        std::function<bool()> action;
        std::function<bool()> ready;
        // A video's page has come: its "video" line is printed.
        bool played = false;
    };

    Step play(const QString& name, std::function<VideoPlayback*()> video);
    Step close(const QString& name, std::function<VideoPlayback*()> video);

    void runStep();
    void waitForStep();
    bool settled() const;
    bool tap(const QString& objectName);
    QQuickItem* tapTarget(const QString& objectName) const;
    void fail(const QString& reason);
    void closeVideo();

    SorvanTvMobileApp* m_app;
    QQuickWindow* m_window;
    QList<Step> m_steps;
    int m_current = -1;
    QElapsedTimer m_stepClock;
    QElapsedTimer m_playClock;
    qint64 m_loadedMs = -1;
    // The app's resident memory just before the play tap.
    qint64 m_beforePlay = 0;
    bool m_closeReported = true;
};
