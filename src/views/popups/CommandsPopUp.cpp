#include "CommandsPopUp.h"

#include "app/AppMetrics.h"
#include "theme/TextDirection.h"

CommandsPopUp* CommandsPopUp::open(AppMetrics* metrics, const QString& message, QObject* opener)
{
    auto* popup = new CommandsPopUp(metrics, opener);
    popup->initializeHandler();
    popup->setMessage(message);
    popup->creationCompleteHandler();
    return popup;
}

CommandsPopUp::CommandsPopUp(AppMetrics* metrics, QObject* parent)
    : QObject(parent)
    , m_metrics(metrics)
{
    m_fadeIn.setEasingCurve(QEasingCurve::Linear);
    m_fadeIn.setDuration(fadeInMs);
    connect(&m_fadeIn, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setOpacity(value.toDouble()); });
    // The popup covers the whole application, also after a rotation.
    connect(m_metrics, &AppMetrics::metricsChanged, this, [this] {
        if (m_width > 0)
            takeAppSize();
    });
    connect(this, &CommandsPopUp::removed, this, &QObject::deleteLater);
}

QUrl CommandsPopUp::viewSource() const
{
    return QUrl(QStringLiteral("qrc:/SorvanTv/views/popups/CommandsPopUp.qml"));
}

void CommandsPopUp::setMessage(const QString& message)
{
    if (m_message == message)
        return;
    m_message = message;
    emit messageChanged();
}

void CommandsPopUp::initializeHandler()
{
    setOpacity(0);
}

void CommandsPopUp::creationCompleteHandler()
{
    takeAppSize();
    m_shownMessage = TextDirection::marked(m_message);
    emit messageChanged();
    m_fadeIn.stop();
    m_fadeIn.setStartValue(m_opacity);
    m_fadeIn.setEndValue(1.0);
    m_fadeIn.start();
}

void CommandsPopUp::closeMe()
{
    if (m_removed)
        return;
    setMessage(QString());
    m_removed = true;
    m_fadeIn.stop();
    emit removed();
}

void CommandsPopUp::updateCompleteHandler()
{
    emit clearFocusRequested();
}

void CommandsPopUp::ResizeMe()
{
    m_metrics->ResizeMe();
}

void CommandsPopUp::setOpacity(double opacity)
{
    if (m_opacity == opacity)
        return;
    m_opacity = opacity;
    emit opacityChanged();
}

void CommandsPopUp::takeAppSize()
{
    if (m_width == m_metrics->appWidth() && m_height == m_metrics->appHeight())
        return;
    m_width = m_metrics->appWidth();
    m_height = m_metrics->appHeight();
    emit sizeChanged();
}
