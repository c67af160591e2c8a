/*
 * Runs the episode screen inside a complete app whose feeds come from a stub server and whose web
 * views, sound, analytics and idle control are fakes. A case first scripts the stub, then pushes
 * the screen and waits for its answer, then acts through the screen's handlers, the navigator or
 * taps in a loaded window. Results are read from the screen's properties, from the requests the
 * stub received and from what the fakes recorded. The answer has to be scripted before the screen
 * is pushed, because the push sends the request. The fixture is built anew for each data row, so
 * counts and records start from nothing.
 */
#include "UiFixture.h"
#include "app/Navigator.h"
#include "pictures/PictureImageProvider.h"
#include "views/episode/EpisodeView.h"

#include <QQuickItem>
#include <QTest>

namespace {
const QString episodePath = QStringLiteral("/SorvanTvFeeds/getEpisode.aspx");
const QString pagePath = QStringLiteral("/SorvanTvFeeds/getEpisodeLoadMore.aspx");
// Has to stay equal to the MobileFeedLocation set in makeApp plus the ItworksId of the video
// record: "/provider/mobilefeed/" and "itw346". If either changes alone, the stub's script no
// longer matches the request.
const QString providerPath = QStringLiteral("/provider/mobilefeed/itw346");
// The two runtime versions given to makeApp. The app behaves by them: youtubeViewport expects a
// different strip height for each.
const QString android = QStringLiteral("AND 32,0,0,182");
const QString ios = QStringLiteral("IOS 17,0");

// An episode answer with one video record (none when `videoType` is empty) and `others` other
// episodes.
QByteArray episodeAnswer(
    const QString& videoType, const QString& youtube, const QString& itworks, int others = 0)
{
    // The texts go into the XML as they are. A caller whose value holds markup characters must
    // escape it itself, as youtubeIdentifierIsEncoded does.
    QString xml
        = QStringLiteral("<EpisodeDetails><EpisodeInfo><Item><Title>Kids</Title>"
                         "<Thumbnail>ep.jpg</Thumbnail></Item></EpisodeInfo><OtherEpisodes>");
    // The identifiers run on from 500, so ten episodes are 500 to 509 and none of them equals the
    // opened episode, 345.
    for (int k = 0; k < others; ++k)
        xml += QStringLiteral("<Item><ID>%1</ID><ProgramId>12</ProgramId></Item>").arg(500 + k);
    xml += QStringLiteral("</OtherEpisodes><EpisodeVideo>");
    // Without a type the EpisodeVideo element stays in the answer but is empty, which the screen
    // must take as having no video. The three-value arg() fills its places in one pass, so a
    // percent sign inside a value is not read as a place marker.
    if (!videoType.isEmpty())
        xml += QStringLiteral("<Item><VideoType>%1</VideoType><YoutubeVideoID>%2</YoutubeVideoID>"
                              "<ItworksId>%3</ItworksId></Item>")
                   .arg(videoType, youtube, itworks);
    xml += QStringLiteral("</EpisodeVideo></EpisodeDetails>");
    return xml.toUtf8();
}
} // namespace

// The helpers below come in layers: openWithVideo calls makeApp, scripts the answer and calls
// open. A case that needs another answer does these three steps itself, in the same order.
class TestEpisodeView : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;
    // The position scrollToEnd last reported. It grows with each call, so two calls in one case do
    // not report the same position.
    double m_scrollY = 0;

    // The stub's full address for a path, as text, for settings and for links placed inside
    // answers.
    QString address(const QString& path) const { return f->stub.url(path).toString(); }

    // A new app on the runtime given, with the provider and YouTube at the stub; the platform is
    // read when the app is made.
    void makeApp(const QString& runtime)
    {
        // The old app goes before the new one is built. Assigning alone would build the second app
        // while the first still stood on the same fakes and network.
        f->app.reset();
        f->fakes.runtimeVersion = runtime;
        // Starts from the fixture's settings for the stub; the inserts then replace the two video
        // locations, so no case reaches a real host.
        QMap<QString, QString> values = AppFixture::settingsFor(f->stub.base());
        values.insert(QStringLiteral("MobileFeedLocation"), address("/provider/mobilefeed/"));
        values.insert(QStringLiteral("YouTubeEmbedLocation"), address("/embed/"));
        f->app = std::make_unique<SorvanTvMobileApp>(
            *AppSettings::fromValues(values, nullptr), f->fakes.platform(), &f->network);
        // Fixes the size the metrics scale from. Cases that check scaled lengths read ratio() back
        // instead of assuming its value.
        f->app->metrics()->setStageSize(750, 1334);
        // A failed QVERIFY would leave this helper alone and let the test go on without a home
        // screen; qFatal stops the whole run.
        if (!f->startApp())
            qFatal("no home answer");
    }

    // Pushes the screen and returns it once its feed has been answered. The caller scripts
    // episodePath first; the navigator keeps the screen, so the pointer is of use only while it is
    // on the stack.
    EpisodeView* open(const QVariantMap& request = { { "EpisodeID", 345 }, { "ProgID", 12 } })
    {
        f->app->navigator()->pushScreen(ScreenKind::EpisodeView, request);
        // The cast gives null if another kind of screen is active, which ends the run just as a
        // missing answer does. QVERIFY cannot stand here, since it returns without a value.
        auto* episode = qobject_cast<EpisodeView*>(f->app->navigator()->activeScreen());
        if (!episode || !f->waitFor([&] { return episode->answered(); }))
            qFatal("no episode answer");
        episode->setStageSize(360, 480, 2); // 720 x 960 device pixels
        return episode;
    }

    // Both identifiers are in the record whatever the type, so the type alone decides the source:
    // "1" plays the YouTube identifier, "2" asks the provider.
    EpisodeView* openWithVideo(const QString& runtime, const QString& type, int others = 0)
    {
        makeApp(runtime);
        f->stub.answer(
            episodePath, FeedAnswer::xml(episodeAnswer(type, "yt345", "itw346", others)));
        return open();
    }

    // The content scrolled to 99 units from its end.
    void scrollToEnd(EpisodeView* episode)
    {
        // The first call reports position 1, content 700 and view 600, which leaves 700 - 1 - 600
        // = 99. The content grows with the position, so the distance left is the same on each
        // call.
        m_scrollY += 1;
        episode->scrollPositionChanged(m_scrollY, m_scrollY + 600 + 99, 600);
    }

    // The order of the two waits matters: before the request leaves, the pending count is already
    // 0. First the stub must have seen the request, then its answer must have been dealt with.
    // More requests than `count` pass too, so cases that forbid extra ones compare the exact
    // number afterwards.
    bool waitForRequests(const QString& path, int count)
    {
        return f->waitFor([&] { return f->stub.requestCount(path) >= count; })
            && f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; });
    }

    // Records are numbered in the order the views were made, and a record can still be read after
    // its view is disposed of.
    const FakeWebViewHost& views() const { return f->fakes.webViews; }

private slots:
    // QTest calls this before each data row, not once for each test function.
    void init()
    {
        // Destroys a fixture still held and builds a new one in its place, with no requests, views
        // or idle changes recorded.
        f.emplace();
        m_scrollY = 0;
    }
    // QTest runs this after a failed row too, so the fixture is taken down before the next init.
    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    // The columns are QVariant so that numbers and texts reach the screen in the type a caller
    // gave them.
    void requestKeys_data()
    {
        QTest::addColumn<QVariant>("episodeId");
        QTest::addColumn<QVariant>("progId");
        QTest::newRow("numbers") << QVariant(345) << QVariant(12);
        QTest::newRow("texts") << QVariant("345") << QVariant(" 12");
    }

    // Both rows must send the same form: the text " 12" with its leading blank goes out as 12,
    // just like the number.
    void requestKeys()
    {
        QFETCH(QVariant, episodeId);
        QFETCH(QVariant, progId);
        makeApp(ios);
        f->stub.answerFile(episodePath, "episode_345.xml");
        EpisodeView* episode = open({ { "EpisodeID", episodeId }, { "ProgID", progId } });
        const FeedRequest asked = f->stub.lastRequest(episodePath);
        QCOMPARE(asked.formValue("EpisodeID"), QStringLiteral("345"));
        QCOMPARE(asked.formValue("ProgID"), QStringLiteral("12"));
        QCOMPARE(asked.formValue("top"), QStringLiteral("10"));
        // The reported name ends with the episode's title, which comes with the answer, so the
        // view cannot be reported when the screen is merely pushed.
        QCOMPARE(f->fakes.analytics.screenViews.last(), QStringLiteral("UA-1:Episode/345/Kids"));
        QCOMPARE(episode->episodeTitle(), QStringLiteral("Kids"));
        QCOMPARE(episode->headerPicture(), f->stub.url("/uploadImages/ProgramsImages/ep345.jpg"));
        QCOMPARE(episode->otherEpisodes()->count(), 10);
        QVERIFY(episode->listVisible());
        QCOMPARE(episode->state(), QStringLiteral("normal"));
    }

    // The field "li" carries the number of rows already held: 10 for the first page, then 20 once
    // that page's ten rows have been added.
    void pagesFollowTheFirstTen()
    {
        makeApp(ios);
        f->stub.answerFile(episodePath, "episode_345.xml");
        f->stub.answerFile(pagePath, "episode_page.xml");
        EpisodeView* episode = open();
        scrollToEnd(episode);
        QVERIFY(waitForRequests(pagePath, 1));
        FeedRequest asked = f->stub.lastRequest(pagePath);
        QCOMPARE(asked.formValue("li"), QStringLiteral("10"));
        QCOMPARE(asked.formValue("top"), QStringLiteral("10"));
        QCOMPARE(asked.formValue("EpisodeID"), QStringLiteral("345"));
        QCOMPARE(asked.formValue("ProgID"), QStringLiteral("12"));
        QCOMPARE(episode->otherEpisodes()->count(), 20);
        // Each row takes 145 units times the metrics ratio, so the height follows the row count
        // without the list being drawn.
        QCOMPARE(episode->listHeight(), 20 * 145.0 * f->app->metrics()->ratio());

        // Works because waitForRequests has let the first page finish; a scroll while a page is
        // out would ask for nothing.
        scrollToEnd(episode);
        QVERIFY(waitForRequests(pagePath, 2));
        QCOMPARE(f->stub.lastRequest(pagePath).formValue("li"), QStringLiteral("20"));
    }

    // Both pages end the paging. The flag tells them apart: a fault is shown to the user, an empty
    // page is not.
    void pagingEnds_data()
    {
        QTest::addColumn<FeedAnswer>("page");
        QTest::addColumn<bool>("toast");
        QTest::newRow("empty") << FeedAnswer::xml(QByteArray("<EpisodeList/>")) << false;
        QTest::newRow("fault") << FeedAnswer::error(500) << true;
    }

    // Three scrolls must lead to one request: the second comes while the page is out, the third
    // after the paging has ended.
    void pagingEnds()
    {
        QFETCH(FeedAnswer, page);
        QFETCH(bool, toast);
        makeApp(ios);
        f->stub.answer(episodePath, FeedAnswer::xml(episodeAnswer("1", "yt345", "", 10)));
        f->stub.answer(pagePath, page);
        EpisodeView* episode = open();
        scrollToEnd(episode);
        // A second scroll while the page is out asks nothing more.
        scrollToEnd(episode);
        QVERIFY(waitForRequests(pagePath, 1));
        // Compares a comparison: in the "empty" row the message must differ from this text, in the
        // "fault" row it must equal it.
        QCOMPARE(episode->messageText() == QLatin1String("Connetction error"), toast);
        scrollToEnd(episode);
        // A request that should not come cannot be waited for, so a stray one gets 100 ms to
        // arrive before the count is read.
        f->settle(100);
        QCOMPARE(f->stub.requestCount(pagePath), 1);
        QCOMPARE(episode->otherEpisodes()->count(), 10);
    }

    // The answer is well formed but holds no other episodes and no video record.
    void emptyAnswerHidesTheListAndThePlayControl()
    {
        makeApp(ios);
        f->stub.answer(episodePath, FeedAnswer::xml(episodeAnswer("", "", "")));
        EpisodeView* episode = open();
        QVERIFY(!episode->listVisible());
        QCOMPARE(episode->listHeight(), 0.0);
        QVERIFY(!episode->hasVideo());
        // The handler is called directly, past the hidden control, and must still do nothing: no
        // web view, and no change to the idle state.
        episode->btnPlayVideo_clickHandler();
        QCOMPARE(views().createdCount(), 0);
        QVERIFY(f->fakes.idle.changes.isEmpty());
    }

    // The strip under the view is 120 device pixels on Android and 90 on iOS, but never lower
    // than a 48-pixel touch target for the close control: 96 device pixels at a pixel ratio of 2,
    // 144 at 3.
    void youtubeViewport_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<double>("pixelRatio");
        QTest::addColumn<int>("bottom");
        // The bottom edge is 480 times the ratio, less the strip. Android at 2: 960 - 120 = 840.
        // iOS at 2: 90 is under 96, so 960 - 96 = 864. iOS at 1: 480 - 90 = 390. Android at 3: 120
        // is under 144, so 1440 - 144 = 1296.
        QTest::newRow("android") << android << 2.0 << 840;
        QTest::newRow("ios, at the touch target") << ios << 2.0 << 864;
        QTest::newRow("ios, ratio 1") << ios << 1.0 << 390;
        QTest::newRow("android, ratio 3") << android << 3.0 << 1296;
    }

    void youtubeViewport()
    {
        QFETCH(QString, runtime);
        QFETCH(double, pixelRatio);
        QFETCH(int, bottom);
        EpisodeView* episode = openWithVideo(runtime, "1");
        // Replaces the size open() gave, before the video starts. The view's whole viewport list
        // is compared below, so it must be placed once, at this ratio.
        episode->setStageSize(360, 480, pixelRatio);
        episode->btnPlayVideo_clickHandler();
        const int width = qRound(360 * pixelRatio);
        const int height = qRound(480 * pixelRatio);
        QCOMPARE(views().createdCount(), 1);
        QCOMPARE(views().record(0).viewports, QList<QRect> { QRect(0, 0, width, bottom) });
        QCOMPARE(views().record(0).loads, QList<QUrl> { f->stub.url("/embed/yt345") });
        QCOMPARE(f->fakes.idle.changes, QList<bool> { true });
        QVERIFY(episode->video()->isOpen());
        // The strip is given in the screen's units, not in device pixels: (960 - 840) / 2 = 60 for
        // Android at 2, and (1440 - 1296) / 3 = 48 at 3.
        QCOMPARE(episode->video()->closeStripHeight(), (height - bottom) / pixelRatio);
        QVERIFY(episode->video()->closeStripHeight() >= 48);
    }

    // A YouTube identifier from the feed stays one path segment of the embed address, whatever
    // it holds.
    void youtubeIdentifierIsEncoded_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("plain") << "dQw4w9WgXcQ"
                               << "dQw4w9WgXcQ";
        QTest::newRow("dash and underscore") << "a-b_c"
                                             << "a-b_c";
        // The dots stay and the slashes become %2F, so the text cannot climb out of the embed
        // path.
        QTest::newRow("slash") << "../../other"
                               << "..%2F..%2Fother";
        QTest::newRow("query") << "x?autoplay=1&origin=evil"
                               << "x%3Fautoplay%3D1%26origin%3Devil";
        QTest::newRow("fragment") << "x#y"
                                  << "x%23y";
        QTest::newRow("quotes") << "x\"'><script>"
                                << "x%22%27%3E%3Cscript%3E";
        // A percent sign in the identifier is itself encoded, giving %252F; otherwise the text %2F
        // would pass for an encoded slash.
        QTest::newRow("space and percent") << "a b%2F"
                                           << "a%20b%252F";
        // Five letters of two UTF-8 bytes each give ten encoded bytes.
        QTest::newRow("arabic") << "فيديو"
                                << "%D9%81%D9%8A%D8%AF%D9%8A%D9%88";
    }

    void youtubeIdentifierIsEncoded()
    {
        QFETCH(QString, id);
        QFETCH(QString, encoded);
        makeApp(ios);
        // The marker is replaced after the XML is built, with the identifier escaped, so that
        // ampersands, angle brackets and quotes survive the parser and reach the screen as the row
        // wrote them.
        QString xml = QString::fromUtf8(episodeAnswer("1", "@ID@", "itw346"));
        xml.replace(QStringLiteral("@ID@"), id.toHtmlEscaped());
        f->stub.answer(episodePath, FeedAnswer::xml(xml.toUtf8()));
        EpisodeView* episode = open();
        episode->btnPlayVideo_clickHandler();
        QCOMPARE(views().createdCount(), 1);
        const QList<QUrl> loads = views().record(0).loads;
        QCOMPARE(loads.size(), 1);
        const QUrl loaded = loads.constFirst();
        // Compared fully encoded, because the default text form of a QUrl decodes some characters
        // and would hide a difference.
        QCOMPARE(loaded.toString(QUrl::FullyEncoded), address("/embed/") + encoded);
        QCOMPARE(loaded.host(), f->stub.url("/").host());
        QVERIFY(!loaded.hasQuery());
        QVERIFY(!loaded.hasFragment());
    }

    void providerVideo_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::newRow("ios") << ios;
        QTest::newRow("android") << android;
    }

    // Nothing is loaded until the provider answers; then its iOSHighlink plays, on every system.
    void providerVideo()
    {
        QFETCH(QString, runtime);
        EpisodeView* episode = openWithVideo(runtime, "2");
        f->stub.answer(providerPath,
            QStringLiteral("<MobileFeed><iOSHighlink>%1</iOSHighlink></MobileFeed>")
                .arg(address("/vod/itw346.m3u8")));
        // Held before play is pressed, so the request stops at the stub and the state between the
        // press and the answer can be checked.
        f->stub.hold(providerPath);
        episode->btnPlayVideo_clickHandler();
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        QCOMPARE(f->stub.lastRequest(providerPath).method, QByteArray("GET"));
        // The web view is made at the press, not at the answer; until the answer it has loaded
        // nothing and the video counts as open.
        QCOMPARE(views().createdCount(), 1);
        QVERIFY(views().record(0).loads.isEmpty());
        QVERIFY(episode->video()->isOpen());
        QVERIFY(episode->video()->waitingForProvider());
        QVERIFY(f->stub.release(0));
        QVERIFY(f->waitFor([&] { return !views().record(0).loads.isEmpty(); }));
        QCOMPARE(views().record(0).loads, QList<QUrl> { f->stub.url("/vod/itw346.m3u8") });
        QVERIFY(!episode->video()->waitingForProvider());
    }

    // The provider's address is loaded only when it is a web page; the screen says nothing.
    void providerAddressOtherThanAWebPageIsNotLoaded_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("javascript") << "javascript:alert(1)";
        QTest::newRow("data") << "data:text/html,hello";
    }

    void providerAddressOtherThanAWebPageIsNotLoaded()
    {
        QFETCH(QString, link);
        EpisodeView* episode = openWithVideo(ios, "2");
        f->stub.answer(providerPath,
            QStringLiteral("<MobileFeed><iOSHighlink>%1</iOSHighlink></MobileFeed>").arg(link));
        episode->btnPlayVideo_clickHandler();
        // The press sets waitingForProvider, so its fall marks the moment the answer has been
        // read. The pause after it gives a wrong load time to show.
        QVERIFY(f->waitFor([&] { return !episode->video()->waitingForProvider(); }));
        f->settle(100);
        QCOMPARE(views().createdCount(), 1);
        QVERIFY(views().record(0).loads.isEmpty());
        // A refused address does not close the video: the view stays open and empty until the user
        // closes it.
        QVERIFY(episode->video()->isOpen());
        QVERIFY(!episode->messageVisible());
    }

    // The video is closed while its request is held, so the answer finds no open video. It must
    // neither load into the old view nor make a new one.
    void providerAnswerAfterCloseIsIgnored()
    {
        EpisodeView* episode = openWithVideo(ios, "2");
        f->stub.answer(providerPath,
            QStringLiteral("<MobileFeed><iOSHighlink>%1</iOSHighlink></MobileFeed>")
                .arg(address("/vod/late")));
        f->stub.hold(providerPath);
        episode->btnPlayVideo_clickHandler();
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        episode->closeWebView();
        QVERIFY(f->stub.release(0));
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(100);
        QCOMPARE(views().createdCount(), 1);
        QVERIFY(views().record(0).loads.isEmpty());
        QVERIFY(!episode->video()->isOpen());
    }

    // The provider's answer for a video closed before it came is not the next video's: by taps
    // in the real window, the first answer held, the video closed and played again, then the
    // first answer released.
    void closedVideosAnswerIsNotTheNextOnes()
    {
        makeApp(ios);
        f->stub.answer(episodePath, FeedAnswer::xml(episodeAnswer("2", "", "itw346")));
        // Queued answers are handed out one for each request, in this order: the first play gets
        // "/vod/first", the second "/vod/second". The address loaded therefore shows whose answer
        // was used.
        for (const char* link : { "/vod/first", "/vod/second" })
            f->stub.enqueue(providerPath,
                FeedAnswer::xml(QStringLiteral("<MobileFeed><iOSHighlink>%1</iOSHighlink>"
                                               "</MobileFeed>")
                                    .arg(address(QString::fromLatin1(link)))
                                    .toUtf8()));
        f->stub.hold(providerPath);
        QVERIFY(f->loadAppWindow(QSize(360, 640)));
        QmlHarness& ui = *f->ui;
        f->settle(400);
        f->app->navigator()->pushScreen(
            ScreenKind::EpisodeView, QVariantMap { { "EpisodeID", 345 }, { "ProgID", 12 } });
        auto* episode = qobject_cast<EpisodeView*>(f->app->navigator()->activeScreen());
        QVERIFY(episode && f->waitFor([&] { return episode->answered(); }));
        // Gives the pushed screen time to settle in the window, since the taps below go to where
        // its controls are.
        f->settle(1200);

        QVERIFY(ui.tap("btnPlayVideo"));
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        f->settle(50);
        QVERIFY(ui.tap("bottomCloseButton"));
        f->settle(50);
        QVERIFY(views().record(0).disposed);
        QVERIFY(ui.tap("btnPlayVideo"));
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 2; }));
        QCOMPARE(views().createdCount(), 2);

        // Held requests are numbered from the oldest. Once this one is released, the second play's
        // request becomes number 0, hence the same call further down.
        QVERIFY(f->stub.release(0));
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 1; }));
        f->settle(100);
        QVERIFY(views().record(0).loads.isEmpty());
        QVERIFY(views().record(1).loads.isEmpty());
        // The first answer must not end the second video's wait either; if it did, the right
        // answer could come and be dropped.
        QVERIFY(episode->video()->waitingForProvider());

        QVERIFY(f->stub.release(0));
        QVERIFY(f->waitFor([&] { return !views().record(1).loads.isEmpty(); }));
        QCOMPARE(views().record(1).loads, QList<QUrl> { f->stub.url("/vod/second") });
        QVERIFY(views().record(0).loads.isEmpty());
    }

    // Pressing play again loads the address a second time into the same view instead of stacking
    // another one on top.
    void secondStartReusesTheOpenView()
    {
        EpisodeView* episode = openWithVideo(ios, "1");
        episode->btnPlayVideo_clickHandler();
        episode->btnPlayVideo_clickHandler();
        QCOMPARE(views().createdCount(), 1);
        QCOMPARE(views().record(0).loads.size(), 2);
        QVERIFY(!views().record(0).disposed);
    }

    void closeEndsPlayback()
    {
        EpisodeView* episode = openWithVideo(android, "1");
        episode->btnPlayVideo_clickHandler();
        episode->btnBottomCloseVideo_clickHandler();
        QVERIFY(views().record(0).disposed);
        QVERIFY(!episode->video()->isOpen());
        QCOMPARE(f->fakes.sound.stopAllCount, 1);
        // The parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(f->fakes.idle.changes, (QList<bool> { true, false }));
        // A second close has nothing to end.
        episode->closeWebView();
        // Still 1: closing with no video open must not stop the sounds again.
        QCOMPARE(f->fakes.sound.stopAllCount, 1);
        // The next start makes a new view.
        episode->btnPlayVideo_clickHandler();
        QCOMPARE(views().createdCount(), 2);
        QVERIFY(f->fakes.idle.keepAwake());
    }

    // The two ways a screen stops being the active one: taken off the stack, or left on it under
    // another screen.
    void leavingWithAVideoOpen_data()
    {
        QTest::addColumn<bool>("pop");
        QTest::newRow("pop") << true;
        QTest::newRow("covered") << false;
    }

    void leavingWithAVideoOpen()
    {
        QFETCH(bool, pop);
        EpisodeView* episode = openWithVideo(ios, "1");
        episode->btnPlayVideo_clickHandler();
        if (pop)
            f->app->navigator()->GoBack();
        else
            f->app->navigator()->pushScreen(
                ScreenKind::EpisodeView, QVariantMap { { "EpisodeID", 500 } });
        // Checked with no wait after the navigation, so the view must go within that call. From
        // here on the case reads the fakes alone, which belong to the fixture and outlive a popped
        // screen.
        QVERIFY(views().record(0).disposed);
        QVERIFY(!f->fakes.idle.keepAwake());
        f->settle(100);
        QCOMPARE(views().createdCount(), 1);
    }

    // The first back is used up by the video, so the depth stays 2, the home screen and this one;
    // the second pops the screen and leaves 1.
    void systemBackClosesTheVideoFirst()
    {
        EpisodeView* episode = openWithVideo(android, "1");
        episode->btnPlayVideo_clickHandler();
        f->app->navigator()->systemBack();
        QCOMPARE(f->app->navigator()->depth(), 2);
        QVERIFY(views().record(0).disposed);
        QVERIFY(!episode->video()->isOpen());
        f->app->navigator()->systemBack();
        QCOMPARE(f->app->navigator()->depth(), 1);
    }

    // In the last two rows the other identifier is filled in. It must not serve as a fallback:
    // type "1" without a YouTube identifier plays nothing although "itw1" is there.
    void nothingToPlay_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("youtube");
        QTest::addColumn<QString>("itworks");
        QTest::newRow("ios kind 3") << ios << "3"
                                    << "yt1"
                                    << "itw1";
        QTest::newRow("android kind 3") << android << "3"
                                        << "yt1"
                                        << "itw1";
        QTest::newRow("no youtube id") << ios << "1"
                                       << ""
                                       << "itw1";
        QTest::newRow("no provider id") << ios << "2"
                                        << "yt1"
                                        << "";
    }

    // No address can be known: no empty web view goes over the screen, and the device may dim.
    void nothingToPlay()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, type);
        QFETCH(QString, youtube);
        QFETCH(QString, itworks);
        makeApp(runtime);
        f->stub.answer(episodePath, FeedAnswer::xml(episodeAnswer(type, youtube, itworks)));
        EpisodeView* episode = open();
        episode->btnPlayVideo_clickHandler();
        QCOMPARE(views().createdCount(), 0);
        QVERIFY(!episode->video()->isOpen());
        QVERIFY(f->fakes.idle.changes.isEmpty());
    }

    void pullPastTheTriggerReloads()
    {
        makeApp(ios);
        f->stub.answerFile(episodePath, "episode_345.xml");
        f->stub.answerFile(pagePath, "episode_page.xml");
        EpisodeView* episode = open();
        // A page is loaded first so that the reload has something to undo: the rows must fall from
        // 20 back to 10.
        scrollToEnd(episode);
        QVERIFY(waitForRequests(pagePath, 1));
        QCOMPARE(episode->otherEpisodes()->count(), 20);

        episode->onChangeStart();
        // Negative positions are a pull above the top, made in two steps as a drag would be. At
        // -90 the content still has 2000 + 90 - 600 = 1490 units left, so the pull does not count
        // as nearing the end.
        for (double y : { -40.0, -90.0 }) {
            episode->scrollPositionChanged(y, 2000, 600);
            f->settle(16);
        }
        QCOMPARE(episode->loadText(), f->app->settings().strReleaseText);
        // Letting go starts the reload at once: the state is read as "loading" before any event is
        // processed.
        episode->onMouseStop();
        QCOMPARE(episode->state(), QStringLiteral("loading"));
        QVERIFY(waitForRequests(episodePath, 2));
        QCOMPARE(episode->state(), QStringLiteral("normal"));
        QCOMPARE(episode->otherEpisodes()->count(), 10);
        QCOMPARE(episode->LastIndex, 10);
        scrollToEnd(episode);
        QVERIFY(waitForRequests(pagePath, 2));
        // The next page starts from 10 again; a row count left over from before the reload would
        // skip episodes.
        QCOMPARE(f->stub.lastRequest(pagePath).formValue("li"), QStringLiteral("10"));
    }

    // A word wider than its box (an unbroken 4,096-letter title was laid out 73,495 pixels wide in
    // a 379-pixel box) is broken where it must be: no label is wider than its box.
    void unbrokenWordsWrap_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("other");
        // One letter repeated without a space, so there is no ordinary place to break the line.
        const QString word(4096, u'ب');
        QTest::newRow("episode title") << "lblProgName" << word << ""
                                       << "t";
        QTest::newRow("other episode's title") << "lblTitle"
                                               << "t"
                                               << "" << word;
        QTest::newRow("description") << "lblDescription"
                                     << "t" << word << "t";
    }

    // Uses the fixture's own app in a window, since the widths come from items that have been laid
    // out.
    void unbrokenWordsWrap()
    {
        QFETCH(QString, label);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(QString, other);
        f->stub.answer(episodePath,
            QStringLiteral("<EpisodeDetails><EpisodeInfo><Item><Title>%1</Title>"
                           "<EpisodesLongDescription>%2</EpisodesLongDescription></Item>"
                           "</EpisodeInfo><OtherEpisodes><Item><ID>500</ID><ProgramId>12"
                           "</ProgramId><Title>%3</Title></Item></OtherEpisodes></EpisodeDetails>")
                .arg(title, description, other)
                .toUtf8());
        QVERIFY(f->loadAppWindow(QSize(405, 720)));
        QVERIFY(f->startApp());
        f->settle(400);
        f->app->navigator()->pushScreen(
            ScreenKind::EpisodeView, QVariantMap { { "EpisodeID", 345 }, { "ProgID", 12 } });
        auto* episode = qobject_cast<EpisodeView*>(f->app->navigator()->activeScreen());
        QVERIFY(f->waitFor([&] { return episode->answered(); }));
        f->settle(1200);
        QQuickItem* text = f->ui->shown(label);
        QVERIFY(text && text->isVisible());
        const double width = text->width();
        // Without these bounds the next check could pass for nothing: a label that had grown to
        // the width of its text would also be no narrower than its content. The window is 405
        // wide.
        QVERIFY(width > 100 && width < 405);
        const double laidOut = text->property("contentWidth").toDouble();
        // One pixel is allowed for rounding in the text layout.
        QVERIFY2(laidOut <= width + 1,
            qPrintable(QStringLiteral("%1 wide in %2").arg(laidOut).arg(width)));
    }

    // The real window over the app: an episode pushed, its video played and closed by taps. In a
    // wide window the video covers the whole window but the strip, whose colour runs on to the
    // window's edges beside the app's column.
    void playAndCloseByTaps_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("phone") << QSize(360, 640);
        QTest::newRow("wide window") << QSize(1280, 800);
    }

    void playAndCloseByTaps()
    {
        QFETCH(QSize, size);
        // Decides whether the band beside the app's column is expected: 1280 is over 768, 360 is
        // not.
        const bool wide = size.width() > 768;
        QVERIFY(f->loadAppWindow(size));
        QmlHarness& ui = *f->ui;
        f->stub.answerFile(episodePath, "episode_345.xml");
        QVERIFY(f->startApp());
        f->settle(400);
        f->app->navigator()->pushScreen(
            ScreenKind::EpisodeView, QVariantMap { { "EpisodeID", 345 }, { "ProgID", 12 } });
        auto* episode = qobject_cast<EpisodeView*>(f->app->navigator()->activeScreen());
        QVERIFY(f->waitFor([&] { return episode->answered(); }));
        f->settle(1200);

        // findItem also returns items that are not shown, so the closed state can be checked
        // before the first tap.
        QQuickItem* close = ui.findItem("bottomCloseButton");
        QVERIFY(close && !close->isVisible());
        QQuickItem* list = ui.findItem("lstLatestShows");
        QVERIFY(list);
        QCOMPARE(list->height(), episode->listHeight());
        QQuickItem* firstRow = ui.findItem("HorizontalArticleLstRender");
        QVERIFY(firstRow);
        // The first row must start exactly at the list's top edge, with no gap above it.
        QCOMPARE(list->mapToScene(QPointF()).y(), firstRow->mapToScene(QPointF()).y());
        QVERIFY(ui.findItem("lblProgName")->isVisible());

        QVERIFY(ui.tap("btnPlayVideo"));
        QCOMPARE(f->fakes.webViews.createdCount(), 1);
        const qreal ratio = ui.window()->devicePixelRatio();
        // Holds while the touch target is no higher than 90 device pixels, that is up to a device
        // pixel ratio of 90 / 48 = 1.875.
        const int strip = 90;
        // value(0) gives an empty rectangle when no viewport was set, so the comparison fails
        // instead of reading past the list. At a ratio of 1 the phone expects 360 by 550 and the
        // wide window 1280 by 710.
        QCOMPARE(f->fakes.webViews.record(0).viewports.value(0),
            QRect(0, 0, qRound(size.width() * ratio), qRound(size.height() * ratio) - strip));
        f->settle(50);
        QVERIFY(close->isVisible());
        QCOMPARE(close->height(), strip / ratio);
        const QPointF bottom = close->mapToScene(QPointF(0, close->height()));
        QCOMPARE(bottom.y(), double(size.height()));
        QQuickItem* band = ui.findItem("closeStripBand");
        QVERIFY(band);
        QCOMPARE(band->isVisible(), wide);
        if (wide) {
            // At a ratio of 1 the band covers the full width from y = 710 to 800, the same height
            // as the close control.
            QCOMPARE(band->mapRectToScene(QRectF(0, 0, band->width(), band->height())),
                QRectF(0, size.height() - strip / ratio, size.width(), strip / ratio));
        }

        QVERIFY(ui.tap("bottomCloseButton"));
        f->settle(50);
        QVERIFY(f->fakes.webViews.record(0).disposed);
        QVERIFY(!close->isVisible());
        QVERIFY(!band->isVisible());
        QCOMPARE(f->fakes.sound.stopAllCount, 1);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
QTEST_MAIN(TestEpisodeView)
#include "tst_episodeview.moc"
