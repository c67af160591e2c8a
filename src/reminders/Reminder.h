#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

// A reminder of one broadcast of a program: the schedule's program identifier and title, and the
// moment the broadcast starts. A program on the air twice has two reminders, told apart by their
// start.
struct Reminder
{
    int programId = 0;
    QString title;
    // In UTC.
    QDateTime start;
    // The schedule day the broadcast is listed under, a date of the channel's calendar: the day it
    // was set from. A day's list runs on past midnight, so a program at 00:30 may be listed under
    // the day before its start. Not known (invalid) for reminders kept before it was.
    QDate listedOn;

    bool isFor(int id, const QDateTime& at) const { return programId == id && start == at; }
    // The schedule day that lists the broadcast: where it was set from, or, when that is not
    // known, the date of its start on the channel's clock.
    QDate scheduleDay(const QTimeZone& channelZone) const
    {
        return listedOn.isValid() ? listedOn : start.toTimeZone(channelZone).date();
    }
    bool operator==(const Reminder&) const = default;
};
