#pragma once

#include "PopupBase.h"
#include "feeds/FeedListModel.h"

#include <QPointer>
#include <QVariantMap>

// A modal country picker over the whole application, shown from a list of country records that
// the opener holds (`Name`, `ID` and, in the prayer list, `TimeZone`). The opener reads the
// choice in its listener on clicked(), which follows the popup's own handling of every tap:
// a row, the close button, the dark layer or the list's empty space.
//
// Removal: closeMe() announces removed() at once; a choice announces it when the fade-out ends.
class CountryPopupBase : public PopupBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Popups are opened by their screens")

    Q_PROPERTY(FeedListModel* CountriesCollection READ countriesCollection NOTIFY
            countriesCollectionChanged)
    Q_PROPERTY(QString SelectedName READ selectedName NOTIFY choiceChanged)
    Q_PROPERTY(QString SelectedValue READ selectedValue NOTIFY choiceChanged)
    Q_PROPERTY(bool ImOk READ imOk NOTIFY choiceChanged)

public:
    FeedListModel* countriesCollection() const { return m_collection; }
    QString selectedName() const { return m_selectedName; }
    QString selectedValue() const { return m_selectedValue; }
    bool imOk() const { return m_imOk; }

    // The opener's own list, shown as it is and never copied; set before creationCompleteHandler.
    void setCountriesCollection(FeedListModel* list);

    // A tap on row `row` of the list; a row out of range (a tap between or below the rows)
    // chooses nothing. During the fade-out a further row replaces the choice.
    Q_INVOKABLE void lstCountries_clickHandler(int row);
    // The close button: clears the choice and removes the popup without a fade.
    void closeMe() override;
    // A tap on the dark layer: nothing changes, the opener still hears the click.
    Q_INVOKABLE void backgroundClicked();

signals:
    void countriesCollectionChanged();
    void choiceChanged();
    // Every tap in the popup, after the popup has handled it.
    void clicked();

protected:
    using PopupBase::PopupBase;

    // Takes the choice from `record` (the fields of a country record), or clears it when the
    // record is empty; subclasses add the fields they return.
    virtual void takeChoice(const QVariantMap& record);

    // The opener's side: nothing is opened while `list` is empty; otherwise the new popup (owned
    // by `opener`) shows the list and fades in.
    template <typename Popup>
    static Popup* openOver(AppMetrics* metrics, FeedListModel* list, QObject* opener)
    {
        if (!list || list->count() == 0)
            return nullptr;
        auto* popup = new Popup(metrics, opener);
        popup->initializeHandler();
        popup->setCountriesCollection(list);
        popup->creationCompleteHandler();
        return popup;
    }

private:
    QPointer<FeedListModel> m_collection;
    QString m_selectedName;
    QString m_selectedValue;
    bool m_imOk = false;
};
