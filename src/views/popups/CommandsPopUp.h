#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class AppMetrics;
Q_MOC_INCLUDE("app/AppMetrics.h")

// The notification reader: a modal popup over the whole application that shows one
// notification's full text, as plain text. Every opening makes a new popup, transparent until
// it has been created, then faded in.
//
// closeMe() clears the message and announces removed() at once, without a fade; the popup then
// deletes itself with deleteLater(). Owners drop their pointer on removed() and never delete it.
class CommandsPopUp : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The reader is opened by the notifications list")

    Q_PROPERTY(QString Message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString lblMessage READ shownMessage NOTIFY messageChanged)
    Q_PROPERTY(double opacity READ opacity NOTIFY opacityChanged)
    Q_PROPERTY(double width READ width NOTIFY sizeChanged)
    Q_PROPERTY(double height READ height NOTIFY sizeChanged)
    Q_PROPERTY(bool isRemoved READ isRemoved NOTIFY removed)
    Q_PROPERTY(QUrl viewSource READ viewSource CONSTANT)

public:
    static constexpr int fadeInMs = 300;

    // Creates, fills and fades in a new reader with `message`, owned by `opener`.
    static CommandsPopUp* open(AppMetrics* metrics, const QString& message, QObject* opener);

    CommandsPopUp(AppMetrics* metrics, QObject* parent);

    QString message() const { return m_message; }
    void setMessage(const QString& message);
    // The message as lblMessage shows it: unchanged but for a direction mark in front where the
    // label would otherwise read it the other way (TextDirection::marked).
    QString shownMessage() const { return m_shownMessage; }
    double opacity() const { return m_opacity; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    bool isRemoved() const { return m_removed; }
    QUrl viewSource() const;

    void initializeHandler();
    // Takes the whole application's size, shows the message and fades in.
    void creationCompleteHandler();
    // The close control: the message goes and the popup with it, at once.
    Q_INVOKABLE void closeMe();
    // After a layout pass of the view: no text field behind keeps the soft keyboard open.
    Q_INVOKABLE void updateCompleteHandler();
    Q_INVOKABLE void ResizeMe();

signals:
    void messageChanged();
    void opacityChanged();
    void sizeChanged();
    void removed();
    // Asks the view to take the keyboard focus away from whatever editor holds it.
    void clearFocusRequested();

private:
    void setOpacity(double opacity);
    void takeAppSize();

    AppMetrics* m_metrics;
    QString m_message;
    QString m_shownMessage;
    double m_opacity = 1;
    double m_width = 0;
    double m_height = 0;
    bool m_removed = false;
    QVariantAnimation m_fadeIn;
};
