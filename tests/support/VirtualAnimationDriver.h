#pragma once

#include <QAnimationDriver>

// The process's one animation driver for tests: installed on first use and never uninstalled, so
// every VirtualClock of a test run drives the same animation system. Its time only moves by
// step(); elapsed() counts from the moment the animation system last started it, which is what
// Qt's unified timer expects of a driver.
class VirtualAnimationDriver final : public QAnimationDriver
{
    Q_OBJECT
public:
    static VirtualAnimationDriver* instance();

    // Moves the animation time by `msec` and advances every running animation to it.
    void step(qint64 msec);
    qint64 elapsed() const override;

private:
    VirtualAnimationDriver();

    qint64 m_time = 0;
    qint64 m_startedAt = 0;
};
