#include "CountryPopupBase.h"

#include "app/AppMetrics.h"

CountryPopupBase::CountryPopupBase(AppMetrics* metrics, const QUrl& viewSource, QObject* parent)
    : QObject(parent)
    , m_metrics(metrics)
    , m_viewSource(viewSource)
{
    for (QVariantAnimation* animation : { &m_fadeIn, &m_fadeOut }) {
        animation->setEasingCurve(QEasingCurve::Linear);
        connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOpacity(value.toDouble()); });
    }
    connect(&m_fadeOut, &QVariantAnimation::finished, this, &CountryPopupBase::remove);
    // The popup covers the whole application, also after a rotation.
    connect(m_metrics, &AppMetrics::metricsChanged, this, [this] {
        if (m_width > 0)
            takeAppSize();
    });
    // Deleted once its removal has been announced and every handler of that tap has returned.
    connect(this, &CountryPopupBase::removed, this, &QObject::deleteLater);
}

void CountryPopupBase::setCountriesCollection(FeedListModel* list)
{
    if (m_collection == list)
        return;
    m_collection = list;
    emit countriesCollectionChanged();
}

void CountryPopupBase::initializeHandler()
{
    setOpacity(0);
}

void CountryPopupBase::creationCompleteHandler()
{
    takeAppSize();
    fade(m_fadeIn, 1, fadeInMs);
}

void CountryPopupBase::lstCountries_clickHandler(int row)
{
    if (m_removed)
        return;
    if (m_collection && row >= 0 && row < m_collection->count()) {
        takeChoice(m_collection->at(row));
        m_imOk = true;
        emit choiceChanged();
        // A row tapped during the fade-out replaces the choice; the fade runs on to its end.
        if (m_fadeOut.state() != QAbstractAnimation::Running) {
            m_fadeIn.stop();
            fade(m_fadeOut, 0, fadeOutMs);
        }
    }
    emit clicked();
}

void CountryPopupBase::closeMe()
{
    if (m_removed)
        return;
    takeChoice({});
    m_imOk = false;
    emit choiceChanged();
    remove();
    emit clicked();
}

void CountryPopupBase::backgroundClicked()
{
    if (m_removed)
        return;
    emit clicked();
}

void CountryPopupBase::updateCompleteHandler()
{
    emit clearFocusRequested();
}

void CountryPopupBase::ResizeMe()
{
    m_metrics->ResizeMe();
}

void CountryPopupBase::takeChoice(const QVariantMap& record)
{
    m_selectedName = record.value(QStringLiteral("Name")).toString();
    m_selectedValue = record.value(QStringLiteral("ID")).toString();
}

void CountryPopupBase::setOpacity(double opacity)
{
    if (m_opacity == opacity)
        return;
    m_opacity = opacity;
    emit opacityChanged();
}

void CountryPopupBase::takeAppSize()
{
    if (m_width == m_metrics->appWidth() && m_height == m_metrics->appHeight())
        return;
    m_width = m_metrics->appWidth();
    m_height = m_metrics->appHeight();
    emit sizeChanged();
}

void CountryPopupBase::remove()
{
    if (m_removed)
        return;
    m_removed = true;
    m_fadeIn.stop();
    m_fadeOut.stop();
    emit removed();
}

void CountryPopupBase::fade(QVariantAnimation& animation, double to, int ms)
{
    animation.stop();
    animation.setDuration(ms);
    animation.setStartValue(m_opacity);
    animation.setEndValue(to);
    animation.start();
}
