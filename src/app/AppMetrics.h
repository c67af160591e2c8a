#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The screen metrics every screen, component and card sizes itself by: the application's width
// and height, the ratio of its width to the design width, and the side menu's width. They change
// only in ResizeMe, which takes the size the view last reported with setStageSize.
class AppMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The metrics belong to the application")

    Q_PROPERTY(double AppWidth READ appWidth NOTIFY metricsChanged FINAL)
    Q_PROPERTY(double AppHeight READ appHeight NOTIFY metricsChanged FINAL)
    Q_PROPERTY(double Ratio READ ratio NOTIFY metricsChanged FINAL)
    Q_PROPERTY(double MenuWidth READ menuWidth NOTIFY metricsChanged FINAL)

public:
    explicit AppMetrics(double designWidth, QObject* parent = nullptr);

    double appWidth() const { return m_appWidth; }
    double appHeight() const { return m_appHeight; }
    double ratio() const { return m_ratio; }
    double menuWidth() const { return m_menuWidth; }

    // The size of the window the app is drawn in, reported by the view; ResizeMe reads it.
    Q_INVOKABLE void setStageSize(double width, double height);
    Q_INVOKABLE void ResizeMe();

signals:
    void metricsChanged();

private:
    double m_designWidth;
    double m_stageWidth = 750;
    double m_stageHeight = 750;
    double m_appWidth = 750;
    double m_appHeight = 750;
    double m_ratio = 1;
    double m_menuWidth = 1;
};
