/*
 * Holds the texts of the prayer times and asks for new ones through two callbacks given at
 * construction. GetPrayerTime() sends the country, the zone text and the CalculateTimeZone flag;
 * prayerTimeAnswered() fills the texts from the answer. Choosing a country and shifting the zone
 * both end in such a request and differ in the flag.
 */
#include "PrayerPanel.h"

#include "feeds/FeedDocument.h"

#include <QLocale>
#include <cmath>

PrayerPanel::PrayerPanel(
    Sender sendPrayerTime, std::function<void()> sendCountries, QObject* parent)
    : QObject(parent)
    , m_sendPrayerTime(std::move(sendPrayerTime))
    , m_sendCountries(std::move(sendCountries))
    , m_countries(this)
{ }

void PrayerPanel::GetPrayerTime()
{
    m_sendPrayerTime(CountryID, CalculateTimeZone, txtTimeZone);
}

void PrayerPanel::prayerTimeAnswered(const FeedDocument& document)
{
    const FeedRecord times = document.first(QStringLiteral("PrayerTime"));
    if (!times.isNull()) {
        lblCountry = times.text(QStringLiteral("CountryName"));
        lblFajr = times.text(QStringLiteral("Fajr"));
        lblShuruk = times.text(QStringLiteral("Shuruk"));
        lblZuhor = times.text(QStringLiteral("Zuhor"));
        lblMghreb = times.text(QStringLiteral("Mghreb"));
        lblMiddleNight = times.text(QStringLiteral("MiddleNight"));
        lblisha = times.text(QStringLiteral("Isha"));
        lblqoros = times.text(QStringLiteral("Qoros"));
        lbl3aser = times.text(QStringLiteral("Aaser"));
        lblPrayerSeason = times.text(QStringLiteral("DateNow")) + QStringLiteral(" | ")
            + times.text(QStringLiteral("PrayerSeason"));
        // The answered zone replaces the text, so the next shift counts from it.
        txtTimeZone = times.text(QStringLiteral("TimeZone"));
        emit textsChanged();
    }
    // The countries are asked for after a prayer time answer, and again after each later one while
    // the list is still empty.
    if (m_countries.count() == 0)
        m_sendCountries();
}

void PrayerPanel::countriesAnswered(const FeedDocument& document)
{
    m_countries.replace(document.list(QStringLiteral("Countries")));
}

void PrayerPanel::SetCountry(bool imOk, const QString& selectedName, const QString& selectedValue)
{
    if (imOk) {
        lblCountry = selectedName;
        CountryID = feedNumber(selectedValue);
        emit textsChanged();
    }
    // Reached without a confirmed choice as well: the request then goes out again for the country
    // held before.
    CalculateTimeZone = false;
    GetPrayerTime();
}

QString PrayerPanel::shiftedTimeZone(const QString& text, int hours)
{
    // Empty text counts as 0 and text that is no number gives "NaN". For example "3.5" shifted by
    // 1 becomes "4.5", and "" shifted by -1 becomes "-1".
    const QString trimmed = text.trimmed();
    bool ok = true;
    const double value = trimmed.isEmpty() ? 0 : trimmed.toDouble(&ok);
    if (!ok || std::isnan(value))
        return QStringLiteral("NaN");
    const double shifted = value + hours;
    if (std::isinf(shifted))
        return shifted > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // -0 reads as 0.
    return QString::number(shifted == 0 ? 0.0 : shifted, 'g', QLocale::FloatingPointShortest);
}

void PrayerPanel::shiftTimeZone(int hours)
{
    txtTimeZone = shiftedTimeZone(txtTimeZone, hours);
    emit textsChanged();
    // Must be set before the request, which reads the flag as it is sent.
    CalculateTimeZone = true;
    GetPrayerTime();
}
