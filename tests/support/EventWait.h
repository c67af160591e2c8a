#pragma once

#include <functional>

class VirtualClock;

// Runs the event loop until `done` holds. The loop sleeps until something happens (bytes on a
// socket, an event posted from another thread, one of Qt's own timers) and `done` is asked again
// after each wake-up, so a wait on the network ends with the event it waits for, however busy the
// machine. With a clock, the virtual timers already due fire too, but the virtual time never
// moves: only a test's own advance() moves it.
//
// `limitMs` of real time is a guard against a test that would hang, not a pace: past it the wait
// gives up and returns false.
bool waitForEvent(
    const std::function<bool()>& done, VirtualClock* clock = nullptr, int limitMs = 30'000);

// QVERIFY and QCOMPARE of what an event brings, in place of QTRY_VERIFY and QTRY_COMPARE (which
// poll the real time): wait for it with waitForEvent(), then check it, with QtTest's own message
// when the wait gave up. The _WITHIN forms take the wait's limit in milliseconds.
#define QVERIFY_EVENTUALLY_WITHIN(expr, limitMs)                                                   \
    do {                                                                                           \
        waitForEvent([&] { return bool(expr); }, nullptr, (limitMs));                              \
        QVERIFY(expr);                                                                             \
    } while (false)
#define QCOMPARE_EVENTUALLY_WITHIN(actual, expected, limitMs)                                      \
    do {                                                                                           \
        waitForEvent([&] { return (actual) == (expected); }, nullptr, (limitMs));                  \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
#define QVERIFY_EVENTUALLY(expr) QVERIFY_EVENTUALLY_WITHIN(expr, 30'000)
#define QCOMPARE_EVENTUALLY(actual, expected) QCOMPARE_EVENTUALLY_WITHIN(actual, expected, 30'000)
