#pragma once

#include "PopupBase.h"

// The notification reader: a modal popup over the whole application that shows one
// notification's full text, as plain text. Every opening makes a new popup, transparent until
// it has been created, then faded in.
//
// closeMe() clears the message and announces removed() at once, without a fade.
class CommandsPopUp : public PopupBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The reader is opened by the notifications list")

    Q_PROPERTY(QString Message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString lblMessage READ shownMessage NOTIFY messageChanged)

public:
    // Creates, fills and fades in a new reader with `message`, owned by `opener`.
    static CommandsPopUp* open(AppMetrics* metrics, const QString& message, QObject* opener);

    CommandsPopUp(AppMetrics* metrics, QObject* parent);

    QString message() const { return m_message; }
    void setMessage(const QString& message);
    // The message as lblMessage shows it: unchanged but for a direction mark in front where the
    // label would otherwise read it the other way (TextDirection::marked).
    QString shownMessage() const { return m_shownMessage; }

    // Takes the whole application's size, shows the message and fades in.
    void creationCompleteHandler() override;
    // The close control: the message goes and the popup with it, at once.
    void closeMe() override;

signals:
    void messageChanged();

private:
    QString m_message;
    QString m_shownMessage;
};
