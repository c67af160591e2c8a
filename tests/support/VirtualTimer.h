/*
 * Holds a timer's state, which start() and stop() change and VirtualClock reaches as a friend.
 */
#pragma once

#include "platform/Clock.h"

#include <QPointer>

class VirtualClock;

// A timer of VirtualClock: it only keeps its deadline; the clock decides when it fires.
class VirtualTimer final : public Timer
{
    Q_OBJECT
public:
    VirtualTimer(VirtualClock* clock, QObject* parent);
    ~VirtualTimer() override;

    void start(int msec) override;
    // Changes the flag alone, so the old deadline and sequence remain readable.
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void setSingleShot(bool singleShot) override { m_singleShot = singleShot; }
    int interval() const override { return m_interval; }

    bool isSingleShot() const { return m_singleShot; }
    qint64 deadline() const { return m_deadline; }
    quint64 sequence() const { return m_sequence; }

private:
    friend class VirtualClock;
    // Turns null if the clock is destroyed first, so a later start() skips arm().
    QPointer<VirtualClock> m_clock;
    qint64 m_deadline = 0;
    quint64 m_sequence = 0;
    int m_interval = 0;
    bool m_active = false;
    bool m_singleShot = false;
};
