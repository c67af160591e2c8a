#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class AppMetrics;
Q_MOC_INCLUDE("app/AppMetrics.h")

// What every popup is: a modal layer over the whole application, drawn by the QML view at
// viewSource (on PopupScaffold). It is transparent from initializeHandler() until
// creationCompleteHandler() takes the application's size and fades it in, and it keeps that
// size after a rotation.
//
// remove() announces removed() at once; the popup then deletes itself with deleteLater(), so
// that the handlers of the tap that removed it may still read it. Owners drop their pointer on
// removed() and never delete it themselves.
class PopupBase : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Popups are opened by their screens")

    Q_PROPERTY(double opacity READ opacity NOTIFY opacityChanged)
    Q_PROPERTY(double width READ width NOTIFY sizeChanged)
    Q_PROPERTY(double height READ height NOTIFY sizeChanged)
    Q_PROPERTY(bool isRemoved READ isRemoved NOTIFY removed)
    Q_PROPERTY(QUrl viewSource READ viewSource CONSTANT)

public:
    static constexpr int fadeInMs = 300;
    static constexpr int fadeOutMs = 300;

    double opacity() const { return m_opacity; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    bool isRemoved() const { return m_removed; }
    QUrl viewSource() const { return m_viewSource; }

    void initializeHandler();
    // Takes the whole application's size and fades in.
    virtual void creationCompleteHandler();

    // The close control; by default the popup goes at once.
    Q_INVOKABLE virtual void closeMe() { remove(); }
    // After a layout pass of the view: no text field behind keeps the soft keyboard open.
    Q_INVOKABLE void updateCompleteHandler();
    Q_INVOKABLE void ResizeMe();

signals:
    void opacityChanged();
    void sizeChanged();
    void removed();
    // Asks the view to take the keyboard focus away from whatever editor holds it.
    void clearFocusRequested();

protected:
    PopupBase(AppMetrics* metrics, const QUrl& viewSource, QObject* parent);

    // Fades out and then removes the popup; a fade-out already running runs on to its end.
    void fadeOut();
    bool fadingOut() const { return m_fadeOut.state() == QAbstractAnimation::Running; }
    // Removes the popup at once, without a fade.
    void remove();

private:
    void setOpacity(double opacity);
    void takeAppSize();
    void fade(QVariantAnimation& animation, double to, int ms);

    AppMetrics* m_metrics;
    QUrl m_viewSource;
    double m_opacity = 1;
    double m_width = 0;
    double m_height = 0;
    bool m_removed = false;
    QVariantAnimation m_fadeIn;
    QVariantAnimation m_fadeOut;
};
