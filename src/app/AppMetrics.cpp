#include "AppMetrics.h"

#include <algorithm>
#include <cmath>

AppMetrics::AppMetrics(double designWidth, QObject* parent)
    : QObject(parent)
    , m_designWidth(designWidth)
{ }

void AppMetrics::setStageSize(double width, double height)
{
    m_stageWidth = width;
    m_stageHeight = height;
}

double AppMetrics::layoutWidth(double windowWidth, double windowHeight)
{
    if (windowWidth <= widestFullWidth)
        return windowWidth;
    // Whole pixels, rounded down: a column a fraction wider would show a fraction less.
    const double proportional = std::floor(columnWidth * windowHeight / columnHeight);
    return std::clamp(proportional, narrowestColumn, columnWidth);
}

void AppMetrics::ResizeMe()
{
    m_appWidth = layoutWidth(m_stageWidth, m_stageHeight);
    m_appHeight = m_stageHeight;
    m_ratio = m_appWidth / m_designWidth;
    m_menuWidth = m_appWidth;
    m_columnX = std::floor((m_stageWidth - m_appWidth) / 2);
    emit metricsChanged();
}
