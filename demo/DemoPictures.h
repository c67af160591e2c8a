#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// Generated pictures. A file name "<stem>-<width>x<height>.png" names a picture of that size
// whose colours and shapes follow from the stem alone, so a name always gives the same picture.
// Text is written on it only when a QGuiApplication runs (fonts need one); shapes always.
class DemoPictures
{
public:
    // The size a file name asks for, or nothing when the name has none or an unreasonable one.
    static std::optional<QSize> sizeOf(const QString& fileName);

    static QImage draw(const QString& stem, QSize size);
    // The live stream's still: the same kind of picture with an on-air mark, and a band and a
    // frame number that move with `frame`, so each still differs from the one before.
    static QImage drawLiveStill(QSize size, int frame);

    // The PNG for a picture file name, or empty when the name names no picture. Answers are
    // kept, up to a bound, since the same thumbnails are asked for again and again.
    QByteArray png(const QString& fileName);

private:
    QHash<QString, QByteArray> m_cache;
};
