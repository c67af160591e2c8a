#include "WindowProbe.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {

// Image.Loading of QtQuick's Image, AnimatedImage and BorderImage.
constexpr int imageLoading = 2;

bool loadedBelow(QQuickItem* item, const QRectF& area)
{
    if (!item->isVisible() || item->opacity() == 0)
        return true;
    if (item->inherits("QQuickImageBase")) {
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (box.intersects(area) && item->property("status").toInt() == imageLoading)
            return false;
    }
    const auto children = item->childItems();
    for (QQuickItem* child : children) {
        if (!loadedBelow(child, area))
            return false;
    }
    return true;
}

} // namespace

bool WindowProbe::visiblePicturesLoaded(QQuickWindow* window)
{
    return loadedBelow(window->contentItem(), QRectF(0, 0, window->width(), window->height()));
}

QQuickItem* WindowProbe::shownItem(QQuickItem* root, const QString& objectName)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    const auto children = root->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = shownItem(child, objectName))
            return found;
    }
    return nullptr;
}
