/*
 * Adds a time zone to the shared country picker, taken from the same record as the name and
 * identifier but announced by its own signal.
 */
#include "PrayerCountriesPopup.h"

PrayerCountriesPopup::PrayerCountriesPopup(AppMetrics* metrics, QObject* parent)
    : CountryPopupBase(metrics,
        QUrl(QStringLiteral("qrc:/SorvanTv/views/popups/PrayerCountriesPopup.qml")), parent)
{ }

PrayerCountriesPopup* PrayerCountriesPopup::open(
    AppMetrics* metrics, FeedListModel* list, QObject* opener)
{
    return openOver<PrayerCountriesPopup>(metrics, list, opener);
}

void PrayerCountriesPopup::takeChoice(const QVariantMap& record)
{
    // closeMe() comes through here with an empty record, which empties the time zone as well.
    CountryPopupBase::takeChoice(record);
    const QString timeZone = record.value(QStringLiteral("TimeZone")).toString();
    if (m_selectedTimeZone == timeZone)
        return;
    m_selectedTimeZone = timeZone;
    emit selectedTimeZoneChanged();
}
