/*
 * Turns taps into a stored choice and reports them with clicked(), emitted last so that the opener
 * reads a finished choice. ImOk tells a chosen row from a close. After removal the tap handlers do
 * nothing.
 */
#include "CountryPopupBase.h"

void CountryPopupBase::setCountriesCollection(FeedListModel* list)
{
    if (m_collection == list)
        return;
    m_collection = list;
    emit countriesCollectionChanged();
}

void CountryPopupBase::lstCountries_clickHandler(int row)
{
    if (isRemoved())
        return;
    if (m_collection && row >= 0 && row < m_collection->count()) {
        takeChoice(m_collection->at(row));
        m_imOk = true;
        emit choiceChanged();
        // A row tapped during the fade-out replaces the choice; the fade runs on to its end.
        fadeOut();
    }
    emit clicked();
}

void CountryPopupBase::closeMe()
{
    if (isRemoved())
        return;
    // An empty record gives empty strings, and the virtual call lets a subclass clear its own
    // fields too.
    takeChoice({});
    m_imOk = false;
    emit choiceChanged();
    remove();
    emit clicked();
}

void CountryPopupBase::backgroundClicked()
{
    if (isRemoved())
        return;
    emit clicked();
}

void CountryPopupBase::takeChoice(const QVariantMap& record)
{
    m_selectedName = record.value(QStringLiteral("Name")).toString();
    m_selectedValue = record.value(QStringLiteral("ID")).toString();
}
