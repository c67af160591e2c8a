/*
 * Starting a timer records the clamped interval and hands the timer to its clock for scheduling.
 */
#include "VirtualTimer.h"

#include "VirtualClock.h"

VirtualTimer::VirtualTimer(VirtualClock* clock, QObject* parent)
    : Timer(parent)
    , m_clock(clock)
{ }

VirtualTimer::~VirtualTimer() = default;

void VirtualTimer::start(int msec)
{
    m_interval = qMax(msec, 0);
    m_active = true;
    if (m_clock)
        m_clock->arm(this);
}
