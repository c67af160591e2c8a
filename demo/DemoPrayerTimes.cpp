#include "DemoPrayerTimes.h"

#include <QtMath>
#include <cmath>

namespace {

double sinDeg(double d)
{
    return std::sin(qDegreesToRadians(d));
}
double cosDeg(double d)
{
    return std::cos(qDegreesToRadians(d));
}
double tanDeg(double d)
{
    return std::tan(qDegreesToRadians(d));
}
double wrap(double value, double range)
{
    const double r = std::fmod(value, range);
    return r < 0 ? r + range : r;
}
// acos in degrees, clamped so that a sun that never reaches the angle gives the nearest time.
double acosDeg(double x)
{
    return qRadiansToDegrees(std::acos(qBound(-1.0, x, 1.0)));
}

struct Sun
{
    double declination; // degrees
    double equationOfTime; // hours
};

Sun sunAt(QDate date)
{
    // Days from the J2000 epoch to noon of the date (a Julian day number counts from noon).
    const double d = double(date.toJulianDay()) - 2451545.0;
    const double g = wrap(357.529 + 0.98560028 * d, 360);
    const double q = wrap(280.459 + 0.98564736 * d, 360);
    const double l = wrap(q + 1.915 * sinDeg(g) + 0.020 * sinDeg(2 * g), 360);
    const double e = 23.439 - 0.00000036 * d;
    const double ra
        = wrap(qRadiansToDegrees(std::atan2(cosDeg(e) * sinDeg(l), cosDeg(l))) / 15.0, 24);
    return { qRadiansToDegrees(std::asin(sinDeg(e) * sinDeg(l))),
        wrap(q / 15.0 - ra + 12, 24) - 12 };
}

// Hours from noon until the sun stands `angle` degrees below the horizon.
double hoursFromNoon(double angle, double latitude, double declination)
{
    const double x = (-sinDeg(angle) - sinDeg(declination) * sinDeg(latitude))
        / (cosDeg(declination) * cosDeg(latitude));
    return acosDeg(x) / 15.0;
}

QString clock(double hours)
{
    const int minutes = int(std::lround(wrap(hours, 24) * 60)) % (24 * 60);
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

DemoPrayerTimes DemoPrayerTimes::compute(
    QDate date, double latitude, double longitude, double timeZone)
{
    const Sun sun = sunAt(date);
    const double noon = 12 + timeZone - longitude / 15.0 - sun.equationOfTime;
    const double sunset = noon + hoursFromNoon(0.833, latitude, sun.declination);
    const double sunrise = noon - hoursFromNoon(0.833, latitude, sun.declination);
    const double fajr = noon - hoursFromNoon(16, latitude, sun.declination);

    // The afternoon prayer: the shadow is its object's length plus the noon shadow.
    const double shadowAngle
        = qRadiansToDegrees(std::atan(1.0 / (1.0 + tanDeg(std::abs(latitude - sun.declination)))));
    const double asrHours
        = acosDeg((sinDeg(shadowAngle) - sinDeg(latitude) * sinDeg(sun.declination))
              / (cosDeg(latitude) * cosDeg(sun.declination)))
        / 15.0;

    DemoPrayerTimes times;
    times.fajr = clock(fajr);
    times.shuruk = clock(sunrise);
    times.zuhor = clock(noon);
    times.aaser = clock(noon + asrHours);
    times.qoros = clock(sunset);
    times.mghreb = clock(noon + hoursFromNoon(4, latitude, sun.declination));
    times.isha = clock(noon + hoursFromNoon(14, latitude, sun.declination));
    times.middleNight = clock(sunset + (fajr + 24 - sunset) / 2);
    return times;
}
