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
    const double appWidth = layoutWidth(m_stageWidth, m_stageHeight);
    const double columnX = std::floor((m_stageWidth - appWidth) / 2);
    const bool changed = appWidth != m_appWidth || m_stageHeight != m_appHeight
        || columnX != m_columnX || m_menuWidth != appWidth;
    // Components resize themselves as the window's new size reaches them, which is while the
    // metrics tell of that size: a call then that changes nothing tells nothing, or the items
    // bound to the metrics would be set again while they are being set (a binding loop).
    if (m_telling && !changed)
        return;
    m_appWidth = appWidth;
    m_appHeight = m_stageHeight;
    m_ratio = m_appWidth / m_designWidth;
    m_menuWidth = m_appWidth;
    m_columnX = columnX;
    m_telling = true;
    emit metricsChanged();
    m_telling = false;
}
