#pragma once

#include "Reminder.h"
#include "ReminderFile.h"

#include <QList>
#include <QObject>
#include <optional>

class Clock;
class Notifier;
class Timer;

// The reminders the user has set on the schedule. While the app runs, each one shows the
// program's title as a notice of the system at the program's start, once, and is then gone.
//
// Every change is written to the reminders file at once, so the reminders outlive the app. When
// the app starts, reminders whose start has passed while it was closed are dropped unshown: a
// notice says "it starts now", and a program that started while nobody was there to be told is
// a missed program, not one about to start. So are reminders more than maximumLeadDays ahead,
// which the schedule, a week ahead at most, cannot have set.
//
// The start is a calendar time; the check runs at least every checkIntervalMs, so a calendar that
// jumps (the machine wakes, the clock is set) is caught up within that time. A notice that would
// come more than maximumLatenessMs after the start (the machine slept through it) is dropped as
// one passed while the app was closed.
class Reminders : public QObject
{
    Q_OBJECT
public:
    static constexpr int checkIntervalMs = 60'000;
    static constexpr int maximumLeadDays = 15;
    static constexpr int maximumLatenessMs = 2 * checkIntervalMs;

    // Without a file (no private folder) the reminders last as long as the app. `notifier` may be
    // null: nothing is shown then.
    Reminders(std::optional<ReminderFile> file, Clock* clock, Notifier* notifier,
        QObject* parent = nullptr);

    const QList<Reminder>& reminders() const { return m_reminders; }
    bool contains(int programId, const QDateTime& start) const;

    // Sets a reminder for the broadcast of `programId` at `start`. False, and nothing changes,
    // when that start is not ahead of now or maximumLeadDays away, or when the file's
    // maximumCount reminders are set already. A title longer than the file keeps is cut.
    bool add(int programId, const QString& title, const QDateTime& start);
    void remove(int programId, const QDateTime& start);

    // The notice's line under the program's title.
    static QString noticeBody();

signals:
    void changed();

private:
    bool withinReach(const QDateTime& start, const QDateTime& now) const;
    void save();
    void fireDue();
    void arm();

    std::optional<ReminderFile> m_file;
    Clock* m_clock;
    Notifier* m_notifier;
    Timer* m_timer;
    QList<Reminder> m_reminders;
};
