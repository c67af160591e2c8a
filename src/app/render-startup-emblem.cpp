// Draws the start-up emblem's SVG at build time into premultiplied ARGB pixels, written out as
// C++ that StartupEmblem hands to the first frame as they are:
//   sorvantv-render-startup-emblem EMBLEM.svg OUT.cpp WIDTH...
// Each width gets the height that keeps the picture's proportions, rounded as the window's QML
// rounds the emblem's height.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>

// Returns 2 for bad arguments, and 1 when the SVG cannot be read or the output cannot be written.
// The text for all widths is gathered in memory first, so a bad width ends the run before the
// output file is opened and truncated.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s EMBLEM.svg OUT.cpp WIDTH...\n", argv[0]);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "%s: not a readable SVG picture\n", argv[1]);
        return 1;
    }
    const QSizeF design = svg.viewBoxF().size();
    QByteArray arrays;
    QByteArray table;
    for (int i = 3; i < argc; ++i) {
        const int width = QString::fromLatin1(argv[i]).toInt();
        if (width <= 0) {
            std::fprintf(stderr, "%s: not a width\n", argv[i]);
            return 2;
        }
        // A 300 by 200 view box drawn at width 100 gets round(100 * 200 / 300) = 67 rows.
        const int height = int(std::round(width * design.height() / design.width()));
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels and the painter blends over what is there, so the
        // picture needs a clear ground.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        svg.render(&painter);
        painter.end();
        // The array is named by its width, which is how its table row refers to it, so each width
        // may be given only once.
        const QByteArray name = "pixels" + QByteArray::number(width);
        arrays += "alignas(16) constexpr quint32 " + name + "[] = {";
        for (int y = 0; y < height; ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                arrays += (x % 8 == 0 ? "\n    " : " ");
                // Padded to eight digits, so a pixel value of ff is written as 0x000000ff.
                arrays += "0x" + QByteArray::number(line[x], 16).rightJustified(8, '0') + ',';
            }
        }
        arrays += "\n};\n";
        table += "    { " + QByteArray::number(width) + ", " + QByteArray::number(height) + ", "
            + name + " },\n";
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    out.write("// Drawn at build time from the start-up emblem's SVG; not edited by hand.\n"
              "#include \"app/StartupEmblem.h\"\n\nnamespace {\n\n");
    // The arrays go out before the table, whose rows name them.
    out.write(arrays);
    out.write("\nconstexpr StartupEmblem::Pixels drawn[] = {\n");
    out.write(table);
    out.write("};\n\n} // namespace\n\n"
              "std::span<const StartupEmblem::Pixels> StartupEmblem::prepared()\n{\n"
              "    return drawn;\n}\n");
    return out.error() == QFile::NoError ? 0 : 1;
}
