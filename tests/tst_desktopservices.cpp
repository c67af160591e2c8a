/*
 * Checks the services through which the app reaches the desktop: share pages opened in the browser
 * and, in builds with D-Bus, notices, the screensaver inhibit and the portal's save dialog; the
 * syntax check of email addresses comes last. Share rows read the address that a fake opener was
 * given. Most D-Bus rows start a private daemon, put recording services on one connection and hand
 * a second one to the code under test. Calls and answers both need the test's event loop, so
 * results are waited for, and a row skips when its daemon cannot be set up.
 */
#include "EventWait.h"
#include "FakeSystemOpener.h"
#include "FeedRequest.h"
#include "platform/DesktopSharing.h"
#include "platform/SyntaxEmailCheck.h"

#include <QScopeGuard>
#include <QTest>
#include <algorithm>

#if SORVANTV_WITH_DBUS
#include "platform/DesktopNotifier.h"
#include "platform/PortalSaveDialog.h"
#include "platform/ScreensaverIdleMode.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <optional>

namespace {

// The session's screensaver as a desktop provides it, on a private bus: it records the calls.
class RecordingScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // One entry for each Inhibit call: the application's name, then the reason.
    QList<QStringList> inhibits;
    QList<uint> released;

public slots:
    // The cookie is 40 plus the number of calls so far: 41 for the first, 42 for the second. A row
    // that finds 41 in `released` thus knows that the cookie from the reply came back, and not a
    // zero or a plain count.
    uint Inhibit(const QString& application, const QString& reason)
    {
        inhibits.append({ application, reason });
        return 40 + uint(inhibits.size());
    }
    void UnInhibit(uint cookie) { released.append(cookie); }
};

// The desktop's notification service on a private bus: it records the notices.
class RecordingNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // Members stand in the order of Notify's arguments, because Notify fills them by position; a
    // change to one order needs the same change to the other.
    struct Notice
    {
        QString application;
        uint replaces = 0;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout = 0;
    };
    QList<Notice> notices;

public slots:
    // The id returned is the size of the list after the append, so the first notice is 1 and the
    // second 2; the click row sends its signals with these ids. `replaces` is recorded but not
    // acted on: each call adds an entry.
    uint Notify(const QString& application, uint replaces, const QString& icon,
        const QString& summary, const QString& body, const QStringList& actions,
        const QVariantMap& hints, int timeout)
    {
        notices.append({ application, replaces, icon, summary, body, actions, hints, timeout });
        return uint(notices.size());
    }

signals:
    // What the service sends when the user clicks a notice, or it closes.
    void ActionInvoked(uint id, const QString& action);
    // A row emits these directly. They reach the bus only because start() exports this object's
    // signals along with its slots.
    void NotificationClosed(uint id, uint reason);
};

// The desktop portal's file chooser on a private bus: it records each SaveFile and answers it on
// the request object the portal names, with `code` and `uris` as a test set them.
class RecordingFileChooser : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
public:
    // Carries the Response signal. It names no real connection until start() puts the portal's own
    // here, and is set this way because QDBusConnection has no default constructor.
    QDBusConnection bus { QString() };
    // The answer to give, read when SaveFile is called, so a row sets both values before it asks.
    uint code = 0;
    QStringList uris;
    // Options and titles grow together: the same index in both lists belongs to the same call.
    QList<QVariantMap> asked;
    QStringList titles;

public slots:
    // The last parameter is not part of the D-Bus signature: Qt fills it with the incoming call,
    // which tells who is asking.
    QDBusObjectPath SaveFile(const QString& parentWindow, const QString& title,
        const QVariantMap& options, const QDBusMessage& message)
    {
        Q_UNUSED(parentWindow)
        asked.append(options);
        titles.append(title);
        // The path is built from the caller's unique name, without its colon and with dots as
        // underscores, and the caller's token. A caller ":1.5" with token "t" gets
        // ".../request/1_5/t", a path it can work out for itself before the call.
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString handle = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                   .arg(sender, options.value("handle_token").toString());
        // The answer goes out before the call's reply: the dialog must listen before it asks.
        QDBusMessage response = QDBusMessage::createTargetedSignal(message.service(), handle,
            QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        // The uris go out whatever the code is, so the dialog has to judge the code first: the
        // "portal failed" row sends a good file along with code 2.
        response << code << QVariantMap { { QStringLiteral("uris"), uris } };
        bus.send(response);
        return QDBusObjectPath(handle);
    }
};

// A session bus of the test's own (a dbus-daemon child process), with a connection for the
// screensaver and one for the code under test.
class PrivateBus
{
public:
    // Qt keeps connections by name for the whole process. The counter gives each bus fresh names,
    // so that no row is handed a connection to an earlier row's daemon.
    PrivateBus()
        : m_name(QStringLiteral("sorvantv-test-bus-%1").arg(++s_count))
    { }

    // Rows declare the service under test after the bus, so it is destroyed first, while the
    // daemon still runs to take its last calls. Waiting after the kill lets the child end before
    // its QProcess is destroyed.
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(m_name + QStringLiteral("-saver"));
        QDBusConnection::disconnectFromBus(m_name + QStringLiteral("-client"));
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    // Empty when the bus runs, else why it does not.
    QString start()
    {
        // With --nofork the daemon stays the direct child, so the destructor's kill() reaches it;
        // its address comes as a line on standard output.
        m_daemon.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address") });
        if (!m_daemon.waitForStarted())
            return QStringLiteral("dbus-daemon cannot be started: ") + m_daemon.errorString();
        // Output may come in pieces, so the loop goes on until a whole line is there. The ten
        // seconds limit each wait, not the loop as a whole.
        while (!m_daemon.canReadLine()) {
            if (!m_daemon.waitForReadyRead(10'000))
                return QStringLiteral("dbus-daemon gave no address");
        }
        address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        QDBusConnection saverBus
            = QDBusConnection::connectToBus(address, m_name + QStringLiteral("-saver"));
        if (!saverBus.isConnected())
            return QStringLiteral("the private bus refuses connections: ")
                + saverBus.lastError().message();
        // Registering does not pass ownership: the recorders stay members of this object and must
        // outlive their time on the bus.
        if (!saverBus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))
            || !saverBus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &saver,
                QDBusConnection::ExportAllSlots))
            return QStringLiteral("the screensaver cannot be registered");
        if (withNotifications
            && (!saverBus.registerService(QStringLiteral("org.freedesktop.Notifications"))
                || !saverBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"),
                    &notifications,
                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)))
            return QStringLiteral("the notification service cannot be registered");
        // Response then leaves from the connection that owns the portal's name, so the dialog sees
        // it come from the portal.
        fileChooser.bus = saverBus;
        if (withPortal
            && (!saverBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))
                || !saverBus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"),
                    &fileChooser, QDBusConnection::ExportAllSlots)))
            return QStringLiteral("the portal cannot be registered");
        // A connection apart from the services' own makes the calls cross the daemon, as those of
        // another program would. It is opened last, when the enabled services already hold their
        // names.
        m_client = QDBusConnection::connectToBus(address, m_name + QStringLiteral("-client"));
        return QString();
    }

    // Of use only after start() has returned an empty string, since the connection is assigned in
    // its last step.
    QDBusConnection client() const { return m_client; }

    // Where a client connects, once the bus runs.
    QString address;
    // The recorders are filled as the event loop delivers calls, so a row waits for an entry
    // before it reads one.
    RecordingScreenSaver saver;
    RecordingNotifications notifications;
    RecordingFileChooser fileChooser;
    // Whether start() puts the notification service, and the portal, on the bus.
    bool withNotifications = true;
    // Both flags are read once, inside start(); setting them later changes nothing.
    bool withPortal = true;

private:
    static inline int s_count = 0;
    QString m_name;
    QProcess m_daemon;
    QDBusConnection m_client { QString() };
};

} // namespace
#endif

namespace {

using Fields = FeedRequest::Fields;

// The query as the network's server reads it: '+' is a space, then the percent escapes.
Fields serverFields(const QUrl& address)
{
    // The query is taken still escaped, so that decodeForm splits fields before it decodes them.
    // Were it decoded first, the "&" in "Tom & Jerry&url=x" could pass for a separator and the
    // text would break into several fields.
    return FeedRequest::decodeForm(address.query(QUrl::FullyEncoded).toLatin1());
}

} // namespace

class TestDesktopServices : public QObject
{
    Q_OBJECT

private slots:
    // Sharing is supported from construction on, before setup() has given it an app id, and
    // setup() itself opens nothing in the browser.
    void sharingNeedsOnlyTheBrowser()
    {
        FakeSystemOpener opener;
        DesktopSharing sharing(&opener);
        QVERIFY(sharing.isSupported());
        QVERIFY(sharing.supportsFacebook());
        sharing.setup(QStringLiteral("1234567"), QString());
        QCOMPARE(sharing.facebookAppId(), QStringLiteral("1234567"));
        QVERIFY(opener.opened.isEmpty());
    }

    void sharePages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QUrl>("link");
        const QUrl program(QStringLiteral("https://sorvan.example/program/12/"));
        // The texts carry signs with a meaning of their own in a query: "&" and "=" part fields,
        // "#" begins a fragment, "+" reads as a space, and "%20" would turn into a space if it
        // were decoded once too often.
        QTest::newRow("plain") << QStringLiteral("Kids") << program;
        QTest::newRow("arabic") << QStringLiteral("برنامج الأطفال") << program;
        QTest::newRow("spaces") << QStringLiteral("  two  spaces ") << program;
        QTest::newRow("ampersand") << QStringLiteral("Tom & Jerry&url=x") << program;
        QTest::newRow("hash") << QStringLiteral("#1 show") << program;
        QTest::newRow("plus") << QStringLiteral("1+1 = 2") << program;
        QTest::newRow("percent") << QStringLiteral("100% %20") << program;
        QTest::newRow("empty") << QString() << program;
        // This link has a query, an escape and a fragment of its own. Its "%2B" has to travel as
        // "%252B", so that one decoding by the server gives back "%2B" and not a plus.
        QTest::newRow("link query")
            << QStringLiteral("نشرة + أخبار")
            << QUrl(QStringLiteral("https://sorvan.example/program/7/?a=1&b=%2B#top"));
        QTest::newRow("arabic link")
            << QStringLiteral("x") << QUrl(QStringLiteral("https://sorvan.example/برامج/7/"));
    }

    void sharePages()
    {
        QFETCH(QString, text);
        QFETCH(QUrl, link);
        FakeSystemOpener opener;
        opener.fail = true; // what the browser says is of no concern
        DesktopSharing sharing(&opener);

        sharing.shareOnFacebook(text, link);
        QCOMPARE(opener.opened.size(), 1);
        const QUrl facebook = opener.opened.at(0);
        QCOMPARE(facebook.scheme(), QStringLiteral("https"));
        QCOMPARE(facebook.host(), QStringLiteral("www.facebook.com"));
        QCOMPARE(facebook.path(), QStringLiteral("/sharer/sharer.php"));
        // An unescaped "#" from the text or the link would end the query there and start a
        // fragment.
        QVERIFY(!facebook.hasFragment());
        const Fields facebookFields = serverFields(facebook);
        QCOMPARE(facebookFields.size(), 2);
        QCOMPARE(facebookFields.at(0).first, QStringLiteral("u"));
        // Strict parsing does not mend a badly escaped address, so an encoding mistake shows up
        // here instead of being smoothed over.
        QCOMPARE(QUrl(facebookFields.at(0).second, QUrl::StrictMode), link);
        // Field order is checked as well, and the "empty" row still expects two fields: the quote
        // is sent with an empty value.
        QCOMPARE(facebookFields.at(1), std::pair(QStringLiteral("quote"), text));

        sharing.shareOnTwitter(text, link);
        QCOMPARE(opener.opened.size(), 2);
        const QUrl twitter = opener.opened.at(1);
        QCOMPARE(twitter.scheme(), QStringLiteral("https"));
        QCOMPARE(twitter.host(), QStringLiteral("twitter.com"));
        QCOMPARE(twitter.path(), QStringLiteral("/intent/tweet"));
        QVERIFY(!twitter.hasFragment());
        const Fields twitterFields = serverFields(twitter);
        QCOMPARE(twitterFields.size(), 2);
        QCOMPARE(twitterFields.at(0), std::pair(QStringLiteral("text"), text));
        QCOMPARE(twitterFields.at(1).first, QStringLiteral("url"));
        QCOMPARE(QUrl(twitterFields.at(1).second, QUrl::StrictMode), link);

        // What reaches the browser is plain ASCII: nothing is left for it to re-encode.
        const QByteArray sent = twitter.toEncoded();
        // Space, control characters and the bytes of non-ASCII letters fall outside the range,
        // whether char is signed or not. A plus is refused too, because the server would read it
        // as a space; a real one has to go as "%2B".
        QVERIFY(std::all_of(
            sent.cbegin(), sent.cend(), [](char c) { return c > ' ' && c < 127 && c != '+'; }));
    }

#if SORVANTV_WITH_DBUS
    // keepAwake() tells what was asked for, isInhibiting() whether an inhibit is held. With no bus
    // the first still follows each call and the second stays false.
    void idleModeWithoutBusRemembers()
    {
        ScreensaverIdleMode idle(QDBusConnection(QStringLiteral("sorvantv-no-such-bus")));
        QCOMPARE(idle.keepAwake(), false);
        idle.setKeepAwake(true);
        QCOMPARE(idle.keepAwake(), true);
        QVERIFY(!idle.isInhibiting());
        idle.setKeepAwake(false);
        QCOMPARE(idle.keepAwake(), false);
    }

    // Made without a bus, the services reach the session's once one of them is used, not before:
    // a start that never notifies, keeps awake or saves does not connect at all.
    void servicesReachTheSessionBusOnFirstUse()
    {
        PrivateBus bus;
        if (const QString failure = bus.start(); !failure.isEmpty())
            QSKIP(qPrintable(failure));
        // A failed check returns from the row early, so the old address is put back by a guard and
        // not by a last statement.
        const QByteArray before = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address.toUtf8());
        const auto restore = qScopeGuard([&] { qputenv("DBUS_SESSION_BUS_ADDRESS", before); });
        // Qt's own name for the session connection. Looking it up by name leaves it unopened,
        // while QDBusConnection::sessionBus() would open it and spoil the check.
        const auto connected = [] {
            return QDBusConnection(QStringLiteral("qt_default_session_bus")).isConnected();
        };
        // Qt opens the session connection once for the process, so this holds only while no
        // earlier row has used it. The other rows pass a connection explicitly; a new row should
        // do so too.
        QVERIFY(!connected());
        ScreensaverIdleMode idle;
        DesktopNotifier notifier;
        // Built but never asked: it is here to show that its construction does not connect either.
        PortalSaveDialog dialog;
        QVERIFY(!connected());

        idle.setKeepAwake(true);
        // Checked without a wait: the connection is open when setKeepAwake() returns, and only the
        // screensaver's answer comes later.
        QVERIFY(connected());
        QVERIFY_EVENTUALLY(idle.isInhibiting());
        QCOMPARE(bus.saver.inhibits.size(), 1);
        notifier.notify(QStringLiteral("صباح الخير"), QStringLiteral("يبدأ الآن"));
        QCOMPARE_EVENTUALLY(bus.notifications.notices.size(), 1);
    }

    void idleModeInhibitsTheScreensaver()
    {
        PrivateBus bus;
        if (const QString failure = bus.start(); !failure.isEmpty())
            QSKIP(qPrintable(failure));
        ScreensaverIdleMode idle(bus.client());
        idle.setKeepAwake(true);
        // An inhibit counts as held once the reply with its cookie is in, which takes a turn of
        // the event loop.
        QVERIFY_EVENTUALLY(idle.isInhibiting());
        QCOMPARE(bus.saver.inhibits.size(), 1);
        QCOMPARE(bus.saver.inhibits.at(0).at(0), QCoreApplication::applicationName());
        QVERIFY(!bus.saver.inhibits.at(0).at(1).isEmpty());

        // Asked again while held: still the one inhibit.
        idle.setKeepAwake(true);
        idle.setKeepAwake(false);
        QCOMPARE(idle.keepAwake(), false);
        // 41 is the cookie of the first inhibit. Messages from one connection keep their order, so
        // once the release is here, a second Inhibit sent before it would be in the list too.
        QCOMPARE_EVENTUALLY(bus.saver.released, QList<uint> { 41 });
        QCOMPARE(bus.saver.inhibits.size(), 1);
        QVERIFY(!idle.isInhibiting());

        // The mode can be used again after a release: a new call goes out, and the list grows to
        // two.
        idle.setKeepAwake(true);
        QVERIFY_EVENTUALLY(idle.isInhibiting());
        QCOMPARE(bus.saver.inhibits.size(), 2);
    }

    void idleModeSwitchedOffBeforeTheAnswer()
    {
        PrivateBus bus;
        if (const QString failure = bus.start(); !failure.isEmpty())
            QSKIP(qPrintable(failure));
        ScreensaverIdleMode idle(bus.client());
        // The row runs no event loop between the two calls, so the cookie to release is not yet
        // known when the mode is switched off. It has to be given back once the reply brings it,
        // or the screensaver would stay inhibited with nobody asking for it.
        idle.setKeepAwake(true);
        idle.setKeepAwake(false);
        QCOMPARE_EVENTUALLY(bus.saver.released, QList<uint> { 41 });
        QCOMPARE(bus.saver.inhibits.size(), 1);
        QVERIFY(!idle.isInhibiting());
        QCOMPARE(idle.keepAwake(), false);
    }

    void noticeReachesTheDesktop()
    {
        PrivateBus bus;
        if (const QString failure = bus.start(); !failure.isEmpty())
            QSKIP(qPrintable(failure));
        DesktopNotifier notifier(bus.client());
        notifier.notify(QStringLiteral("صباح الخير <b>"), QStringLiteral("يبدأ الآن & <i>"));
        QCOMPARE_EVENTUALLY(bus.notifications.notices.size(), 1);
        const RecordingNotifications::Notice notice = bus.notifications.notices.first();
        QCOMPARE(notice.application, QCoreApplication::applicationName());
        // Zero asks for a new notice and not for the replacement of one already shown.
        QCOMPARE(notice.replaces, 0u);
        QCOMPARE(notice.icon, QStringLiteral("sorvantv"));
        // Only the body is escaped; the summary must arrive with its "<b>" as typed.
        QCOMPARE(notice.summary, QStringLiteral("صباح الخير <b>"));
        // The body is markup to many services: the text's signs go as entities.
        QCOMPARE(notice.body, QStringLiteral("يبدأ الآن &amp; &lt;i&gt;"));
        // No handler was given, so no action is offered; the next row gives one and finds the
        // default action here.
        QVERIFY(notice.actions.isEmpty());
        QCOMPARE(notice.hints.value(QStringLiteral("desktop-entry")).toString(),
            QStringLiteral("sorvantv"));
        // With -1 the notification service decides how long the notice stays.
        QCOMPARE(notice.timeout, -1);
    }

    // A notice with a click handler carries the default action; the service's click on it, and
    // only on it, calls the handler once.
    void clickOnTheNoticeReachesItsHandler()
    {
        PrivateBus bus;
        if (const QString failure = bus.start(); !failure.isEmpty())
            QSKIP(qPrintable(failure));
        DesktopNotifier notifier(bus.client());
        int first = 0;
        int second = 0;
        notifier.notify(
            QStringLiteral("برنامج"), QStringLiteral("يبدأ بعد 5 دقائق"), [&first] { ++first; });
        notifier.notify(
            QStringLiteral("آخر"), QStringLiteral("يبدأ الآن"), [&second] { ++second; });
        QCOMPARE_EVENTUALLY(bus.notifications.notices.size(), 2);
        // Actions travel as pairs of key and label: "default" is what the service sends back on a
        // click, and the second string is the text to show.
        QCOMPARE(bus.notifications.notices.at(0).actions,
            QStringList({ QStringLiteral("default"), QStringLiteral("فتح") }));
        // The numbers the service gave come back to the notifier before the clicks.
        ScreensaverIdleMode idle(bus.client());
        // This call uses the notifier's connection and was sent after both Notify calls, so its
        // reply comes behind theirs. Once the inhibit is held, both ids have arrived.
        idle.setKeepAwake(true);
        QVERIFY_EVENTUALLY(idle.isInhibiting());
        // Notice 2 gets an action it never offered, then its closing, then a click. None of them
        // may call its handler, so `second` has to stay 0.
        emit bus.notifications.ActionInvoked(2, QStringLiteral("other"));
        emit bus.notifications.NotificationClosed(2, 2);
        emit bus.notifications.ActionInvoked(2, QStringLiteral("default"));
        emit bus.notifications.ActionInvoked(1, QStringLiteral("default"));
        QCOMPARE_EVENTUALLY(first, 1);
        // A repeated click on notice 1, whose handler has already run and must not run again.
        emit bus.notifications.ActionInvoked(1, QStringLiteral("default"));
        // Off and on again makes a new Inhibit call, whose reply travels behind the signals just
        // emitted. When it is in, the repeated click has been delivered, and an unchanged count
        // means something.
        idle.setKeepAwake(false);
        idle.setKeepAwake(true);
        QVERIFY_EVENTUALLY(idle.isInhibiting());
        QCOMPARE(first, 1);
        QCOMPARE(second, 0);
    }

    // No bus, or a bus without the service: the notice is dropped, quietly.
    void noticeWithoutAServiceIsDropped()
    {
        DesktopNotifier(QDBusConnection(QStringLiteral("sorvantv-no-such-bus")))
            .notify(QStringLiteral("برنامج"), QStringLiteral("يبدأ الآن"));
        PrivateBus bus;
        bus.withNotifications = false;
        if (const QString failure = bus.start(); !failure.isEmpty())
            QSKIP(qPrintable(failure));
        DesktopNotifier notifier(bus.client());
        notifier.notify(QStringLiteral("برنامج"), QStringLiteral("يبدأ الآن"));
        // The idle mode's call after it is answered: the notice went first and came to nothing.
        ScreensaverIdleMode idle(bus.client());
        idle.setKeepAwake(true);
        QVERIFY_EVENTUALLY(idle.isInhibiting());
        QVERIFY(bus.notifications.notices.isEmpty());
    }

    // The portal's answer as the app sees it; without the portal nobody is asked.
    void portalSaveDialog_data()
    {
        // The first three columns set up the portal and its answer; the last two are what the
        // callback must receive, with the result as the number of its enum value.
        QTest::addColumn<bool>("portal");
        QTest::addColumn<uint>("code");
        QTest::addColumn<QStringList>("uris");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("path");

        // The uri holds the file name as percent-escaped UTF-8, while the expected path holds the
        // decoded letters: the dialog returns a local path, not an address.
        const QStringList chosen { QStringLiteral(
            "file:///home/u/%D8%AA%D9%82%D9%88%D9%8A%D9%85.ics") };
        QTest::newRow("chosen") << true << 0u << chosen << int(SaveDialog::Result::Chosen)
                                << QStringLiteral("/home/u/تقويم.ics");
        QTest::newRow("cancelled")
            << true << 1u << QStringList() << int(SaveDialog::Result::Cancelled) << QString();
        // The uris name a good file, yet the code alone makes the result Unavailable, which is
        // kept apart from the user's own cancelling with code 1.
        QTest::newRow("portal failed")
            << true << 2u << chosen << int(SaveDialog::Result::Unavailable) << QString();
        QTest::newRow("not a local file")
            << true << 0u << QStringList { QStringLiteral("https://example.com/x.ics") }
            << int(SaveDialog::Result::Unavailable) << QString();
        // Exactly one file is accepted; with two, the first is not simply taken.
        QTest::newRow("two files")
            << true << 0u << (chosen + chosen) << int(SaveDialog::Result::Unavailable) << QString();
        QTest::newRow("no portal")
            << false << 0u << chosen << int(SaveDialog::Result::Unavailable) << QString();
    }

    void portalSaveDialog()
    {
        QFETCH(bool, portal);
        QFETCH(uint, code);
        QFETCH(QStringList, uris);
        QFETCH(int, result);
        QFETCH(QString, path);
        PrivateBus bus;
        bus.withPortal = portal;
        if (const QString failure = bus.start(); !failure.isEmpty())
            QSKIP(qPrintable(failure));
        // Set once the bus runs but ahead of ask(), as the portal reads them when the call
        // arrives.
        bus.fileChooser.code = code;
        bus.fileChooser.uris = uris;
        PortalSaveDialog dialog(bus.client());
        QList<std::pair<int, QString>> answers;
        // True for as long as ask() has not returned. The callback checks it, so an answer given
        // from within ask() fails the row, with or without a portal on the bus.
        bool inside = true;
        dialog.ask({ .title = QStringLiteral("حفظ في التقويم"),
                       .suggestedName = QStringLiteral("تذكيراتي.ics"),
                       .filterName = QStringLiteral("تقويم"),
                       .filterPattern = QStringLiteral("*.ics") },
            [&](SaveDialog::Result r, const QString& p) {
                QVERIFY(!inside);
                answers.append({ int(r), p });
            });
        inside = false;
        QCOMPARE_EVENTUALLY(answers.size(), 1);
        QCOMPARE(answers.first().first, result);
        QCOMPARE(answers.first().second, path);
        // Without the portal nothing was recorded, and first() must not be called on an empty
        // list. The comparison of titles also shows that the portal was asked just once.
        if (portal) {
            QCOMPARE(bus.fileChooser.titles, QStringList { QStringLiteral("حفظ في التقويم") });
            QCOMPARE(bus.fileChooser.asked.first().value("current_name").toString(),
                QStringLiteral("تذكيراتي.ics"));
        }
    }

    void portalSaveDialogWithoutBus()
    {
        PortalSaveDialog dialog(QDBusConnection(QStringLiteral("sorvantv-no-such-bus")));
        int answered = 0;
        dialog.ask({}, [&](SaveDialog::Result r, const QString&) {
            QCOMPARE(int(r), int(SaveDialog::Result::Unavailable));
            ++answered;
        });
        // Even with no bus to ask, the answer waits for the event loop, so a caller can rely on
        // ask() returning before its callback runs.
        QCOMPARE(answered, 0);
        QCOMPARE_EVENTUALLY(answered, 1);
    }

    void idleModeReleasesOnDestruction()
    {
        PrivateBus bus;
        if (const QString failure = bus.start(); !failure.isEmpty())
            QSKIP(qPrintable(failure));
        // The optional lets the row end the object's life while the bus still runs; it is built in
        // place, so no copy or move is needed.
        std::optional<ScreensaverIdleMode> idle(std::in_place, bus.client());
        idle->setKeepAwake(true);
        QVERIFY_EVENTUALLY(idle->isInhibiting());
        idle.reset();
        // The destructor has to send the cookie back itself, since nobody called
        // setKeepAwake(false).
        QCOMPARE_EVENTUALLY(bus.saver.released, QList<uint> { 41 });
    }
#endif

    void emailSyntax_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "viewer@example.com" << true;
        QTest::newRow("plus tag") << "a+b@example.com" << true;
        QTest::newRow("dots in local part") << "first.last@mail.example.org" << true;
        QTest::newRow("signs in local part") << "o'neil_x-y=z@example.com" << true;
        QTest::newRow("hyphen in domain") << "a@my-channel.tv" << true;
        QTest::newRow("arabic") << QStringLiteral("سارة@مثال.شبكة") << true;
        // Spaces are not trimmed, at either end or inside: a caller that wants to forgive them has
        // to trim before it asks.
        QTest::newRow("empty") << "" << false;
        QTest::newRow("only spaces") << "   " << false;
        QTest::newRow("no at") << "viewer.example.com" << false;
        QTest::newRow("two ats") << "a@b@example.com" << false;
        QTest::newRow("no local part") << "@example.com" << false;
        QTest::newRow("no domain") << "viewer@" << false;
        // The domain needs at least two labels, so a bare host name is refused.
        QTest::newRow("domain without dot") << "viewer@localhost" << false;
        QTest::newRow("space inside") << "vie wer@example.com" << false;
        QTest::newRow("space at end") << "viewer@example.com " << false;
        QTest::newRow("space at start") << " viewer@example.com" << false;
        QTest::newRow("tab") << "viewer@exa\tmple.com" << false;
        QTest::newRow("new line") << "viewer@example.com\n" << false;
        // A dot has to stand between two non-empty parts, in the local part and in the domain
        // alike.
        QTest::newRow("leading dot") << ".viewer@example.com" << false;
        QTest::newRow("trailing dot in local") << "viewer.@example.com" << false;
        QTest::newRow("double dot in local") << "vi..ewer@example.com" << false;
        QTest::newRow("double dot in domain") << "viewer@example..com" << false;
        QTest::newRow("domain ends in dot") << "viewer@example.com." << false;
        QTest::newRow("domain starts with dot") << "viewer@.example.com" << false;
        QTest::newRow("label starts with hyphen") << "viewer@-example.com" << false;
        QTest::newRow("label ends with hyphen") << "viewer@example-.com" << false;
        QTest::newRow("numeric top level") << "viewer@10.0.0.1" << false;
        QTest::newRow("address literal") << "viewer@[10.0.0.1]" << false;
        QTest::newRow("quoted local part") << "\"a b\"@example.com" << false;
        QTest::newRow("comma") << "a,b@example.com" << false;
        QTest::newRow("angle brackets") << "<a@example.com>" << false;
        // Both sides of the limit: 64 characters before the "@" pass and 65 do not. A domain label
        // of 64 is refused as well, as DNS allows 63.
        QTest::newRow("local part of 64") << QString(64, u'a') + "@example.com" << true;
        QTest::newRow("local part of 65") << QString(65, u'a') + "@example.com" << false;
        QTest::newRow("label of 64") << "a@" + QString(64, u'b') + ".com" << false;
    }

    void emailSyntax()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(SyntaxEmailCheck().isValidAddress(address), valid);
    }
};

// A core application is enough: the D-Bus rows need its event loop and its application name, but
// no window system.
QTEST_GUILESS_MAIN(TestDesktopServices)
#include "tst_desktopservices.moc"
