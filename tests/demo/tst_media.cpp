/*
 * Fetches the pictures and video pages that the demo server offers and checks that a client could
 * really show them. Some tests ask for fixed paths, to check size, content and caching; the others
 * start from the feed answers and follow the names found there, joined to the folders from the
 * settings. A picture's file name ends in its width and height, and that is what the decoded image
 * is measured against.
 */
#include "TestDemoServer.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

void TestDemoServer::picturesHaveTheirProportions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size"); // empty: no picture there

    QTest::newRow("wide") << "/uploadImages/ProgramsImages/program-101-800x450.png"
                          << QSize(800, 450);
    QTest::newRow("square") << "/uploadImages/ProgramsImages/program-107-600x600.png"
                            << QSize(600, 600);
    QTest::newRow("tall") << "/uploadImages/ProgramsImages/program-103-450x800.png"
                          << QSize(450, 800);
    QTest::newRow("banner") << "/uploadImages/BannersImages/banner-top-1600x300.png"
                            << QSize(1600, 300);
    QTest::newRow("small banner") << "/uploadImages/BannersImages/banner-small-500x100.png"
                                  << QSize(500, 100);
    QTest::newRow("about") << "/Images/about-800x400.png" << QSize(800, 400);
    // These last three rows must give 404: a folder without a file name, a name without a size,
    // and a size too large to be drawn.
    QTest::newRow("bare folder") << "/uploadImages/ProgramsImages/" << QSize();
    QTest::newRow("no size") << "/Images/about.png" << QSize();
    QTest::newRow("huge") << "/Images/about-9000x9000.png" << QSize();
}

void TestDemoServer::picturesHaveTheirProportions()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    const HttpAnswer answer = m_http.get(at(path));
    QVERIFY(answer.finished);
    // The default QSize() is -1 by -1, which isEmpty() reports as empty, so such a row ends after
    // the status check.
    if (size.isEmpty()) {
        QCOMPARE(answer.status, 404);
        return;
    }
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArrayLiteral("image/png"));
    QCOMPARE(QImage::fromData(answer.body, "PNG").size(), size);
    // A second request must give the same bytes, or a client could not rely on a copy it has kept.
    QCOMPARE(m_http.get(at(path)).body, answer.body);
}

// A picture draws no control of its own: no play disc at its centre, whose edge would show as a
// jump in lightness all round the centre.
void TestDemoServer::picturesDrawNoControls_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("program") << "/uploadImages/ProgramsImages/program-101-800x450.png";
    QTest::newRow("episode") << "/uploadImages/ProgramsImages/episode-11514-800x450.png";
    QTest::newRow("square") << "/uploadImages/ProgramsImages/program-107-600x600.png";
    QTest::newRow("tall") << "/uploadImages/ProgramsImages/program-103-450x800.png";
}

// Compares one point inside and one outside a possible disc in four directions from the centre.
// For 800x450 the short side is 450, so the points lie 49.5 and 76.5 pixels out; a disc whose edge
// falls between them is found whatever the picture's shape.
void TestDemoServer::picturesDrawNoControls()
{
    QFETCH(QString, path);
    const HttpAnswer answer = m_http.get(at(path));
    QCOMPARE(answer.status, 200);
    const QImage picture = QImage::fromData(answer.body, "PNG");
    QVERIFY(!picture.isNull());
    // The centre of a QRectF is the exact half, 400 by 225 here. QRect::center() works in whole
    // pixels and would give 399 by 224.
    const QPointF centre = QRectF(picture.rect()).center();
    const double shortSide = std::min(picture.width(), picture.height());
    int jumps = 0;
    for (const QPointF direction :
        { QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1) }) {
        const QPoint inside = (centre + direction * shortSide * 0.11).toPoint();
        const QPoint outside = (centre + direction * shortSide * 0.17).toPoint();
        // The difference is signed, on a scale of 0 to 255, so only a centre that is lighter than
        // its surroundings counts.
        if (picture.pixelColor(inside).lightness() - picture.pixelColor(outside).lightness() > 40)
            ++jumps;
    }
    // The picture's own drawing may cause up to three jumps; only all four together mean a disc.
    QVERIFY2(jumps < 4, "a disc at the centre");
}

// A client may keep a picture for a day, then learn by its tag that it has not changed.
void TestDemoServer::picturesMayBeKept()
{
    const QUrl picture = at("/uploadImages/ProgramsImages/program-101-800x450.png");
    const HttpAnswer first = m_http.get(picture);
    QCOMPARE(first.status, 200);
    QCOMPARE(first.header("Cache-Control"), QByteArrayLiteral("max-age=86400"));
    const QByteArray tag = first.header("ETag");
    // An entity tag is sent in quotes, and a length above 2 rules out an empty pair of them.
    QVERIFY(tag.startsWith('"') && tag.endsWith('"') && tag.size() > 2);

    // The tag is sent back exactly as it came, quotes included. A match is answered by 304 without
    // a body, and the tag is repeated.
    const HttpAnswer unchanged = m_http.get(picture, { { "If-None-Match", tag } });
    QCOMPARE(unchanged.status, 304);
    QVERIFY(unchanged.body.isEmpty());
    QCOMPARE(unchanged.header("ETag"), tag);

    // The tag of one picture must not match another, or a client would go on showing the wrong
    // one.
    const HttpAnswer other = m_http.get(
        at("/uploadImages/ProgramsImages/program-103-450x800.png"), { { "If-None-Match", tag } });
    QCOMPARE(other.status, 200);
    QVERIFY(other.header("ETag") != tag);
}

// Collects the addresses first and fetches them afterwards, so one loop checks pictures from all
// the answers. Duplicates stay in the list and are fetched again.
void TestDemoServer::feedPicturesResolve()
{
    // Every picture that the answers name, with the folder that the app puts before it.
    QList<QUrl> pictures;
    const QString programs = m_settings.value("ProgramsImagesLocation");
    // Adds the pictures of one answer to the list and returns the root, so that the banner and
    // about pictures, which stand in other elements and folders, can be added by the caller.
    auto thumbnails = [&](const QString& endpoint, const QByteArray& fields) {
        const QDomElement root = feedRoot(endpoint, fields);
        const QDomNodeList found = root.elementsByTagName("Thumbnail");
        for (int i = 0; i < found.size(); ++i)
            pictures << QUrl(programs + found.at(i).toElement().text());
        // Descriptions carry HTML as text, so pictures in them are not XML elements and have to be
        // searched for in root.text(). Their src is taken as a full address, without the folder.
        // The pattern expects capital IMG and double quotes.
        static const QRegularExpression source(QStringLiteral("<IMG src=\"([^\"]+)\""));
        for (const QRegularExpressionMatch& m : source.globalMatch(root.text()))
            pictures << QUrl(m.captured(1));
        return root;
    };
    thumbnails("getHomeView.aspx", {});
    thumbnails("getProgramsCat.aspx", {});
    thumbnails("getProgramsFromCat.aspx", "CatID=4&li=0&top=10");
    thumbnails("getProgram.aspx", "top=10&ProgID=102");
    thumbnails("getEpisode.aspx", "top=10&ProgID=101&EpisodeID=10108");
    thumbnails("getSchedulePrograms.aspx", "daysToBeAdded=0");
    const QDomElement banner = thumbnails("getBanners.aspx", "Position1=MobileBannerTop");
    pictures << QUrl(m_settings.value("BannersImagesLocation")
        + elementsAt(banner, "Banners/Banner1/Item/FileName").value(0).text());
    const QDomElement about = thumbnails("getAboutUs.aspx", {});
    pictures << QUrl(
        m_settings.value("ImagesLocation") + elementsAt(about, "Info/AboutImage").value(0).text());
    // Guards the loop below, which would pass without checking anything if the answers named no
    // pictures.
    QVERIFY(pictures.size() > 40);

    // Reads the promised size from the end of the path: "program-101-800x450.png" gives 800 and
    // 450. A name without a size fails the test.
    static const QRegularExpression named(QStringLiteral("-(\\d+)x(\\d+)\\.png$"));
    for (const QUrl& url : std::as_const(pictures)) {
        const HttpAnswer answer = m_http.get(url);
        QVERIFY2(answer.status == 200, qPrintable(url.toString()));
        const QRegularExpressionMatch size = named.match(url.path());
        QVERIFY2(size.hasMatch(), qPrintable(url.toString()));
        QCOMPARE(QImage::fromData(answer.body).size(),
            QSize(size.captured(1).toInt(), size.captured(2).toInt()));
    }
}

void TestDemoServer::videoPagesPlayLocally_data()
{
    QTest::addColumn<QString>("source"); // "live" or an episode id
    QTest::addColumn<QString>("link"); // the element that names the page

    QTest::newRow("live android") << "live"
                                  << "AndroidLink";
    QTest::newRow("live ios") << "live"
                              << "IOSlink";
    QTest::newRow("youtube") << "10107"
                             << "YoutubeVideoID";
    QTest::newRow("provider") << "10108"
                              << "ItworksId";
}

// Follows three routes to a page. Live asks for the links with a password and an id and takes the
// element named by the row; a YouTube episode appends its id to the embed address; a provider
// episode needs one request more, for an XML feed whose iOSHighlink names the page.
void TestDemoServer::videoPagesPlayLocally()
{
    QFETCH(QString, source);
    QFETCH(QString, link);

    QUrl page;
    if (source == u"live") {
        const HttpAnswer links = m_http.post(setting("LiveLinksLocation"),
            HttpProbe::form({ { "password", m_settings.value("LiveLinksPassword") },
                { "id", m_settings.value("LiveLinksID") } }));
        QCOMPARE(links.status, 200);
        page = QUrl(links.xml().documentElement().firstChildElement(link).text());
    } else {
        const QDomElement root
            = feedRoot("getEpisode.aspx", "top=10&ProgID=101&EpisodeID=" + source.toLatin1());
        const QString id = elementsAt(root, "EpisodeVideo/Item/" + link).value(0).text();
        // Without this, an empty id would leave the bare folder address, and the failure would
        // show up later and less clearly.
        QVERIFY(!id.isEmpty());
        if (link == u"YoutubeVideoID") {
            page = QUrl(m_settings.value("YouTubeEmbedLocation") + id);
        } else {
            const HttpAnswer feed = m_http.get(QUrl(m_settings.value("MobileFeedLocation") + id));
            QCOMPARE(feed.status, 200);
            QCOMPARE(feed.contentType, xmlType);
            page = QUrl(feed.xml().documentElement().firstChildElement("iOSHighlink").text());
        }
    }
    // Comes before the request, so a link to another host fails the test without being contacted.
    QCOMPARE(page.host(), QStringLiteral("127.0.0.1"));
    const HttpAnswer answer = m_http.get(page);
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.contentType.startsWith("text/html"));
    QVERIFY(answer.body.contains("<title>"));
    // The page must bring its own moving picture, by CSS animation, since playing must not depend
    // on an outside service.
    QVERIFY(answer.body.contains("@keyframes"));
}
