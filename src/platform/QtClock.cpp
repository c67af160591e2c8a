/*
 * Puts Qt's timers behind the clock interface. Elapsed time counts milliseconds from the clock's
 * construction and is unaffected by changes to the system time, which only currentDateTime()
 * follows.
 */
#include "QtClock.h"

#include <QTimer>

namespace {

class QtTimer final : public Timer
{
public:
    explicit QtTimer(QObject* parent)
        : Timer(parent)
    {
        // Qt's default coarse timers may be off by about 5%.
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, &Timer::timeout);
    }
    void start(int msec) override { m_timer.start(msec); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    void setSingleShot(bool singleShot) override { m_timer.setSingleShot(singleShot); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

} // namespace

QtClock::QtClock()
{
    m_elapsed.start();
}

qint64 QtClock::now() const
{
    return m_elapsed.elapsed();
}

QDateTime QtClock::currentDateTime() const
{
    return QDateTime::currentDateTimeUtc();
}

Timer* QtClock::createTimer(QObject* parent)
{
    // The parent owns the timer; without one the caller must delete it.
    return new QtTimer(parent);
}
