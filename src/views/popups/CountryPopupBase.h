#pragma once

#include "feeds/FeedListModel.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantAnimation>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class AppMetrics;
Q_MOC_INCLUDE("app/AppMetrics.h")

// A modal country picker over the whole application, shown from a list of country records that
// the opener holds (`Name`, `ID` and, in the prayer list, `TimeZone`). The opener reads the
// choice in its listener on clicked(), which follows the popup's own handling of every tap:
// a row, the close button, the dark layer or the list's empty space.
//
// Removal: closeMe() announces removed() at once; a choice announces it when the fade-out ends.
// The popup then deletes itself with deleteLater(), so the listener of that same click may still
// read it; owners drop their pointer on removed() and never delete it themselves.
class CountryPopupBase : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Popups are opened by their screens")

    Q_PROPERTY(FeedListModel* CountriesCollection READ countriesCollection NOTIFY
            countriesCollectionChanged)
    Q_PROPERTY(QString SelectedName READ selectedName NOTIFY choiceChanged)
    Q_PROPERTY(QString SelectedValue READ selectedValue NOTIFY choiceChanged)
    Q_PROPERTY(bool ImOk READ imOk NOTIFY choiceChanged)
    Q_PROPERTY(double opacity READ opacity NOTIFY opacityChanged)
    Q_PROPERTY(double width READ width NOTIFY sizeChanged)
    Q_PROPERTY(double height READ height NOTIFY sizeChanged)
    Q_PROPERTY(bool isRemoved READ isRemoved NOTIFY removed)
    Q_PROPERTY(QUrl viewSource READ viewSource CONSTANT)

public:
    static constexpr int fadeInMs = 300;
    static constexpr int fadeOutMs = 300;

    FeedListModel* countriesCollection() const { return m_collection; }
    QString selectedName() const { return m_selectedName; }
    QString selectedValue() const { return m_selectedValue; }
    bool imOk() const { return m_imOk; }
    double opacity() const { return m_opacity; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    bool isRemoved() const { return m_removed; }
    QUrl viewSource() const { return m_viewSource; }

    // The opener's own list, shown as it is and never copied; set before creationCompleteHandler.
    void setCountriesCollection(FeedListModel* list);

    void initializeHandler();
    // Takes the whole application's size and fades in.
    void creationCompleteHandler();

    // A tap on row `row` of the list; a row out of range (a tap between or below the rows)
    // chooses nothing. During the fade-out a further row replaces the choice.
    Q_INVOKABLE void lstCountries_clickHandler(int row);
    // The close button: clears the choice and removes the popup without a fade.
    Q_INVOKABLE void closeMe();
    // A tap on the dark layer: nothing changes, the opener still hears the click.
    Q_INVOKABLE void backgroundClicked();
    // After a layout pass of the view: no text field behind keeps the soft keyboard open.
    Q_INVOKABLE void updateCompleteHandler();
    Q_INVOKABLE void ResizeMe();

signals:
    void countriesCollectionChanged();
    void choiceChanged();
    void opacityChanged();
    void sizeChanged();
    // Every tap in the popup, after the popup has handled it.
    void clicked();
    void removed();
    // Asks the view to take the keyboard focus away from whatever item holds it.
    void clearFocusRequested();

protected:
    CountryPopupBase(AppMetrics* metrics, const QUrl& viewSource, QObject* parent);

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
    void setOpacity(double opacity);
    void takeAppSize();
    void remove();
    void fade(QVariantAnimation& animation, double to, int ms);

    AppMetrics* m_metrics;
    QUrl m_viewSource;
    QPointer<FeedListModel> m_collection;
    QString m_selectedName;
    QString m_selectedValue;
    bool m_imOk = false;
    double m_opacity = 1;
    double m_width = 0;
    double m_height = 0;
    bool m_removed = false;
    QVariantAnimation m_fadeIn;
    QVariantAnimation m_fadeOut;
};
