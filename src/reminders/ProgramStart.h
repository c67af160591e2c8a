#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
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
