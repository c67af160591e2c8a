#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>

// The schedule gives its days as offsets from the channel's today and its times as the channel's
// clock shows them ("21:30"). These turn them into moments.

// The date the channel's zone shows at `now`: the day the schedule's offset 0 stands for.
QDate channelToday(const QDateTime& now, const QTimeZone& channelZone);

// When a program of the schedule starts: at `fromTime` of the channel's clock on the channel's
// date `day`, in UTC. Digits may be Arabic-Indic; seconds may follow. Nothing when the time text
// is not a time of day.
std::optional<QDateTime> programStart(
    const QDate& day, const QString& fromTime, const QTimeZone& channelZone);

// The channel's date of each program of one schedule day, in the list's order. The list of a day
// runs on past midnight: a time earlier than the one listed before it starts the next calendar
// day, for that program and those after it (each such turn is one more day). Two programs at the
// same time are on the same day. A time that is no time of day keeps the date of the one before
// it and is passed over when the next one is compared.
QList<QDate> broadcastDays(const QDate& day, const QStringList& fromTimes);
