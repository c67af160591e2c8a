#pragma once

#include "CountryPopupBase.h"

// The contact form's country picker: returns the chosen country's name and identifier.
class CountriesPopup : public CountryPopupBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Popups are opened by their screens")

public:
    CountriesPopup(AppMetrics* metrics, QObject* parent = nullptr);

    // Opens a popup over `opener` showing `list`; nothing is opened while the list is empty.
    static CountriesPopup* open(AppMetrics* metrics, FeedListModel* list, QObject* opener);
};
