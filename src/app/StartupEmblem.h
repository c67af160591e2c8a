#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <span>

// The start-up picture's emblem: the channel's play mark and name, drawn from pixels prepared at
// build time (render-startup-emblem.cpp), so that the first frame decodes no picture, loads no
// picture-format plugin and needs no font. It fills the item; the prepared size nearest to the
// item's size in device pixels is drawn, at one pixel per pixel where the two match.
class StartupEmblem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    // Premultiplied ARGB, one 32-bit value a pixel, line after line.
    struct Pixels
    {
        int width;
        int height;
        const quint32* argb;
    };
    // The sizes drawn at build time, narrowest first.
    static std::span<const Pixels> prepared();
    // Of those, the one to draw at `width` device pixels: the same width, else the narrowest
    // wider one, else the widest.
    static const Pixels& nearest(int width);

    explicit StartupEmblem(QQuickItem* parent = nullptr);

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    const Pixels* m_drawn = nullptr;
};
