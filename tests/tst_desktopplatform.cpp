/*
 * Runs the HTTP analytics against a stub collector and reads back the form fields it received,
 * then checks which services the desktop platform offers. An analytics object is made with an
 * address, started, and asked for a tracker by id; the tracker holds the screen name and posts a
 * view for each send. The posts are asynchronous, so the rows wait for them before they count
 * requests.
 */
#include "EventWait.h"
#include "FeedStub.h"
#include "platform/DesktopPlatform.h"
#include "platform/HttpAnalytics.h"
#include "settings/AppSettings.h"

#include <QNetworkAccessManager>
#include <QTest>

class TestDesktopPlatform : public QObject
{
    Q_OBJECT

private slots:
    void analyticsPostsEachScreenView()
    {
        FeedStub stub;
        stub.answer(QStringLiteral("/collect"), QByteArray(), 204, "text/plain");
        QNetworkAccessManager network;
        HttpAnalytics analytics(&network, stub.url(QStringLiteral("/collect")));
        // An address alone is not enough: the service counts as available only after start().
        QVERIFY(!analytics.isAvailable());
        analytics.start();
        QVERIFY(analytics.isAvailable());

        AnalyticsTracker* tracker = analytics.tracker(QStringLiteral("UA-7"));
        // The same id gives the same tracker object, so a name set through one caller's pointer
        // holds for the next.
        QCOMPARE(analytics.tracker(QStringLiteral("UA-7")), tracker);
        tracker->setExceptionReporting(true);
        tracker->setScreenName(QStringLiteral("ProgramsCategory/3/أطفال"));
        tracker->sendScreenView();
        tracker->setScreenName(QStringLiteral("HomeView"));
        tracker->sendScreenView();
        // Both posts must be in before the list is indexed, or views[1] could be out of range.
        QCOMPARE_EVENTUALLY(stub.requestCount(QStringLiteral("/collect")), 2);

        const QList<FeedRequest> views = stub.requests(QStringLiteral("/collect"));
        QCOMPARE(views[0].formValue("tid"), QStringLiteral("UA-7"));
        QCOMPARE(views[0].formValue("t"), QStringLiteral("screenview"));
        QCOMPARE(views[0].formValue("cd"), QStringLiteral("ProgramsCategory/3/أطفال"));
        QCOMPARE(views[1].formValue("cd"), QStringLiteral("HomeView"));
        // One client identity for the run.
        QCOMPARE(views[0].formValue("cid"), views[1].formValue("cid"));
        QVERIFY(!views[0].formValue("cid").isEmpty());
    }

    // The collector's faults reach nobody: the view is sent once, and a redirect to another host
    // is not followed.
    void analyticsFaults_data()
    {
        // The number is an index into answers[] in analyticsFaults(), so rows and array must keep
        // the same order: 2 picks the redirect.
        QTest::addColumn<int>("fault");
        QTest::newRow("error status") << 0;
        QTest::newRow("reset mid-body") << 1;
        QTest::newRow("redirect to another host") << 2;
    }

    void analyticsFaults()
    {
        QFETCH(int, fault);
        FeedStub stub;
        FeedStub elsewhere;
        const QString path = QStringLiteral("/collect");
        QUrl other = elsewhere.url(path);
        // Another host name makes this a redirect to a different host, though the second stub
        // would answer it if it were followed.
        other.setHost(QStringLiteral("localhost"));
        const FeedAnswer answers[] = { FeedAnswer::error(500), FeedAnswer::resetMidBody(),
            FeedAnswer::redirect(other.toEncoded()) };
        stub.answer(path, answers[fault]);
        elsewhere.answer(path, QByteArray(), 204, "text/plain");
        QNetworkAccessManager network;
        bool finished = false;
        // Counting waits for the end of the request, however it ends; an earlier look could miss a
        // redirect being followed.
        connect(&network, &QNetworkAccessManager::finished, this,
            [&](QNetworkReply*) { finished = true; });
        HttpAnalytics analytics(&network, stub.url(path));
        analytics.start();
        analytics.tracker(QStringLiteral("UA-7"))->sendScreenView();
        QVERIFY(waitForEvent([&] { return finished; }));
        QCOMPARE(stub.requestCount(path), 1);
        QCOMPARE(elsewhere.requests().size(), 0);
    }

    void analyticsWithoutAddressIsUnavailable()
    {
        QNetworkAccessManager network;
        HttpAnalytics analytics(&network, QUrl());
        analytics.start();
        QVERIFY(!analytics.isAvailable());
    }

    void desktopServices()
    {
        QNetworkAccessManager network;
        QMap<QString, QString> values;
        // The settings are dereferenced at once below, so the map first gets a value for each
        // required key.
        for (const QString& key : AppSettings::requiredKeys())
            values.insert(key, QStringLiteral("x"));
        const AppSettings settings = *AppSettings::fromValues(values, nullptr);
        DesktopPlatform desktop(&network, settings);
        const Platform& p = desktop.platform();
        QVERIFY(p.clock && p.push && p.launch && p.analytics && p.sharing && p.opener && p.idle
            && p.orientation && p.sound && p.webViews && p.email && p.storage);
        // Push is there as an object but says it is unsupported, so a caller can ask it without
        // testing for null.
        QVERIFY(!p.push->isSupported());
        QVERIFY(!p.storage->privateDirectory().isEmpty());
        // No collection address in the settings: nothing is sent.
        p.analytics->start();
        QVERIFY(!p.analytics->isAvailable());
        QVERIFY(!p.runtimeVersion.contains(QLatin1String("AND")));
    }

    // The version text names the platform the app was built for, whatever the device's own name.
    void runtimeVersionNamesTheBuild()
    {
        QNetworkAccessManager network;
        QMap<QString, QString> values;
        for (const QString& key : AppSettings::requiredKeys())
            values.insert(key, QStringLiteral("x"));
        DesktopPlatform desktop(&network, *AppSettings::fromValues(values, nullptr));
        // qVersion() is the version of the Qt library loaded at run time, not of the headers
        // compiled against.
        QCOMPARE(desktop.platform().runtimeVersion, QStringLiteral("LNX ") + qVersion());
    }
};

QTEST_GUILESS_MAIN(TestDesktopPlatform)
#include "tst_desktopplatform.moc"
