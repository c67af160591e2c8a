#pragma once

#include "ReminderRows.h"
#include "views/scaffold/Screen.h"

// The reminders the user has set on the schedule and that are still to come, soonest first
// (ReminderRows). A row's control takes its reminder back; a tap on the row opens the schedule on
// the day whose list holds the program. The lead control is here too, as on the schedule: how long
// before a start its notice comes. Nothing is loaded from the feed; a reminder whose notice has
// come leaves the list. A row's calendar control saves its reminder as a calendar file, and the
// list's saves them all (CalendarSaver); the toast says how it went.
class RemindersListing : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")

    Q_PROPERTY(ReminderRows* lstReminders READ rows CONSTANT)
    Q_PROPERTY(bool noReminders READ noReminders NOTIFY noRemindersChanged)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    Q_PROPERTY(bool reminderLeadVisible READ reminderLeadVisible CONSTANT)
    Q_PROPERTY(QString reminderLeadText READ reminderLeadText NOTIFY reminderLeadChanged)
    // The calendar controls: there when the app can save, and the list's only with rows.
    Q_PROPERTY(bool calendarVisible READ calendarVisible CONSTANT)
    Q_PROPERTY(bool saveAllVisible READ saveAllVisible NOTIFY noRemindersChanged)
    Q_PROPERTY(QString saveAllText READ saveAllText CONSTANT)

public:
    explicit RemindersListing(const ScreenContext& context, QObject* parent = nullptr);

    ReminderRows* rows() { return &m_rows; }
    bool noReminders() const { return m_rows.rowCount() == 0; }
    // The one line of an empty list.
    static QString emptyText();
    bool reminderLeadVisible() const { return context().reminders != nullptr; }
    QString reminderLeadText() const;

    // The control of `row`: its reminder is taken back, and it leaves the list; a change that
    // cannot be written is not made, and the toast says so.
    Q_INVOKABLE void takeBack(int row);
    // A tap on `row`: the schedule on the day that lists its program, which for a program after
    // midnight is the day before its start.
    Q_INVOKABLE void openDay(int row);
    Q_INVOKABLE void nextReminderLead();

    bool calendarVisible() const { return context().calendar != nullptr; }
    bool saveAllVisible() const { return calendarVisible() && !noReminders(); }
    static QString saveAllText();
    // The reminder of `row`, or all of them, as a calendar file where the user chooses.
    Q_INVOKABLE void saveToCalendar(int row);
    Q_INVOKABLE void saveAllToCalendar();

signals:
    void noRemindersChanged();
    void reminderLeadChanged();

private:
    ReminderRows m_rows;
};
