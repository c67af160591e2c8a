#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Reading a picture answer at the size a view shows it. Every function is safe to call on any
// thread; the picture cache calls them on its decoding threads.
namespace PictureDecoder {

// The size a picture of `natural` size is decoded at for a view that asks for `requested`
// (QML's sourceSize): with no size asked, its own size; with one side asked, that side, in the
// picture's proportions; with both, the smallest size in its proportions that covers the box, so
// that a view which crops, stretches or letterboxes the picture into that box never shows it
// enlarged. Never larger than the picture itself. Empty for an empty `natural`.
QSize decodedSize(const QSize& natural, const QSize& requested);

// The picture's own size, upright (as its file says it is turned), read from its header only;
// an invalid size when the bytes hold no picture, or one of more pixels than
// ResourceLimits::decodedPicturePixels.
QSize naturalSize(const QByteArray& bytes);

// The picture at decodedSize(naturalSize(bytes), requested); a null image when the bytes hold no
// picture, one over the pixel limit, or a damaged one.
QImage decode(const QByteArray& bytes, const QSize& requested);

} // namespace PictureDecoder
