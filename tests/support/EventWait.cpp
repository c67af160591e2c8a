#include "EventWait.h"

#include "VirtualClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <algorithm>

bool waitForEvent(const std::function<bool()>& done, VirtualClock* clock, int limitMs)
{
    // Already true: running the loop could change what the test is about to look at.
    if (done())
        return true;
    const QDeadlineTimer limit(limitMs, Qt::PreciseTimer);
    // Wakes the loop at the limit when nothing else does. It may go off while the events are being
    // processed, before the sleep: it is started again for what remains.
    QTimer guard;
    guard.setSingleShot(true);
    guard.setTimerType(Qt::PreciseTimer);
    for (;;) {
        if (clock) {
            clock->advance(0);
        } else {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            // Run the deletions a test waits for, as QTest::qWait does.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        if (done())
            return true;
        if (limit.hasExpired())
            return false;
        if (!guard.isActive())
            guard.start(std::max<qint64>(1, limit.remainingTime()));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
