#include "TestPictures.h"
#include "UiFixture.h"
#include "app/Navigator.h"
#include "feeds/FeedHtml.h"
#include "pictures/PictureCache.h"
#include "pictures/PictureImageProvider.h"
#include "views/scaffold/Screen.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

const QString folder = QStringLiteral("http://pics.site.test:8080/uploadImages/ProgramsImages/");

// A picture's source, decoded `widest` units wide at most (at its own size for 0).
QString picture(const QString& address, int widest = 0)
{
    return PictureImageProvider::quietSourceFor(address, widest).toString(QUrl::FullyEncoded);
}

QString inFolder(const QString& name, int widest = 0)
{
    return picture(folder + name, widest);
}

// A document that records every resource the rich text asks for, and loads none of them.
class RecordingDocument : public QTextDocument
{
public:
    QList<QUrl> asked;

protected:
    QVariant loadResource(int, const QUrl& name) override
    {
        asked.append(name);
        return {};
    }
};

// What rich text asks for when `html` is laid out and drawn 700 units wide.
QList<QUrl> resourcesAskedBy(const QString& html)
{
    RecordingDocument document;
    document.setHtml(html);
    document.setTextWidth(700);
    QImage canvas(700, 400, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    document.drawContents(&painter);
    return document.asked;
}

// How deep tables nest in the rich text `html` makes.
int tableDepth(const QTextFrame* frame)
{
    int deepest = 0;
    for (const QTextFrame* child : frame->childFrames())
        deepest = std::max(deepest, tableDepth(child));
    return deepest + (qobject_cast<const QTextTable*>(frame) ? 1 : 0);
}

// How deep the elements of `html` nest: every start tag opens one, every closing tag closes
// one, and the tags that never hold anything open none.
int elementDepth(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)([a-z0-9]+)[^>]*?(/?)>"));
    static const QStringList empty { "br", "hr", "img", "wbr", "col" };
    int depth = 0;
    int deepest = 0;
    for (const QRegularExpressionMatch& m : tag.globalMatch(html)) {
        if (m.captured(1) == u"/")
            --depth;
        else if (m.captured(3).isEmpty() && !empty.contains(m.captured(2)))
            deepest = std::max(deepest, ++depth);
    }
    return depth == 0 ? deepest : -1;
}

} // namespace

class TestFeedHtml : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;

    static FeedHtml html()
    {
        return FeedHtml(QList<QUrl> { QUrl("http://site.test"), QUrl(folder) });
    }

private slots:
    void init() { f.emplace(); }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    // Pictures as wide as the label, whatever the case of the tag, with heights scaled with
    // them and no taller than the view.
    void picturesFitTheLabel_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<double>("width");
        QTest::addColumn<QString>("fitted");

        QTest::newRow("lower case")
            << "<p>a</p><img src=\"x.png\">" << 700.9
            << "<p>a</p><img src=\"" + inFolder("x.png", 700) + "\" width=\"700\">";
        QTest::newRow("upper and mixed case") << "<IMG src=a><Img SRC=b>" << 320.0
                                              << "<img src=\"" + inFolder("a", 320)
                + "\" width=\"320\"><img src=\"" + inFolder("b", 320) + "\" width=\"320\">";
        QTest::newRow("no picture") << "<b>نص</b>" << 300.0 << "<b>نص</b>";
        QTest::newRow("no address") << "<img/>" << 300.0 << "";
        QTest::newRow("own width replaced")
            << "<img width=\"2000\" src=a.png>" << 300.0
            << "<img src=\"" + inFolder("a.png", 300) + "\" width=\"300\">";
        QTest::newRow("height scaled with the width")
            << "<img src=a.png width=200 height=100>" << 700.0
            << "<img src=\"" + inFolder("a.png", 700) + "\" width=\"700\" height=\"350\">";
        QTest::newRow("height no taller than the view")
            << "<img src=a.png width=10 height=10000>" << 700.0
            << "<img src=\"" + inFolder("a.png", 700) + "\" width=\"700\" height=\"1334\">";
        QTest::newRow("height alone")
            << "<img src=a.png height=99999px>" << 700.0
            << "<img src=\"" + inFolder("a.png", 700) + "\" width=\"700\" height=\"1334\">";
        QTest::newRow("path from the site's root") << "<img src=\"/Images/a.jpg\">" << 300.0
                                                   << "<img src=\""
                + picture("http://pics.site.test:8080/Images/a.jpg", 300) + "\" width=\"300\">";
        QTest::newRow("the site's own origin")
            << "<img alt=\"صورة\" src=\"http://site.test/u/a.jpg\">" << 300.0
            << "<img src=\"" + picture("http://site.test/u/a.jpg", 300)
                + "\" width=\"300\" alt=\"صورة\">";
    }

    void picturesFitTheLabel()
    {
        QFETCH(QString, html);
        QFETCH(double, width);
        QFETCH(QString, fitted);
        QCOMPARE(TestFeedHtml::html().forLabel(html, folder, width, 1334),
            "<div dir=\"rtl\">" + fitted + "</div>");
    }

    // The about texts keep the widths their pictures are given, never wider than the label.
    void picturesKeepTheirWidths_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("kept");
        QTest::newRow("width kept") << "<IMG src=a.png width=\"200\">"
                                    << "<img src=\"" + inFolder("a.png", 200) + "\" width=\"200\">";
        QTest::newRow("width and height kept")
            << "<img src=a.png width=200 height=100>"
            << "<img src=\"" + inFolder("a.png", 200) + "\" width=\"200\" height=\"100\">";
        QTest::newRow("wider than the label")
            << "<img src=a.png width=1400 height=700>"
            << "<img src=\"" + inFolder("a.png", 700) + "\" width=\"700\" height=\"350\">";
        QTest::newRow("no width given") << "<img src=a.png>"
                                        << "<img src=\"" + inFolder("a.png", 700) + "\">";
        QTest::newRow("a height alone") << "<img src=a.png height=300>"
                                        << "<img src=\"" + inFolder("a.png", 700) + "\">";
        QTest::newRow("half the label")
            << "<img src=a.png width=\"50%\">"
            << "<img src=\"" + inFolder("a.png", 350) + "\" width=\"350\">";
        QTest::newRow("over the whole label")
            << "<img src=a.png width=\"150%\" height=40>"
            << "<img src=\"" + inFolder("a.png", 700) + "\" width=\"700\">";
        QTest::newRow("no share") << "<img src=a.png width=\"%\">"
                                  << "<img src=\"" + inFolder("a.png", 700) + "\">";
        QTest::newRow("foreign picture still dropped")
            << "<img src=\"http://elsewhere.test/a.png\" width=100>"
            << "";
    }

    void picturesKeepTheirWidths()
    {
        QFETCH(QString, html);
        QFETCH(QString, kept);
        QCOMPARE(TestFeedHtml::html().forLabel(
                     html, folder, 700.5, 1334, FeedHtml::PictureWidths::KeepWidths),
            "<div dir=\"rtl\">" + kept + "</div>");
    }

    // A length no whole number holds (found by fuzzing: converting it was undefined) is taken
    // as a million units, then held to the label and the view as any other.
    void absurdLengths_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("keepWidths");
        QTest::addColumn<double>("labelWidth");
        QTest::addColumn<double>("viewHeight");
        QTest::addColumn<QString>("attributes");
        // Past any screen, a picture is decoded at its own width.
        QTest::addColumn<int>("decodedWidth");
        QTest::newRow("width past any number")
            << "<img src=a.png width=19444444444444444448>" << true << 360.0 << 1334.0
            << " width=\"360\"" << 360;
        QTest::newRow("width past any number, no label width")
            << "<img src=a.png width=1e300>" << true << 0.0 << 1334.0 << " width=\"1000000\"" << 0;
        QTest::newRow("height past any number, no view height")
            << "<img src=a.png height=1e300>" << false << 700.0 << 0.0
            << " width=\"700\" height=\"1000000\"" << 700;
        QTest::newRow("height scaled past any number, no view height")
            << "<img src=a.png width=1e-300 height=1e300>" << false << 700.0 << 0.0
            << " width=\"700\" height=\"1000000\"" << 700;
        QTest::newRow("label past any number")
            << "<img src=a.png>" << false << 1e300 << 1334.0 << " width=\"1000000\"" << 0;
    }

    void absurdLengths()
    {
        QFETCH(QString, html);
        QFETCH(bool, keepWidths);
        QFETCH(double, labelWidth);
        QFETCH(double, viewHeight);
        QFETCH(QString, attributes);
        QFETCH(int, decodedWidth);
        QCOMPARE(TestFeedHtml::html().forLabel(html, folder, labelWidth, viewHeight,
                     keepWidths ? FeedHtml::PictureWidths::KeepWidths
                                : FeedHtml::PictureWidths::FitLabel),
            "<div dir=\"rtl\"><img src=\"" + inFolder("a.png", decodedWidth) + "\"" + attributes
                + "></div>");
    }

    // Tags that never close, over a whole description (found by fuzzing): each "<" once read to
    // the end of the text, so 64 Ki characters took 16 s and 256 Ki would take minutes. Now the
    // text is cleaned at once, every "<" of it shown as text, as before.
    void unclosedTagsTakeNoTime_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::newRow("no closing bracket") << "<a b=1 ";
        QTest::newRow("brackets only in quotes") << "<a b=\">\" ";
        QTest::newRow("quote never closed") << "<a b=\"x ";
        QTest::newRow("name only") << "<p ";
    }

    void unclosedTagsTakeNoTime()
    {
        QFETCH(QString, piece);
        const QString description = piece.repeated(262'144 / piece.size());
        QElapsedTimer timer;
        timer.start();
        const QString shown = TestFeedHtml::html().forLabel(description, folder, 700, 1334);
        // Minutes before; a fraction of a second now, with room for a busy machine.
        QVERIFY2(timer.elapsed() < 20'000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(shown.count(QLatin1String("&lt;")), description.count(u'<'));
    }

    // What the feed writes that would make rich text fetch, read or run something of its
    // choosing, and what is left of it.
    void nothingForeignIsFetched_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("cleaned");

        QTest::newRow("foreign host") << "<p>x<img src=\"http://evil.test/a.png\">y</p>"
                                      << "<p>xy</p>";
        QTest::newRow("own host, other port") << "<img src=\"http://site.test:81/a.png\">"
                                              << "";
        QTest::newRow("own host, other scheme") << "<img src=\"https://site.test/a.png\">"
                                                << "";
        QTest::newRow("file") << "<img src=\"file:///dev/zero\">"
                              << "";
        QTest::newRow("file in capitals") << "<IMG SRC='FILE:///dev/zero'>"
                                          << "";
        QTest::newRow("file spelt with references") << "<img src=\"&#102;ile:///dev/zero\">"
                                                    << "";
        QTest::newRow("data") << "<img src=\"data:image/png;base64,iVBORw0KGgo=\">"
                              << "";
        QTest::newRow("user before a foreign host")
            << "<img src=\"http://site.test@evil.test/a.png\">"
            << "";
        QTest::newRow("own engine's picture") << "<img src=\"image://pictures/x\">"
                                              << "";
        QTest::newRow("table and cell backgrounds")
            << "<table background=\"http://evil.test/b.png\"><tr><td BACKGROUND=x.png>c</td>"
               "</tr></table>"
            << "<table align=\"right\"><tr><td>c</td></tr></table>";
        QTest::newRow("body background") << "<body background=\"http://evil.test/b.png\">t</body>"
                                         << "<body>t</body>";
        QTest::newRow("style url")
            << "<div style=\"color: red; background-image: url(http://evil.test/a.png)\">t</div>"
            << "<div style=\"color: red\">t</div>";
        QTest::newRow("style url spelt with an escape")
            << "<p style=\"background: u\\rl(http://evil.test/a.png)\">t</p>"
            << "<p>t</p>";
        QTest::newRow("style sheet with url")
            << "<style>p { background: url(http://evil.test/a.png) }</style><p>t</p>"
            << "<p>t</p>";
        QTest::newRow("style sheet import")
            << "<style>@import \"http://evil.test/s.css\";</style><p>t</p>"
            << "<p>t</p>";
        QTest::newRow("linked style sheet")
            << "<link rel=\"stylesheet\" href=\"http://evil.test/s.css\"><p>t</p>"
            << "<p>t</p>";
        QTest::newRow("picture in a comment") << "<!-- <img src=\"http://evil.test/a.png\"> -->t"
                                              << "t";
        QTest::newRow("unterminated tag") << "t<img src=\"http://evil.test/a.png"
                                          << "t&lt;img src=\"http://evil.test/a.png";
        QTest::newRow("script") << "<script>alert(1)</script>t"
                                << "t";
    }

    void nothingForeignIsFetched()
    {
        QFETCH(QString, html);
        QFETCH(QString, cleaned);
        const QString shown = TestFeedHtml::html().forLabel(html, folder, 700, 1334);
        QCOMPARE(shown, "<div dir=\"rtl\">" + cleaned + "</div>");
        for (const QUrl& asked : resourcesAskedBy(shown))
            QCOMPARE(asked.scheme(), QStringLiteral("image"));
    }

    // Text stays text; links stay links.
    void textIsKept_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("stray less-than") << "a < b <3 >"
                                         << "a &lt; b &lt;3 &gt;";
        QTest::newRow("quoted greater-than") << "<p title=\"a>b\">t</p>"
                                             << "<p title=\"a&gt;b\">t</p>";
        QTest::newRow("link") << "<a href=\"http://site.test/p?a=1&amp;b=2\">ص</a>"
                              << "<a href=\"http://site.test/p?a=1&amp;b=2\">ص</a>";
        QTest::newRow("plain style sheet") << "<style>p { color: red }</style>"
                                           << "<style>p { color: red }</style>";
        QTest::newRow("line breaks and entities") << "سطر<br/>سطر&nbsp;&amp;"
                                                  << "سطر<br />سطر&nbsp;&amp;";
        QTest::newRow("events dropped") << "<p onclick=\"x()\" align=center>t</p>"
                                        << "<p align=\"center\">t</p>";
    }

    // Rich text lays a table's row out from the left whatever the text's direction: the cells of
    // each row are turned, so that the first one is on the right, and a table stands at the
    // right unless it says otherwise. Style sheets give no sizes, which would outweigh a
    // picture's.
    void tablesAndSheetsRightToLeft_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("cleaned");
        const QString table = QStringLiteral("<table align=\"right\">");
        QTest::newRow("one row") << "<table><tr><td>1</td><td>2</td><td>3</td></tr></table>"
                                 << table + "<tr><td>3</td><td>2</td><td>1</td></tr></table>";
        QTest::newRow("head and body") << "<table><thead><tr><th>a</th><th>b</th></tr></thead>"
                                          "<tbody><tr><td>1</td><td>2</td></tr></tbody></table>"
                                       << table
                + "<thead><tr><th>b</th><th>a</th></tr></thead>"
                  "<tbody><tr><td>2</td><td>1</td></tr></tbody></table>";
        QTest::newRow("closing tags left out")
            << "<table><tr><td>1<td>2<tr><td>3<td>4</table>"
            << table + "<tr><td>2</td><td>1</td></tr><tr><td>4</td><td>3</td></tr></table>";
        QTest::newRow("a table in a cell")
            << "<table><tr><td><table><tr><td>a</td><td>b</td></tr></table></td>"
               "<td>2</td></tr></table>"
            << table + "<tr><td>2</td><td>" + table
                + "<tr><td>b</td><td>a</td></tr></table></td></tr></table>";
        QTest::newRow("spans") << "<table><tr><td colspan=2>a</td><td rowspan=\"2\">b</td></tr>"
                                  "<tr><td>c</td><td>d</td></tr></table>"
                               << table
                + "<tr><td rowspan=\"2\">b</td><td colspan=\"2\">a</td></tr>"
                  "<tr><td>d</td><td>c</td></tr></table>";
        QTest::newRow("own alignment kept")
            << "<table align=center><tr><td>1</td><td>2</td></tr></table>"
            << "<table align=\"center\"><tr><td>2</td><td>1</td></tr></table>";
        QTest::newRow("never closed")
            << "<table><tr><td>1</td><td>2" << table + "<tr><td>2</td><td>1</td></tr></table>";
        // Found by fuzzing: an element whose name begins as a cell's is no cell, and is not
        // moved as one (its closing tag came out before its row's).
        QTest::newRow("names that begin as a cell's")
            << "<table><tr><td>1<td-x>x<td>2</table><table><tr><td>3</td><td:x>y</td:x>"
               "<td>4</td></tr></table>"
            << table + "<tr><td>2</td><td>1<td-x>x</td-x></td></tr></table>" + table
                + "<tr><td:x>y</td:x><td>4</td><td>3</td></tr></table>";
        // Rows and cells outside a table are dropped; their text stays.
        QTest::newRow("row outside a table") << "<tr><td>1</td><td>2</td></tr>"
                                             << "12";
        QTest::newRow("sheet sizes")
            << "<style>img { width: 1600px; color: red; HEIGHT:800px } p { max-width: 9px; "
               "line-height: 2 }</style>"
            << "<style>img {  color: red; } p {  line-height: 2 }</style>";
    }

    void tablesAndSheetsRightToLeft()
    {
        QFETCH(QString, html);
        QFETCH(QString, cleaned);
        QCOMPARE(TestFeedHtml::html().forLabel(html, folder, 700, 1334),
            "<div dir=\"rtl\">" + cleaned + "</div>");
    }

    void textIsKept()
    {
        QFETCH(QString, html);
        QFETCH(QString, cleaned);
        QCOMPARE(TestFeedHtml::html().forLabel(html, folder, 700, 1334),
            "<div dir=\"rtl\">" + cleaned + "</div>");
    }

    // Tables in tables lay out about twice as long per level (18 levels took over 95 s, 25 never
    // finished): past four levels a table loses its tags and its text flows on in the cell
    // around it, and no element nests past 32 levels.
    void nestingIsBounded_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("tables");
        const auto nested = [](const QString& open, const QString& close, int levels) {
            return open.repeated(levels) + QStringLiteral("نص") + close.repeated(levels);
        };
        QTest::newRow("four tables") << nested("<table><tr><td>", "</td></tr></table>", 4) << 4;
        QTest::newRow("18 tables") << nested("<table><tr><td>", "</td></tr></table>", 18) << 4;
        QTest::newRow("25 tables, never closed") << nested("<table><tr><td>", "", 25) << 4;
        QTest::newRow("capitals and sections")
            << nested("<TABLE><TBODY><TR><TH>", "</TH></TR></TBODY></TABLE>", 25) << 4;
        QTest::newRow("cells closed by the next")
            << nested("<table><tr><td>a<td>", "</table>", 25) << 4;
        QTest::newRow("tables in lists")
            << nested("<ul><li><table><tr><td>", "</td></tr></table></li></ul>", 25) << 4;
        QTest::newRow("self-closed tables") << nested("<table/><tr><td>", "", 25) << 0;
        QTest::newRow("1000 divs") << nested("<div>", "</div>", 1000) << 0;
        QTest::newRow("1000 paragraphs, never closed") << nested("<p>", "", 1000) << 0;
        QTest::newRow("stray closing tags") << QStringLiteral("</td></tr></table>نص</b>") << 0;
        // Found by fuzzing: past the elements it remembers, one was written and never closed.
        QTest::newRow("past what is remembered")
            << QStringLiteral("<table><tr><td>").repeated(50) + "<b>" + "نص" << 4;
    }

    // Every row and cell costs its layout (one row of 26,214 cells took 915 ms): past 512 rows
    // and cells in one text, the tables end and the rest lose their tags and keep their text.
    void tableCellsAreBounded_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("cells");
        const QString cell = QStringLiteral("<td>ن</td>");
        QTest::newRow("511 cells") << "<table><tr>" + cell.repeated(511) + "</tr></table>" << 511;
        QTest::newRow("26000 cells")
            << "<table><tr>" + cell.repeated(26'000) + "</tr></table>" << 511;
        QTest::newRow("13797 rows")
            << "<table>" + QStringLiteral("<tr><td>ن</td></tr>").repeated(13'797) + "</table>"
            << 256;
        QTest::newRow("7700 tables")
            << QStringLiteral("<table><tr><td>ن</td></tr></table>").repeated(7700) << 256;
    }

    void tableCellsAreBounded()
    {
        QFETCH(QString, html);
        QFETCH(int, cells);
        const QString cleaned = TestFeedHtml::html().forLabel(html, folder, 700, 1334);
        QTextDocument document;
        document.setHtml(cleaned);
        int shown = 0;
        for (const QTextFrame* frame : document.rootFrame()->childFrames()) {
            if (const auto* table = qobject_cast<const QTextTable*>(frame))
                shown += table->rows() * table->columns();
        }
        QCOMPARE(shown, cells);
        // The text of the rest is kept.
        QCOMPARE(cleaned.count(u'ن'), html.count(u'ن'));
    }

    void nestingIsBounded()
    {
        QFETCH(QString, html);
        QFETCH(int, tables);
        QElapsedTimer timer;
        timer.start();
        const QString shown = TestFeedHtml::html().forLabel(html, folder, 700, 1334);
        QTextDocument document;
        document.setHtml(shown);
        document.setTextWidth(700);
        QVERIFY(document.size().height() > 0);
        // Minutes, or never, before; milliseconds now, with room for a busy machine.
        QVERIFY2(timer.elapsed() < 5'000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(tableDepth(document.rootFrame()), tables);
        // 32, inside the label's own right-to-left block.
        const int depth = elementDepth(shown);
        QVERIFY2(depth >= 1 && depth <= 33, qPrintable(QString::number(depth)));
        QVERIFY(document.toPlainText().contains(QStringLiteral("نص")));
    }

    // Each picture costs its decoded size: past 16 in one text the rest are dropped.
    void picturesPerTextAreBounded_data()
    {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("shown");
        QTest::newRow("16") << 16 << 16;
        QTest::newRow("17") << 17 << 16;
        QTest::newRow("1000") << 1000 << 16;
    }

    void picturesPerTextAreBounded()
    {
        QFETCH(int, pictures);
        QFETCH(int, shown);
        QString html;
        for (int i = 0; i < pictures; ++i)
            html += QStringLiteral("<p>%1</p><img src=\"p%1.jpg\">").arg(i);
        const QString cleaned = TestFeedHtml::html().forLabel(html, folder, 700, 1334);
        QCOMPARE(cleaned.count(QLatin1String("<img ")), shown);
        QVERIFY(cleaned.contains(inFolder("p0.jpg", 700)));
        // The text around them stays.
        QVERIFY(cleaned.contains(QStringLiteral("<p>%1</p>").arg(pictures - 1)));
    }

    // Through the real window: a picture of the feed's own host far larger than the label is
    // decoded at the label's width, not at its own.
    void picturesAreDecodedAtTheirWidth()
    {
        const QSize natural(2400, 2400);
        f->stub.answer(QStringLiteral("/uploadImages/ProgramsImages/large.png"),
            png(natural.width(), natural.height(), Qt::darkCyan), 200, "image/png");
        f->stub.answer(QStringLiteral("/SorvanTvFeeds/getEpisode.aspx"),
            QStringLiteral("<Root><EpisodeInfo><Item><Title>t</Title><EpisodesLongDescription>"
                           "%1</EpisodesLongDescription></Item></EpisodeInfo></Root>")
                .arg(QStringLiteral("<p>نص</p><img src=\"large.png\">").toHtmlEscaped()));
        QVERIFY(f->loadAppWindow(QSize(375, 667)));
        QVERIFY(f->startApp());
        f->settle(400);
        f->app->navigator()->pushScreen(
            ScreenKind::EpisodeView, QVariantMap { { "EpisodeID", 345 }, { "ProgID", 12 } });
        QVERIFY(f->waitFor([&] {
            return f->stub.requestCount("/SorvanTvFeeds/getEpisode.aspx") >= 1
                && f->app->feeds()->pendingCount() == 0;
        }));
        f->settle(1200);
        QVERIFY(f->waitFor([&] {
            return f->stub.requestCount("/uploadImages/ProgramsImages/large.png") == 1
                && f->app->pictures()->pendingCount() == 0;
        }));
        f->settle(100);
        f->ui->window()->grabWindow();
        QQuickItem* label = f->ui->findItem("lblDescription");
        QVERIFY(label);
        const int width = int(label->width());
        QVERIFY(width > 100 && width < 400);
        const QUrl address(f->stub.url("/uploadImages/ProgramsImages/large.png"));
        const QImage decoded = f->app->pictures()->cached(address, QSize(width, 0));
        QCOMPARE(decoded.size(), QSize(width, width));
        QVERIFY(f->app->pictures()->cached(address).isNull());
        // 23 MiB at its own size.
        QVERIFY2(f->app->pictures()->cachedBytes() < 1024 * 1024,
            qPrintable(QString::number(f->app->pictures()->cachedBytes())));
    }

    // A description far longer than any real one is cut at 262,144 characters, even inside a
    // tag, and what is left of the tag shows as text.
    void longTextIsCut_data()
    {
        QTest::addColumn<QString>("tail");
        QTest::newRow("text past the limit") << "xyz";
        QTest::newRow("tag across the limit") << "<b>bold</b>";
    }

    void longTextIsCut()
    {
        QFETCH(QString, tail);
        const QString head(262'144 - 2, u'ن');
        const QString shown = TestFeedHtml::html().forLabel(head + tail, folder, 700, 1334);
        QCOMPARE(shown, "<div dir=\"rtl\">" + head + tail.left(2).toHtmlEscaped() + "</div>");
    }

    // Through the real window: each screen's description shows its own picture once, through the
    // picture cache; a picture on another host is never asked for, a missing one and a file
    // leave no trace, and no warning is printed.
    void descriptionsOnEveryScreen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QVariantMap>("request");

        QTest::newRow("program categories")
            << int(ScreenKind::ProgramCategory) << "getProgramsFromCat.aspx"
            << "<Root><Programs><Item><ID>3</ID><EpisodeTitle>t</EpisodeTitle>"
               "<Description>%1</Description></Item></Programs></Root>"
            << QVariantMap { { "CatID", 4 } };
        QTest::newRow("program details")
            << int(ScreenKind::ProgramDetails) << "getProgram.aspx"
            << "<Root><Program><HeaderInfo><Item><ProgramName>t</ProgramName>"
               "<ProgramLongDescription>%1</ProgramLongDescription></Item></HeaderInfo>"
               "</Program></Root>"
            << QVariantMap { { "ProgID", 12 } };
        QTest::newRow("episode")
            << int(ScreenKind::EpisodeView) << "getEpisode.aspx"
            << "<Root><EpisodeInfo><Item><Title>t</Title>"
               "<EpisodesLongDescription>%1</EpisodesLongDescription></Item></EpisodeInfo>"
               "</Root>"
            << QVariantMap { { "EpisodeID", 345 }, { "ProgID", 12 } };
    }

    void descriptionsOnEveryScreen()
    {
        QFETCH(int, kind);
        QFETCH(QString, endpoint);
        QFETCH(QString, answer);
        QFETCH(QVariantMap, request);

        FeedStub foreign;
        foreign.answer(QStringLiteral("/a.png"), png(8, 8, Qt::darkCyan), 200, "image/png");
        f->stub.answer(QStringLiteral("/uploadImages/ProgramsImages/own.png"),
            png(40, 20, Qt::darkCyan), 200, "image/png");
        f->stub.answer(QStringLiteral("/SorvanTvFeeds/getProgramsCat.aspx"),
            QStringLiteral("<Root><Categories><Item><ID>4</ID><IndexID>1</IndexID>"
                           "<CatTitle>c</CatTitle></Item></Categories></Root>"));
        const QString description
            = QStringLiteral("<p>نص</p><img src=\"own.png\">"
                             "<IMG SRC=\"missing.png\"><img src=\"%1\">"
                             "<img src=\"file:///dev/zero\">"
                             "<table background=\"%2\"><tr><td>t</td></tr>"
                             "</table>")
                  .arg(foreign.url("/a.png").toString(), foreign.url("/b.png").toString());
        f->stub.answer(
            "/SorvanTvFeeds/" + endpoint, answer.arg(description.toHtmlEscaped()).toUtf8());

        QVERIFY(f->loadAppWindow(QSize(375, 667)));
        QVERIFY(f->startApp());
        f->settle(400);
        f->app->navigator()->pushScreen(ScreenKind(kind), request);
        // The screen's answer; a list shorter than the window may ask for its next page as soon
        // as it is drawn.
        QVERIFY(f->waitFor([&] {
            return f->stub.requestCount("/SorvanTvFeeds/" + endpoint) >= 1
                && f->app->feeds()->pendingCount() == 0;
        }));
        // Rich text asks for its pictures as it is laid out and drawn, frame by frame.
        f->settle(1200);
        QVERIFY(f->waitFor([&] {
            return f->stub.requestCount("/uploadImages/ProgramsImages/missing.png") == 1
                && f->app->pictures()->pendingCount() == 0;
        }));
        f->settle(100);
        f->ui->window()->grabWindow();

        QCOMPARE(f->stub.requestCount("/uploadImages/ProgramsImages/own.png"), 1);
        QCOMPARE(foreign.requests().size(), 0);
        QQuickItem* label = f->ui->findItem("lblDescription");
        QVERIFY(label);
        QVERIFY(label->property("text").toString().startsWith("<div dir=\"rtl\">"));
        QVERIFY(label->height() > 0);
    }

    // Through the real window: a tap on a link in a description or an about text opens it
    // outside the app, through the system opener's address policy: what the policy refuses
    // opens nothing, and a tap on the text beside the link opens nothing either.
    void tappedLinksOpenThroughThePolicy_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QVariantMap>("request");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("opened");

        struct Screen
        {
            const char* name;
            ScreenKind kind;
            const char* endpoint;
            const char* answer;
            QVariantMap request;
            const char* label;
        };
        const Screen screens[] = {
            { "about", ScreenKind::AboutUs, "getAboutUs.aspx",
                "<Root><Info><AboutText1>%1</AboutText1></Info></Root>", {}, "lblAboutText1" },
            { "program categories", ScreenKind::ProgramCategory, "getProgramsFromCat.aspx",
                "<Root><Programs><Item><ID>3</ID><EpisodeTitle>t</EpisodeTitle>"
                "<Description>%1</Description></Item></Programs></Root>",
                { { "CatID", 4 } }, "lblDescription" },
            { "program details", ScreenKind::ProgramDetails, "getProgram.aspx",
                "<Root><Program><HeaderInfo><Item><ProgramName>t</ProgramName>"
                "<ProgramLongDescription>%1</ProgramLongDescription></Item></HeaderInfo>"
                "</Program></Root>",
                { { "ProgID", 12 } }, "lblDescription" },
            { "episode", ScreenKind::EpisodeView, "getEpisode.aspx",
                "<Root><EpisodeInfo><Item><Title>t</Title>"
                "<EpisodesLongDescription>%1</EpisodesLongDescription></Item></EpisodeInfo>"
                "</Root>",
                { { "EpisodeID", 345 }, { "ProgID", 12 } }, "lblDescription" },
        };
        const QString opens = QStringLiteral("https://site.test/news/1?a=b");
        for (const Screen& screen : screens) {
            auto row = [&](const char* what, const QString& href, const QString& opened) {
                QTest::addRow("%s, %s", screen.name, what)
                    << int(screen.kind) << screen.endpoint << screen.answer << screen.request
                    << screen.label << href << opened;
            };
            row("web page", opens, opens);
            row("script", QStringLiteral("javascript:alert(1)"), QString());
        }
        QTest::newRow("about, file") << int(ScreenKind::AboutUs) << "getAboutUs.aspx"
                                     << "<Root><Info><AboutText1>%1</AboutText1></Info></Root>"
                                     << QVariantMap() << "lblAboutText1"
                                     << "file:///etc/passwd" << QString();
        QTest::newRow("about, dial") << int(ScreenKind::AboutUs) << "getAboutUs.aspx"
                                     << "<Root><Info><AboutText1>%1</AboutText1></Info></Root>"
                                     << QVariantMap() << "lblAboutText1"
                                     << "tel:0096170123456"
                                     << "tel:0096170123456";
        QTest::newRow("about, on the site") << int(ScreenKind::AboutUs) << "getAboutUs.aspx"
                                            << "<Root><Info><AboutText1>%1</AboutText1></Info>"
                                               "</Root>"
                                            << QVariantMap() << "lblAboutText1"
                                            << "/contact.html"
                                            << "%site/contact.html";
    }

    void tappedLinksOpenThroughThePolicy()
    {
        QFETCH(int, kind);
        QFETCH(QString, endpoint);
        QFETCH(QString, answer);
        QFETCH(QVariantMap, request);
        QFETCH(QString, label);
        QFETCH(QString, href);
        QFETCH(QString, opened);
        opened.replace(QLatin1String("%site"), f->stub.base().toString());

        f->stub.answer(QStringLiteral("/SorvanTvFeeds/getProgramsCat.aspx"),
            QStringLiteral("<Root><Categories><Item><ID>4</ID><IndexID>1</IndexID>"
                           "<CatTitle>c</CatTitle></Item></Categories></Root>"));
        // The link's text is an address of its own, which a tap never opens.
        const QString text
            = QStringLiteral("<p>نص قبل الرابط، <a href=\"%1\">https://elsewhere.test/"
                             "</a> ونص بعده طويل بما يكفي</p>")
                  .arg(href.toHtmlEscaped());
        f->stub.answer("/SorvanTvFeeds/" + endpoint, answer.arg(text.toHtmlEscaped()).toUtf8());

        QVERIFY(f->loadAppWindow(QSize(405, 1400)));
        QVERIFY(f->startApp());
        f->settle(400);
        f->app->navigator()->pushScreen(ScreenKind(kind), request);
        QVERIFY(f->waitFor([&] {
            return f->stub.requestCount("/SorvanTvFeeds/" + endpoint) >= 1
                && f->app->feeds()->pendingCount() == 0;
        }));
        f->settle(1200);

        QQuickItem* shownLabel = f->ui->shown(label);
        QVERIFY(shownLabel);
        // Where the link and the plain text are drawn, found as a finger would find them.
        std::optional<QPointF> onLink;
        std::optional<QPointF> beside;
        for (double y = 2; y < shownLabel->height() && (!onLink || !beside); y += 3) {
            for (double x = 2; x < shownLabel->width() && (!onLink || !beside); x += 3) {
                QString link;
                QMetaObject::invokeMethod(shownLabel, "linkAt", Q_RETURN_ARG(QString, link),
                    Q_ARG(qreal, x), Q_ARG(qreal, y));
                if (!link.isEmpty() && !onLink)
                    onLink = QPointF(x, y);
                else if (link.isEmpty() && !beside && x > 20)
                    beside = QPointF(x, y);
            }
        }
        QVERIFY(onLink && beside);
        auto tapAt = [&](QPointF at) {
            const QPoint point = shownLabel->mapToScene(at).toPoint();
            QVERIFY(QRectF(QPointF(), f->ui->window()->size()).contains(point));
            QTest::mouseClick(f->ui->window(), Qt::LeftButton, {}, point);
            f->settle(100);
        };
        tapAt(*onLink);
        if (opened.isEmpty()) {
            QCOMPARE(f->fakes.opener.opened.size(), 0);
        } else {
            QCOMPARE(f->fakes.opener.opened.size(), 1);
            QCOMPARE(f->fakes.opener.opened.first(), QUrl(opened));
        }
        // The tap went to the link alone: nothing else was opened.
        QCOMPARE(int(f->app->navigator()->activeScreen()->kind()), kind);
        // A tap on the text beside the link opens nothing outside the app.
        const qsizetype before = f->fakes.opener.opened.size();
        tapAt(*beside);
        QCOMPARE(f->fakes.opener.opened.size(), before);
    }
};

QTEST_MAIN(TestFeedHtml)
#include "tst_feedhtml.moc"
