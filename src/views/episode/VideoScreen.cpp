/*
 * Ties the video to the screen's life: the close control, the back key, leaving the stage and
 * destruction all end in m_video.close(), which does nothing when no view is open.
 */
#include "VideoScreen.h"

#include "app/AppMetrics.h"
#include "platform/Platform.h"

VideoScreen::VideoScreen(ScreenKind kind, const ScreenContext& context, QObject* parent)
    : Screen(kind, context, parent)
    , m_rows(this)
    , m_video(
          *context.platform, *context.settings, context.feeds, context.platform->isAndroid(), this)
{
    // The row height scales with the ratio, so listHeight can change while the rows stay the same.
    connect(metrics(), &AppMetrics::metricsChanged, this, &VideoScreen::listChanged);
}

VideoScreen::~VideoScreen()
{
    m_video.close();
}

double VideoScreen::listHeight() const
{
    return m_rows.count() * rowHeight * metrics()->ratio();
}

void VideoScreen::setStageSize(double width, double height, double devicePixelRatio)
{
    m_video.setStageSize(width, height, devicePixelRatio);
}

void VideoScreen::closeWebView()
{
    m_video.close();
}

bool VideoScreen::handleSystemBack()
{
    if (!m_video.isOpen())
        return false;
    closeWebView();
    // True tells the caller that this key press was used up.
    return true;
}

void VideoScreen::removedFromStageHandler()
{
    Screen::removedFromStageHandler();
    closeWebView();
}
