#pragma once

#include <QDateTime>
#include <QString>

// A reminder of one broadcast of a program: the schedule's program identifier and title, and the
// moment the broadcast starts. A program on the air twice has two reminders, told apart by their
// start.
struct Reminder
{
    int programId = 0;
    QString title;
    // In UTC.
    QDateTime start;

    bool isFor(int id, const QDateTime& at) const { return programId == id && start == at; }
    bool operator==(const Reminder&) const = default;
};
