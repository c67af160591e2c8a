#include "AppMetrics.h"

AppMetrics::AppMetrics(double designWidth, QObject* parent)
    : QObject(parent)
    , m_designWidth(designWidth)
{ }

void AppMetrics::setStageSize(double width, double height)
{
    m_stageWidth = width;
    m_stageHeight = height;
}

void AppMetrics::ResizeMe()
{
    m_appWidth = m_stageWidth;
    m_appHeight = m_stageHeight;
    m_ratio = m_appWidth / m_designWidth;
    m_menuWidth = m_appWidth;
    emit metricsChanged();
}
