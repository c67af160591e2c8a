/*
 * Checks who gets an answer from the demo server, how form values are decoded, and how paged lists
 * end. Each test has a data function that fills a table, and Qt Test runs the test once per row.
 * The first and last tests ask the ordinary server, while the decoding test asks a second one
 * whose user and password hold special characters. Refusals are told by the HTTP status, and pages
 * by the ids found in their XML.
 */
#include "TestDemoServer.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Percent-encodes all but the unreserved characters; spaces become '+' when asked.
QByteArray encoded(const QString& text, bool spaceAsPlus = false, bool lowerHex = false)
{
    QByteArray bytes = QUrl::toPercentEncoding(text);
    // A real '+' has already become %2B here, so every '+' put in now stands for a space: "a b+"
    // gives "a+b%2B".
    if (spaceAsPlus)
        bytes.replace("%20", "+");
    if (lowerHex) {
        // Matches upper-case hex digits, the form in which toPercentEncoding writes its escapes.
        static const QRegularExpression escape(QStringLiteral("%[0-9A-F]{2}"));
        QString lower = QString::fromLatin1(bytes);
        // Each escape is replaced by three characters again, so the positions of the later matches
        // stay right while the text changes: %2B becomes %2b in place.
        for (const QRegularExpressionMatch& m : escape.globalMatch(lower))
            lower.replace(m.capturedStart(), 3, m.captured().toLower());
        bytes = lower.toLatin1();
    }
    return bytes;
}

} // namespace

void TestDemoServer::wrongPairIsRefused_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<int>("status");

    // The user name is the right one, so rows that add a password to it test the password alone.
    const QByteArray user = "U=SorvanTvMobileAppUsers";
    const QStringList endpoints = {
        "getHomeView.aspx",
        "getPrayerTime.aspx",
        "getPrayerCountries.aspx",
        "getBanners.aspx",
        "getLive.aspx",
        "getProgramsCat.aspx",
        "getProgramsFromCat.aspx",
        "getProgram.aspx",
        "getProgramLoadMore.aspx",
        "getEpisode.aspx",
        "getEpisodeLoadMore.aspx",
        "getScheduleDates.aspx",
        "getSchedulePrograms.aspx",
        "getCountries.aspx",
        "getContactUs.aspx",
        "getAboutUs.aspx",
    };
    // The password sent is one letter short of the one the "push" row is accepted with, so a
    // comparison of beginnings only would show up here. Each endpoint has its own row, since one
    // that skips the check would not be noticed through another.
    for (const QString& endpoint : endpoints) {
        QTest::addRow("%s wrong P", qPrintable(endpoint))
            << QByteArray("POST") << "/SorvanTvFeeds/" + endpoint << user + "&P=DemoFeedPas" << 403;
    }
    QTest::newRow("no pair") << QByteArray("POST") << "/SorvanTvFeeds/getHomeView.aspx"
                             << QByteArray() << 403;
    QTest::newRow("wrong U") << QByteArray("POST") << "/SorvanTvFeeds/getHomeView.aspx"
                             << QByteArray("U=SorvanTvMobileAppUser&P=DemoFeedPass") << 403;
    QTest::newRow("P in other case") << QByteArray("POST") << "/SorvanTvFeeds/getHomeView.aspx"
                                     << user + "&P=demofeedpass" << 403;
    // Notifications are answered without a pair and, in the next row, with a wrong one: this
    // endpoint must not refuse by U and P.
    QTest::newRow("notifications, no pair")
        << QByteArray("POST") << "/SorvanTvFeeds/GetNotifications.aspx"
        << QByteArray("li=0&top=10&DeviceType=Android") << 200;
    QTest::newRow("notifications, wrong P")
        << QByteArray("POST") << "/SorvanTvFeeds/GetNotifications.aspx"
        << user + "&P=nothing&li=0&top=10" << 200;
    // Push registration is asked by GET, with its pair in the query, and still has to refuse a
    // wrong password.
    QTest::newRow("push wrong P") << QByteArray("GET")
                                  << "/SorvanTvFeeds/SetDeviceForPushNotification.aspx"
                                  << user + "&P=x&deviceID=ab&devicetype=IOS&UDID=12345678" << 403;
    QTest::newRow("push") << QByteArray("GET") << "/SorvanTvFeeds/SetDeviceForPushNotification.aspx"
                          << user + "&P=DemoFeedPass&deviceID=ab&devicetype=IOS&UDID=12345678"
                          << 200;
    // The pair is right, so the 404 comes from the method: this endpoint answers POST only.
    QTest::newRow("feed by GET") << QByteArray("GET") << "/SorvanTvFeeds/getHomeView.aspx"
                                 << user + "&P=DemoFeedPass" << 404;
    // An X stands where the dot belongs. A server that matched names as patterns, with the dot
    // taking any character, would answer this one.
    QTest::newRow("misspelt endpoint") << QByteArray("POST") << "/SorvanTvFeeds/getHomeViewXaspx"
                                       << user + "&P=DemoFeedPass" << 404;
    // Live links take a single password field in place of U and P; this one is a character short
    // of the accepted one below.
    QTest::newRow("live links wrong password")
        << QByteArray("POST") << "/provider/getlivemobilefeeds.aspx"
        << QByteArray("password=Demo12&id=14") << 403;
    QTest::newRow("live links") << QByteArray("POST") << "/provider/getlivemobilefeeds.aspx"
                                << QByteArray("password=Demo123&id=14") << 200;
}

void TestDemoServer::wrongPairIsRefused()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, fields);
    QFETCH(int, status);

    // The same fields travel in the query for GET and in the body for POST, so a row needs only
    // one spelling of them.
    const HttpAnswer answer = method == "GET"
        ? m_http.get(at(path + "?" + QString::fromLatin1(fields)))
        : m_http.post(at(path), fields);
    QVERIFY(answer.finished);
    QCOMPARE(answer.status, status);
    // An accepted request must also bring XML: a body that does not parse gives a null document,
    // whose root element is null. Refusals are judged by status alone.
    if (status == 200)
        QVERIFY(!answer.xml().documentElement().isNull());
}

void TestDemoServer::formValuesAreDecoded_data()
{
    QTest::addColumn<bool>("inQuery");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<int>("status");

    const QString user = oddCredentials.feedUser;
    const QString password = oddCredentials.feedPassword;
    // Each of the five spellings runs once in a body and once in a query, ten rows in all, because
    // the server has to decode both places alike.
    for (const bool inQuery : { false, true }) {
        const char* via = inQuery ? "query" : "body";
        QTest::addRow("%s, percent", via) << inQuery << encoded(user) << encoded(password) << 200;
        QTest::addRow("%s, plus for space", via)
            << inQuery << encoded(user, true) << encoded(password, true) << 200;
        QTest::addRow("%s, lower-case hex", via)
            << inQuery << encoded(user, false, true) << encoded(password, false, true) << 200;
        // Both pluses decode to spaces, so the name ends in a space where the real one ends in
        // '+', and the pair is refused.
        QTest::addRow("%s, raw plus", via)
            << inQuery << QByteArray("Sorvan+Tv+") << encoded(password) << 403;
        // The raw '&' ends the value of P early, so only the part of the password before it
        // arrives.
        QTest::addRow("%s, raw ampersand", via)
            << inQuery << encoded(user) << password.toUtf8() << 403;
    }
}

void TestDemoServer::formValuesAreDecoded()
{
    QFETCH(bool, inQuery);
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, password);
    QFETCH(int, status);

    const QString feeds = m_oddServer.settingsValues().value("FeedsLocation");
    // The row has already encoded both values, or left them raw on purpose; encoding them again
    // here would defeat the raw rows.
    const QByteArray fields = "U=" + user + "&P=" + password;
    HttpAnswer answer;
    if (inQuery) {
        // Tolerant parsing escapes what may not stand raw in an address (spaces, '%', letters
        // beyond ASCII) and leaves '+', '&' and '=' as they are.
        answer
            = m_http.get(QUrl::fromEncoded((feeds + "SetDeviceForPushNotification.aspx?").toUtf8()
                + fields + "&deviceID=ab&devicetype=IOS&UDID=12345678"));
    } else {
        // The body rows go to an ordinary POST endpoint, since the push endpoint used for the
        // query rows is asked by GET.
        answer = m_http.post(QUrl(feeds + "getAboutUs.aspx"), fields);
    }
    QVERIFY(answer.finished);
    QCOMPARE(answer.status, status);
}

void TestDemoServer::pagingEnds_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QByteArray>("fields");
    QTest::addColumn<QString>("idPath");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("firstId");
    // The endpoint that brings the first page along with its record, and where it lists it.
    QTest::addColumn<QString>("firstPageEndpoint");
    QTest::addColumn<QString>("firstPagePath");

    const QString allEpisodes = "Program/AllEpisodes/Item/ID";
    const QString others = "OtherEpisodes/Item/ID";
    // Pages of 10, 10, 10 and 5 come first, and the empty page at li=40 ends the list.
    QTest::newRow("35 episodes") << "getProgramLoadMore.aspx" << QByteArray("ProgID=101")
                                 << allEpisodes << 10 << 35 << "10135"
                                 << "getProgram.aspx" << allEpisodes;
    // Here 35 divides evenly by 5, so the seventh page is full too and only the empty one at li=35
    // tells the end.
    QTest::newRow("35 by 5") << "getProgramLoadMore.aspx" << QByteArray("ProgID=101") << allEpisodes
                             << 5 << 35 << "10135"
                             << "getProgram.aspx" << allEpisodes;
    QTest::newRow("3 episodes") << "getProgramLoadMore.aspx" << QByteArray("ProgID=102")
                                << allEpisodes << 10 << 3 << "10203"
                                << "getProgram.aspx" << allEpisodes;
    // The very first page is empty; the expected first id is then the empty string that value(0)
    // gives for an empty list.
    QTest::newRow("no episodes") << "getProgramLoadMore.aspx" << QByteArray("ProgID=103")
                                 << allEpisodes << 10 << 0 << ""
                                 << "getProgram.aspx" << allEpisodes;
    // The episode asked for is left out of its own list: 35 less one is 34, and the list begins
    // with 10134.
    QTest::newRow("34 others") << "getEpisodeLoadMore.aspx"
                               << QByteArray("EpisodeID=10135&ProgID=101") << others << 10 << 34
                               << "10134"
                               << "getEpisode.aspx" << others;
    // Asking for the middle one of three episodes leaves two, with the higher number, 10203,
    // first.
    QTest::newRow("2 others") << "getEpisodeLoadMore.aspx"
                              << QByteArray("EpisodeID=10202&ProgID=102") << others << 10 << 2
                              << "10203"
                              << "getEpisode.aspx" << others;
    // Categories name no first-page endpoint, and the empty text makes the test skip that
    // comparison.
    QTest::newRow("22 programs") << "getProgramsFromCat.aspx" << QByteArray("CatID=4")
                                 << "Programs/Item/ID" << 10 << 22 << "101"
                                 << ""
                                 << "";
    QTest::newRow("8 programs") << "getProgramsFromCat.aspx" << QByteArray("CatID=9")
                                << "Programs/Item/ID" << 10 << 8 << "123"
                                << ""
                                << "";
    QTest::newRow("empty category") << "getProgramsFromCat.aspx" << QByteArray("CatID=27")
                                    << "Programs/Item/ID" << 10 << 0 << ""
                                    << ""
                                    << "";
    // Notifications are nested in date groups, and the path gathers them across all the groups of
    // a page, so top is held against notifications and not against dates.
    QTest::newRow("notifications")
        << "GetNotifications.aspx" << QByteArray("DeviceType=IOS")
        << "NotificationDate/ItemDate/Notifications/NotificationID" << 10 << 24 << "1"
        << ""
        << "";
}

void TestDemoServer::pagingEnds()
{
    QFETCH(QString, endpoint);
    QFETCH(QByteArray, fields);
    QFETCH(QString, idPath);
    QFETCH(int, top);
    QFETCH(int, total);
    QFETCH(QString, firstId);
    QFETCH(QString, firstPageEndpoint);
    QFETCH(QString, firstPagePath);

    QStringList ids;
    int li = 0;
    // The offset moves on by the page size asked for, whatever number of ids came back.
    for (;; li += top) {
        // An endpoint that ignores li would repeat its first page forever. The limit is far above
        // the longest list, which ends at li=40.
        QVERIFY2(li <= 200, "paging does not end");
        const QByteArray page
            = fields + "&li=" + QByteArray::number(li) + "&top=" + QByteArray::number(top);
        const QDomElement root = feedRoot(endpoint, page);
        QVERIFY(!root.isNull());
        const QStringList pageIds = texts(elementsAt(root, idPath));
        QVERIFY(pageIds.size() <= top);
        if (pageIds.isEmpty())
            break;
        // Every page but the last is full.
        QCOMPARE(ids.size(), li);
        ids += pageIds;
    }
    QCOMPARE(ids.size(), total);
    // A set drops repeats, so an equal size shows that no id came on two pages, which the plain
    // count could hide if another id were missing.
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), total);
    // Rounds the total up to a whole number of pages, where the empty page must come: 35 by 10
    // gives 44 / 10 * 10 = 40, 35 by 5 gives 35, and 0 gives 0.
    QCOMPARE(li, (total + top - 1) / top * top);
    QCOMPARE(ids.value(0), firstId);

    if (!firstPageEndpoint.isEmpty()) {
        // No li is sent, because the record's own endpoint brings the first page.
        const QByteArray first = fields + "&top=" + QByteArray::number(top);
        const QDomElement root = feedRoot(firstPageEndpoint, first);
        QVERIFY(!root.isNull());
        // The ids and their order must match the first page got by paging, or an app going on at
        // li=top would repeat or miss items. For a list shorter than top, mid() gives all of it.
        QCOMPARE(texts(elementsAt(root, firstPagePath)), ids.mid(0, top));
    }
}
