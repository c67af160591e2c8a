/*
 * Keeps a list of reminders in step with a file and shows each one as a notice when its moment
 * comes. A change goes through commit, which applies it to the list freshly read under the file's
 * lock and adopts the result, or to the list in memory when there is no file. After a change arm
 * must run again, because the single-shot timer is set for the earliest notice. The timer leads to
 * fireDue, which removes the due reminders, sets the timer anew and then shows them.
 */
#include "Reminders.h"

#include "platform/Clock.h"
#include "platform/Notifier.h"

#include <QPointer>
#include <algorithm>

// The clock is used here unchecked, so it must not be null; the notifier may be.
Reminders::Reminders(
    std::optional<ReminderFile> file, Clock* clock, Notifier* notifier, QObject* parent)
    : QObject(parent)
    , m_file(std::move(file))
    , m_clock(clock)
    , m_notifier(notifier)
    , m_timer(clock->createTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &Timer::timeout, this, &Reminders::fireDue);

    if (m_file) {
        const QDateTime now = m_clock->currentDateTime();
        // The lead has to be read before the filter below runs, since noticeAt counts back from
        // it.
        const QList<Reminder> stored = m_file->read(&m_leadMinutes);
        // Also those whose notice was due while the app was closed.
        const auto inReach = [this, now](QList<Reminder> stored) {
            stored.removeIf([&](const Reminder& r) {
                return !withinReach(r.start, now) || noticeAt(r) <= now;
            });
            return stored;
        };
        m_reminders = inReach(stored);
        // A file that cannot be written keeps the passed ones; the next start drops them again.
        if (m_reminders.size() != stored.size())
            commit(inReach);
    }
    arm();
}

// A start equal to now is already out of reach, while one exactly maximumLeadDays ahead is still
// in.
bool Reminders::withinReach(const QDateTime& start, const QDateTime& now) const
{
    return start > now && start <= now.addDays(maximumLeadDays);
}

bool Reminders::contains(int programId, const QDateTime& start) const
{
    return std::any_of(m_reminders.begin(), m_reminders.end(),
        [&](const Reminder& r) { return r.isFor(programId, start); });
}

Reminders::Outcome Reminders::set(
    int programId, const QString& title, const QDateTime& start, const QDate& listedOn)
{
    // Asked before the limits, so setting a reminder again succeeds even when the list is full.
    if (contains(programId, start))
        return Outcome::Done;
    if (!withinReach(start, m_clock->currentDateTime())
        || m_reminders.size() >= ReminderFile::maximumCount)
        return Outcome::Refused;
    const Reminder added { programId, title.left(ReminderFile::maximumTitleLength), start.toUTC(),
        listedOn };
    // The stored list is searched again because another app may have added the same broadcast
    // since ours was last read.
    return commitUserChange([&added](QList<Reminder> stored) {
        if (std::none_of(stored.begin(), stored.end(),
                [&](const Reminder& r) { return r.isFor(added.programId, added.start); }))
            stored.append(added);
        return stored;
    });
}

Reminders::Outcome Reminders::unset(int programId, const QDateTime& start)
{
    if (!contains(programId, start))
        return Outcome::Done;
    return commitUserChange([&](QList<Reminder> stored) {
        stored.removeIf([&](const Reminder& r) { return r.isFor(programId, start); });
        return stored;
    });
}

Reminders::Outcome Reminders::setLeadMinutes(int minutes)
{
    if (!ReminderFile::isLeadChoice(minutes))
        return Outcome::Refused;
    if (minutes == m_leadMinutes)
        return Outcome::Done;
    // The reminders pass through unchanged and only the lead is replaced. Every notice moves with
    // it: going from 5 to 30 makes a start 20 minutes ahead due, and arm then waits 0 ms.
    return commitUserChange([](QList<Reminder> stored) { return stored; }, minutes);
}

Reminders::Outcome Reminders::chooseNextLead()
{
    const auto& choices = ReminderFile::leadChoices;
    const auto at = std::find(choices.begin(), choices.end(), m_leadMinutes);
    // Steps 0, 5, 10, 15, 30 and back to 0; a lead not found among the choices also goes to the
    // first.
    const auto next = at == choices.end() || at + 1 == choices.end() ? choices.begin() : at + 1;
    return setLeadMinutes(*next);
}

QString Reminders::leadText() const
{
    if (m_leadMinutes == 0)
        return QStringLiteral("التذكير عند بدء البرنامج");
    // Arabic counts 3 to 10 with the plural and 11 upwards with the singular, so 5 and 10 take the
    // first word, 15 and 30 the second.
    return QStringLiteral("التذكير قبل البدء بـ %1 %2")
        .arg(m_leadMinutes)
        .arg(m_leadMinutes <= 10 ? QStringLiteral("دقائق") : QStringLiteral("دقيقة"));
}

QDateTime Reminders::noticeAt(const Reminder& reminder) const
{
    return reminder.start.addSecs(-60 * qint64(m_leadMinutes));
}

QString Reminders::noticeBody(const QDateTime& start, const QDateTime& now)
{
    // Whole minutes left, rounded up: a notice 4 min 10 s ahead says 5.
    const qint64 minutes = (now.msecsTo(start) + 59'999) / 60'000;
    // A start already passed lands here too: 30 s late gives (-30000 + 59999) / 60000 = 0.
    if (minutes <= 0)
        return QStringLiteral("يبدأ الآن");
    if (minutes == 1)
        return QStringLiteral("يبدأ بعد دقيقة");
    if (minutes == 2)
        return QStringLiteral("يبدأ بعد دقيقتين");
    if (minutes <= 10)
        return QStringLiteral("يبدأ بعد %1 دقائق").arg(minutes);
    return QStringLiteral("يبدأ بعد %1 دقيقة").arg(minutes);
}

QString Reminders::notSavedText()
{
    return QStringLiteral("تعذّر حفظ التذكير");
}

Reminders::Outcome Reminders::commitUserChange(
    const ReminderFile::Change& change, std::optional<int> leadMinutes)
{
    if (!commit(change, leadMinutes)) {
        emit notSaved();
        return Outcome::NotSaved;
    }
    arm();
    emit changed();
    return Outcome::Done;
}

bool Reminders::commit(const ReminderFile::Change& change, std::optional<int> leadMinutes)
{
    if (!m_file) {
        m_reminders = change(m_reminders);
        if (leadMinutes)
            m_leadMinutes = *leadMinutes;
        return true;
    }
    // Collected in a local, so a failed update leaves both the lead and the list as they were.
    int lead = m_leadMinutes;
    std::optional<QList<Reminder>> written = m_file->update(change, leadMinutes, &lead);
    if (!written)
        return false;
    // The lead too, as this app or the other one chose it last.
    m_leadMinutes = lead;
    // What the other app on the folder set is ours now too, except what this app could not
    // have set (see the constructor).
    const QDateTime now = m_clock->currentDateTime();
    written->removeIf([&](const Reminder& r) { return !withinReach(r.start, now); });
    m_reminders = std::move(*written);
    return true;
}

void Reminders::fireDue()
{
    const QDateTime now = m_clock->currentDateTime();
    // Copies, because commit replaces m_reminders before the notices are shown.
    QList<Reminder> due;
    for (const Reminder& r : std::as_const(m_reminders)) {
        if (noticeAt(r) <= now)
            due.append(r);
    }
    if (!due.isEmpty()) {
        std::stable_sort(due.begin(), due.end(),
            [](const Reminder& a, const Reminder& b) { return a.start < b.start; });
        const auto passed = [&due](QList<Reminder> stored) {
            stored.removeIf([&due](const Reminder& r) {
                return std::any_of(due.begin(), due.end(),
                    [&r](const Reminder& d) { return d.isFor(r.programId, r.start); });
            });
            return stored;
        };
        // Shown, so gone, whether or not the file could forget them: the next start drops them.
        if (!commit(passed))
            m_reminders = passed(m_reminders);
    }
    // Set again before anything is shown, and also when nothing was due, since the timer fires
    // only once per start.
    arm();
    if (due.isEmpty())
        return;
    for (const Reminder& r : std::as_const(due)) {
        // Negative while the start is still ahead, so only late notices are dropped: 120000 ms
        // late is shown, 120001 is not.
        if (r.start.msecsTo(now) > maximumLatenessMs)
            continue;
        try {
            // The click may come after this object is gone, hence the guarded pointer and the
            // reminder held by value.
            if (m_notifier)
                m_notifier->notify(
                    r.title, noticeBody(r.start, now), [self = QPointer<Reminders>(this), r] {
                        if (self)
                            emit self->noticeActivated(r);
                    });
        } catch (...) {
            // A notice that fails is lost; the others still go.
        }
    }
    emit changed();
}

void Reminders::arm()
{
    if (m_reminders.isEmpty()) {
        m_timer->stop();
        return;
    }
    const QDateTime now = m_clock->currentDateTime();
    // One lead applies to all reminders, so the earliest start also has the earliest notice.
    const auto next = std::min_element(m_reminders.begin(), m_reminders.end(),
        [](const Reminder& a, const Reminder& b) { return a.start < b.start; });
    // A notice three hours away waits only 60000 ms and is then looked at again; one already
    // passed gives a negative wait, raised to 0, and fires from the event loop. The upper bound
    // also keeps the value within int.
    const qint64 wait = std::clamp<qint64>(now.msecsTo(noticeAt(*next)), 0, checkIntervalMs);
    m_timer->start(int(wait));
}
