/*
 * Runs a popup's life from transparent, through sized and faded in, to removed, either at once or
 * after a fade-out. Both animations drive the same opacity, so the fade-in is stopped before the
 * fade-out starts. Every removal passes through remove(), whose signal also schedules the
 * deletion.
 */
#include "PopupBase.h"

#include "app/AppMetrics.h"

PopupBase::PopupBase(AppMetrics* metrics, const QUrl& viewSource, QObject* parent)
    : QObject(parent)
    , m_metrics(metrics)
    , m_viewSource(viewSource)
{
    for (QVariantAnimation* animation : { &m_fadeIn, &m_fadeOut }) {
        animation->setEasingCurve(QEasingCurve::Linear);
        connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOpacity(value.toDouble()); });
    }
    connect(&m_fadeOut, &QVariantAnimation::finished, this, &PopupBase::remove);
    // The popup covers the whole application, also after a rotation.
    connect(m_metrics, &AppMetrics::metricsChanged, this, [this] {
        // The width is 0 until creationCompleteHandler() takes the size, so an earlier metrics
        // change does not size the popup.
        if (m_width > 0)
            takeAppSize();
    });
    // Deleted once its removal has been announced and every handler of that tap has returned.
    connect(this, &PopupBase::removed, this, &QObject::deleteLater);
}

void PopupBase::initializeHandler()
{
    setOpacity(0);
}

void PopupBase::creationCompleteHandler()
{
    takeAppSize();
    fade(m_fadeIn, 1, fadeInMs);
}

void PopupBase::updateCompleteHandler()
{
    emit clearFocusRequested();
}

void PopupBase::ResizeMe()
{
    m_metrics->ResizeMe();
}

void PopupBase::fadeOut()
{
    // Without the second check, another tap would restart the fade and put off the removal.
    if (m_removed || fadingOut())
        return;
    m_fadeIn.stop();
    fade(m_fadeOut, 0, fadeOutMs);
}

void PopupBase::remove()
{
    if (m_removed)
        return;
    // Set before the signal, so that a handler calling closeMe() again returns early and removed()
    // is announced once.
    m_removed = true;
    m_fadeIn.stop();
    m_fadeOut.stop();
    emit removed();
}

void PopupBase::setOpacity(double opacity)
{
    if (m_opacity == opacity)
        return;
    m_opacity = opacity;
    emit opacityChanged();
}

void PopupBase::takeAppSize()
{
    if (m_width == m_metrics->appWidth() && m_height == m_metrics->appHeight())
        return;
    m_width = m_metrics->appWidth();
    m_height = m_metrics->appHeight();
    emit sizeChanged();
}

void PopupBase::fade(QVariantAnimation& animation, double to, int ms)
{
    animation.stop();
    animation.setDuration(ms);
    // Starting from the current opacity avoids a jump: closed at 0.4 during the fade-in, the popup
    // fades from 0.4 to 0.
    animation.setStartValue(m_opacity);
    animation.setEndValue(to);
    animation.start();
}
