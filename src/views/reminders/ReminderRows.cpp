/*
 * Keeps a sorted copy of the reminders as list rows and gives each its Arabic texts on the
 * channel's clock. The reminders' changed signal runs follow(), which edits m_rows one row at a
 * time between the model's begin and end calls, and data() reads from those rows. The day words
 * depend on m_today, which a single-shot timer keeps up to date. The constructor sets m_today
 * before it calls watchMidnight(), because the wait is counted from that date.
 */
#include "ReminderRows.h"

#include "platform/Clock.h"
#include "reminders/ProgramStart.h"
#include "reminders/Reminders.h"

#include <algorithm>

namespace {

// Programs with the same start are ordered by id, so that sorting the same reminders again gives
// the same order. The second loop of follow() relies on that to find the rows that stay in the
// order of the new list.
bool sooner(const Reminder& a, const Reminder& b)
{
    return a.start != b.start ? a.start < b.start : a.programId < b.programId;
}

// The title takes no part in the comparison, so a program that is only retitled keeps its row and
// follow() updates it in place.
bool sameBroadcast(const Reminder& a, const Reminder& b)
{
    return a.isFor(b.programId, b.start);
}

} // namespace

ReminderRows::ReminderRows(
    Reminders* reminders, Clock* clock, QTimeZone channelZone, QObject* parent)
    : QAbstractListModel(parent)
    , m_reminders(reminders)
    , m_clock(clock)
    , m_zone(std::move(channelZone))
    , m_midnight(clock->createTimer(this))
{
    m_midnight->setSingleShot(true);
    connect(m_midnight, &Timer::timeout, this, [this] {
        const QDate day = today();
        if (day != m_today) {
            m_today = day;
            // An empty list has no first and last index to report, so nothing is emitted for it.
            if (!m_rows.isEmpty())
                emit dataChanged(index(0), index(int(m_rows.size()) - 1));
        }
        // The timer fires once per start, so it is set again whether or not the date has changed.
        watchMidnight();
    });
    m_today = today();
    if (m_reminders)
        connect(m_reminders, &Reminders::changed, this, &ReminderRows::follow);
    follow();
    watchMidnight();
}

QDate ReminderRows::today() const
{
    return channelToday(m_clock->currentDateTime(), m_zone);
}

// The clock may jump (the machine wakes, the clock is set): the date is looked at again at least
// every minute, as the reminders are. So it is where the channel's clock skips its midnight.
void ReminderRows::watchMidnight()
{
    // The midnight is the one that ends m_today, not the one after the present time. If the clock
    // has already passed it, the wait is negative and becomes 0, so the timer fires at once. At
    // 23:59:30 the wait is 30000 ms; hours earlier it is cut to checkIntervalMs, which also keeps
    // it within an int.
    const QDateTime midnight(m_today.addDays(1), QTime(0, 0), m_zone);
    const qint64 wait = midnight.isValid() ? m_clock->currentDateTime().msecsTo(midnight)
                                           : qint64(Reminders::checkIntervalMs);
    m_midnight->start(int(std::clamp<qint64>(wait, 0, Reminders::checkIntervalMs)));
}

// The rows become the reminders, soonest first: rows gone are removed and new ones inserted in
// their places, so that the rows that stay keep their items.
void ReminderRows::follow()
{
    QList<Reminder> wanted = m_reminders ? m_reminders->reminders() : QList<Reminder>();
    std::sort(wanted.begin(), wanted.end(), sooner);
    const qsizetype before = m_rows.size();

    // Going from the last row up, a removal does not shift the rows still to be looked at.
    for (qsizetype row = m_rows.size() - 1; row >= 0; --row) {
        const Reminder& r = m_rows.at(row);
        if (std::none_of(wanted.begin(), wanted.end(),
                [&r](const Reminder& w) { return sameBroadcast(w, r); })) {
            beginRemoveRows({}, int(row), int(row));
            m_rows.removeAt(row);
            endRemoveRows();
        }
    }
    // What is left is in the order of `wanted`, which holds it all.
    for (qsizetype row = 0; row < wanted.size(); ++row) {
        // Before each step the rows above this one already equal the start of `wanted`. With rows
        // A, C and wanted A, B, C: A matches, B is inserted at 1 and pushes C to 2, where C
        // matches in the next step.
        if (row < m_rows.size() && sameBroadcast(m_rows.at(row), wanted.at(row))) {
            if (m_rows.at(row).title != wanted.at(row).title) {
                m_rows[row].title = wanted.at(row).title;
                emit dataChanged(index(int(row)), index(int(row)));
            }
            continue;
        }
        beginInsertRows({}, int(row), int(row));
        m_rows.insert(row, wanted.at(row));
        endInsertRows();
    }
    // One reminder replaced by another leaves the count as it was, and then only the row signals
    // are sent.
    if (m_rows.size() != before)
        emit countChanged();
}

int ReminderRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// The pointer leads into m_rows, so it holds only until follow() next changes the rows. Copy the
// reminder to keep it longer.
const Reminder* ReminderRows::at(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

qint64 ReminderRows::dayOffset(int row) const
{
    const Reminder* reminder = at(row);
    return reminder ? today().daysTo(reminder->start.toTimeZone(m_zone).date()) : 0;
}

QString ReminderRows::dayText(const QDate& day, const QDate& today)
{
    const qint64 days = today.daysTo(day);
    if (days == 0)
        return QStringLiteral("اليوم");
    if (days == 1)
        return QStringLiteral("غداً");
    // QDate counts weekdays from Monday as 1 to Sunday as 7, so the names start at Monday and the
    // index is one less. For Thursday 15 January the weekday is 4, index 3, which gives "الخميس
    // 15/1". Days before today take this form too.
    static const QString weekdays[] = {
        QStringLiteral("الإثنين"),
        QStringLiteral("الثلاثاء"),
        QStringLiteral("الأربعاء"),
        QStringLiteral("الخميس"),
        QStringLiteral("الجمعة"),
        QStringLiteral("السبت"),
        QStringLiteral("الأحد"),
    };
    return QStringLiteral("%1 %2/%3")
        .arg(weekdays[day.dayOfWeek() - 1])
        .arg(day.day())
        .arg(day.month());
}

QString ReminderRows::whenText(const QDateTime& start, const QDate& today, const QTimeZone& zone)
{
    const QDateTime local = start.toTimeZone(zone);
    return QStringLiteral("%1، الساعة %2")
        .arg(dayText(local.date(), today), local.time().toString(QStringLiteral("HH:mm")));
}

QVariant ReminderRows::data(const QModelIndex& index, int role) const
{
    const Reminder* reminder = index.isValid() ? at(index.row()) : nullptr;
    if (!reminder)
        return {};
    switch (role) {
    case TitleRole:
        return reminder->title;
    case WhenTextRole:
        // m_today is used rather than the clock, so all rows speak of the same day until the timer
        // announces a new one.
        return whenText(reminder->start, m_today, m_zone);
    case SpokenNameRole:
        // Both texts go in through one arg() call, so a title that itself contains "%2" is left as
        // it is.
        return QStringLiteral("%1، %2").arg(
            reminder->title, whenText(reminder->start, m_today, m_zone));
    case TakeBackNameRole:
        return QStringLiteral("إلغاء التذكير بـ %1").arg(reminder->title);
    case CalendarNameRole:
        return QStringLiteral("حفظ %1 في التقويم").arg(reminder->title);
    case ProgramIdRole:
        return reminder->programId;
    case StartRole:
        return reminder->start;
    default:
        return {};
    }
}

QHash<int, QByteArray> ReminderRows::roleNames() const
{
    return { { TitleRole, "title" }, { WhenTextRole, "whenText" }, { SpokenNameRole, "spokenName" },
        { TakeBackNameRole, "takeBackName" }, { CalendarNameRole, "calendarName" },
        { ProgramIdRole, "programId" }, { StartRole, "start" } };
}
