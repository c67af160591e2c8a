/*
 * Decides whether a schedule card offers a reminder and whether one is set, and carries out the
 * tap. Changes of the record or the day, of the reminders, and the timer's timeout all lead to
 * refresh(), which recomputes both answers from scratch and announces them only when they differ.
 * The reminders themselves are the one source of truth: toggle() asks them to change and then
 * refreshes, rather than setting its own flags.
 */
#include "ScheduleReminder.h"

#include "feeds/FeedDocument.h"
#include "platform/Platform.h"
#include "reminders/ProgramStart.h"
#include "reminders/Reminders.h"
#include "settings/AppSettings.h"

#include <algorithm>

ScheduleReminder::ScheduleReminder(QObject* parent)
    : ComponentRules(parent)
{ }

void ScheduleReminder::setRecord(const QVariantMap& record)
{
    if (record == m_record)
        return;
    m_record = record;
    emit recordChanged();
    refresh();
}

void ScheduleReminder::setDay(const QString& day)
{
    if (day == m_day)
        return;
    m_day = day;
    emit dayChanged();
    refresh();
}

void ScheduleReminder::setListingDay(const QString& day)
{
    if (day == m_listingDay)
        return;
    // No refresh here: the listing day plays no part in the start time or in whether a reminder is
    // set, and is only handed over when toggle() sets one.
    m_listingDay = day;
    emit listingDayChanged();
}

void ScheduleReminder::start()
{
    // The timer comes from the platform's clock, the same one refresh() reads the time from.
    m_startWatch = platform()->clock->createTimer(this);
    m_startWatch->setSingleShot(true);
    connect(m_startWatch, &Timer::timeout, this, &ScheduleReminder::refresh);
    if (Reminders* reminders = context().reminders)
        connect(reminders, &Reminders::changed, this, &ScheduleReminder::refresh);
    refresh();
}

int ScheduleReminder::programId() const
{
    return feedNumber(m_record.value(QStringLiteral("ID")).toString());
}

// As the card shows it.
QString ScheduleReminder::title() const
{
    for (const char* name : { "Title", "ProgramName", "EpisodeTitle" }) {
        const QString text = m_record.value(QLatin1String(name)).toString();
        if (!text.isEmpty())
            return text;
    }
    return {};
}

std::optional<QDateTime> ScheduleReminder::broadcastStart() const
{
    if (!hasContext())
        return std::nullopt;
    return programStart(QDate::fromString(m_day, Qt::ISODate),
        m_record.value(QStringLiteral("FromTime")).toString(), settings()->channelZone());
}

QString ScheduleReminder::label() const
{
    return m_isSet ? QStringLiteral("التذكير مفعّل") : QStringLiteral("ذكّرني");
}

QString ScheduleReminder::accessibleName() const
{
    return m_isSet ? QStringLiteral("إلغاء التذكير بموعد البرنامج")
                   : QStringLiteral("ذكّرني بموعد البرنامج");
}

void ScheduleReminder::toggle()
{
    Reminders* reminders = hasContext() ? context().reminders : nullptr;
    const std::optional<QDateTime> at = broadcastStart();
    if (!reminders || !at)
        return;
    // A change that cannot be kept is not made: the control stays as it was, and the schedule
    // says why (Reminders::notSaved).
    if (reminders->contains(programId(), *at))
        reminders->unset(programId(), *at);
    else
        reminders->set(programId(), title(), *at, QDate::fromString(m_listingDay, Qt::ISODate));
    // A broadcast that has started meanwhile is refused; the control then goes.
    refresh();
}

void ScheduleReminder::refresh()
{
    // The setters may call this before start(), when the context can still be empty. Then there is
    // no start time, both answers come out false and the clock is not touched.
    Reminders* reminders = isStarted() ? context().reminders : nullptr;
    const std::optional<QDateTime> at = reminders ? broadcastStart() : std::nullopt;
    const bool isSet = at && reminders->contains(programId(), *at);
    const QDateTime now = reminders ? platform()->clock->currentDateTime() : QDateTime();
    const bool onAir = m_record.value(QStringLiteral("NowVisible")).toString() == u"true";
    // A set reminder keeps the control after the start time has passed, so it can still be
    // removed; an unset one needs a start later than now.
    const bool available = at && (isSet || *at > now) && !title().isEmpty() && !onAir;
    if (m_startWatch) {
        // The wait is capped at one check interval. A start three intervals away is reached in
        // rounds, each timeout reading the clock afresh and starting the timer again; one closer
        // than the interval is waited for exactly. With a reminder set, the answer does not depend
        // on the time, so no timer runs.
        if (available && !isSet)
            m_startWatch->start(
                int(std::clamp<qint64>(now.msecsTo(*at), 0, Reminders::checkIntervalMs)));
        else
            m_startWatch->stop();
    }
    // Comes after the timer is set, because a round that changes nothing visible must still start
    // the next wait.
    if (isSet == m_isSet && available == m_available)
        return;
    m_isSet = isSet;
    m_available = available;
    emit stateChanged();
}
