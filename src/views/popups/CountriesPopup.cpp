/*
 * Ties the shared country picker to its own QML view; open() returns null when openOver() finds no
 * countries to show.
 */
#include "CountriesPopup.h"

CountriesPopup::CountriesPopup(AppMetrics* metrics, QObject* parent)
    : CountryPopupBase(
        metrics, QUrl(QStringLiteral("qrc:/SorvanTv/views/popups/CountriesPopup.qml")), parent)
{ }

CountriesPopup* CountriesPopup::open(AppMetrics* metrics, FeedListModel* list, QObject* opener)
{
    return openOver<CountriesPopup>(metrics, list, opener);
}
