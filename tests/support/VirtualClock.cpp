#include "VirtualClock.h"

#include "VirtualAnimationDriver.h"
#include "VirtualTimer.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <limits>

namespace {

// Frames at one instant after which advance() gives up: timers that keep restarting each other at
// 0 ms would otherwise never let the time move.
constexpr int MaxFramesAtOneInstant = 10000;

// Starting an animation takes two queued calls (the animation timer's, then the unified timer's);
// both must run before the frame's step, or the animation misses that step.
void processEvents()
{
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

VirtualClock::VirtualClock()
{
    VirtualAnimationDriver::instance();
}

VirtualClock::~VirtualClock() = default;

Timer* VirtualClock::createTimer(QObject* parent)
{
    auto* timer = new VirtualTimer(this, parent);
    m_timers.append(timer);
    return timer;
}

void VirtualClock::arm(VirtualTimer* timer)
{
    timer->m_deadline = m_now + timer->m_interval;
    timer->m_sequence = ++m_sequence;
}

VirtualTimer* VirtualClock::nextDue(quint64 startedBefore) const
{
    VirtualTimer* next = nullptr;
    for (const QPointer<VirtualTimer>& timer : m_timers) {
        if (!timer || !timer->m_active || timer->m_deadline > m_now
            || timer->m_sequence > startedBefore)
            continue;
        if (!next || timer->m_deadline < next->m_deadline
            || (timer->m_deadline == next->m_deadline && timer->m_sequence < next->m_sequence))
            next = timer;
    }
    return next;
}

qint64 VirtualClock::nextDeadline() const
{
    qint64 deadline = std::numeric_limits<qint64>::max();
    for (const QPointer<VirtualTimer>& timer : m_timers) {
        if (timer && timer->m_active)
            deadline = std::min(deadline, timer->m_deadline);
    }
    return deadline;
}

void VirtualClock::fireDue()
{
    // Only timers started before this pass fire in it; the ones their handlers start wait for the
    // next frame, after the events those handlers posted, as they would with QTimer.
    const quint64 startedBefore = m_sequence;
    while (VirtualTimer* timer = nextDue(startedBefore)) {
        if (timer->m_singleShot) {
            timer->m_active = false;
        } else {
            // A repeating 0 ms timer fires once per virtual millisecond rather than forever.
            timer->m_deadline += std::max(timer->m_interval, 1);
            timer->m_sequence = ++m_sequence;
        }
        emit timer->timeout();
    }
}

void VirtualClock::advance(qint64 msec)
{
    const qint64 target = m_now + std::max<qint64>(msec, 0);
    int framesAtThisInstant = 0;
    for (;;) {
        processEvents();
        m_timers.removeAll(nullptr);

        const qint64 deadline = nextDeadline();
        if (m_now >= target && deadline > m_now)
            break;
        const qint64 step
            = std::min({ FrameMs, target - m_now, std::max<qint64>(deadline - m_now, 0) });
        if (step == 0 && ++framesAtThisInstant > MaxFramesAtOneInstant) {
            qCritical("VirtualClock: timers keep restarting at 0 ms at %lld ms", m_now);
            break;
        }
        if (step > 0)
            framesAtThisInstant = 0;
        m_now += step;
        VirtualAnimationDriver::instance()->step(step);
        fireDue();
    }
}

QList<VirtualClock::PendingTimer> VirtualClock::pendingTimers() const
{
    QList<PendingTimer> pending;
    for (const QPointer<VirtualTimer>& timer : m_timers) {
        if (timer && timer->m_active)
            pending.append({ timer, timer->m_deadline, timer->m_interval, timer->m_singleShot });
    }
    std::stable_sort(pending.begin(), pending.end(),
        [](const PendingTimer& a, const PendingTimer& b) { return a.deadline < b.deadline; });
    return pending;
}
