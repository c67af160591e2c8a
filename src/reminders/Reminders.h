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
// program's title as a notice of the system, once, the lead time before the program's start (5
// minutes unless the user chose another of ReminderFile::leadChoices; the choice is kept in the
// reminders file), and is then gone. A reminder set, or a lead chosen, when its notice's moment
// has passed but not the start, shows its notice at once.
//
// Every change is written to the reminders file at once, so the reminders outlive the app; a
// change that cannot be written (a full disk, a folder that cannot be written) is not made, and
// the caller is told. Another app on the same folder may write the file too: each change is made,
// under the file's lock, to what the file holds then, and the reminders become what was written,
// so that neither app loses what the other set. When the app starts, reminders whose notice was
// due while it was closed are dropped unshown: a notice missed while nobody was there to be told
// is not shown late. So are reminders more than maximumLeadDays ahead,
// which the schedule, a week ahead at most, cannot have set.
//
// The start is a calendar time; the check runs at least every checkIntervalMs, so a calendar that
// jumps (the machine wakes, the clock is set) is caught up within that time. A notice that would
// come more than maximumLatenessMs after the start (the machine slept through it) is dropped as
// one passed while the app was closed; one that comes late but before the start says how soon the
// program starts.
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

    enum class Outcome {
        Done,
        // Not a reminder that may be set (see set()); nothing changed.
        Refused,
        // The file could not be written; nothing changed.
        NotSaved,
    };

    // Sets a reminder for the broadcast of `programId` at `start`, listed under the schedule day
    // `listedOn` (Reminder::listedOn; invalid when not known). Refused, and nothing changes,
    // when that start is not ahead of now or maximumLeadDays away, or when the file's
    // maximumCount reminders are set already. A title longer than the file keeps is cut.
    Outcome set(int programId, const QString& title, const QDateTime& start,
        const QDate& listedOn = QDate());
    Outcome unset(int programId, const QDateTime& start);
    bool add(int programId, const QString& title, const QDateTime& start,
        const QDate& listedOn = QDate())
    {
        return set(programId, title, start, listedOn) == Outcome::Done;
    }
    void remove(int programId, const QDateTime& start) { unset(programId, start); }

    // How many minutes before a start its notice comes.
    int leadMinutes() const { return m_leadMinutes; }
    // Refused for a lead that is not one of ReminderFile::leadChoices.
    Outcome setLeadMinutes(int minutes);
    // The choice after the one made, in the order of ReminderFile::leadChoices, and at the start
    // again after the last: what a tap on the lead control of the screens chooses.
    Outcome chooseNextLead();
    // What the lead control says of the lead chosen ("التذكير قبل البدء بـ 5 دقائق").
    QString leadText() const;

    // The notice's line under the program's title, shown at `now` for a start at `start`: "يبدأ
    // الآن" once the start has come, else how many minutes are left ("يبدأ بعد 5 دقائق").
    static QString noticeBody(const QDateTime& start, const QDateTime& now);
    // What the schedule tells the user when a change could not be written.
    static QString notSavedText();

signals:
    void changed();
    // A change of set() or unset() could not be written, so it was not made.
    void notSaved();
    // The user clicked the notice of `reminder`.
    void noticeActivated(const Reminder& reminder);

private:
    bool withinReach(const QDateTime& start, const QDateTime& now) const;
    // Applies `change` to the file's reminders (or, without a file, to ours) and takes the
    // result; false when it could not be written.
    bool commit(const ReminderFile::Change& change, std::optional<int> leadMinutes = {});
    // A user's change: committed, then the timer set again and the change told, or, when it
    // could not be written, `notSaved` and nothing else.
    Outcome commitUserChange(
        const ReminderFile::Change& change, std::optional<int> leadMinutes = {});
    QDateTime noticeAt(const Reminder& reminder) const;
    void fireDue();
    void arm();

    std::optional<ReminderFile> m_file;
    Clock* m_clock;
    Notifier* m_notifier;
    Timer* m_timer;
    QList<Reminder> m_reminders;
    int m_leadMinutes = ReminderFile::defaultLeadMinutes;
};
