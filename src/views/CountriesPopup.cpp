/*
 * Ties the shared country popup base to this popup's QML view, and leaves the opening to
 * openOver().
 */
#include "CountriesPopup.h"

CountriesPopup::CountriesPopup(SorvanTvMobileApp* app, QObject* parent)
    : CountryPopupBase(app, QUrl(QStringLiteral("qrc:/SorvanTv/views/CountriesPopup.qml")), parent)
{ }

CountriesPopup* CountriesPopup::open(SorvanTvMobileApp* app, FeedListModel* list, QObject* opener)
{
    return openOver<CountriesPopup>(app, list, opener);
}
