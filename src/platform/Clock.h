#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

// A timer made by a Clock. Fires `timeout` on the GUI thread; a single-shot timer fires once per
// start(). Starting a running timer restarts it from now.
class Timer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start(int msec) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setSingleShot(bool singleShot) = 0;
    virtual int interval() const = 0;

signals:
    void timeout();
};

// The source of time for every timer and delayed call of the app. Production uses Qt's timers;
// tests use a virtual clock that they advance by hand, so no test waits for real time.
class Clock
{
public:
    virtual ~Clock() = default;

    // Milliseconds on a monotonic scale; only differences mean anything.
    virtual qint64 now() const = 0;

    // The calendar time, for what the user sets by the calendar (a program's start). It may jump
    // while the app runs (the user sets the clock, the machine sleeps); timers run on now().
    virtual QDateTime currentDateTime() const = 0;

    // A stopped timer owned by `parent`.
    virtual Timer* createTimer(QObject* parent) = 0;

    // Calls `fn` once after `msec`, unless `context` is destroyed first.
    void callLater(int msec, QObject* context, std::function<void()> fn);
};
