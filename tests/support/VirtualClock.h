#pragma once

#include "platform/Clock.h"

#include <QList>
#include <QObject>
#include <QPointer>

class VirtualTimer;

// A clock whose time moves only when a test calls advance(). It also drives Qt's animations
// (QVariantAnimation, QML animations and Behaviors) through an animation driver that runs on the
// virtual time, installed by the first VirtualClock of the process. Qt keeps the first driver
// installed: the threaded render loop installs one of its own when the first QQuickWindow is
// made, so with that loop the first VirtualClock must come before any window (the offscreen
// software and basic loops install none). Use one VirtualClock at a time.
class VirtualClock final : public QObject, public Clock
{
    Q_OBJECT
public:
    // The most a single frame moves the time; Qt Quick animations skip their first frame when
    // the first step is larger.
    static constexpr qint64 FrameMs = 16;

    struct PendingTimer
    {
        Timer* timer = nullptr;
        qint64 deadline = 0;
        int interval = 0;
        bool singleShot = false;
    };

    VirtualClock();
    ~VirtualClock() override;

    qint64 now() const override { return m_now; }
    // The calendar time moves with now(), from 2026-01-15 10:00 UTC unless a test sets it.
    QDateTime currentDateTime() const override { return m_calendarStart.addMSecs(m_now); }
    // Puts the calendar at `time` now, as the user setting the clock or the machine waking would;
    // the timers keep their deadlines.
    void setCurrentDateTime(const QDateTime& time) { m_calendarStart = time.addMSecs(-m_now); }
    Timer* createTimer(QObject* parent) override;

    // Moves the time forward by `msec`, frame by frame: each frame processes pending events, steps
    // at most FrameMs (and never past the next timer deadline), advances the animations, then fires
    // the timers that are due, in deadline order (start order on ties). A timer started at 0 ms by
    // a handler fires within the same advance, after the events its handler posted.
    void advance(qint64 msec);

    // The running timers, soonest first.
    QList<PendingTimer> pendingTimers() const;

private:
    friend class VirtualTimer;
    void arm(VirtualTimer* timer);
    VirtualTimer* nextDue(quint64 startedBefore) const;
    qint64 nextDeadline() const;
    void fireDue();

    qint64 m_now = 0;
    QDateTime m_calendarStart { QDate(2026, 1, 15), QTime(10, 0), Qt::UTC };
    quint64 m_sequence = 0;
    QList<QPointer<VirtualTimer>> m_timers;
};
