#pragma once

#include <QDate>
#include <QString>

// The day's prayer and sun times at a place, from the sun's position (declination and equation
// of time) with the twilight angles of the channel's region: dawn at 16°, the evening prayer at
// 4° (the redness gone), the night prayer at 14°, the afternoon at a shadow of one length; the
// middle of the night lies half-way from sunset to the next dawn. Times are "HH:mm" in `timeZone`.
struct DemoPrayerTimes
{
    QString fajr;
    QString shuruk;
    QString zuhor;
    QString aaser;
    QString qoros;
    QString mghreb;
    QString isha;
    QString middleNight;

    static DemoPrayerTimes compute(QDate date, double latitude, double longitude, double timeZone);
};
