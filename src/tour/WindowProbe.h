#pragma once

#include <QList>
#include <QUrl>

class QImage;
class QQuickItem;
class QQuickWindow;
class QString;

// Looks at what a window shows.
namespace WindowProbe {

// True when no picture inside the window's visible area is still loading.
bool visiblePicturesLoaded(QQuickWindow* window);

// True when every picture inside the window's visible area is shown in `frame`, a grab of the
// window: each feed picture (FittedPicture) of a shown item has arrived, no Image is loading,
// every Image of the "pictures" provider is ready and its box in the frame is not one flat
// colour. Otherwise `missing`, when given, names the first picture that is not shown.
bool picturesShown(QQuickWindow* window, const QImage& frame, QString* missing = nullptr);

// The addresses of the feed pictures (FittedPicture) of the shown items inside the window's
// visible area, each once, whether they have arrived or not.
QList<QUrl> picturesInView(QQuickWindow* window);

// The first item named `objectName` below `root` that is shown: hidden items and everything in
// them (the views of covered screens) are passed over.
QQuickItem* shownItem(QQuickItem* root, const QString& objectName);
// Every item of that name below `root` that is shown, in the order of the item tree.
QList<QQuickItem*> shownItems(QQuickItem* root, const QString& objectName);

} // namespace WindowProbe
