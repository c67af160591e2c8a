/*
 * Joins the reminder rows to the actions of the screen. An action on a row looks its reminder up
 * in m_rows and passes the work to the reminders, the calendar saver or the navigator. It never
 * edits the rows itself: they follow the reminders' own signal. The reminders and the calendar may
 * each be null, and the actions that need them then do nothing.
 */
#include "RemindersListing.h"

#include "app/Navigator.h"
#include "platform/Platform.h"
#include "reminders/CalendarSaver.h"
#include "reminders/Reminders.h"
#include "settings/AppSettings.h"

RemindersListing::RemindersListing(const ScreenContext& context, QObject* parent)
    : Screen(ScreenKind::RemindersListing, context, parent)
    , m_rows(context.reminders, context.platform->clock, context.settings->channelZone())
{
    // This also renews saveAllVisible, which shares the signal. It is sent at each change of the
    // count, not only when the list becomes empty or stops being so.
    connect(&m_rows, &ReminderRows::countChanged, this, &RemindersListing::noRemindersChanged);
    if (context.reminders) {
        connect(context.reminders, &Reminders::notSaved, this,
            [this] { Toask(Reminders::notSavedText()); });
        connect(
            context.reminders, &Reminders::changed, this, &RemindersListing::reminderLeadChanged);
    }
    if (context.calendar) {
        connect(
            context.calendar, &CalendarSaver::finished, this, [this](bool, const QString& message) {
                // The success flag is not looked at: the message alone decides whether a toast is
                // shown, and an empty one shows none.
                if (!message.isEmpty())
                    Toask(message);
            });
    }
}

QString RemindersListing::emptyText()
{
    return QStringLiteral("لا توجد تذكيرات قادمة");
}

QString RemindersListing::reminderLeadText() const
{
    return context().reminders ? context().reminders->leadText() : QString();
}

void RemindersListing::takeBack(int row)
{
    const Reminder* reminder = m_rows.at(row);
    if (!reminder || !context().reminders)
        return;
    // A copy: the row goes as the reminder does.
    const Reminder gone = *reminder;
    context().reminders->unset(gone.programId, gone.start);
}

void RemindersListing::openDay(int row)
{
    if (!m_rows.at(row))
        return;
    navigator()->pushScreen(
        ScreenKind::Schedule, QVariantMap { { QStringLiteral("Day"), m_rows.dayOffset(row) } });
}

QString RemindersListing::saveAllText()
{
    return QStringLiteral("حفظ الكل في التقويم");
}

void RemindersListing::saveToCalendar(int row)
{
    const Reminder* reminder = m_rows.at(row);
    if (!reminder || !context().calendar || !context().reminders)
        return;
    // The lead is read at the moment of saving, so a lead chosen later does not reach a file
    // already saved.
    context().calendar->save({ *reminder }, context().reminders->leadMinutes());
}

void RemindersListing::saveAllToCalendar()
{
    if (!context().calendar || !context().reminders || noReminders())
        return;
    QList<Reminder> all;
    // The row stays below rowCount(), so at() cannot give null here. The reminders are handed over
    // soonest first, as the rows stand.
    for (int row = 0; row < m_rows.rowCount(); ++row)
        all.append(*m_rows.at(row));
    context().calendar->save(all, context().reminders->leadMinutes());
}

void RemindersListing::nextReminderLead()
{
    if (Reminders* reminders = context().reminders)
        reminders->chooseNextLead();
}
