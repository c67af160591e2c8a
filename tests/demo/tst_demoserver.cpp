/*
 * Starts the servers for the whole test class, gives its other functions their way to post to the
 * feeds, and holds the program's entry point. initTestCase() runs before the test functions and
 * stores the settings of the main server; feed() builds each request from them, and feedRoot()
 * reduces an answer to its XML root. The tests here check the port handling, the settings
 * themselves, and that two servers give the same answers.
 */
#include "TestDemoServer.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

void TestDemoServer::initTestCase()
{
    QVERIFY(m_server.listen());
    QVERIFY(m_oddServer.listen());
    // Read only after listen(), because the addresses in the settings contain the port, which is
    // not known before.
    m_settings = m_server.settingsValues();
}

// Puts the credentials before the caller's fields, so "top=10&ProgID=101" is posted as
// U=…&P=…&top=10&ProgID=101. The fields are appended as they stand and must already be
// form-encoded.
HttpAnswer TestDemoServer::feed(const QString& endpoint, const QByteArray& fields)
{
    QByteArray body = HttpProbe::form({ { QStringLiteral("U"), m_settings.value("FeedUser") },
        { QStringLiteral("P"), m_settings.value("FeedPassword") } });
    if (!fields.isEmpty())
        body += '&' + fields;
    return m_http.post(QUrl(m_settings.value("FeedsLocation") + endpoint), body);
}

// A wrong status or content type gives a null element instead of a test failure, so callers notice
// it only through the elements they then fail to find.
QDomElement TestDemoServer::feedRoot(const QString& endpoint, const QByteArray& fields)
{
    const HttpAnswer answer = feed(endpoint, fields);
    if (answer.status != 200 || answer.contentType != xmlType)
        return {};
    return answer.xml().documentElement();
}

void TestDemoServer::listensOnAFreePort()
{
    QVERIFY(m_server.port() != 0);
    QCOMPARE(m_server.origin(), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.port())));

    DemoFeedServer second;
    // Has to come before the call that logs the message. The test also fails if the message is
    // never logged.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("listen failed")));
    QVERIFY(!second.listen(QHostAddress::LocalHost, m_server.port()));
    // A failed listen() must leave no half-open state: port 0 and an empty origin.
    QCOMPARE(second.port(), quint16(0));
    QVERIFY(second.origin().isEmpty());
}

void TestDemoServer::settingsPointAtTheServer()
{
    const QString origin = m_server.origin().toString();
    const QStringList keys = {
        "BannersImagesLocation",
        "ContactEmail",
        "ContactMapAddress",
        "ContactPhone1",
        "ContactPhone2",
        "DomainName",
        "FacebookAppID",
        "FacebookPage",
        "FeedPassword",
        "FeedUser",
        "FeedsLocation",
        "GAAnalyticsAccount",
        "ImagesLocation",
        "InstagramPage",
        "LiveLinksID",
        "LiveLinksLocation",
        "LiveLinksPassword",
        "LiveThumbnailLocation",
        "MobileFeedLocation",
        "ProgramsImagesLocation",
        "PushSenderID",
        "TwitterPage",
        "YouTubeEmbedLocation",
        "YouTubePage",
    };
    // An exact comparison, order included: a new setting must be added to the list at its
    // alphabetical place, and a dropped one removed.
    QCOMPARE(m_settings.keys(), keys);
    for (const QString& key : keys)
        QVERIFY2(!m_settings.value(key).isEmpty(), qPrintable(key));

    QCOMPARE(m_settings.value("DomainName"), origin);
    QCOMPARE(m_settings.value("FeedsLocation"), origin + "/SorvanTvFeeds/");
    QCOMPARE(m_settings.value("ProgramsImagesLocation"), origin + "/uploadImages/ProgramsImages/");
    QCOMPARE(m_settings.value("FeedUser"), QStringLiteral("SorvanTvMobileAppUsers"));
    QCOMPARE(m_settings.value("LiveLinksID"), QStringLiteral("14"));
    QVERIFY(m_settings.value("LiveLinksLocation").endsWith("/getlivemobilefeeds.aspx"));
    QVERIFY(m_settings.value("MobileFeedLocation").endsWith("/mobilefeed/"));
    QVERIFY(m_settings.value("YouTubeEmbedLocation").endsWith("/embed/"));
    QCOMPARE(QUrlQuery(setting("TwitterPage")).queryItemValue("lang"), QStringLiteral("ar"));
    for (const char* page : { "FacebookPage", "TwitterPage", "YouTubePage", "InstagramPage" })
        QCOMPARE(setting(page).scheme(), QStringLiteral("https"));

    const QUrl still = setting("LiveThumbnailLocation");
    QCOMPARE(still.path(), QStringLiteral("/provider/transcoderthumbnail"));
    const auto items = QUrlQuery(still).queryItems();
    // The count is checked first because at() needs a valid index. For the first two items only
    // the names are fixed, not the values.
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(0).first, QStringLiteral("application"));
    QCOMPARE(items.at(1).first, QStringLiteral("streamname"));
    QCOMPARE(items.at(2), qMakePair(QStringLiteral("format"), QStringLiteral("jpeg")));
    QCOMPARE(items.at(3), qMakePair(QStringLiteral("size"), QStringLiteral("600x400")));
    const HttpAnswer picture = m_http.get(still);
    QCOMPARE(picture.status, 200);
    QCOMPARE(picture.contentType, QByteArrayLiteral("image/jpeg"));
    QCOMPARE(QImage::fromData(picture.body, "JPEG").size(), QSize(600, 400));
    // A current frame: the next still is another picture.
    const HttpAnswer next = m_http.get(still);
    QCOMPARE(next.status, 200);
    QVERIFY(next.body != picture.body);
}

void TestDemoServer::answersAreDeterministic_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QByteArray>("fields");

    QTest::newRow("home") << "getHomeView.aspx" << QByteArray();
    QTest::newRow("program") << "getProgram.aspx" << QByteArray("top=10&ProgID=111");
    QTest::newRow("episode") << "getEpisode.aspx"
                             << QByteArray("top=10&ProgID=101&EpisodeID=10104");
    QTest::newRow("schedule") << "getSchedulePrograms.aspx" << QByteArray("daysToBeAdded=3");
    QTest::newRow("notifications") << "GetNotifications.aspx" << QByteArray("li=10&top=10");
}

// Compares the answers byte for byte, so ids, texts and order may not depend on the server
// instance.
void TestDemoServer::answersAreDeterministic()
{
    QFETCH(QString, endpoint);
    QFETCH(QByteArray, fields);

    // A second server with the same credentials, on another port.
    DemoFeedServer other;
    QVERIFY(other.listen());
    const QByteArray pair = "U=SorvanTvMobileAppUsers&P=DemoFeedPass&";
    const HttpAnswer mine
        = m_http.post(QUrl(m_settings.value("FeedsLocation") + endpoint), pair + fields);
    const HttpAnswer theirs = m_http.post(
        QUrl(other.settingsValues().value("FeedsLocation") + endpoint), pair + fields);
    QCOMPARE(mine.status, 200);
    QByteArray normalised = theirs.body;
    // The answers may hold full addresses, which differ in the port alone. Writing this server's
    // origin over the other's removes that one permitted difference.
    normalised.replace(other.origin().toString().toUtf8(), m_server.origin().toString().toUtf8());
    QCOMPARE(normalised, mine.body);
}

// Creates the application object, which the sockets need, and runs the test functions. It defines
// main(), so the other files that implement this class must not repeat it.
QTEST_MAIN(TestDemoServer)
