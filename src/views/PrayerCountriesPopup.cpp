/*
 * Country popup that also keeps the time zone of the chosen record.
 */
#include "PrayerCountriesPopup.h"

PrayerCountriesPopup::PrayerCountriesPopup(SorvanTvMobileApp* app, QObject* parent)
    : CountryPopupBase(
        app, QUrl(QStringLiteral("qrc:/SorvanTv/views/PrayerCountriesPopup.qml")), parent)
{ }

PrayerCountriesPopup* PrayerCountriesPopup::open(
    SorvanTvMobileApp* app, FeedListModel* list, QObject* opener)
{
    return openOver<PrayerCountriesPopup>(app, list, opener);
}

void PrayerCountriesPopup::takeChoice(const QVariantMap& record)
{
    CountryPopupBase::takeChoice(record);
    const QString timeZone = record.value(QStringLiteral("TimeZone")).toString();
    // A record without a TimeZone gives an empty text, which replaces the earlier zone; an
    // unchanged zone emits no signal.
    if (m_selectedTimeZone == timeZone)
        return;
    m_selectedTimeZone = timeZone;
    emit selectedTimeZoneChanged();
}
