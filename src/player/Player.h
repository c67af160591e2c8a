#pragma once

#include "platform/PlayerChannel.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQuickView>
#include <QUrl>

class QSocketNotifier;

// The page's side of the app's web view: the page in an offscreen window of the app's viewport
// size, each new frame of it written into the buffer the app shares with it, and the app's input
// given to it. Ends the application when the app closes its side of the channel, says something
// out of form, or is gone.
class Player final : public QObject
{
    Q_OBJECT
public:
    // `input` and `output` are the channel's descriptors; `frames` the shared buffer's.
    Player(int input, int output, int frames);
    ~Player() override;

    // Asked by the page before every navigation.
    Q_INVOKABLE bool mayNavigate(const QUrl& address, bool mainFrame) const;

public slots:
    // Told by the page.
    void addressChanged(const QUrl& address);
    void loadingChanged(bool loading);
    void loadFinished(bool ok);

private:
    void readInput();
    bool handle(const PlayerChannel::Message& message);
    void send(PlayerChannel::Kind kind, const QList<qint32>& numbers, const QByteArray& text = {});
    void frameSwapped();
    void writeFrame();
    bool mapFrames();
    void end();

    QQuickView m_view;
    // The time of the events given to the page, which tells a double click from two.
    QElapsedTimer m_clock;
    QObject* m_page = nullptr;
    QSocketNotifier* m_input = nullptr;
    int m_output = -1;
    int m_frames = -1;
    uchar* m_map = nullptr;
    qint64 m_mapSize = 0;
    PlayerChannel::Reader m_reader;
    QUrl m_sentTo;
    // The slots of the buffer whose frame the app may still show.
    bool m_busy[2] = { false, false };
    int m_nextSlot = 0;
    bool m_frameWaiting = false;
    bool m_grabbing = false;
    bool m_writeQueued = false;
    bool m_ended = false;
};
