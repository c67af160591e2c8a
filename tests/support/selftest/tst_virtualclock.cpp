/*
 * Checks the virtual clock against exact times: firing order, restarts, repeats, lost contexts,
 * animations and the list of pending timers. Each test makes its own clock, which starts at 0,
 * sets up timers or animations, moves the time with advance() and compares the outcome. Nothing
 * waits for real time, so expected values can be exact to the millisecond.
 */
#include "tst_virtualclock.h"

#include "VirtualClock.h"

#include <QTest>
#include <QVariantAnimation>

namespace {

// Starts one single-shot timer per interval, named a, b, c...; each logs "name@now" when it fires.
QStringList runTimers(VirtualClock& clock, const QList<int>& intervals, qint64 advance)
{
    QStringList log;
    // Declared after the log, so it is destroyed first and takes the handlers' connections with it
    // before the log they refer to goes.
    QObject owner;
    for (int i = 0; i < intervals.size(); ++i) {
        Timer* timer = clock.createTimer(&owner);
        timer->setSingleShot(true);
        // Index 0 gives a, index 1 gives b; the names stay letters for up to 26 timers.
        const QString name(QChar(u'a' + i));
        QObject::connect(timer, &Timer::timeout, &owner,
            [&log, &clock, name] { log << QStringLiteral("%1@%2").arg(name).arg(clock.now()); });
        timer->start(intervals.at(i));
    }
    clock.advance(advance);
    return log;
}

} // namespace

void TestVirtualClock::firesInDeadlineOrder_data()
{
    QTest::addColumn<QList<int>>("intervals");
    QTest::addColumn<qint64>("advance");
    QTest::addColumn<QStringList>("fired");

    QTest::newRow("ascending") << QList { 10, 20, 30 } << qint64(30)
                               << QStringList { "a@10", "b@20", "c@30" };
    QTest::newRow("descending") << QList { 30, 20, 10 } << qint64(30)
                                << QStringList { "c@10", "b@20", "a@30" };
    // Equal deadlines fall back on the order of starting.
    QTest::newRow("ties") << QList { 5, 5, 5 } << qint64(5) << QStringList { "a@5", "b@5", "c@5" };
    // The deadlines 1, 2 and 3 lie inside one 16 ms frame, yet each timer must see its own time,
    // so the clock has to stop at each of them.
    QTest::newRow("within one frame")
        << QList { 3, 1, 2 } << qint64(16) << QStringList { "b@1", "c@2", "a@3" };
    // Advancing by 0 still fires what is already due.
    QTest::newRow("zero") << QList { 0 } << qint64(0) << QStringList { "a@0" };
    // A deadline equal to the end of the advance fires, and one a millisecond later does not.
    QTest::newRow("not yet") << QList { 10, 11 } << qint64(10) << QStringList { "a@10" };
    QTest::newRow("long") << QList { 9999, 10000 } << qint64(10000)
                          << QStringList { "a@9999", "b@10000" };
}

void TestVirtualClock::firesInDeadlineOrder()
{
    QFETCH(QList<int>, intervals);
    QFETCH(qint64, advance);
    QFETCH(QStringList, fired);

    VirtualClock clock;
    QCOMPARE(runTimers(clock, intervals, advance), fired);
    // The clock ends at the full advance, even when no timer is due there.
    QCOMPARE(clock.now(), advance);
}

void TestVirtualClock::zeroTimerFromHandlerFiresInSameAdvance()
{
    VirtualClock clock;
    QObject owner;
    QStringList log;
    Timer* second = clock.createTimer(&owner);
    second->setSingleShot(true);
    connect(second, &Timer::timeout, &owner,
        [&] { log << QStringLiteral("second@%1").arg(clock.now()); });
    Timer* first = clock.createTimer(&owner);
    first->setSingleShot(true);
    connect(first, &Timer::timeout, &owner, [&] {
        log << QStringLiteral("first@%1").arg(clock.now());
        // Posted before the 0 ms timer starts: Qt delivers it first, and so must the clock.
        QMetaObject::invokeMethod(
            &owner, [&] { log << QStringLiteral("posted"); }, Qt::QueuedConnection);
        // Started at time 10 with no delay, so it is due at 10 and still belongs to the advance
        // under way.
        second->start(0);
    });
    first->start(10);

    clock.advance(10);
    QCOMPARE(log, (QStringList { "first@10", "posted", "second@10" }));
}

void TestVirtualClock::repeatingTimerKeepsItsPeriod()
{
    VirtualClock clock;
    QObject owner;
    QList<qint64> fired;
    Timer* timer = clock.createTimer(&owner);
    connect(timer, &Timer::timeout, &owner, [&] { fired << clock.now(); });
    // Not made single-shot, so it is due again 30 ms after each deadline: 30, 60, 90, with 120
    // beyond the advance.
    timer->start(30);

    clock.advance(100);
    QCOMPARE(fired, (QList<qint64> { 30, 60, 90 }));
    QVERIFY(timer->isActive());
    timer->stop();
    // Moves on to 200, past several further periods, to show that stop() ended them.
    clock.advance(100);
    QCOMPARE(fired.size(), 3);
}

void TestVirtualClock::restartMovesTheDeadline()
{
    VirtualClock clock;
    QObject owner;
    QList<qint64> fired;
    Timer* timer = clock.createTimer(&owner);
    timer->setSingleShot(true);
    connect(timer, &Timer::timeout, &owner, [&] { fired << clock.now(); });
    timer->start(50);
    clock.advance(30);
    // At time 30 this replaces the deadline of 50 with 80. The clock then runs to 90, and the
    // single entry at 80 shows that the old deadline was dropped.
    timer->start(50);
    clock.advance(60);
    QCOMPARE(fired, QList<qint64> { 80 });
    QVERIFY(!timer->isActive());
}

void TestVirtualClock::callLaterDiesWithItsContext()
{
    VirtualClock clock;
    int calls = 0;
    auto context = std::make_unique<QObject>();
    clock.callLater(100, context.get(), [&] { ++calls; });
    // Due at the same time but tied to the clock itself, so this call survives the reset below and
    // accounts for the count of 1.
    clock.callLater(100, &clock, [&] { ++calls; });
    context.reset();
    clock.advance(100);
    QCOMPARE(calls, 1);
    QVERIFY(clock.pendingTimers().isEmpty());
}

void TestVirtualClock::variantAnimationEndsExactly()
{
    VirtualClock clock;
    QVariantAnimation animation;
    animation.setStartValue(0.0);
    animation.setEndValue(100.0);
    animation.setDuration(250);
    int finished = 0;
    connect(&animation, &QVariantAnimation::finished, this, [&] { ++finished; });
    animation.start();

    clock.advance(125);
    QCOMPARE(animation.currentTime(), 125);
    QCOMPARE(animation.currentValue().toDouble(), 50.0);
    // Reaches 249 of 250 ms, where the animation must still run; the next millisecond has to
    // finish it, and just once.
    clock.advance(124);
    QCOMPARE(animation.state(), QAbstractAnimation::Running);
    QCOMPARE(finished, 0);
    clock.advance(1);
    QCOMPARE(animation.currentValue().toDouble(), 100.0);
    QCOMPARE(animation.state(), QAbstractAnimation::Stopped);
    QCOMPARE(finished, 1);
}

void TestVirtualClock::animationStartedByTimerStartsAtItsTime()
{
    VirtualClock clock;
    QVariantAnimation animation;
    animation.setStartValue(0.0);
    animation.setEndValue(100.0);
    animation.setDuration(100);
    qint64 finishedAt = -1;
    connect(&animation, &QVariantAnimation::finished, this, [&] { finishedAt = clock.now(); });
    // The animation starts in the middle of a frame, at 37, and its 100 ms must count from there.
    // At 87 it is at 50, at 136 at 99, and it ends at 137.
    clock.callLater(37, this, [&] { animation.start(); });

    clock.advance(87);
    QCOMPARE(animation.currentValue().toDouble(), 50.0);
    clock.advance(49);
    QCOMPARE(animation.currentValue().toDouble(), 99.0);
    QCOMPARE(finishedAt, -1);
    clock.advance(1);
    QCOMPARE(finishedAt, 137);
}

void TestVirtualClock::pendingTimersSoonestFirst()
{
    VirtualClock clock;
    QObject owner;
    Timer* late = clock.createTimer(&owner);
    Timer* soon = clock.createTimer(&owner);
    clock.createTimer(&owner); // never started
    // Started first but due later, so a list in start order would fail the checks.
    late->start(500);
    soon->start(20);
    clock.advance(10);

    const QList<VirtualClock::PendingTimer> pending = clock.pendingTimers();
    QCOMPARE(pending.size(), 2);
    QCOMPARE(pending.at(0).timer, soon);
    // Deadlines are points on the clock, not time left: this stays 20 although the clock stands at
    // 10.
    QCOMPARE(pending.at(0).deadline, 20);
    QCOMPARE(pending.at(1).timer, late);
    QCOMPARE(pending.at(1).deadline, 500);
}
