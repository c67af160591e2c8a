#include "Reminders.h"

#include "platform/Clock.h"
#include "platform/Notifier.h"

#include <algorithm>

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
        const QList<Reminder> stored = m_file->read();
        const QDateTime now = m_clock->currentDateTime();
        for (const Reminder& r : stored) {
            if (withinReach(r.start, now))
                m_reminders.append(r);
        }
        if (m_reminders.size() != stored.size())
            save();
    }
    arm();
}

bool Reminders::withinReach(const QDateTime& start, const QDateTime& now) const
{
    return start > now && start <= now.addDays(maximumLeadDays);
}

bool Reminders::contains(int programId, const QDateTime& start) const
{
    return std::any_of(m_reminders.begin(), m_reminders.end(),
        [&](const Reminder& r) { return r.isFor(programId, start); });
}

bool Reminders::add(int programId, const QString& title, const QDateTime& start)
{
    if (contains(programId, start))
        return true;
    if (!withinReach(start, m_clock->currentDateTime())
        || m_reminders.size() >= ReminderFile::maximumCount)
        return false;
    m_reminders.append(
        Reminder { programId, title.left(ReminderFile::maximumTitleLength), start.toUTC() });
    save();
    arm();
    emit changed();
    return true;
}

void Reminders::remove(int programId, const QDateTime& start)
{
    const auto removed
        = m_reminders.removeIf([&](const Reminder& r) { return r.isFor(programId, start); });
    if (removed == 0)
        return;
    save();
    arm();
    emit changed();
}

QString Reminders::noticeBody()
{
    return QStringLiteral("يبدأ الآن");
}

// A file that cannot be written leaves the reminders working while the app runs.
void Reminders::save()
{
    if (m_file)
        m_file->write(m_reminders);
}

void Reminders::fireDue()
{
    const QDateTime now = m_clock->currentDateTime();
    QList<Reminder> due;
    for (const Reminder& r : std::as_const(m_reminders)) {
        if (r.start <= now)
            due.append(r);
    }
    if (!due.isEmpty()) {
        std::stable_sort(due.begin(), due.end(),
            [](const Reminder& a, const Reminder& b) { return a.start < b.start; });
        m_reminders.removeIf([&now](const Reminder& r) { return r.start <= now; });
        save();
    }
    arm();
    if (due.isEmpty())
        return;
    for (const Reminder& r : std::as_const(due)) {
        if (r.start.msecsTo(now) > maximumLatenessMs)
            continue;
        try {
            if (m_notifier)
                m_notifier->notify(r.title, noticeBody());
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
    const auto next = std::min_element(m_reminders.begin(), m_reminders.end(),
        [](const Reminder& a, const Reminder& b) { return a.start < b.start; });
    const qint64 wait = std::clamp<qint64>(now.msecsTo(next->start), 0, checkIntervalMs);
    m_timer->start(int(wait));
}
