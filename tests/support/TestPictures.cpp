/*
 * Encodes images as PNG in memory; the size-and-colour overload fills an opaque RGB32 picture and
 * hands it on.
 */
#include "TestPictures.h"

#include <QBuffer>

QByteArray png(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QByteArray png(int width, int height, const QColor& colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return png(picture);
}
