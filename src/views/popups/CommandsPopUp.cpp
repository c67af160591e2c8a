#include "CommandsPopUp.h"

namespace {

// A right-to-left mark before each line, so that a line that begins with Latin letters or
// markup still reads from the right, as the Arabic around it does.
QString rightToLeftLines(const QString& text)
{
    QString shown = text;
    shown.replace(u'\n', QStringLiteral("\n\u200F"));
    return text.isEmpty() ? text : QChar(0x200F) + shown;
}

} // namespace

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
    m_shownMessage = rightToLeftLines(m_message);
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
