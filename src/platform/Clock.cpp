/*
 * Builds a one-shot delayed call from a timer that deletes itself once it has fired.
 */
#include "Clock.h"

void Clock::callLater(int msec, QObject* context, std::function<void()> fn)
{
    Timer* timer = createTimer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &Timer::timeout, context, [timer, fn = std::move(fn)] {
        timer->deleteLater();
        fn();
    });
    timer->start(msec);
}
