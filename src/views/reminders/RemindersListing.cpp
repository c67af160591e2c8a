#include "RemindersListing.h"

#include "app/Navigator.h"
#include "platform/Platform.h"
#include "reminders/Reminders.h"
#include "settings/AppSettings.h"

RemindersListing::RemindersListing(const ScreenContext& context, QObject* parent)
    : Screen(ScreenKind::RemindersListing, context, parent)
    , m_rows(context.reminders, context.platform->clock, context.settings->channelZone())
{
    connect(&m_rows, &ReminderRows::countChanged, this, &RemindersListing::noRemindersChanged);
    if (context.reminders) {
        connect(context.reminders, &Reminders::notSaved, this,
            [this] { Toask(Reminders::notSavedText()); });
        connect(
            context.reminders, &Reminders::changed, this, &RemindersListing::reminderLeadChanged);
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

void RemindersListing::nextReminderLead()
{
    if (Reminders* reminders = context().reminders)
        reminders->chooseNextLead();
}
