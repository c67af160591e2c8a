#pragma once

#include "reminders/Reminder.h"

#include <QAbstractListModel>
#include <QDate>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>

class Clock;
class Reminders;
class Timer;

// The reminders still to come, soonest first, as the reminders list shows them: the program's
// title, and the day and time of its start on the channel's clock (the clock the schedule shows
// its times on). The rows follow the reminders as they change, wherever the change comes from
// (this list, the schedule, another app on the same folder, a notice that has come): rows that
// stay are kept, so a view keeps their items and the focus in them. The day's words ("اليوم",
// "غداً") are renewed when the channel's date turns.
class ReminderRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The reminders list makes its rows")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        // "غداً، الساعة 21:00"
        WhenTextRole,
        // What a screen reader says of the row: the title, then when.
        SpokenNameRole,
        // What a screen reader says of the row's control that takes the reminder back.
        TakeBackNameRole,
        // What a screen reader says of the row's control that saves it as a calendar file.
        CalendarNameRole,
        ProgramIdRole,
        // The start, in UTC.
        StartRole,
    };

    // `reminders` may be null: no rows then.
    ReminderRows(
        Reminders* reminders, Clock* clock, QTimeZone channelZone, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The reminder of `row`; null past the rows.
    const Reminder* at(int row) const;
    // How many days after the channel's today the schedule day that lists the reminder of `row`
    // is (Reminder::scheduleDay): the schedule's day offset.
    qint64 dayOffset(int row) const;

    // The day of a start on the channel's calendar, said as the list says it: "اليوم", "غداً",
    // else the weekday and the date ("الخميس 15/1").
    static QString dayText(const QDate& day, const QDate& today);
    // When a reminder's program starts, on the channel's clock: "غداً، الساعة 21:00".
    static QString whenText(const QDateTime& start, const QDate& today, const QTimeZone& zone);

signals:
    void countChanged();

private:
    QDate today() const;
    void follow();
    void watchMidnight();

    Reminders* m_reminders;
    Clock* m_clock;
    QTimeZone m_zone;
    Timer* m_midnight;
    QDate m_today;
    QList<Reminder> m_rows;
};
