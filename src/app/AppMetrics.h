#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The screen metrics every screen, component and card sizes itself by: the application's width
// and height, the ratio of its width to the design width, and the side menu's width. They change
// only in ResizeMe, which takes the size the view last reported with setStageSize.
//
// Up to a tablet's width the application is as wide as the window. A wider window (a desktop's)
// lays the application out as a centred column of a tall phone's width, so that the header,
// texts and pictures keep a phone's sizes; the column keeps a tall phone's proportions in a
// window too low for them, so that it shows as much of a screen as that phone does.
class AppMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The metrics belong to the application")

    Q_PROPERTY(double AppWidth READ appWidth NOTIFY metricsChanged FINAL)
    Q_PROPERTY(double AppHeight READ appHeight NOTIFY metricsChanged FINAL)
    Q_PROPERTY(double Ratio READ ratio NOTIFY metricsChanged FINAL)
    Q_PROPERTY(double MenuWidth READ menuWidth NOTIFY metricsChanged FINAL)
    // Where the application's column starts in the window, from its left edge.
    Q_PROPERTY(double columnX READ columnX NOTIFY metricsChanged FINAL)
    // Whether the window is wider than the application.
    Q_PROPERTY(bool wide READ wide NOTIFY metricsChanged FINAL)

public:
    // The widest window laid out edge to edge; from the next pixel on, a column.
    static constexpr double widestFullWidth = 768;
    // The column: a tall phone's width and height, and the narrowest phone's width.
    static constexpr double columnWidth = 414;
    static constexpr double columnHeight = 896;
    static constexpr double narrowestColumn = 320;

    explicit AppMetrics(double designWidth, QObject* parent = nullptr);

    double appWidth() const { return m_appWidth; }
    double appHeight() const { return m_appHeight; }
    double ratio() const { return m_ratio; }
    double menuWidth() const { return m_menuWidth; }
    double columnX() const { return m_columnX; }
    bool wide() const { return m_columnX > 0; }

    // The size of the window the app is drawn in, reported by the view; ResizeMe reads it.
    Q_INVOKABLE void setStageSize(double width, double height);
    Q_INVOKABLE void ResizeMe();

    // The width the application takes in a window of this size.
    static double layoutWidth(double windowWidth, double windowHeight);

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
    double m_columnX = 0;
    bool m_telling = false;
};
