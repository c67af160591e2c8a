#pragma once

#include "CountryPopupBase.h"

// The prayer panel's country picker: the contact form's twin that also returns the chosen
// country's time zone.
class PrayerCountriesPopup : public CountryPopupBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Popups are opened by their screens")
    Q_PROPERTY(QString SelectedTimeZone READ selectedTimeZone NOTIFY selectedTimeZoneChanged)

public:
    PrayerCountriesPopup(AppMetrics* metrics, QObject* parent = nullptr);

    // Opens a popup over `opener` showing `list`; nothing is opened while the list is empty.
    static PrayerCountriesPopup* open(AppMetrics* metrics, FeedListModel* list, QObject* opener);

    QString selectedTimeZone() const { return m_selectedTimeZone; }

signals:
    void selectedTimeZoneChanged();

protected:
    void takeChoice(const QVariantMap& record) override;

private:
    QString m_selectedTimeZone;
};
