/*
 * Drives the whole app through its fakes and checks what leaves it: push events and launch
 * addresses go in, and registration requests, pushed screens and the stored identifier come out.
 * The fixture holds the app, the feed stub, the network and the fakes, and init() makes a new one
 * for each test and each data row. Whatever the home screen is to find, such as push flags,
 * settings or a stored record, must be in place before app->start(), which sets up push and the
 * launch handling. Results are then read back in three ways: registerToken() reads the stub's
 * request log, opened() the top of the navigator's stack, and storedId() the file in private
 * storage.
 */
#include "AppFixture.h"
#include "app/Navigator.h"
#include "identity/FileSerializer.h"
#include "views/home/HomeView.h"

#include <QTest>
#include <QUuid>

namespace {
// One constant serves for the stub's answer, the request count and the last request; if it
// differed from the path the app asks for, registerToken() would wait in vain.
const QString registrationPath = QStringLiteral("/SorvanTvFeeds/SetDeviceForPushNotification.aspx");
} // namespace

// Push registration and the routing of notifications and launch addresses, set up by the home
// screen, on the recording push client and the real launch events.
class TestPush : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    // The app again, on settings changed by `values` and the runtime `version`.
    void rebuild(const QMap<QString, QString>& values, const QString& version = {})
    {
        // The old app is destroyed first. Assigning the new one alone would build it while the old
        // one was still alive on the same fakes and network.
        f->app.reset();
        // An empty version, the default, leaves the fixture's own runtime version as it is.
        if (!version.isEmpty())
            f->fakes.runtimeVersion = version;
        // Inserting a map replaces the values of keys already there, so `values` wins over the
        // fixture's settings and the rest, the stub's address among them, stays.
        QMap<QString, QString> all = AppFixture::settingsFor(f->stub.base());
        all.insert(values);
        // The new app is not started here, which leaves the caller room to write a stored record
        // before start().
        f->app = std::make_unique<SorvanTvMobileApp>(
            *AppSettings::fromValues(all, nullptr), f->fakes.platform(), &f->network);
    }

    // Sends a token and waits for its registration; the raw query as it came.
    QByteArray registerToken(const QString& token)
    {
        // Requests add up over a test, so the count is taken before the token is fired: the first
        // token waits for 0 + 1, the second for 1 + 1, and neither is content with an earlier
        // request.
        const int before = f->stub.requestCount(registrationPath);
        f->fakes.push.fireTokenRegistered(token);
        if (!f->waitFor([&] { return f->stub.requestCount(registrationPath) == before + 1; }))
            return "<no registration>";
        // Fully encoded, the escapes stay as they were sent: a plus in a value reads "%2B" here,
        // where decoding would hide how it travelled.
        return f->stub.lastRequest(registrationPath).url.query(QUrl::FullyEncoded).toUtf8();
    }

    // Reads the file through a serializer of its own, so it tells what was really written and not
    // what the app holds in memory. Empty when no record can be read.
    QString storedId() const
    {
        const auto stored
            = FileSerializer(f->fakes.storage.privateDirectory()).readObjectFromFile();
        return stored ? stored->UUID : QString();
    }

    // The screen pushed over the home screen, as "<kind> <ProgID>", or "nothing".
    QString opened() const
    {
        // The home screen alone is depth 1, so a pushed screen needs at least 2, and the top
        // record is at depth - 1.
        Navigator* navigator = f->app->navigator();
        if (navigator->depth() < 2)
            return QStringLiteral("nothing");
        const NavRecord record = navigator->record(navigator->depth() - 1);
        QString text
            = QString::fromLatin1(QMetaEnum::fromType<ScreenKinds::Kind>().valueToKey(record.kind));
        // A record with a request gains at least a space, so an expected "NotificationsListing"
        // also proves that the list was opened without a request.
        if (record.request)
            text += u' ' + record.request->value(QStringLiteral("ProgID")).toString();
        return text;
    }

    static void addRouteColumns()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
    }

private slots:
    // Qt Test calls this before each data row too, so request counts and the screen stack start
    // afresh. The answer is in place before a token can be fired.
    void init()
    {
        f = std::make_unique<AppFixture>();
        f->stub.answer(
            registrationPath, FeedAnswer::xml(QByteArrayLiteral("<R><Done>1</Done></R>")));
    }

    // Also runs after a failed test. The result of the wait is not checked, so a request that
    // never ends costs time but adds no failure.
    void cleanup()
    {
        // Let the last registration's answer arrive before the server goes.
        f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; });
        f.reset();
    }

    void setUpInitialisesPushOnce()
    {
        f->app->start();
        QCOMPARE(f->fakes.push.initializations.size(), 1);
        QCOMPARE(f->fakes.push.initializations.first().senderId, f->app->settings().PushSenderID);
        QVERIFY(!f->fakes.push.initializations.first().secondOption);
        for (auto event :
            { PushClient::Event::TokenRegistered, PushClient::Event::ResumedFromNotification,
                PushClient::Event::ForegroundNotification, PushClient::Event::RegistrationFailed })
            QVERIFY(f->fakes.push.hasHandler(event));

        // A second home screen handles nothing twice.
        f->app->header()->tapLogoGroup();
        // The second home screen is itself a push, from depth 1 to 2. Each event after it must add
        // exactly one screen, 3 and then 4; handlers connected twice would add two.
        QCOMPARE(f->app->navigator()->depth(), 2);
        f->fakes.push.fireForegroundNotification({ { "PushDetails", "News-3" } });
        QCOMPARE(f->app->navigator()->depth(), 3);
        f->fakes.launch.deliver({ QStringLiteral("sorvantv://Programs-25") });
        QCOMPARE(f->app->navigator()->depth(), 4);
        // Screens opened above may still be loading feeds. Once nothing is pending, the count of 1
        // below can only be the registration's.
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->fakes.push.fireTokenRegistered(QStringLiteral("abc"));
        // Read without waiting: the request must have been started while the token's event was
        // being handled, and no event loop has run since to finish it.
        QCOMPARE(f->app->feeds()->pendingCount(), 1);
        // A failed registration is not followed up.
        f->fakes.push.fireRegistrationFailed(QStringLiteral("no network"));
        QCOMPARE(f->app->feeds()->pendingCount(), 1);
        QCOMPARE(f->app->navigator()->depth(), 4);
    }

    // `initialized` is the number of initialisations the push client records: 0 when the app must
    // not even try, 1 when it tries and fails.
    void withoutPushOnlyLaunchAddressesAreHandled_data()
    {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<int>("initialized");
        QTest::newRow("unsupported") << false << true << false << 0;
        QTest::newRow("not available") << true << false << false << 0;
        QTest::newRow("initialisation fails") << true << true << true << 1;
    }

    void withoutPushOnlyLaunchAddressesAreHandled()
    {
        QFETCH(bool, supported);
        QFETCH(bool, available);
        QFETCH(bool, failing);
        QFETCH(int, initialized);
        // Set before start(), since that is when push is looked at and initialised.
        f->fakes.push.supported = supported;
        f->fakes.push.available = available;
        f->fakes.push.failInitialize = failing;
        f->app->start();
        QCOMPARE(f->fakes.push.initializations.size(), initialized);
        QVERIFY(!f->fakes.push.hasHandler(PushClient::Event::TokenRegistered));
        f->fakes.launch.deliver({ QStringLiteral("sorvantv://Programs-25") });
        QCOMPARE(opened(), QStringLiteral("ProgramDetails 25"));
    }

    // A launch that came before the home screen listened opens once it does.
    void earlyLaunchAddressOpensWithTheHomeScreen()
    {
        // The only launch test that delivers before start(); the order of these two lines is the
        // whole case.
        f->fakes.launch.deliver({ QStringLiteral("sorvantv://Programs-7") });
        f->app->start();
        QCOMPARE(opened(), QStringLiteral("ProgramDetails 7"));
    }

    void firstTokenCreatesTheIdentifierAndLaterOnesReuseIt()
    {
        f->app->start();
        // Starting alone makes no identifier; it comes with the first token.
        QVERIFY(storedId().isEmpty());
        registerToken(QStringLiteral("token-one"));
        const QString id = storedId();
        QVERIFY(id.size() >= 8);
        const FeedRequest first = f->stub.lastRequest(registrationPath);
        QCOMPARE(first.method, QByteArray("GET"));
        QCOMPARE(first.queryValue("UDID"), id);
        QCOMPARE(first.queryValue("deviceID"), QStringLiteral("token-one"));

        // The token may change while the identifier stays: the second request carries the new
        // deviceID with the old UDID, and the file still holds the same value.
        registerToken(QStringLiteral("token-two"));
        const FeedRequest second = f->stub.lastRequest(registrationPath);
        QCOMPARE(second.queryValue("UDID"), id);
        QCOMPARE(second.queryValue("deviceID"), QStringLiteral("token-two"));
        QCOMPARE(storedId(), id);
    }

    // A stored value of another form than the app writes (a UUID as text) is no identifier of
    // this app's: a new one is made, stored and sent in its place.
    void foreignIdentifierIsNeverSent_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("60000 characters") << QString(60'000, u'7');
        QTest::newRow("awkward characters") << QStringLiteral("id+&=%ع-12345");
        // The first 36 characters are a proper UUID and four more follow, so a check of the
        // beginning alone would let the added "&x=1" through.
        QTest::newRow("uuid and more")
            << QStringLiteral("6f1c5a9e-0b2d-4e3f-8a7b-9c0d1e2f3a4b&x=1");
    }

    void foreignIdentifierIsNeverSent()
    {
        QFETCH(QString, stored);
        UserPrefs record;
        record.UUID = stored;
        // Written before start(), so that the app finds it as a value left from an earlier run.
        QVERIFY(FileSerializer(f->fakes.storage.privateDirectory()).writeObjectToFile(record));
        f->app->start();
        registerToken(QStringLiteral("token-one"));
        const QString sent = f->stub.lastRequest(registrationPath).queryValue("UDID");
        QVERIFY(!QUuid::fromString(sent).isNull());
        // 32 digits and 4 hyphens. QUuid also reads the form in braces, which is 38 long, so the
        // size is what rules that form out.
        QCOMPARE(sent.size(), 36);
        QCOMPARE(storedId(), sent);
    }

    void registrationAddressIsExact_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("udid");
        QTest::addColumn<QByteArray>("query");
        // The token loses its angle brackets and spaces, which leaves 32 hexadecimal digits in a
        // row.
        QTest::newRow("bracketed hexadecimal")
            << "SorvanTvMobileAppUsers"
            << "TestPass1234"
            << "<1a2b3c4d 5e6f7081 92a3b4c5 d6e7f809>"
            << "6f1c5a9e-0b2d-4e3f-8a7b-9c0d1e2f3a4b"
            << QByteArray("U=SorvanTvMobileAppUsers&P=TestPass1234"
                          "&deviceID=1a2b3c4d5e6f708192a3b4c5d6e7f809&devicetype=IOS"
                          "&UDID=6f1c5a9e-0b2d-4e3f-8a7b-9c0d1e2f3a4b");
        // The separators inside the values must be escaped: "&" as %26, "=" as %3D, "+" as %2B and
        // "%" as %25, with Arabic letters as their UTF-8 bytes, so "و" gives %D9%88. The
        // identifier in capitals is accepted and sent without a change of case.
        QTest::newRow("awkward values")
            << "user+one&two"
            << "p=a%s+s&و"
            << "<ab+c&d=e%f ج>"
            << "6F1C5A9E-0B2D-4E3F-8A7B-9C0D1E2F3A4B"
            << QByteArray("U=user%2Bone%26two&P=p%3Da%25s%2Bs%26%D9%88"
                          "&deviceID=ab%2Bc%26d%3De%25f%D8%AC&devicetype=IOS"
                          "&UDID=6F1C5A9E-0B2D-4E3F-8A7B-9C0D1E2F3A4B");
    }

    void registrationAddressIsExact()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, token);
        QFETCH(QString, udid);
        QFETCH(QByteArray, query);
        // Rebuilt first, then the record, then start(): the new app must have both the account and
        // the identifier before it registers.
        rebuild({ { "FeedUser", user }, { "FeedPassword", password } });
        UserPrefs record;
        record.UUID = udid;
        QVERIFY(FileSerializer(f->fakes.storage.privateDirectory()).writeObjectToFile(record));
        f->app->start();
        // Compares bytes, so the order of the parameters and the capitals in the escapes count as
        // well.
        QCOMPARE(registerToken(token), query);
        // The other way round: decoded as a server would do it, the values are again the ones put
        // in, the token without its brackets and spaces.
        QCOMPARE(f->stub.lastRequest(registrationPath).queryValue("P"), password);
        QCOMPARE(f->stub.lastRequest(registrationPath).queryValue("deviceID"),
            QString(token).remove('<').remove('>').remove(' '));
    }

    void deviceTypeFollowsThePlatform_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("deviceType");
        QTest::newRow("android") << "AND 13"
                                 << "Android";
        QTest::newRow("ios") << "iOS 17.2"
                             << "IOS";
        // A runtime that is neither of the two phones registers as IOS, so only the Android form
        // of the version makes a difference.
        QTest::newRow("desktop") << "Debian GNU/Linux 12"
                                 << "IOS";
    }

    void deviceTypeFollowsThePlatform()
    {
        QFETCH(QString, version);
        QFETCH(QString, deviceType);
        // No settings change here, only the version, which must be set before the app is built
        // anew.
        rebuild({}, version);
        f->app->start();
        registerToken(QStringLiteral("t"));
        QCOMPARE(f->stub.lastRequest(registrationPath).queryValue("devicetype"), deviceType);
    }

    void payloadsOpenTheirScreens_data()
    {
        addRouteColumns();
        QTest::newRow("Programs-25") << "Programs-25"
                                     << "ProgramDetails 25";
        QTest::newRow("News-3") << "News-3"
                                << "NotificationsListing";
        // Only the first two parts count; what follows the second hyphen is dropped.
        QTest::newRow("third part") << "Programs-25-7"
                                    << "ProgramDetails 25";
        QTest::newRow("Programs") << "Programs"
                                  << "nothing";
        // A null string stands for a payload without the key; the test then inserts nothing.
        QTest::newRow("missing") << QString() << "nothing";
        QTest::newRow("letters as program") << "Programs-2a"
                                            << "nothing";
        QTest::newRow("empty program") << "Programs-"
                                       << "nothing";
        QTest::newRow("no type") << "-25"
                                 << "nothing";
        QTest::newRow("10 KB") << "News-" + QString(10 * 1024, 'x') << "nothing";
        QTest::newRow("arabic type") << "أخبار-3"
                                     << "NotificationsListing";
        QTest::newRow("dotted type") << "News.Sport-3"
                                     << "NotificationsListing";
        // Digits of another script are read by their value, and the request carries 25 whichever
        // script it came in.
        QTest::newRow("arabic-indic program") << "Programs-٢٥"
                                              << "ProgramDetails 25";
        QTest::newRow("largest program") << "Programs-2147483647"
                                         << "ProgramDetails 2147483647";
        // One more than the largest signed 32-bit number. It must be refused, not wrapped round to
        // a negative program.
        QTest::newRow("program past the largest") << "Programs-2147483648"
                                                  << "nothing";
    }

    void payloadsOpenTheirScreens()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        f->app->start();
        QVariantMap payload;
        if (!text.isNull())
            payload.insert(QStringLiteral("PushDetails"), text);
        f->fakes.push.fireResumedFromNotification(payload);
        QCOMPARE(opened(), expected);
        // Back to the home screen before the second event. Otherwise opened() would still find the
        // first event's screen and the last check would pass even if nothing had opened. The loop
        // ends only because GoBack() lowers the depth at once.
        while (f->app->navigator()->depth() > 1)
            f->app->navigator()->GoBack();
        f->fakes.push.fireForegroundNotification(payload);
        QCOMPARE(opened(), expected);
    }

    void launchAddressesOpenTheirScreens_data()
    {
        addRouteColumns();
        QTest::newRow("program") << "sorvantv://Programs-25"
                                 << "ProgramDetails 25";
        QTest::newRow("other type") << "sorvantv://abc"
                                    << "NotificationsListing";
        QTest::newRow("news") << "sorvantv://News-3"
                              << "NotificationsListing";
        QTest::newRow("opener's slash") << "sorvantv://Programs-25/"
                                        << "ProgramDetails 25";
        // The scheme is matched in either case, unlike the type: "programs-25" further down is not
        // "Programs" and opens the list.
        QTest::newRow("scheme in capitals") << "SORVANTV://Programs-25"
                                            << "ProgramDetails 25";
        QTest::newRow("other scheme") << "https://example.com/Programs-25"
                                      << "nothing";
        QTest::newRow("scheme inside") << "xsorvantv://Programs-25"
                                       << "nothing";
        QTest::newRow("no type") << "sorvantv://"
                                 << "nothing";
        QTest::newRow("no type, id") << "sorvantv://-25"
                                     << "nothing";
        // The type is all that stands before the hyphen, here "../Programs", which is just another
        // type and opens the list; the dots are not resolved as a path.
        QTest::newRow("dot dot type") << "sorvantv://../Programs-25"
                                      << "NotificationsListing";
        QTest::newRow("dot dot id") << "sorvantv://Programs-../25"
                                    << "nothing";
        QTest::newRow("nul in type") << "sorvantv://News%00-3"
                                     << "NotificationsListing";
        // The escaped nul must not vanish and join the digits around it into 25.
        QTest::newRow("nul in id") << "sorvantv://Programs-2%005"
                                   << "nothing";
        QTest::newRow("10 KB") << "sorvantv://Programs-" + QString(10 * 1024, '1') << "nothing";
        QTest::newRow("letters as program") << "sorvantv://Programs-abc"
                                            << "nothing";
        // Only "Programs" needs an id; another type without one, as in "type only" below, still
        // opens the list.
        QTest::newRow("program without id") << "sorvantv://Programs"
                                            << "nothing";
        QTest::newRow("arabic type") << "sorvantv://أخبار-3"
                                     << "NotificationsListing";
        QTest::newRow("dotted type") << "sorvantv://News.Sport-3"
                                     << "NotificationsListing";
        QTest::newRow("type with a space") << "sorvantv://News Sport-3"
                                           << "NotificationsListing";
        QTest::newRow("type only") << "sorvantv://أخبار"
                                   << "NotificationsListing";
        QTest::newRow("arabic-indic program") << "sorvantv://Programs-٢٥"
                                              << "ProgramDetails 25";
        QTest::newRow("eastern arabic-indic program") << "sorvantv://Programs-۲۵"
                                                      << "ProgramDetails 25";
        QTest::newRow("programs in small letters") << "sorvantv://programs-25"
                                                   << "NotificationsListing";
        QTest::newRow("largest program") << "sorvantv://Programs-2147483647"
                                         << "ProgramDetails 2147483647";
        QTest::newRow("program past the largest") << "sorvantv://Programs-2147483648"
                                                  << "nothing";
        // Too large even for an unsigned 64-bit number, so reading into a wider type before
        // checking the range would not be enough.
        QTest::newRow("20 digits") << "sorvantv://Programs-99999999999999999999"
                                   << "nothing";
    }

    void launchAddressesOpenTheirScreens()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        f->app->start();
        // Only the first argument is the address; the second is there to show that it changes
        // nothing.
        f->fakes.launch.deliver({ text, QStringLiteral("ignored") });
        QCOMPARE(opened(), expected);
    }

    void launchWithoutArgumentsDoesNothing()
    {
        f->app->start();
        // An empty list has no first argument to take, so the handler must check for that before
        // it reads one.
        f->fakes.launch.deliver({});
        QCOMPARE(opened(), QStringLiteral("nothing"));
    }
};

// Makes the main function that runs the private slots. The moc file is included after it because a
// Q_OBJECT class defined in a source file needs its generated code in the same unit.
QTEST_MAIN(TestPush)
#include "tst_push.moc"
