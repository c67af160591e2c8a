/*
 * Walks a window's item tree depth first to tell which pictures and named items it shows. A hidden
 * item ends the walk of its branch; for the picture checks an opacity of 0 does so too, while the
 * look-up by name ignores opacity and position. Pictures count when their box, in scene
 * coordinates, meets the window's area. picturesShown() also samples a grabbed frame, since a
 * status of ready alone does not prove that the pixels are in that grab.
 */
#include "WindowProbe.h"

#include "pictures/FittedPicture.h"
#include "pictures/PictureCache.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

namespace {

// Image.Loading of QtQuick's Image, AnimatedImage and BorderImage.
constexpr int imageLoading = 2;

bool loadedBelow(QQuickItem* item, const QRectF& area)
{
    if (!item->isVisible() || item->opacity() == 0)
        return true;
    // QQuickImageBase is a private class of QtQuick, so the type is tested and the status read by
    // name instead of through a cast.
    if (item->inherits("QQuickImageBase")) {
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (box.intersects(area) && item->property("status").toInt() == imageLoading)
            return false;
    }
    // Children are visited even when this item's box misses the area, because a child item may lie
    // outside its parent.
    const auto children = item->childItems();
    for (QQuickItem* child : children) {
        if (!loadedBelow(child, area))
            return false;
    }
    return true;
}

// Image.Ready.
constexpr int imageReady = 1;

// True when the frame shows more than one colour inside `box` (window coordinates): a drawn
// picture, where an undrawn one leaves the flat background.
bool drawnIn(const QImage& frame, const QRectF& box, double scale)
{
    // Scales window units to frame pixels and rounds outward: x 10.2 and width 20 at scale 1.5
    // span 15.3 to 45.3, which becomes 15 to 46. The clip keeps pixel() inside the frame.
    const QRect pixels
        = QRectF(box.x() * scale, box.y() * scale, box.width() * scale, box.height() * scale)
              .toAlignedRect()
              .intersected(frame.rect());
    // Below two pixels a side there is nothing to compare, so a sliver or a box clipped to nothing
    // counts as drawn.
    if (pixels.width() < 2 || pixels.height() < 2)
        return true;
    QSet<QRgb> colours;
    constexpr int steps = 6;
    // A grid of 6 by 6 samples that reaches both edges: a width of 101 gives the columns 0, 20,
    // 40, 60, 80 and 100. Multiplying before dividing keeps the integer steps from collapsing to 0
    // in small boxes.
    for (int i = 0; i < steps; ++i) {
        for (int j = 0; j < steps; ++j) {
            colours.insert(frame.pixel(pixels.x() + (pixels.width() - 1) * i / (steps - 1),
                pixels.y() + (pixels.height() - 1) * j / (steps - 1)));
        }
    }
    return colours.size() > 1;
}

// The state of one picturesShown() walk. It borrows the frame and `missing`, so it must not
// outlive that call.
struct ShownCheck
{
    QRectF area;
    const QImage& frame;
    double scale;
    QString* missing;

    bool fail(const QString& why) const
    {
        // The false returned here is passed straight up through below(), which ends the walk, so
        // the first reason is never overwritten.
        if (missing)
            *missing = why;
        return false;
    }

    bool below(QQuickItem* item) const
    {
        if (!item->isVisible() || item->opacity() == 0)
            return true;
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (box.intersects(area)) {
            // children() lists the QObject children, where a FittedPicture is looked for; the
            // visual children come from childItems() further down.
            const auto resources = item->children();
            for (QObject* resource : resources) {
                auto* fitted = qobject_cast<FittedPicture*>(resource);
                if (fitted && !fitted->source().isEmpty() && !fitted->isReady())
                    return fail(QStringLiteral("not arrived: ") + fitted->source().toString());
            }
            if (item->inherits("QQuickImageBase")) {
                const int status = item->property("status").toInt();
                const QUrl source = item->property("source").toUrl();
                if (status == imageLoading)
                    return fail(QStringLiteral("loading: ") + source.toString());
                // Only images with the "image" scheme must be ready and drawn. One from another
                // address passes as soon as it is not loading, even if its load failed.
                if (source.scheme() == QLatin1String("image")) {
                    if (status != imageReady)
                        return fail(QStringLiteral("not ready: ") + source.toString());
                    if (!drawnIn(frame, box.intersected(area), scale))
                        return fail(QStringLiteral("not drawn: ") + source.toString());
                }
            }
        }
        const auto children = item->childItems();
        for (QQuickItem* child : children) {
            if (!below(child))
                return false;
        }
        return true;
    }
};

// Adds the sources in the order the walk meets them. The contains() test keeps a picture shared by
// several items to one entry.
void collectInView(QQuickItem* item, const QRectF& area, QList<QUrl>& found)
{
    if (!item->isVisible() || item->opacity() == 0)
        return;
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (box.intersects(area)) {
        const auto resources = item->children();
        for (QObject* resource : resources) {
            auto* fitted = qobject_cast<FittedPicture*>(resource);
            if (fitted && !fitted->source().isEmpty() && !found.contains(fitted->source()))
                found.append(fitted->source());
        }
    }
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        collectInView(child, area, found);
}

} // namespace

QList<QUrl> WindowProbe::picturesInView(QQuickWindow* window)
{
    QList<QUrl> found;
    collectInView(window->contentItem(), QRectF(0, 0, window->width(), window->height()), found);
    return found;
}

bool WindowProbe::picturesShown(QQuickWindow* window, const QImage& frame, QString* missing)
{
    const QRectF area(0, 0, window->width(), window->height());
    // A frame 1600 wide of a window 800 wide gives a scale of 2. A window without width gets 1
    // instead of a division by zero.
    const double scale = window->width() > 0 ? frame.width() / double(window->width()) : 1;
    return ShownCheck { area, frame, scale, missing }.below(window->contentItem());
}

bool WindowProbe::visiblePicturesLoaded(QQuickWindow* window)
{
    return loadedBelow(window->contentItem(), QRectF(0, 0, window->width(), window->height()));
}

QList<QQuickItem*> WindowProbe::shownItems(QQuickItem* root, const QString& objectName)
{
    QList<QQuickItem*> found;
    if (!root || !root->isVisible())
        return found;
    if (root->objectName() == objectName)
        found.append(root);
    // A match does not end the descent, so items of the same name nested inside it are listed too.
    const auto children = root->childItems();
    for (QQuickItem* child : children)
        found.append(shownItems(child, objectName));
    return found;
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
