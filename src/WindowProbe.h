#pragma once

class QQuickWindow;

// Looks at what a window shows.
namespace WindowProbe {

// True when no picture inside the window's visible area is still loading.
bool visiblePicturesLoaded(QQuickWindow* window);

} // namespace WindowProbe
