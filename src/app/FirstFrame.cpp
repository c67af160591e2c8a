#include "FirstFrame.h"

#include "AppWindow.h"

void FirstFrame::setWindow(QQuickWindow* window)
{
    if (window == m_window)
        return;
    disconnect(m_swapped);
    m_window = window;
    // Queued, whichever thread renders: what follows the first frame runs from the event loop,
    // after the frame's own signal has been handled, never inside the render pass.
    if (window && !m_shown)
        m_swapped = connect(window, &QQuickWindow::frameSwapped, this, &FirstFrame::markShown,
            Qt::QueuedConnection);
    emit windowChanged();
}

void FirstFrame::markShown()
{
    disconnect(m_swapped);
    if (m_shown)
        return;
    AppWindow::addFaces();
    m_shown = true;
    emit shownChanged();
}
