#pragma once

#include <QObject>

class TestVirtualClock : public QObject
{
    Q_OBJECT
private slots:
    void firesInDeadlineOrder_data();
    void firesInDeadlineOrder();
    void zeroTimerFromHandlerFiresInSameAdvance();
    void repeatingTimerKeepsItsPeriod();
    void restartMovesTheDeadline();
    void callLaterDiesWithItsContext();
    void variantAnimationEndsExactly();
    void animationStartedByTimerStartsAtItsTime();
    void pendingTimersSoonestFirst();
};
