/*
 * Checks the feed client by its effects at both ends: the requests a stub server records, and the
 * answers and toasts that reach a screen. A fresh AppFixture, held in f, stands behind each test
 * and data row and supplies the app, the stub, the network and the fakes. A network test first
 * tells the stub what to answer or hold, then sends through the client or a ProbeScreen, waits for
 * a flag or for pendingCount() to fall to zero, and compares last. The redirect rule and the
 * screen view names are also checked without a request.
 */
#include "AppFixture.h"
#include "app/Navigator.h"
#include "feeds/FeedClient.h"
#include "feeds/ScreenAnalytics.h"
#include "netrules/RedirectPolicy.h"
#include "views/scaffold/Screen.h"

#include <QNetworkAccessManager>
#include <QTest>

namespace {

// A screen that sends what the test asks and counts its toasts.
class ProbeScreen : public Screen
{
public:
    using Screen::Screen;
    // The callback keeps a bare pointer to this screen, so it must not run once the screen is
    // gone; droppedScreenIgnoresItsLateAnswer() relies on that. A failed request leaves answers
    // untouched and shows up in toasts.
    void send(Endpoint endpoint, const FeedFields& fields = {})
    {
        request(endpoint, fields, [this](const FeedDocument& document) {
            answers << document.text(QStringLiteral("Value"));
            events << document.text(QStringLiteral("Value"));
        });
    }
    // Records the call before handing it on, so a toast counts whatever the base class then does
    // with it. The base still has to run, since messageText() is compared too.
    void Toask(const QString& text, bool automatic, bool fading) override
    {
        toasts << text;
        events << QStringLiteral("toast");
        Screen::Toask(text, automatic, fading);
    }
    QStringList answers;
    QStringList toasts;
    // Both, in the order they came.
    QStringList events;
};

// The path that Endpoint::HomeView is posted to. Tests set up the stub with this path and send
// with that endpoint, so the two have to stay a pair.
const QString homePath = QStringLiteral("/SorvanTvFeeds/getHomeView.aspx");

} // namespace

class TestFeedClient : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    FeedClient* client() const { return f->app->feeds(); }

    // The screen shares the app's own context, so its requests go through client() and are counted
    // in client()->pendingCount(). The caller owns it and may destroy it while a request is still
    // open.
    std::unique_ptr<ProbeScreen> probe()
    {
        return std::make_unique<ProbeScreen>(ScreenKind::Live, f->app->screenContext());
    }

    // Gives false when the condition does not come true in time. Callers wrap it in QVERIFY, which
    // leaves the test at once instead of comparing records that are not there yet.
    template <typename Done> bool waitUntil(Done done) { return f->waitFor(done); }

private slots:
    // Qt Test calls this before each row, so queued answers and recorded requests do not pass from
    // one row to the next. The _data functions run before it and cannot use f.
    void init() { f = std::make_unique<AppFixture>(); }
    // Runs after the test function has returned, also after a failed check. Screens and clients
    // local to a test are therefore destroyed before the fixture they point into.
    void cleanup() { f.reset(); }

    void formValuesArriveByteForByte_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("arabic") << QStringLiteral("رسالة من المشاهد");
        QTest::newRow("spaces") << QStringLiteral("  two  spaces  ");
        // In a form body a bare plus sign stands for a space: sent without escaping, this would
        // arrive as " 971 50 1234567".
        QTest::newRow("plus sign") << QStringLiteral("+971 50 1234567");
        // Without escaping this would split into three fields: the value "a", then b=c, then a
        // second P.
        QTest::newRow("ampersand and equals") << QStringLiteral("a&b=c&P=forged");
        // "%41" would turn into "A" if it were decoded without having been encoded, and "%zz" is
        // no valid escape at all.
        QTest::newRow("percent") << QStringLiteral("100% %41 %zz");
        QTest::newRow("line breaks") << QStringLiteral("first\r\nsecond\n");
        QTest::newRow("emoji") << QStringLiteral("شكراً 👍");
        // A null string, not just an empty one: the field still has to be sent.
        QTest::newRow("empty") << QString();
    }

    void formValuesArriveByteForByte()
    {
        QFETCH(QString, value);
        bool answered = false;
        client()->post(Endpoint::ContactUs,
            { { "Name", value }, { "Phone", value }, { "Email", "a@b.example" }, { "CountryID", 3 },
                { "Message", value } },
            nullptr, [&](const FeedDocument&) { answered = true; });
        QVERIFY(waitUntil([&] { return answered; }));
        // The answer has come, so the stub has already recorded the request that caused it.
        const FeedRequest r
            = f->stub.lastRequest(QStringLiteral("/SorvanTvFeeds/getContactUs.aspx"));
        QCOMPARE(r.method, QByteArray("POST"));
        QVERIFY(r.header("content-type").startsWith("application/x-www-form-urlencoded"));
        QCOMPARE(r.formValue("Name"), value.isNull() ? QString("") : value);
        QCOMPARE(r.formValue("Message"), value.isNull() ? QString("") : value);
        // A value never adds or replaces fields.
        QCOMPARE(r.form.size(), 7);
        // The seven fields are the five given above plus U and P, which the client adds. In the
        // ampersand row this shows that the text "P=forged" stayed inside its value and left the
        // real P alone.
        QCOMPARE(r.formValue("P"), QStringLiteral("TestPass1234"));
    }

    void numbersAndBooleansAsText()
    {
        bool answered = false;
        client()->post(Endpoint::PrayerTime,
            { { "CountryID", 0 }, { "CalculateTimeZone", false }, { "TimeZone", 5.5 } }, nullptr,
            [&](const FeedDocument&) { answered = true; });
        QVERIFY(waitUntil([&] { return answered; }));
        const FeedRequest r
            = f->stub.lastRequest(QStringLiteral("/SorvanTvFeeds/getPrayerTime.aspx"));
        // Zero is a value and goes out as "0"; it must not be taken for a missing field.
        QCOMPARE(r.formValue("CountryID"), QStringLiteral("0"));
        QCOMPARE(r.formValue("CalculateTimeZone"), QStringLiteral("false"));
        QCOMPARE(r.formValue("TimeZone"), QStringLiteral("5.5"));
        QCOMPARE(FormEncoding::fieldText(true), QStringLiteral("true"));
        // A whole number held as a double is written without a point: 2.0 gives "2", while 5.5
        // above keeps its fraction.
        QCOMPARE(FormEncoding::fieldText(2.0), QStringLiteral("2"));
        QCOMPARE(FormEncoding::fieldText(-0.5), QStringLiteral("-0.5"));
    }

    void credentialsPerEndpoint_data()
    {
        QTest::addColumn<int>("endpoint");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("credentials");
        // Every endpoint sent by POST; only the notifications go without the credentials.
        const auto row = [](Endpoint endpoint, const char* path, bool credentials) {
            // The path doubles as the row's name, so a failure names its endpoint. The endpoint
            // travels as an int to match its column and is cast back in the test.
            QTest::newRow(path) << int(endpoint) << QString::fromLatin1(path) << credentials;
        };
        row(Endpoint::HomeView, "getHomeView.aspx", true);
        row(Endpoint::PrayerTime, "getPrayerTime.aspx", true);
        row(Endpoint::PrayerCountries, "getPrayerCountries.aspx", true);
        row(Endpoint::Banners, "getBanners.aspx", true);
        row(Endpoint::Live, "getLive.aspx", true);
        row(Endpoint::ProgramsCat, "getProgramsCat.aspx", true);
        row(Endpoint::ProgramsFromCat, "getProgramsFromCat.aspx", true);
        row(Endpoint::Program, "getProgram.aspx", true);
        row(Endpoint::ProgramLoadMore, "getProgramLoadMore.aspx", true);
        row(Endpoint::Episode, "getEpisode.aspx", true);
        row(Endpoint::EpisodeLoadMore, "getEpisodeLoadMore.aspx", true);
        row(Endpoint::ScheduleDates, "getScheduleDates.aspx", true);
        row(Endpoint::SchedulePrograms, "getSchedulePrograms.aspx", true);
        row(Endpoint::Notifications, "GetNotifications.aspx", false);
        row(Endpoint::Countries, "getCountries.aspx", true);
        row(Endpoint::ContactUs, "getContactUs.aspx", true);
        row(Endpoint::AboutUs, "getAboutUs.aspx", true);
    }

    void credentialsPerEndpoint()
    {
        QFETCH(int, endpoint);
        QFETCH(QString, path);
        QFETCH(bool, credentials);
        bool answered = false;
        // No fields are given, so a U or P found in the form can only have come from the client.
        client()->post(
            Endpoint(endpoint), {}, nullptr, [&](const FeedDocument&) { answered = true; });
        QVERIFY(waitUntil([&] { return answered; }));
        const FeedRequest r = f->stub.lastRequest(QStringLiteral("/SorvanTvFeeds/") + path);
        QCOMPARE(r.method, QByteArray("POST"));
        // isNull() tells a field that is absent from one sent empty, so an endpoint without
        // credentials may not even send "U=".
        QCOMPARE(r.formValue("U").isNull(), !credentials);
        QCOMPARE(r.formValue("P").isNull(), !credentials);
        if (credentials) {
            QCOMPARE(r.formValue("U"), QStringLiteral("SorvanTvMobileAppUsers"));
            QCOMPARE(r.formValue("P"), QStringLiteral("TestPass1234"));
        }
    }

    void getQueryArrivesByteForByte()
    {
        // Holds the characters that have a meaning in a query: plus, space, ampersand, equals
        // sign, and a percent sign with no digits behind it.
        const QString token = QStringLiteral("ab+cd ef&g=h%");
        bool answered = false;
        // Unlike post(), get() takes a whole address, and U is passed by the caller here.
        client()->get(client()->endpointUrl(Endpoint::DeviceForPush),
            { { "U", "SorvanTvMobileAppUsers" }, { "deviceID", token }, { "UDID", "معرف" } },
            nullptr, [&](const FeedDocument&) { answered = true; });
        QVERIFY(waitUntil([&] { return answered; }));
        const FeedRequest r = f->stub.lastRequest(
            QStringLiteral("/SorvanTvFeeds/SetDeviceForPushNotification.aspx"));
        QCOMPARE(r.method, QByteArray("GET"));
        QCOMPARE(r.queryValue("deviceID"), token);
        QCOMPARE(r.queryValue("UDID"), QStringLiteral("معرف"));
        // Exactly the three given: the client adds nothing to this GET, and the ampersand in the
        // token has not opened a fourth parameter.
        QCOMPARE(r.query.size(), 3);
    }

    void everyFaultGivesOneToast_data()
    {
        // The number is the place of the answer in the test's answers array, so rows and array
        // must change together. Kinds 5 and 6 are set up apart.
        QTest::addColumn<int>("kind");
        QTest::newRow("server error") << 0;
        QTest::newRow("not found") << 1;
        QTest::newRow("not xml") << 2;
        QTest::newRow("empty body") << 3;
        QTest::newRow("connection closed") << 4;
        QTest::newRow("nobody listening") << 5;
        QTest::newRow("redirect") << 6;
        // A captive portal's page, however well-formed.
        QTest::newRow("xml served as html") << 7;
        QTest::newRow("xhtml") << 8;
        // Served as XML, so the content type lets it pass and the root element has to give it
        // away.
        QTest::newRow("body root") << 9;
        // What no screen can use: refused before it is read.
        QTest::newRow("many attributes") << 10;
        QTest::newRow("many records") << 11;
    }

    void everyFaultGivesOneToast()
    {
        QFETCH(int, kind);
        const QByteArray answer = "<Root><Value>x</Value></Root>";
        // The names run from a0 to a199999 without a repeat, which keeps the element well-formed:
        // its number of attributes is what gets it refused.
        QByteArray attributes = "<Root";
        for (int i = 0; i < 200'000; ++i)
            attributes += " a" + QByteArray::number(i) + "=\"\"";
        attributes += "/>";
        // The body is one that would be accepted; just the content type differs, here and in the
        // next answer.
        FeedAnswer typedHtml = FeedAnswer::xml(answer);
        typedHtml.contentType = "text/html; charset=utf-8";
        FeedAnswer xhtml = FeedAnswer::xml(answer);
        xhtml.contentType = "application/xhtml+xml";
        // One record of the home repeated: the home takes 20 in a list.
        const QByteArray records = "<Root><controls><control1>"
            + QByteArray("<Item><ID>1</ID><Title>t</Title></Item>").repeated(21)
            + "</control1></controls></Root>";
        // The two empty entries fill places 5 and 6, so that the later answers keep the index
        // their row gives.
        const FeedAnswer answers[] = { FeedAnswer::error(500), FeedAnswer::error(404),
            FeedAnswer::malformed(), FeedAnswer::empty(), FeedAnswer::closeConnection(), {}, {},
            typedHtml, xhtml, FeedAnswer::xml(QByteArray("<body><p>Sign in</p></body>")),
            FeedAnswer::xml(attributes), FeedAnswer::xml(records) };
        if (kind < 5 || kind > 6) {
            f->stub.answer(homePath, answers[kind]);
        } else if (kind == 6) {
            // The body would be a good answer with status 200. Its "x" must not reach the screen
            // when the status is 302.
            FeedAnswer redirect = FeedAnswer::xml(QByteArray("<Root><Value>x</Value></Root>"), 302);
            f->stub.answer(homePath, redirect);
        }
        AppSettings settings = f->settings();
        if (kind == 5) {
            // A port that nothing listens on.
            FeedStub closed;
            // The address is copied out while the stub lives. The stub is destroyed at the closing
            // brace, before the request is sent, so the connection finds no listener.
            settings.FeedsLocation = closed.base().toString() + QStringLiteral("/SorvanTvFeeds/");
        }
        // A client of its own, because kind 5 needs other settings than the app's. It is declared
        // before the screen, so it outlives the screen that points to it through the context.
        FeedClient local(&f->network, settings, &f->fakes.clock);
        ScreenContext context = f->app->screenContext();
        context.feeds = &local;
        ProbeScreen screen(ScreenKind::Live, context);
        screen.send(Endpoint::HomeView);
        QVERIFY(waitUntil([&] { return local.pendingCount() == 0; }));
        // Leaves time for a second toast to turn up before they are counted.
        f->settle(100);
        // Comparing with a list of one checks the number of toasts and the wording together.
        QCOMPARE(screen.toasts, QStringList { QStringLiteral("Connetction error") });
        QVERIFY(screen.answers.isEmpty());
        QCOMPARE(screen.messageText(), QStringLiteral("Connetction error"));
    }

    // A redirect is followed on the same host when it keeps or raises the scheme; any other is
    // refused.
    void redirectPolicy_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("followed");
        QTest::newRow("same origin") << "http://tv.example/a"
                                     << "http://tv.example/b" << true;
        // Both ports are the defaults of their schemes, so moving from 80 to 443 counts as raising
        // the scheme and not as changing the port.
        QTest::newRow("raised to https") << "http://tv.example/a"
                                         << "https://tv.example/a" << true;
        // The port is written out on both sides and stays 8080, which is also allowed when the
        // scheme is raised.
        QTest::newRow("raised to https, own port") << "http://tv.example:8080/a"
                                                   << "https://tv.example:8080/a" << true;
        QTest::newRow("host in capitals") << "https://tv.example/a"
                                          << "https://TV.example/b" << true;
        QTest::newRow("lowered to http") << "https://tv.example/a"
                                         << "http://tv.example/a" << false;
        QTest::newRow("other host") << "https://tv.example/a"
                                    << "https://evil.example/a" << false;
        // A sub-domain counts as another host.
        QTest::newRow("sub-domain") << "https://tv.example/a"
                                    << "https://cdn.tv.example/a" << false;
        QTest::newRow("other port") << "http://tv.example/a"
                                    << "http://tv.example:81/a" << false;
        // Port 8443 is neither the port the request was sent to nor the default of https, so
        // raising the scheme does not excuse it.
        QTest::newRow("raised to another port") << "http://tv.example/a"
                                                << "https://tv.example:8443/a" << false;
        // Scheme, host and port all match; the user name alone is enough to refuse.
        QTest::newRow("user in the address") << "https://tv.example/a"
                                             << "https://user@tv.example/a" << false;
        QTest::newRow("other scheme") << "http://tv.example/a"
                                      << "file:///etc/passwd" << false;
    }

    void redirectPolicy()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, followed);
        QCOMPARE(RedirectPolicy::mayFollow(QUrl(from), QUrl(to)), followed);
    }

    // Through the real client: a moved endpoint on the same server is followed; one moved to
    // another host fails, and that host never hears of the request.
    void redirectsOnTheWire_data()
    {
        QTest::addColumn<bool>("sameHost");
        QTest::newRow("same host") << true;
        QTest::newRow("other host") << false;
    }

    void redirectsOnTheWire()
    {
        QFETCH(bool, sameHost);
        // Both servers hold the same answer under the same path, so the outcome depends on where
        // the redirect may lead and not on what is found there.
        FeedStub elsewhere;
        const QString moved = QStringLiteral("/SorvanTvFeeds/moved.aspx");
        const QByteArray answer("<Root><Value>moved</Value></Root>");
        f->stub.answer(moved, FeedAnswer::xml(answer));
        elsewhere.answer(moved, FeedAnswer::xml(answer));
        // The same loopback server under another host name.
        QUrl target = sameHost ? f->stub.url(moved) : elsewhere.url(moved);
        // Changing the host keeps the port and path, so the address still leads to the second
        // stub. A client that followed it would leave a request there for the last check to find.
        if (!sameHost)
            target.setHost(QStringLiteral("localhost"));
        const QString programsPath = QStringLiteral("/SorvanTvFeeds/getProgramsFromCat.aspx");
        // A 302: the client follows it with a GET. (A 307 makes the client send the form again
        // on the loopback connection the stub has just answered on, which fails now and then
        // under load.)
        f->stub.answer(programsPath, FeedAnswer::redirect(target.toEncoded()));
        auto screen = probe();
        screen->send(Endpoint::ProgramsFromCat,
            { { QStringLiteral("CatID"), 4 }, { QStringLiteral("li"), 0 },
                { QStringLiteral("top"), 10 } });
        QVERIFY(waitUntil([&] { return client()->pendingCount() == 0; }));
        // Also gives an unwanted request to the other server time to arrive before the count at
        // the end.
        f->settle(100);
        if (sameHost) {
            QCOMPARE(screen->answers, QStringList { QStringLiteral("moved") });
            // The new address is fetched once, with no repeat.
            QCOMPARE(f->stub.requestCount(moved), 1);
        } else {
            QCOMPARE(screen->toasts, QStringList { QStringLiteral("Connetction error") });
        }
        QCOMPARE(elsewhere.requests().size(), 0);
    }

    void deadlineEndsAHungRequest()
    {
        f->stub.hold(homePath);
        auto screen = probe();
        screen->send(Endpoint::HomeView);
        // The request must have reached the server first; otherwise the time below could pass
        // before there is anything to end.
        QVERIFY(waitUntil([&] { return f->stub.heldCount() == 1; }));
        // Stops one second short of the deadline, where no toast may have come; the next step of
        // 2000 ms ends one second past it.
        f->settle(FeedClient::deadlineMs - 1000);
        QVERIFY(screen->toasts.isEmpty());
        f->settle(2000);
        // The stub still holds its answer, so the client itself must have ended the request.
        QVERIFY(waitUntil([&] { return client()->pendingCount() == 0; }));
        QCOMPARE(screen->toasts.size(), 1);
    }

    void answersApplyInArrivalOrder()
    {
        f->stub.hold(homePath);
        // Each queued answer belongs to the request that takes it on arrival, not to the one
        // released first; that is why releasing index 1 below gives "second".
        f->stub.enqueue(homePath, FeedAnswer::xml(QByteArray("<R><Value>first</Value></R>")));
        f->stub.enqueue(homePath, FeedAnswer::xml(QByteArray("<R><Value>second</Value></R>")));
        auto screen = probe();
        screen->send(Endpoint::HomeView);
        screen->send(Endpoint::HomeView);
        QVERIFY(waitUntil([&] { return f->stub.heldCount() == 2; }));
        QVERIFY(f->stub.release(1));
        // The answer has to reach the screen before the other is released, or the order would be
        // left to chance.
        QVERIFY(waitUntil([&] { return screen->answers.size() == 1; }));
        QVERIFY(f->stub.release(0));
        QVERIFY(waitUntil([&] { return screen->answers.size() == 2; }));
        // The brackets around the list keep the macro from reading its comma as the start of
        // another argument.
        QCOMPARE(screen->answers, (QStringList { "second", "first" }));
        QVERIFY(screen->toasts.isEmpty());
    }

    // Answers are read away from the GUI thread, one after the other: a large answer and a
    // fault that comes just behind it still reach the screen in the order they came.
    void slowReadsKeepArrivalOrder()
    {
        // About 2.7 MB of text in 15 items: long enough to read that the next answers can catch
        // up, yet within the 20 records the home takes.
        QByteArray large = "<R><Value>large</Value><List>";
        for (int i = 0; i < 15; ++i)
            large += "<Item><Text>" + QByteArray(180'000, 'x') + "</Text></Item>";
        large += "</List></R>";
        f->stub.hold(homePath);
        f->stub.enqueue(homePath, FeedAnswer::xml(large));
        f->stub.enqueue(homePath, FeedAnswer::error(500));
        f->stub.enqueue(homePath, FeedAnswer::xml(QByteArray("<R><Value>small</Value></R>")));
        auto screen = probe();
        int arrived = 0;
        // finished comes when a reply is in whole, which can be before the client has read it and
        // called the screen. Waiting on answers instead would let the slow read end and leave
        // nothing to overtake.
        connect(&f->network, &QNetworkAccessManager::finished, screen.get(), [&] { ++arrived; });
        screen->send(Endpoint::HomeView);
        screen->send(Endpoint::HomeView);
        screen->send(Endpoint::HomeView);
        QVERIFY(waitUntil([&] { return f->stub.heldCount() == 3; }));
        QVERIFY(f->stub.release(0));
        // The large answer is in whole, and read while the others come.
        QVERIFY(waitUntil([&] { return arrived == 1; }));
        // A released request leaves the list, so index 0 is now the error and, after this call,
        // the small answer.
        QVERIFY(f->stub.release(0));
        QVERIFY(f->stub.release(0));
        QVERIFY(waitUntil([&] { return client()->pendingCount() == 0; }));
        // The separate lists could not show that the toast fell between the two answers.
        QCOMPARE(screen->events, (QStringList { "large", "toast", "small" }));
    }

    void droppedScreenIgnoresItsLateAnswer()
    {
        // Puts a screen in view, whose message is read at the end.
        f->app->start();
        const QString path = QStringLiteral("/SorvanTvFeeds/getProgramsCat.aspx");
        f->stub.hold(path);
        // A fault is chosen because it would leave a visible message if it were passed to the
        // wrong screen.
        f->stub.answer(path, FeedAnswer::error(500));
        auto screen = probe();
        ProbeScreen* raw = screen.get();
        raw->send(Endpoint::ProgramsCat);
        QVERIFY(waitUntil([&] { return f->stub.heldCount() == 1; }));
        // The screen is dropped and destroyed while its request is still held, so the answer
        // released next has no screen to go to.
        raw->drop();
        screen.reset();
        f->stub.releaseAll();
        // The client must still finish the request and stop counting it, though its screen is
        // gone.
        QVERIFY(waitUntil([&] { return client()->pendingCount() == 0; }));
        // Nothing reached the screen in view.
        QCOMPARE(f->app->navigator()->activeScreen()->messageText(), QString());
    }

    void oversizedAnswerIsAFault()
    {
        QByteArray body = "<Root><Value>";
        // The padding alone is ten bytes over the limit, and the document is well-formed, so size
        // is the one reason to refuse it.
        body += QByteArray(FeedClient::maxAnswerBytes + 10, 'x');
        body += "</Value></Root>";
        f->stub.answer(homePath, FeedAnswer::xml(body));
        auto screen = probe();
        screen->send(Endpoint::HomeView);
        QVERIFY(waitUntil([&] { return client()->pendingCount() == 0; }));
        QCOMPARE(screen->toasts.size(), 1);
        QVERIFY(screen->answers.isEmpty());
    }

    void screenViewsInOrder()
    {
        ScreenAnalytics views(&f->fakes.analytics, QStringLiteral("UA-1"));
        views.record(QStringLiteral("HomeView"));
        // The tracker is set up before the first view, and the name is set before the view is
        // sent, because the view is reported under the name set last.
        QCOMPARE(f->fakes.analytics.calls,
            (QStringList { "tracker(UA-1)", "setExceptionReporting(true)",
                "setScreenName(HomeView)", "sendScreenView" }));
        // With analytics unavailable a view is dropped without a single call. Clearing calls
        // leaves screenViews alone, so the last check still finds the first view and no second.
        f->fakes.analytics.available = false;
        f->fakes.analytics.calls.clear();
        views.record(QStringLiteral("Live"));
        QVERIFY(f->fakes.analytics.calls.isEmpty());
        QCOMPARE(f->fakes.analytics.screenViews, QStringList { "UA-1:HomeView" });
    }

    void screenViewNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("category") << ScreenAnalytics::programsCategory("3", "Kids")
                                  << "ProgramsCategory/3/Kids";
        QTest::newRow("arabic category")
            << ScreenAnalytics::programsCategory("7", "أطفال") << "ProgramsCategory/7/أطفال";
        // The name needs both parts: with an empty title, or a category that is empty or "0", it
        // falls back to the bare word without slashes.
        QTest::newRow("empty title")
            << ScreenAnalytics::programsCategory("3", "") << "ProgramsCategory";
        QTest::newRow("category 0")
            << ScreenAnalytics::programsCategory("0", "Kids") << "ProgramsCategory";
        QTest::newRow("empty category")
            << ScreenAnalytics::programsCategory("", "Kids") << "ProgramsCategory";
        // A title's own %1 has to come through as text and not be taken for a place that
        // QString::arg fills.
        QTest::newRow("title with %1")
            << ScreenAnalytics::programsCategory("3", "%1 %2") << "ProgramsCategory/3/%1 %2";
        QTest::newRow("program") << ScreenAnalytics::programDetails("12", "برنامج")
                                 << "program/12/برنامج";
        QTest::newRow("episode") << ScreenAnalytics::episode("57", "حلقة") << "Episode/57/حلقة";
    }

    void screenViewNames()
    {
        // The names are already built when the rows are made; what is left here is an exact
        // comparison, capitals included.
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(name, expected);
    }
};

// The test class is declared in a .cpp file, so the moc file has to be included after it; without
// that its Q_OBJECT members would have no definition.
QTEST_MAIN(TestFeedClient)
#include "tst_feedclient.moc"
