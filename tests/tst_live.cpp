/*
 * Checks the live screen against a stub server and fake platform services: its two feed requests,
 * the picture it shows before playing, and a stream played in a web view laid over the stage. Each
 * test sets the stub's answers, makes an app for one system and opens the screen, then reads the
 * screen's properties and what the fakes recorded. Answers and holds have to be in place before
 * the screen is opened, because opening it sends the requests. The last two tests use the real
 * window and also count the still's downloads and check what is drawn.
 */
#include "UiFixture.h"
#include "app/Navigator.h"
#include "pictures/PictureCache.h"
#include "pictures/PictureImageProvider.h"
#include "views/episode/EpisodeView.h"
#include "views/live/Live.h"

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QTest>

namespace {
const QString latestPath = QStringLiteral("/SorvanTvFeeds/getLive.aspx");
const QString linksPath = QStringLiteral("/provider/getlivemobilefeeds.aspx");
const QString stillPath = QStringLiteral("/provider/transcoderthumbnail");
const QString android = QStringLiteral("AND 32,0,0,182");
const QString ios = QStringLiteral("IOS 17,0");
// These two must equal the links in live_links.xml, since the tests compare the loaded addresses
// with them.
const QUrl androidPage(QStringLiteral("https://live.example/channel/android"));
const QUrl iosPage(QStringLiteral("https://live.example/channel/ios"));
const QString notAvailable = QStringLiteral("البث المباشر غير متاح بعد، حاول بعد قليل");

// Makes a one-colour picture of the given size in memory, so that a test can choose the
// proportions of the still the stub serves. The fill matters because a new QImage has undefined
// pixels.
QByteArray jpeg(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}
} // namespace

// Each test and each data row gets its own fixture, emplaced in init and checked as it is torn
// down in cleanup, so request counts and fake records start from zero. The fixture's first app is
// replaced by makeApp, which therefore comes before anything that uses f->app.
class TestLive : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;

    // Built on each call from the stub's own address. The query is part of the setting, and
    // liveByTaps checks that it reaches the server unchanged.
    QString stillAddress() const
    {
        return f->stub.url(stillPath).toString()
            + QStringLiteral("?application=chan&streamname=live1&format=jpeg&size=600x400");
    }

    // A new app on the runtime given, with the still at the stub; the platform is read when the
    // app is made.
    void makeApp(const QString& runtime)
    {
        // The old app goes before the new one is made, so that two apps never share the fixture's
        // network and fakes.
        f->app.reset();
        f->fakes.runtimeVersion = runtime;
        QMap<QString, QString> values = AppFixture::settingsFor(f->stub.base());
        values.insert(QStringLiteral("LiveThumbnailLocation"), stillAddress());
        values.insert(QStringLiteral("LiveLinksPassword"), QStringLiteral("Pw7Live"));
        f->app = std::make_unique<SorvanTvMobileApp>(
            *AppSettings::fromValues(values, nullptr), f->fakes.platform(), &f->network);
        f->app->metrics()->setStageSize(750, 1334);
        // qFatal rather than QVERIFY: inside a helper QVERIFY only returns from the helper, and
        // the test would go on with an app that has not started.
        if (!f->startApp())
            qFatal("no home answer");
        f->settle(100);
    }

    // The header's live button; waits until both requests are done.
    Live* open()
    {
        f->app->navigator()->GoLive();
        auto* live = qobject_cast<Live*>(f->app->navigator()->activeScreen());
        // The cast is tested first, so there is no wait when another screen is active. QVERIFY
        // cannot stand here, as its bare return does not compile in a function that returns a
        // pointer.
        if (!live || !settled())
            qFatal("the live screen did not load");
        live->setStageSize(360, 480, 2); // 720 x 960 device pixels
        return live;
    }

    // Looks at the request counts as well as the pending count: nothing pending could also mean
    // that nothing has been sent yet. Failed answers count as done too, which lets bothFailing use
    // open().
    bool settled()
    {
        return f->waitFor([&] {
            return f->stub.requestCount(latestPath) >= 1 && f->stub.requestCount(linksPath) >= 1
                && f->app->feeds()->pendingCount() == 0;
        });
    }

    // For tests about playing: both requests succeed, so the screen comes back with its links
    // already filled in.
    Live* openWithLinks(const QString& runtime)
    {
        makeApp(runtime);
        f->stub.answerFile(latestPath, "live_two.xml");
        f->stub.answerFile(linksPath, "live_links.xml");
        return open();
    }

    // Records are numbered in the order the views were created, so record(1) exists only after a
    // second view has been made.
    const FakeWebViewHost& views() const { return f->fakes.webViews; }

private slots:
    void init() { f.emplace(); }
    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    // The first flag picks which held answer is let go first; the other two turn one answer into a
    // server error. No row fails both, which bothFailing covers.
    void twoRequestsInEitherOrder_data()
    {
        QTest::addColumn<bool>("linksFirst");
        QTest::addColumn<bool>("latestFails");
        QTest::addColumn<bool>("linksFail");
        QTest::newRow("latest shows first") << false << false << false;
        QTest::newRow("links first") << true << false << false;
        QTest::newRow("latest shows fail") << false << true << false;
        QTest::newRow("links fail, answered first") << true << false << true;
    }

    // Each answer writes only its own fields, whenever it comes; each fault has its own toast.
    void twoRequestsInEitherOrder()
    {
        QFETCH(bool, linksFirst);
        QFETCH(bool, latestFails);
        QFETCH(bool, linksFail);
        makeApp(ios);
        f->stub.answer(
            latestPath, latestFails ? FeedAnswer::error(500) : FeedAnswer::file("live_two.xml"));
        f->stub.answer(
            linksPath, linksFail ? FeedAnswer::error(500) : FeedAnswer::file("live_links.xml"));
        // Both answers are held so that the test, not the network, decides the order in which they
        // arrive.
        f->stub.hold(latestPath);
        f->stub.hold(linksPath);
        f->app->navigator()->GoLive();
        auto* live = qobject_cast<Live*>(f->app->navigator()->activeScreen());
        QVERIFY(live);
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 2; }));

        const FeedRequest latest = f->stub.lastRequest(latestPath);
        QCOMPARE(latest.method, QByteArray("POST"));
        QCOMPARE(latest.formValue("U"), QStringLiteral("SorvanTvMobileAppUsers"));
        QCOMPARE(latest.formValue("P"), QStringLiteral("TestPass1234"));
        const FeedRequest links = f->stub.lastRequest(linksPath);
        QCOMPARE(links.method, QByteArray("POST"));
        // The whole form is compared, so an extra or missing field fails as well as a wrong value.
        QCOMPARE(links.form, (FeedRequest::Fields { { "password", "Pw7Live" }, { "id", "14" } }));

        // The two requests may reach the stub in either order, so the index is looked up. With
        // links held at 0 and the latest shows to go first, 1 - 0 releases index 1. The one left
        // over is then index 0, whichever it was.
        const int linksIndex = f->stub.heldPath(0) == linksPath ? 0 : 1;
        QVERIFY(f->stub.release(linksFirst ? linksIndex : 1 - linksIndex));
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 1; }));
        f->settle(20);
        // Half-way state: one answer is in and the other still held, so the fields of the held one
        // must be empty even when the first answer was an error.
        if (linksFirst) {
            QVERIFY(live->livePicture().isEmpty());
            QCOMPARE(live->iosLink(), linksFail ? QString() : iosPage.toString());
        } else {
            QVERIFY(live->iosLink().isEmpty());
            QCOMPARE(live->latestShows()->count(), latestFails ? 0 : 2);
        }
        QVERIFY(f->stub.release(0));
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(20);

        // The picture's address comes from the settings, yet it is set only when the latest shows
        // have been answered. A failure of the links leaves it alone.
        QCOMPARE(live->livePicture(), latestFails ? QUrl() : QUrl(stillAddress()));
        QCOMPARE(live->latestShows()->count(), latestFails ? 0 : 2);
        QCOMPARE(live->latestShowsVisible(), !latestFails);
        // Each show takes 145 layout units scaled by the metrics' ratio: two shows give 290 times
        // the ratio, a failed answer gives 0.
        QCOMPARE(live->listHeight(), (latestFails ? 0 : 2) * 145 * f->app->metrics()->ratio());
        QCOMPARE(live->androidLink(), linksFail ? QString() : androidPage.toString());
        QCOMPARE(live->iosLink(), linksFail ? QString() : iosPage.toString());
        // The screen view is counted on the latest shows' answer alone: the row where only the
        // links fail still expects one.
        QCOMPARE(
            f->fakes.analytics.screenViews.count(QStringLiteral("UA-1:Live")), latestFails ? 0 : 1);
        QCOMPARE(live->messageText(),
            latestFails || linksFail ? QStringLiteral("Connetction error") : QString());
    }

    void bothFailing()
    {
        makeApp(ios);
        f->stub.answer(latestPath, FeedAnswer::error(500));
        f->stub.answer(linksPath, FeedAnswer::error(403));
        Live* live = open();
        QCOMPARE(live->messageText(), QStringLiteral("Connetction error"));
        QVERIFY(live->messageVisible());
        QVERIFY(live->livePicture().isEmpty());
        QVERIFY(live->androidLink().isEmpty() && live->iosLink().isEmpty());
    }

    // A good answer with no shows in it differs from a failed one: the list is hidden with height
    // 0, but the picture is still set.
    void noLatestShowsStillShowsThePicture()
    {
        makeApp(ios);
        f->stub.answer(latestPath, FeedAnswer::xml(QByteArray("<Live><controls/></Live>")));
        f->stub.answerFile(linksPath, "live_links.xml");
        Live* live = open();
        QVERIFY(!live->latestShowsVisible());
        QCOMPARE(live->listHeight(), 0.0);
        QCOMPARE(live->livePicture(), QUrl(stillAddress()));
    }

    void playLoadsThisSystemsLink_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QUrl>("page");
        QTest::addColumn<int>("deviceType");
        // The changes expected of the keep-awake service after play: on iOS one switch to true, on
        // Android no call at all.
        QTest::addColumn<QList<bool>>("idle");
        QTest::newRow("android") << android << androidPage << 1 << QList<bool>();
        QTest::newRow("ios") << ios << iosPage << 2 << QList<bool> { true };
    }

    // The view port is the stage less 90 device pixels at the bottom, on every system, but never
    // less than a 48-pixel touch target for the close control: 96 device pixels at a pixel ratio
    // of 2.
    void playLoadsThisSystemsLink()
    {
        QFETCH(QString, runtime);
        QFETCH(QUrl, page);
        QFETCH(int, deviceType);
        QFETCH(QList<bool>, idle);
        Live* live = openWithLinks(runtime);
        QVERIFY(!live->video()->isOpen());
        live->btnPlayVideo_clickHandler();
        QCOMPARE(live->deviceType(), deviceType);
        QCOMPARE(views().createdCount(), 1);
        // The stage is 720 x 960 device pixels. Taking off 90 would leave 870, but the strip must
        // be at least 48 x 2 = 96, so the view gets 960 - 96 = 864. The strip's height is given in
        // logical pixels, 96 / 2 = 48.
        QCOMPARE(views().record(0).viewports, QList<QRect> { QRect(0, 0, 720, 864) });
        QCOMPARE(views().record(0).loads, QList<QUrl> { page });
        QCOMPARE(f->fakes.idle.changes, idle);
        QVERIFY(live->video()->isOpen());
        QCOMPARE(live->video()->closeStripHeight(), 48.0);
        QVERIFY(!live->messageVisible());
    }

    void playClosePlay()
    {
        Live* live = openWithLinks(ios);
        live->btnPlayVideo_clickHandler();
        // Play while open loads again in the same view.
        live->btnPlayVideo_clickHandler();
        QCOMPARE(views().createdCount(), 1);
        QCOMPARE(views().record(0).loads, (QList<QUrl> { iosPage, iosPage }));

        // Closing disposes of the view rather than hiding it, after setting its view port to an
        // empty rectangle, and stops all sound.
        live->btnBottomCloseVideo_clickHandler();
        QVERIFY(views().record(0).disposed);
        QCOMPARE(views().record(0).viewports.last(), QRect());
        QVERIFY(!live->video()->isOpen());
        QCOMPARE(f->fakes.sound.stopAllCount, 1);
        // One true for two plays: playing again while open does not ask for keep-awake a second
        // time.
        QCOMPARE(f->fakes.idle.changes, (QList<bool> { true, false }));

        live->btnPlayVideo_clickHandler();
        QCOMPARE(views().createdCount(), 2);
        QCOMPARE(views().record(1).loads, QList<QUrl> { iosPage });
        QVERIFY(live->video()->isOpen());
        QVERIFY(f->fakes.idle.keepAwake());
    }

    // Five ways to have no usable link for the running system: the answer is late, failed, lacks
    // the element for this system, has its name in another case, or holds an address that is not a
    // web one.
    void playWithoutAStreamAddress_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<FeedAnswer>("links");
        QTest::addColumn<bool>("hold");
        // Element names are matched by case. The feed's name is IOSlink, so IOSLink here is not
        // found, although its address would do.
        const QByteArray spelled = "<LiveLinks><AndroidLink>https://live.example/a</AndroidLink>"
                                   "<IOSLink>https://live.example/i</IOSLink></LiveLinks>";
        QTest::newRow("not answered yet") << ios << FeedAnswer::file("live_links.xml") << true;
        QTest::newRow("failed") << ios << FeedAnswer::error(500) << false;
        QTest::newRow("IOSLink spelled with a capital L")
            << ios << FeedAnswer::xml(spelled) << false;
        QTest::newRow("no AndroidLink on android")
            << android
            << FeedAnswer::xml(QByteArray("<LiveLinks><IOSlink>https://live.example/i</IOSlink>"
                                          "</LiveLinks>"))
            << false;
        QTest::newRow("not a web address")
            << ios
            << FeedAnswer::xml(
                   QByteArray("<LiveLinks><IOSlink>file:///etc/passwd</IOSlink></LiveLinks>"))
            << false;
    }

    // No empty web view goes over the screen: the viewer is told the stream is not there yet.
    void playWithoutAStreamAddress()
    {
        QFETCH(QString, runtime);
        QFETCH(FeedAnswer, links);
        QFETCH(bool, hold);
        makeApp(runtime);
        f->stub.answerFile(latestPath, "live_two.xml");
        f->stub.answer(linksPath, links);
        f->stub.hold(linksPath, hold);
        f->app->navigator()->GoLive();
        auto* live = qobject_cast<Live*>(f->app->navigator()->activeScreen());
        // open() is no use here, since it waits until nothing is pending, which cannot happen
        // while the links are held. With hold set, exactly one request stays pending.
        QVERIFY(f->waitFor([&] {
            return f->app->feeds()->pendingCount() == (hold ? 1 : 0)
                && f->stub.requestCount(linksPath) == 1;
        }));
        live->btnPlayVideo_clickHandler();
        QCOMPARE(views().createdCount(), 0);
        QVERIFY(!live->video()->isOpen());
        QVERIFY(f->fakes.idle.changes.isEmpty());
        QCOMPARE(live->messageText(), notAvailable);
        QVERIFY(live->messageVisible());
        if (hold) {
            // Once the links come, play opens the stream.
            QVERIFY(f->stub.release(0));
            QVERIFY(f->waitFor([&] { return !live->iosLink().isEmpty(); }));
            live->btnPlayVideo_clickHandler();
            QCOMPARE(views().createdCount(), 1);
            QCOMPARE(views().record(0).loads, QList<QUrl> { iosPage });
        }
    }

    // The first back is spent on the open stream and leaves the depth at 2, home and live; only
    // the second one leaves the screen.
    void systemBackClosesTheStreamFirst()
    {
        Live* live = openWithLinks(android);
        live->btnPlayVideo_clickHandler();
        f->app->navigator()->systemBack();
        QCOMPARE(f->app->navigator()->depth(), 2);
        QVERIFY(views().record(0).disposed);
        QVERIFY(!live->video()->isOpen());
        QCOMPARE(f->fakes.sound.stopAllCount, 1);
        f->app->navigator()->systemBack();
        QCOMPARE(f->app->navigator()->depth(), 1);
    }

    void leavingReleasesKeepAwake_data()
    {
        QTest::addColumn<bool>("pop");
        QTest::newRow("back") << true;
        QTest::newRow("covered by the logo's home") << false;
    }

    // Leaving by going back and being covered by another screen must both close the stream, at
    // once: the fakes are read before any settling.
    void leavingReleasesKeepAwake()
    {
        QFETCH(bool, pop);
        Live* live = openWithLinks(ios);
        live->btnPlayVideo_clickHandler();
        QVERIFY(f->fakes.idle.keepAwake());
        if (pop)
            f->app->navigator()->GoBack();
        else
            f->app->header()->tapLogoGroup();
        QVERIFY(views().record(0).disposed);
        QVERIFY(!f->fakes.idle.keepAwake());
        QCOMPARE(f->fakes.sound.stopAllCount, 1);
        // Time for late work to run, after which there must still be only the one view.
        f->settle(100);
        QCOMPARE(views().createdCount(), 1);
    }

    // The real window: the live button, the still fetched anew on every push, play and close by
    // taps, and a latest show opening its episode.
    void liveByTaps()
    {
        makeApp(ios);
        f->stub.answerFile(latestPath, "live_two.xml");
        f->stub.answerFile(linksPath, "live_links.xml");
        f->stub.answer(stillPath, jpeg(QSize(600, 400)), 200, "image/jpeg");
        QVERIFY(f->loadAppWindow(QSize(360, 640)));
        QmlHarness& ui = *f->ui;
        f->settle(400);

        QVERIFY(ui.tap("HGImgLive"));
        QVERIFY(settled());
        // settled() watches only the two feeds, so the still's request needs a wait of its own.
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(stillPath) == 1; }));
        auto* live = qobject_cast<Live*>(f->app->navigator()->activeScreen());
        QVERIFY(live);
        // The pushed view has faded in.
        f->settle(400);
        QQuickItem* still = ui.shown("ImgHeader");
        QVERIFY(still);
        // 1 is Image.Ready in QML: the picture has been loaded.
        QVERIFY(f->waitFor([&] { return still->property("status").toInt() == 1; }));
        f->settle(1200);
        QCOMPARE(f->stub.lastRequest(stillPath).url.query(),
            QStringLiteral("application=chan&streamname=live1&format=jpeg&size=600x400"));
        QVERIFY(ui.shown("HGLatestShows"));
        QCOMPARE(ui.shown("lstLatestShows")->height(), live->listHeight());
        // findItem, because the close control exists but is hidden until the stream opens. The
        // pointer is kept to follow its visibility through play and close.
        QQuickItem* close = ui.findItem("bottomCloseButton");
        QVERIFY(close && !close->isVisible());

        QVERIFY(ui.tap(ui.shown("btnPlayVideo")));
        QCOMPARE(f->fakes.webViews.createdCount(), 1);
        const qreal ratio = ui.window()->devicePixelRatio();
        // The view port is in device pixels, the window's size in logical ones. At a ratio of 1
        // the strip's 90 pixels exceed the 48-pixel minimum, so the view is 360 x 550. value(0)
        // gives an empty rectangle if nothing was recorded, which fails the comparison instead of
        // asserting.
        QCOMPARE(f->fakes.webViews.record(0).viewports.value(0),
            QRect(0, 0, qRound(360 * ratio), qRound(640 * ratio) - 90));
        f->settle(50);
        QVERIFY(close->isVisible());
        // The strip's lower edge lies on the bottom of the 640-high window, in the part the web
        // view leaves free.
        QCOMPARE(close->mapToScene(QPointF(0, close->height())).y(), 640.0);
        QCOMPARE(close->height(), 90 / ratio);
        QVERIFY(ui.tap("bottomCloseButton"));
        f->settle(50);
        QVERIFY(f->fakes.webViews.record(0).disposed);
        QVERIFY(!close->isVisible());

        // A latest show opens its episode; back builds a new live screen, with a new still.
        QVERIFY(ui.tap(ui.shown("HorizontalArticleLstRender")));
        auto* episode = qobject_cast<EpisodeView*>(f->app->navigator()->activeScreen());
        QVERIFY(episode);
        QCOMPARE(episode->EpisodeID(), QStringLiteral("57"));
        QCOMPARE(episode->ProgID(), QStringLiteral("12"));
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->app->navigator()->GoBack();
        // A second request for the latest shows proves that the screen was built anew and not just
        // uncovered.
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(latestPath) == 2; }));
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(stillPath) == 2; }));
        f->settle(1200);
    }

    // Covers a refusal with a body, an error with an empty body, and a success whose body does not
    // decode as a picture. All are sent as image/jpeg, so the type alone does not tell them apart.
    void stillThatCannotBeHad_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not found") << 404 << QByteArray("no such stream");
        QTest::newRow("server error") << 503 << QByteArray();
        QTest::newRow("no picture") << 200 << QByteArray("\xff\xd8 not a jpeg at all");
    }

    // A still the provider will not give leaves the placeholder, says nothing (a QML warning
    // fails the test on tear-down) and draws no play mark of its own beside the play control;
    // the next push asks again, and shows the frame it gets.
    void stillThatCannotBeHad()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        makeApp(ios);
        f->stub.answerFile(latestPath, "live_two.xml");
        f->stub.answerFile(linksPath, "live_links.xml");
        f->stub.answer(stillPath, body, status, "image/jpeg");
        QVERIFY(f->loadAppWindow(QSize(360, 640)));
        QmlHarness& ui = *f->ui;
        f->settle(400);

        QVERIFY(ui.tap("HGImgLive"));
        QVERIFY(settled());
        // Also waits for the picture cache to finish, so that the failure has been dealt with
        // before the screen is examined.
        QVERIFY(f->waitFor([&] {
            return f->stub.requestCount(stillPath) == 1 && f->app->pictures()->pendingCount() == 0;
        }));
        f->settle(1200);
        QQuickItem* header = ui.shown("HGHeader");
        QQuickItem* play = ui.shown("btnPlayVideo", header);
        QVERIFY(header && play);
        // The layout's proportions, 600 x 400.
        QCOMPARE(header->height(), header->width() * 400 / 600);

        // Around the play control the header is one plain colour: nothing else is drawn there.
        const QImage shot = ui.window()->grabWindow();
        // The grabbed image is in device pixels while items are measured in logical ones, so each
        // point is multiplied by the ratio before its pixel is read.
        const qreal dpr = shot.devicePixelRatio();
        const QRect area = header->mapRectToScene(header->boundingRect()).toAlignedRect();
        // Grown by one pixel on each side, so that the control's smoothed edges are not counted as
        // marks.
        const QRectF control = play->mapRectToScene(play->boundingRect()).adjusted(-1, -1, 1, 1);
        const QRgb plain = shot.pixel(QPoint(area.left() + 2, area.top() + 2) * dpr);
        int marked = 0;
        // The outermost pixels are left out, as the header's edge may blend with its surroundings.
        // QRect::bottom() is the last row inside, so an area from 0 with height 240 is read from
        // row 1 to row 238.
        for (int y = area.top() + 1; y < area.bottom(); ++y) {
            for (int x = area.left() + 1; x < area.right(); ++x) {
                // The pixel's centre is tested, hence the added half.
                if (!control.contains(QPointF(x + 0.5, y + 0.5))
                    && shot.pixel(QPoint(x, y) * dpr) != plain)
                    ++marked;
            }
        }
        QCOMPARE(marked, 0);

        // Another push, and the provider has a frame now.
        f->stub.answer(stillPath, jpeg(QSize(600, 300)), 200, "image/jpeg");
        QVERIFY(ui.tap("HGImgLive"));
        QVERIFY(f->waitFor([&] {
            return f->stub.requestCount(stillPath) == 2 && f->app->pictures()->pendingCount() == 0;
        }));
        f->settle(1200);
        QQuickItem* still = ui.shown("ImgHeader");
        QVERIFY(still);
        QVERIFY(f->waitFor([&] { return still->property("status").toInt() == 1; }));
        f->settle(100);
        header = ui.shown("HGHeader");
        // The new frame is 600 x 300, so a header 360 wide goes from 240 high to 180: its height
        // follows the picture received, not the fixed layout.
        QCOMPARE(header->height(), header->width() * 300 / 600);
        QVERIFY(!ui.shown("LiveStillPlaceholder", header));
        // Shown through the picture cache from the one download.
        QCOMPARE(f->stub.requestCount(stillPath), 2);
    }
};

QTEST_MAIN(TestLive)
#include "tst_live.moc"
