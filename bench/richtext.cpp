// How long rich text takes to lay out a description of nested tables, as the feed sends it and
// as the HTML clean-up hands it to a label: the time the interface thread is held when the text
// is shown.
//
//   bench_richtext [deepest]      (default: 16 levels; each level about doubles the raw time)
//
// For each depth from 2 to `deepest`, the description "<table><tr><td>" nested that deep around
// one word (33 bytes a level) is laid out 700 units wide by QTextDocument, the engine of a rich
// text label: once as it came, once after FeedHtml::forLabel. Prints the time of each, and the
// clean-up's own time at the deepest level with 8,000 tables one after the other (the richest
// text of tables within the rich-text length limit).

#include "feeds/FeedHtml.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstdio>

namespace {

double layoutMs(const QString& html)
{
    QElapsedTimer timer;
    timer.start();
    QTextDocument document;
    document.setHtml(html);
    document.setTextWidth(700);
    [[maybe_unused]] const QSizeF size = document.size();
    return timer.nsecsElapsed() / 1e6;
}

QString nested(int levels)
{
    return QStringLiteral("<table><tr><td>").repeated(levels) + QStringLiteral("نص")
        + QStringLiteral("</td></tr></table>").repeated(levels);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int deepest = argc > 1 ? std::max(2, atoi(argv[1])) : 16;
    const FeedHtml clean(QList<QUrl> { QUrl(QStringLiteral("http://site.test/")) });
    const QString folder = QStringLiteral("http://site.test/Images/");
    std::printf("nested tables, laid out 700 units wide by QTextDocument, offscreen\n");
    std::printf("levels  bytes  as sent ms  after the clean-up ms\n");
    for (int levels = 2; levels <= deepest; levels += 2) {
        const QString html = nested(levels);
        const double raw = layoutMs(html);
        const double cleaned = layoutMs(clean.forLabel(html, folder, 700, 1334));
        std::printf(
            "%6d %6lld %11.1f %22.2f\n", levels, qlonglong(html.toUtf8().size()), raw, cleaned);
        std::fflush(stdout);
    }
    // Many tables at the depth the clean-up keeps, within the rich-text length limit.
    const QString many = nested(4).repeated(256 * 1024 / nested(4).size());
    QElapsedTimer timer;
    timer.start();
    const QString cleaned = clean.forLabel(many, folder, 700, 1334);
    const double cleanMs = timer.nsecsElapsed() / 1e6;
    std::printf("%lld tables four deep (%lld characters): clean-up %.1f ms, layout %.1f ms\n",
        qlonglong(many.count(QStringLiteral("<table>"))), qlonglong(many.size()), cleanMs,
        layoutMs(cleaned));
    // Against the same length of other shapes: words alone, and one table of many cells.
    const QString words = QStringLiteral("كلمة ").repeated(256 * 1024 / 5);
    std::printf("words alone (%lld characters): layout %.1f ms\n", qlonglong(words.size()),
        layoutMs(clean.forLabel(words, folder, 700, 1334)));
    const QString cells = QStringLiteral("<table><tr>")
        + QStringLiteral("<td>ن</td>").repeated(256 * 1024 / 10) + QStringLiteral("</tr></table>");
    std::printf("one row of %lld cells: layout %.1f ms\n",
        qlonglong(cells.count(QStringLiteral("<td>"))),
        layoutMs(clean.forLabel(cells, folder, 700, 1334)));
    const QString rows = QStringLiteral("<table>")
        + QStringLiteral("<tr><td>ن</td></tr>").repeated(256 * 1024 / 19)
        + QStringLiteral("</table>");
    std::printf("one column of %lld rows: layout %.1f ms\n",
        qlonglong(rows.count(QStringLiteral("<tr>"))),
        layoutMs(clean.forLabel(rows, folder, 700, 1334)));
    return 0;
}
