#pragma once

#include "Reminder.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

// Writes reminders as an iCalendar file (RFC 5545) that a calendar application imports: one
// VEVENT per reminder, with an alarm the lead time before the start, as the app's own notice.
//
// Each start is written as the channel's clock shows it (DTSTART;TZID=...), with the channel's
// zone described in a VTIMEZONE made from the zone's own transitions over the span of the starts,
// so that a calendar set to another zone still shows the right moment and the event's details
// name the time the channel announces. A start is written in UTC instead when the zone has no
// name a calendar can carry (an offset such as "UTC+03:00"), and when the channel's clock shows
// its time twice (the hour a summer time ends), which calendar readers do not all read alike.
//
// The broadcast's length is not kept with a reminder, so an event has no end: it is the moment
// the program starts. Titles are feed text: they are written escaped, without control
// characters, at most maximumTitleLength characters, and lines are folded at 75 octets without
// splitting a character. At most maximumEvents reminders go into one file.
class CalendarFile
{
public:
    static constexpr int maximumEvents = 200;
    static constexpr int maximumTitleLength = 200;
    static constexpr const char* productId = "-//SorvanTV//Reminders//AR";

    // `zone` is the channel's; `stamp` the moment the file is written (DTSTAMP).
    CalendarFile(const QTimeZone& zone, int leadMinutes, const QDateTime& stamp);

    // The whole file, CRLF line ends, UTF-8. Reminders past maximumEvents are left out.
    QByteArray write(const QList<Reminder>& reminders) const;

    // The same reminder gives the same identifier in every file, so that importing it again
    // updates the event rather than adding a second one.
    static QString uid(const Reminder& reminder);
    // A TEXT value: backslash, semicolon, comma and line breaks escaped; other control characters
    // dropped.
    static QString escapeText(const QString& text);
    // One content line, folded into lines of at most 75 octets, each ending in CRLF.
    static QByteArray foldLine(const QByteArray& line);
    // The name offered in the save dialog: a plain file name, whatever the title holds.
    static QString fileName(const QList<Reminder>& reminders, const QTimeZone& zone);

private:
    bool writesLocalTime(const QDateTime& start) const;
    QByteArray timeZoneLines(const QList<Reminder>& reminders) const;
    QByteArray eventLines(const Reminder& reminder) const;

    QTimeZone m_zone;
    QString m_zoneName;
    int m_leadMinutes;
    QDateTime m_stamp;
};
