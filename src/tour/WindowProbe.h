#pragma once

class QQuickItem;
class QQuickWindow;
class QString;

// Looks at what a window shows.
namespace WindowProbe {

// True when no picture inside the window's visible area is still loading.
bool visiblePicturesLoaded(QQuickWindow* window);

// The first item named `objectName` below `root` that is shown: hidden items and everything in
// them (the views of covered screens) are passed over.
QQuickItem* shownItem(QQuickItem* root, const QString& objectName);

} // namespace WindowProbe
