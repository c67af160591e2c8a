/*
 * Exercises the HTTP stub over real loopback connections. A test scripts answers on a stub, sends
 * requests through a network manager, waits, then compares what the client got with what the stub
 * recorded. finished() covers the plain case of sending and waiting; tests that must act while a
 * request is still open wait on the stub's held count instead. The last test goes through an
 * AppFixture, because the loopback rule it checks belongs to the fixture's own manager and not to
 * m_network.
 */
#include "tst_feedstub.h"

#include "AppFixture.h"
#include "EventWait.h"
#include "FeedStub.h"
#include "LoopbackOnly.h"
#include "VirtualClock.h"

#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QXmlStreamReader>
#include <memory>

namespace {

const QString Path = QStringLiteral("/SorvanTvFeeds/getHomeView.aspx");

// Waits for the real round trip through the loopback server.
std::unique_ptr<QNetworkReply> finished(QNetworkReply* reply)
{
    // Takes the reply over, so a caller that ignores the result destroys it at the end of its
    // statement.
    std::unique_ptr<QNetworkReply> owned(reply);
    // A reply that has already finished will not emit the signal again, and waiting for it would
    // cost the full 5 seconds. The result of wait() is dropped: after a timeout the reply comes
    // back unfinished, which callers notice through their own checks.
    if (!reply->isFinished())
        QSignalSpy(reply, &QNetworkReply::finished).wait(5000);
    return owned;
}

bool isReadableXml(const QByteArray& body)
{
    // The loop also stops at the first error, since atEnd() turns true there. An empty body counts
    // as unreadable, because the reader reports a document that ended too early.
    QXmlStreamReader reader(body);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

} // namespace

void TestFeedStub::decodesFieldsByteForByte_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<QByteArray>("encoded");
    QTest::addColumn<QString>("decoded");

    const QString arabic = QStringLiteral("برامج رمضان");
    // Each row holds the text as sent and the text the stub must report. The rows aim at the order
    // of the steps: splitting at & and = has to come before unescaping, and unescaping must happen
    // once. For example %252B has to stay %2B; decoding it twice would give a plus sign.
    const struct
    {
        const char* name;
        QByteArray encoded;
        QString decoded;
    } rows[] = {
        { "arabic", QUrl::toPercentEncoding(arabic), arabic },
        { "lower hex", "%d8%a8", QStringLiteral("ب") },
        { "escaped space", "a%20b", QStringLiteral("a b") },
        { "plus is space", "a+b++c", QStringLiteral("a b  c") },
        { "escaped plus", "1%2B1", QStringLiteral("1+1") },
        { "ampersand", "a%26b", QStringLiteral("a&b") },
        { "equals", "a%3Db%3D", QStringLiteral("a=b=") },
        { "percent", "100%25", QStringLiteral("100%") },
        { "escaped escape", "%252B", QStringLiteral("%2B") },
        { "all at once", QUrl::toPercentEncoding(QStringLiteral(" +&=% بث")),
            QStringLiteral(" +&=% بث") },
        { "empty", "", QString() },
    };
    // One row becomes two test cases, so the same encoded text goes through the form body and
    // through the query string.
    for (const auto& row : rows) {
        QTest::addRow("post %s", row.name) << true << row.encoded << row.decoded;
        QTest::addRow("get %s", row.name) << false << row.encoded << row.decoded;
    }
}

void TestFeedStub::decodesFieldsByteForByte()
{
    QFETCH(bool, post);
    QFETCH(QByteArray, encoded);
    QFETCH(QString, decoded);

    FeedStub stub;
    stub.answer(Path, QStringLiteral("<root/>"));
    // The value under test sits between two known fields, so a wrong split shows as an extra or
    // shifted field. With the ampersand row the text is first=1&v=a%26b&last=%D8%A2, which must
    // still give three fields, with v equal to a&b.
    const QByteArray fields = "first=1&v=" + encoded + "&last=%D8%A2";
    std::unique_ptr<QNetworkReply> reply;
    if (post) {
        QNetworkRequest request(stub.url(Path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        reply = finished(m_network.post(request, fields));
    } else {
        // The fields hold ASCII alone, so fromLatin1() carries the percent escapes over unchanged.
        reply = finished(
            m_network.get(QNetworkRequest(stub.url(Path + u'?' + QString::fromLatin1(fields)))));
    }
    QCOMPARE(reply->error(), QNetworkReply::NoError);

    const FeedRequest request = stub.lastRequest(Path);
    const FeedRequest::Fields& got = post ? request.form : request.query;
    const FeedRequest::Fields expected { { "first", "1" }, { "v", decoded }, { "last", "آ" } };
    QCOMPARE(got, expected);
    // The raw body must stay as it was sent, even though the form was decoded from it. A get has
    // no body, so its fields must not turn up in the form.
    if (post)
        QCOMPARE(request.body, fields);
    else
        QVERIFY(request.form.isEmpty());
}

void TestFeedStub::recordsTheRequest()
{
    FeedStub stub;
    // Attached before the first request, since a spy misses what was emitted earlier.
    QSignalSpy received(&stub, &FeedStub::requestReceived);
    QNetworkRequest request(stub.url(Path + QStringLiteral("?U=user")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "text/plain");
    request.setRawHeader("X-Probe", "yes");
    // The reply is destroyed at the end of the statement, after its round trip; the checks below
    // read the stub's records instead.
    finished(m_network.post(request, "a=1"));
    finished(m_network.get(QNetworkRequest(stub.url(QStringLiteral("/other")))));

    QCOMPARE(received.size(), 2);
    // The request went to the path with ?U=user behind it, but the signal and the record carry the
    // bare path. Lookups by path therefore work whatever the query was.
    QCOMPARE(received.at(0).at(0).toString(), Path);
    QCOMPARE(stub.requests().size(), 2);
    QCOMPARE(stub.requests(Path).size(), 1);
    const FeedRequest r = stub.lastRequest(Path);
    QCOMPARE(r.method, "POST");
    QCOMPARE(r.path, Path);
    QCOMPARE(r.queryValue("U"), "user");
    QCOMPARE(r.body, "a=1");
    QVERIFY(r.form.isEmpty()); // not a form content type
    // The header was sent as X-Probe and is found under its lower-case name.
    QCOMPARE(r.header("x-probe"), "yes");
    QCOMPARE(stub.lastRequest(QStringLiteral("/other")).method, "GET");
    // A path that was not requested yields a blank record, which an empty method reveals.
    QVERIFY(stub.lastRequest(QStringLiteral("/never")).method.isEmpty());

    stub.clear();
    QVERIFY(stub.requests().isEmpty());
}

void TestFeedStub::queueBeforeFixedBeforeDefault()
{
    FeedStub stub;
    stub.enqueue(Path, FeedAnswer::xml(QStringLiteral("<one/>")));
    stub.enqueue(Path, FeedAnswer::error(503));
    // Scripted last on purpose: the queued answers still go first, so precedence does not depend
    // on the order of these calls.
    stub.answer(Path, QStringLiteral("<fixed/>"));

    QList<QByteArray> bodies;
    QList<int> statuses;
    // The first two requests use up the queue, the next two show that the fixed answer is not used
    // up, and the last finds nothing scripted for its path and gets 404.
    for (const QString& path : { Path, Path, Path, Path, QStringLiteral("/unscripted") }) {
        auto reply = finished(m_network.get(QNetworkRequest(stub.url(path))));
        statuses << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        bodies << reply->readAll();
    }
    QCOMPARE(statuses, (QList<int> { 200, 503, 200, 200, 404 }));
    QCOMPARE(bodies.at(0), "<one/>");
    QCOMPARE(bodies.at(2), "<fixed/>");
    QCOMPARE(bodies.at(3), "<fixed/>");
}

void TestFeedStub::releasesHeldAnswersInReverse()
{
    FeedStub stub;
    // Has to precede the requests, or they would be answered at once.
    stub.hold(Path);
    stub.enqueue(Path, FeedAnswer::xml(QStringLiteral("<first/>")));
    stub.enqueue(Path, FeedAnswer::xml(QStringLiteral("<second/>")));

    QStringList arrived;
    std::unique_ptr<QNetworkReply> first(
        m_network.get(QNetworkRequest(stub.url(Path + QStringLiteral("?n=1")))));
    // The first request must have reached the stub before the second is sent. Two requests in
    // flight together may use separate connections and arrive in either order, and then <first/>
    // could go to the wrong one.
    QCOMPARE_EVENTUALLY(stub.heldCount(), 1);
    std::unique_ptr<QNetworkReply> second(
        m_network.get(QNetworkRequest(stub.url(Path + QStringLiteral("?n=2")))));
    QCOMPARE_EVENTUALLY(stub.heldCount(), 2);
    // Connecting this late loses nothing, as both answers are still held and control has not
    // returned to the event loop. The list is declared before the replies, so it outlives the
    // handlers that write to it.
    for (QNetworkReply* reply : { first.get(), second.get() })
        connect(reply, &QNetworkReply::finished, this,
            [&arrived, reply] { arrived << reply->readAll(); });
    QVERIFY(!first->isFinished());
    QVERIFY(!second->isFinished());

    // One at a time: answers written together reach the client in no set order.
    QVERIFY(stub.release(1));
    // Index 1 was the second request, so its answer arrives alone and leaves the first one held.
    QCOMPARE_EVENTUALLY(arrived.size(), 1);
    QCOMPARE(stub.heldCount(), 1);
    stub.releaseAll(FeedStub::Order::Reverse);
    QCOMPARE(stub.heldCount(), 0);
    QCOMPARE_EVENTUALLY(arrived.size(), 2);
    // The client saw the answers opposite to the order of its requests.
    QCOMPARE(arrived, (QStringList { "<second/>", "<first/>" }));
}

void TestFeedStub::releaseAfterTheClientLeft()
{
    FeedStub stub;
    stub.hold(Path);
    std::unique_ptr<QNetworkReply> reply(m_network.get(QNetworkRequest(stub.url(Path))));
    // The request must be held before the client leaves; an earlier abort could mean that it never
    // reached the stub.
    QCOMPARE_EVENTUALLY(stub.heldCount(), 1);
    reply->abort();
    reply.reset();
    // A full round trip on another connection lets the server see the first one close.
    finished(m_network.get(QNetworkRequest(stub.url(QStringLiteral("/other")))));

    // With its client gone there is nobody to answer, so the release reports false and the entry
    // no longer counts as held.
    QVERIFY(!stub.release(0));
    QCOMPARE(stub.heldCount(), 0);
}

void TestFeedStub::failures_data()
{
    // The columns give the answer to script, the request method, and then what the client should
    // see: network error, HTTP status, whether the body parses as XML, and how many requests reach
    // the stub. Error codes travel as int, so they compare and print simply.
    QTest::addColumn<FeedAnswer>("answer");
    QTest::addColumn<bool>("post");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("attempts");

    // Expected wherever the stub drops the connection. The status beside it tells how far the
    // answer got: 0 when no status line came, 200 when the break fell inside the body.
    const int closed = QNetworkReply::RemoteHostClosedError;
    QTest::newRow("server error") << FeedAnswer::error(500) << false
                                  << int(QNetworkReply::InternalServerError) << 500 << false << 1;
    QTest::newRow("not found") << FeedAnswer::error(404) << false
                               << int(QNetworkReply::ContentNotFoundError) << 404 << false << 1;
    // The transfer itself succeeds here, with status 200 and no network error, so the body is the
    // one place where the fault can be seen.
    QTest::newRow("malformed") << FeedAnswer::malformed() << false << int(QNetworkReply::NoError)
                               << 200 << false << 1;
    QTest::newRow("empty") << FeedAnswer::empty() << false << int(QNetworkReply::NoError) << 200
                           << false << 1;
    // The client sends the request once more when the connection closes before any answer.
    QTest::newRow("closed") << FeedAnswer::closeConnection() << false << closed << 0 << false << 2;
    QTest::newRow("closed post") << FeedAnswer::closeConnection() << true << closed << 0 << false
                                 << 2;
    // Some of the body has come, so the client does not send the request again.
    QTest::newRow("reset mid-body")
        << FeedAnswer::resetMidBody() << false << closed << 200 << false << 1;
    // 8 * 1024 * 1024 is 8388608 bytes, and the test checks that this many arrive.
    QTest::newRow("streamed") << FeedAnswer::streamed(8 * 1024 * 1024) << false
                              << int(QNetworkReply::NoError) << 200 << false << 1;
    // This page parses as XML, so neither the status nor a parse check tells it apart from a feed.
    QTest::newRow("html page") << FeedAnswer::htmlPage() << false << int(QNetworkReply::NoError)
                               << 200 << true << 1;
    // An ordinary answer, to show that the same checks also pass when nothing goes wrong.
    QTest::newRow("control") << FeedAnswer::xml(QStringLiteral("<root/>")) << false
                             << int(QNetworkReply::NoError) << 200 << true << 1;
}

void TestFeedStub::failures()
{
    QFETCH(FeedAnswer, answer);
    QFETCH(bool, post);
    QFETCH(int, error);
    QFETCH(int, status);
    QFETCH(bool, readable);
    QFETCH(int, attempts);

    FeedStub stub;
    // A fixed answer rather than a queued one, so that the client's second attempt meets the same
    // failure. A queued one would be used up by the first attempt and the second would get the
    // default 404.
    stub.answer(Path, answer);
    QNetworkRequest request(stub.url(Path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    auto reply = finished(post ? m_network.post(request, "a=1") : m_network.get(request));
    // finished() does not report its timeout, so an answer that took longer than 5 seconds is
    // caught here, before the error and status are read.
    QVERIFY(reply->isFinished());
    QCOMPARE(int(reply->error()), error);
    // Without a status line the attribute is an invalid QVariant, which toInt() turns into 0.
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    const QByteArray body = reply->readAll();
    QCOMPARE(isReadableXml(body), readable);
    if (answer.body.isEmpty())
        QVERIFY(body.isEmpty());
    // Counts requests as the stub saw them, which includes the client's own repeat.
    QCOMPARE(stub.requestCount(Path), attempts);
    if (answer.streamedBytes > 0)
        QCOMPARE(body.size(), answer.streamedBytes);
}

// While the stub is down, an open request ends with its connection and a new one is refused.
void TestFeedStub::refusesConnectionsWhileDown()
{
    FeedStub stub;
    stub.answer(Path, QStringLiteral("<root/>"));
    QCOMPARE(
        finished(m_network.get(QNetworkRequest(stub.url(Path))))->error(), QNetworkReply::NoError);
    // Set after the first request was served, so that the next one stays open.
    stub.hold(Path);
    // A raw pointer for now; finished() takes the reply over further down.
    QNetworkReply* open = m_network.get(QNetworkRequest(stub.url(Path)));
    QVERIFY(waitForEvent([&] { return stub.heldCount() == 1; }));
    // Going down also drops the held request, so the count is 0 without a release.
    stub.refuseConnections();
    QCOMPARE(stub.heldCount(), 0);
    // The client sends it once more, on a new connection, which is refused.
    QCOMPARE(finished(open)->error(), QNetworkReply::ConnectionRefusedError);
    QCOMPARE(finished(m_network.get(QNetworkRequest(stub.url(Path))))->error(),
        QNetworkReply::ConnectionRefusedError);
    // The hold outlasts the outage and has to be lifted, or the last request would wait
    // unanswered.
    stub.hold(Path, false);
    stub.acceptConnections();
    QCOMPARE(
        finished(m_network.get(QNetworkRequest(stub.url(Path))))->error(), QNetworkReply::NoError);
    // Three requests reached the stub: the first, the held one, and the last after it came back.
    // The refused attempts got no connection and leave no record.
    QCOMPARE(stub.requestCount(Path), 3);
}

void TestFeedStub::closeOnceIsRetriedByTheClient()
{
    FeedStub stub;
    // The queue holds one closed connection. The client's repeat finds it empty and gets the fixed
    // answer, so the caller sees a plain success and two requests are counted.
    stub.enqueue(Path, FeedAnswer::closeConnection());
    stub.answer(Path, QStringLiteral("<root/>"));
    auto reply = finished(m_network.get(QNetworkRequest(stub.url(Path))));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), "<root/>");
    QCOMPARE(stub.requestCount(Path), 2);
}

void TestFeedStub::servesFixtureFiles()
{
    FeedStub stub;
    const QString fixture = QStringLiteral(SELFTEST_DIR "/sample.xml");
    stub.answerFile(Path, fixture);
    // Naming a file that does not exist does not fail here; it shows when the path is requested,
    // as a 500, which differs from the 404 of a path with no script.
    stub.answerFile(QStringLiteral("/missing"), QStringLiteral("no-such-fixture.xml"));

    auto reply = finished(m_network.get(QNetworkRequest(stub.url(Path))));
    QFile file(fixture);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(reply->readAll(), file.readAll());
    auto missing = finished(m_network.get(QNetworkRequest(stub.url(QStringLiteral("/missing")))));
    QCOMPARE(missing->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 500);
}

void TestFeedStub::aWaitEndsWithTheAnswerAndMovesNoVirtualTime()
{
    FeedStub stub;
    stub.answer(Path, FeedAnswer::xml(QStringLiteral("<answer/>")));
    VirtualClock clock;
    QObject owner;
    QStringList fired;
    Timer* later = clock.createTimer(&owner);
    later->setSingleShot(true);
    QObject::connect(later, &Timer::timeout, &owner, [&] { fired << QStringLiteral("later"); });
    // Due at 1 ms, so it fires if the wait moves the clock at all.
    later->start(1);
    // A timer already due fires during the wait, at the same instant.
    clock.callLater(0, &owner, [&] { fired << QStringLiteral("due"); });

    std::unique_ptr<QNetworkReply> reply(m_network.get(QNetworkRequest(stub.url(Path))));
    // Passing the clock lets the wait fire timers that are due at the present virtual time, while
    // the network runs in real time.
    QVERIFY(waitForEvent([&] { return reply->isFinished(); }, &clock));
    QCOMPARE(reply->readAll(), QByteArray("<answer/>"));
    QCOMPARE(clock.now(), 0);
    QCOMPARE(fired, QStringList { QStringLiteral("due") });

    // A wait for what never comes gives up at its limit.
    QVERIFY(!waitForEvent([] { return false; }, &clock, 50));
    QCOMPARE(clock.now(), 0);
}

void TestFeedStub::fixtureConnectsToLoopbackOnly_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("refused");
    QTest::newRow("127.0.0.1") << QStringLiteral("127.0.0.1") << false;
    QTest::newRow("localhost") << QStringLiteral("localhost") << false;
    // Both addresses lie in ranges reserved for documentation and the name below ends in a
    // reserved domain, so even an unrefused connection would find no real host.
    QTest::newRow("public v4") << QStringLiteral("192.0.2.7") << true;
    QTest::newRow("public v6") << QStringLiteral("2001:db8::1") << true;
    QTest::newRow("a name") << QStringLiteral("feeds.example.invalid") << true;
    // Qt's application-wide rule lets such a name past any proxy; the fixture's manager stops it.
    QTest::newRow("loopback's name in a name") << QStringLiteral("localhost.example.com") << true;
}

// Whatever a test asks for, its fixture's program connects to the loopback interface alone.
void TestFeedStub::fixtureConnectsToLoopbackOnly()
{
    QFETCH(QString, host);
    QFETCH(bool, refused);
    AppFixture f;
    f.stub.answer(Path, FeedAnswer::xml(QStringLiteral("<answer/>")));
    QUrl address = f.stub.url(Path);
    // Changes the host alone. The stub's port and path stay, so a request that wrongly ended up at
    // the stub would be recorded there.
    address.setHost(host);
    // The list of refused hosts is kept across rows, so this row compares just what was added
    // after this point.
    const qsizetype before = LoopbackOnly::refusedHosts().size();
    // Must be registered before the request. It also acts as a check, because Qt Test fails the
    // function if the expected message does not come.
    if (refused)
        QTest::ignoreMessage(QtWarningMsg,
            qPrintable(QStringLiteral("LoopbackOnly: a connection to %1 refused").arg(host)));
    std::unique_ptr<QNetworkReply> reply(f.network.get(QNetworkRequest(address)));
    QVERIFY(f.waitFor([&] { return reply->isFinished(); }));
    if (refused) {
        // Refused by the loopback port the connection was sent to, as a proxy or as the server.
        QVERIFY2(reply->error() == QNetworkReply::ProxyConnectionRefusedError
                || reply->error() == QNetworkReply::ConnectionRefusedError,
            qPrintable(reply->errorString()));
        QCOMPARE(LoopbackOnly::refusedHosts().mid(before), QStringList { host });
        QCOMPARE(f.stub.requestCount(Path), 0);
    } else {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), QByteArray("<answer/>"));
        QCOMPARE(LoopbackOnly::refusedHosts().size(), before);
    }
}
