/*
 * Builds the notification reader and keeps its text in two forms, the message as given and the
 * form the label shows. open() must set the message before creationCompleteHandler(), because the
 * shown form is derived there, once, from the stored message.
 */
#include "CommandsPopUp.h"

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
    : PopupBase(
        metrics, QUrl(QStringLiteral("qrc:/SorvanTv/views/popups/CommandsPopUp.qml")), parent)
{ }

void CommandsPopUp::setMessage(const QString& message)
{
    if (m_message == message)
        return;
    m_message = message;
    emit messageChanged();
}

void CommandsPopUp::creationCompleteHandler()
{
    m_shownMessage = TextDirection::marked(m_message);
    // Announced a second time because lblMessage shares this signal and has only now received its
    // text.
    emit messageChanged();
    PopupBase::creationCompleteHandler();
}

void CommandsPopUp::closeMe()
{
    if (isRemoved())
        return;
    setMessage(QString());
    remove();
}
