#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

// The PNG bytes of `picture`, as a picture server sends them.
QByteArray png(const QImage& picture);
// A `width` x `height` PNG of one colour.
QByteArray png(int width, int height, const QColor& colour);
