#pragma once

#include "CountryPopupBase.h"

// The contact form's country picker: returns the chosen country's name and identifier.
class CountriesPopup : public CountryPopupBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Popups are opened by their screens")

public:
    CountriesPopup(SorvanTvMobileApp* app, QObject* parent = nullptr);

    // Opens a popup over `opener` showing `list`; nothing is opened while the list is empty.
    static CountriesPopup* open(SorvanTvMobileApp* app, FeedListModel* list, QObject* opener);
};
