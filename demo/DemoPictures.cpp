/*
 * Turns a picture file name into PNG bytes, drawing on the first request and answering repeats
 * from memory. png looks in the cache, lets sizeOf check the name and read its size, then hands
 * the part before the size to draw. There a hash of that text sets the hue and seeds the number
 * sequence that places the circles. drawLiveStill paints a moving band, a mark and a frame number
 * over such a picture and bypasses the cache.
 */
#include "DemoPictures.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace {

const int smallestSide = 16;
const int largestSide = 2400;
const qsizetype cacheBound = 256;

// A fixed hash (FNV-1a), unlike qHash, which is seeded anew in every process.
quint32 stableHash(const QString& text)
{
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        hash ^= quint8(byte);
        hash *= 16777619u;
    }
    return hash;
}

class Sequence
{
public:
    explicit Sequence(quint32 seed)
        : m_state(seed)
    { }
    // A linear congruential step modulo 2^32. The low bits of such a generator repeat after short
    // periods, so they are shifted out; results run from 0 to 2^24 - 1.
    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }

private:
    quint32 m_state;
};

bool canWriteText()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

std::optional<QSize> DemoPictures::sizeOf(const QString& fileName)
{
    // Four digits a side at most keep toInt from overflowing. The stem may hold hyphens:
    // "a-b-640x360.png" gives 640x360, while "a-8x600.png" matches here but fails the range test
    // below.
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9_-]+-(\\d{1,4})x(\\d{1,4})\\.png$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    auto reasonable = [](int side) { return side >= smallestSide && side <= largestSide; };
    if (!reasonable(size.width()) || !reasonable(size.height()))
        return std::nullopt;
    return size;
}

// Both sides must be positive, since the circle centres are taken modulo them.
QImage DemoPictures::draw(const QString& stem, QSize size)
{
    const quint32 seed = stableHash(stem);
    Sequence sequence(seed);
    const int hue = int(seed % 360);
    const QColor light = QColor::fromHsv(hue, 140, 215);
    const QColor dark = QColor::fromHsv((hue + 50) % 360, 200, 105);

    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    painter.fillRect(image.rect(), gradient);

    const int shortSide = qMin(size.width(), size.height());
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        const QPointF centre(sequence.next() % size.width(), sequence.next() % size.height());
        // The radius runs from 0.10 to 0.49 of the short side: 40 to 196 pixels at 600x400.
        const qreal radius = shortSide * (0.1 + (sequence.next() % 40) / 100.0);
        painter.setBrush(QColor(255, 255, 255, 25 + int(sequence.next() % 30)));
        painter.drawEllipse(centre, radius, radius);
    }

    // A picture draws no control of its own (no play mark): the app's play controls are the
    // only ones the user sees, and they all work.
    const bool banner = size.width() >= 3 * size.height();

    if (canWriteText()) {
        QFont font;
        font.setPixelSize(qMax(10, shortSide / (banner ? 3 : 10)));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255, 230));
        const int margin = shortSide / (banner ? 8 : 20);
        painter.drawText(image.rect().adjusted(margin, margin, -margin, -margin),
            Qt::AlignLeft | Qt::AlignBottom, stem);
    }
    return image;
}

QImage DemoPictures::drawLiveStill(QSize size, int frame)
{
    QImage image = draw(QStringLiteral("live-stream"), size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int shortSide = qMin(size.width(), size.height());
    const int bandWidth = qMax(4, size.width() / 12);
    const int travel = size.width() + bandWidth;
    // At width 600 the band is 50 wide and travel is 650: frame 12 puts its left edge at 586, and
    // frame 13 wraps to -11, so it slides back in from the left.
    painter.fillRect(QRect((frame * 53) % travel - bandWidth, 0, bandWidth, size.height()),
        QColor(255, 255, 255, 70));
    const QRectF mark(
        size.width() - shortSide * 0.42, shortSide * 0.06, shortSide * 0.36, shortSide * 0.14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xd0, 0x10, 0x20));
    painter.drawRoundedRect(mark, mark.height() / 4, mark.height() / 4);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(mark.left() + mark.height() / 2, mark.center().y()),
        mark.height() / 5, mark.height() / 5);
    if (canWriteText()) {
        QFont font;
        font.setPixelSize(qMax(8, int(mark.height() * 0.6)));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(
            mark.adjusted(mark.height(), 0, 0, 0), Qt::AlignCenter, QStringLiteral("مباشر"));
        // The stamp ends at 0.56 of the short side and the mark starts at 0.58 or further right,
        // so they do not overlap at any size.
        const QRectF stamp(shortSide * 0.06, shortSide * 0.06, shortSide * 0.5, mark.height());
        painter.drawText(stamp, Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("#%1").arg(frame, 5, 10, QLatin1Char('0')));
    }
    return image;
}

QByteArray DemoPictures::png(const QString& fileName)
{
    if (const auto kept = m_cache.constFind(fileName); kept != m_cache.constEnd())
        return *kept;
    const std::optional<QSize> size = sizeOf(fileName);
    if (!size)
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The size part has no hyphen, so the last one ends the stem: "a-b-640x360.png" gives "a-b".
    const QString stem = fileName.left(fileName.lastIndexOf(u'-'));
    draw(stem, *size).save(&buffer, "PNG");
    // A full cache is emptied whole, and dropped pictures are drawn again when next asked for.
    // Refused names returned earlier, so they take no room.
    if (m_cache.size() >= cacheBound)
        m_cache.clear();
    m_cache.insert(fileName, bytes);
    return bytes;
}
