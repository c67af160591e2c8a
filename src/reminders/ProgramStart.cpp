/*
 * Turns the schedule's clock texts into dates and moments. One strict parser, timeOfDay(), serves
 * both programStart(), which gives nothing for a bad text, and broadcastDays(), which still gives
 * it a date so that its result lines up with the input by index. A caller can thus take a
 * program's date from broadcastDays() and pass it to programStart() with the same text.
 */
#include "ProgramStart.h"

#include <QStringList>

namespace {

// A field of one or two digits, of any script's decimal digits.
std::optional<int> twoDigits(const QString& field)
{
    if (field.isEmpty() || field.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const QChar c : field) {
        const int digit = c.digitValue();
        if (digit < 0 || !c.isDigit())
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<QTime> timeOfDay(const QString& text)
{
    const QStringList fields = text.trimmed().split(u':');
    if (fields.size() < 2 || fields.size() > 3)
        return std::nullopt;
    const auto hours = twoDigits(fields.at(0));
    const auto minutes = twoDigits(fields.at(1));
    const auto seconds = fields.size() == 3 ? twoDigits(fields.at(2)) : std::optional<int>(0);
    // Hours may have one digit but minutes need two: "9:05" is a time, "9:5" is not.
    if (!hours || !minutes || !seconds || fields.at(1).size() != 2)
        return std::nullopt;
    const QTime time(*hours, *minutes, *seconds);
    // Refuses fields out of range, such as "24:00" or "21:60".
    if (!time.isValid())
        return std::nullopt;
    return time;
}

} // namespace

QDate channelToday(const QDateTime& now, const QTimeZone& channelZone)
{
    // The zone decides the date: at 22:30 UTC a channel three hours ahead is already at 01:30 of
    // the next day.
    return now.toTimeZone(channelZone).date();
}

std::optional<QDateTime> programStart(
    const QDate& day, const QString& fromTime, const QTimeZone& channelZone)
{
    const std::optional<QTime> time = timeOfDay(fromTime);
    if (!time || !day.isValid() || !channelZone.isValid())
        return std::nullopt;
    const QDateTime start(day, *time, channelZone);
    if (!start.isValid())
        return std::nullopt;
    return start.toUTC();
}

QList<QDate> broadcastDays(const QDate& day, const QStringList& fromTimes)
{
    QList<QDate> days;
    days.reserve(fromTimes.size());
    QDate date = day;
    std::optional<QTime> previous;
    for (const QString& fromTime : fromTimes) {
        const std::optional<QTime> time = timeOfDay(fromTime);
        if (time) {
            // For 22:00, an unreadable text and 00:30, the dates are `day`, `day` and the day
            // after: `previous` is still 22:00 when 00:30 is compared.
            if (previous && *time < *previous)
                date = date.addDays(1);
            previous = time;
        }
        days.append(date);
    }
    return days;
}
