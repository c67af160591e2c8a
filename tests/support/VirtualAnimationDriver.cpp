#include "VirtualAnimationDriver.h"

VirtualAnimationDriver* VirtualAnimationDriver::instance()
{
    // Leaked on purpose: Qt's unified timer keeps a pointer to the driver until the thread ends.
    static VirtualAnimationDriver* driver = [] {
        auto* d = new VirtualAnimationDriver;
        d->install();
        return d;
    }();
    return driver;
}

VirtualAnimationDriver::VirtualAnimationDriver()
{
    connect(this, &QAnimationDriver::started, this, [this] { m_startedAt = m_time; });
}

void VirtualAnimationDriver::step(qint64 msec)
{
    m_time += msec;
    // Advancing a stopped driver would start it with no animation to run, and the unified timer
    // would then take the whole time the driver ran as the first step of the next animation.
    if (isRunning())
        advance();
}

qint64 VirtualAnimationDriver::elapsed() const
{
    return isRunning() ? m_time - m_startedAt : 0;
}
