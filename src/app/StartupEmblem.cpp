/*
 * Paints one prepared bitmap as a single textured scene graph node. A change of size or device
 * pixel ratio only requests a repaint; the next paint chooses the bitmap again and uploads a
 * texture only if the choice differs from the last.
 */
#include "StartupEmblem.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <cmath>

StartupEmblem::StartupEmblem(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

const StartupEmblem::Pixels& StartupEmblem::nearest(int width)
{
    const std::span<const Pixels> sizes = prepared();
    // Relies on the ascending order: with widths 100 and 200, a request for 150 gives 200 and one
    // for 300 falls through to the last.
    for (const Pixels& pixels : sizes) {
        if (pixels.width >= width)
            return pixels;
    }
    return sizes.back();
}

QSGNode* StartupEmblem::updatePaintNode(QSGNode* node, UpdatePaintNodeData*)
{
    if (width() <= 0 || height() <= 0) {
        delete node;
        m_drawn = nullptr;
        return nullptr;
    }
    auto* image = static_cast<QSGImageNode*>(node);
    if (!image) {
        image = window()->createImageNode();
        // The node frees its old texture when another replaces it.
        image->setOwnsTexture(true);
        image->setFiltering(QSGTexture::Linear);
        // A new node has no texture yet, so forgetting the last choice forces the upload below.
        m_drawn = nullptr;
    }
    const Pixels& pixels
        = nearest(int(std::lround(width() * window()->effectiveDevicePixelRatio())));
    if (&pixels != m_drawn) {
        m_drawn = &pixels;
        // The picture reads the prepared pixels where they are; the texture takes its own copy.
        const QImage picture(reinterpret_cast<const uchar*>(pixels.argb), pixels.width,
            pixels.height, pixels.width * 4, QImage::Format_ARGB32_Premultiplied);
        image->setTexture(window()->createTextureFromImage(picture));
    }
    image->setRect(boundingRect());
    return image;
}

void StartupEmblem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

void StartupEmblem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemDevicePixelRatioHasChanged)
        update();
}
