#include "PictureDecoder.h"

#include "netrules/ResourceLimits.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>

namespace {

// A reader over `buffer`, which turns the picture upright.
struct Reader
{
    QByteArray bytes;
    QBuffer buffer { &bytes };
    QImageReader reader;

    explicit Reader(const QByteArray& from)
        : bytes(from)
    {
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
        reader.setAutoTransform(true);
    }

    bool turned() { return reader.transformation() & QImageIOHandler::TransformationRotate90; }

    // The size as stored in the file, before it is turned; invalid over the pixel limit.
    QSize storedSize()
    {
        const QSize size = reader.size();
        if (!size.isValid() || size.isEmpty()
            || qint64(size.width()) * size.height() > ResourceLimits::decodedPicturePixels)
            return {};
        return size;
    }
};

} // namespace

namespace PictureDecoder {

QSize decodedSize(const QSize& natural, const QSize& requested)
{
    if (natural.isEmpty())
        return {};
    const double across = requested.width() > 0 ? double(requested.width()) / natural.width() : 0;
    const double down = requested.height() > 0 ? double(requested.height()) / natural.height() : 0;
    const double scale = std::max(across, down);
    if (scale <= 0 || scale >= 1)
        return natural;
    return QSize(std::max(1, int(std::lround(natural.width() * scale))),
        std::max(1, int(std::lround(natural.height() * scale))));
}

QSize naturalSize(const QByteArray& bytes)
{
    Reader file(bytes);
    const QSize stored = file.storedSize();
    if (!stored.isValid())
        return {};
    return file.turned() ? stored.transposed() : stored;
}

QImage decode(const QByteArray& bytes, const QSize& requested)
{
    Reader file(bytes);
    const QSize stored = file.storedSize();
    if (!stored.isValid())
        return {};
    // The scaled size applies to the picture as stored, before it is turned upright.
    const bool turned = file.turned();
    const QSize upright = turned ? stored.transposed() : stored;
    const QSize size = decodedSize(upright, requested);
    if (size != upright)
        file.reader.setScaledSize(turned ? size.transposed() : size);
    return file.reader.read();
}

} // namespace PictureDecoder
