#include "AppFixture.h"
#include "app/Navigator.h"
#include "views/scaffold/Screen.h"

#include <QSignalSpy>
#include <QTest>

class TestAppFrame : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    Navigator* nav() const { return f->app->navigator(); }
    Screen* active() const { return nav()->activeScreen(); }

    QString headerParts() const
    {
        QStringList parts;
        const SorvanTvMobileApp& a = *f->app;
        if (a.header()->menuGroupVisible())
            parts << QStringLiteral("menu");
        if (a.header()->logoGroupVisible())
            parts << QStringLiteral("logo");
        if (a.header()->liveVisible())
            parts << QStringLiteral("live");
        if (a.header()->backVisible())
            parts << QStringLiteral("back");
        return parts.join(u' ');
    }

    // Waits for the request that `count` requests of `path` have reached the stub.
    bool waitForRequests(const QString& path, int count)
    {
        return f->waitFor([&] { return f->stub.requestCount(path) >= count; });
    }

private slots:
    void init() { f = std::make_unique<AppFixture>(); }
    void cleanup() { f.reset(); }

    // The application is as wide as the window up to a tablet's 768; in a wider window it is a
    // column of a 414 x 896 phone's proportions, from 320 to 414 wide, in whole pixels.
    void metricsFollowResizeMe_data()
    {
        QTest::addColumn<QSizeF>("stage");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("columnX");
        QTest::newRow("phone 360") << QSizeF(360, 640) << 360.0 << 0.48 << 0.0;
        QTest::newRow("design width") << QSizeF(750, 640) << 750.0 << 1.0 << 0.0;
        QTest::newRow("tablet 768") << QSizeF(768, 1024) << 768.0 << 1.024 << 0.0;
        QTest::newRow("tablet 1080") << QSizeF(1080, 640) << 320.0 << 320 / 750.0 << 380.0;
        QTest::newRow("desktop 1280") << QSizeF(1280, 800) << 369.0 << 369 / 750.0 << 455.0;
        QTest::newRow("desktop 1920") << QSizeF(1920, 1080) << 414.0 << 414 / 750.0 << 753.0;
        QTest::newRow("portrait 800") << QSizeF(800, 1280) << 414.0 << 414 / 750.0 << 193.0;
        QTest::newRow("odd 1001") << QSizeF(1001, 896) << 414.0 << 414 / 750.0 << 293.0;
    }

    void metricsFollowResizeMe()
    {
        QFETCH(QSizeF, stage);
        QFETCH(double, width);
        QFETCH(double, ratio);
        QFETCH(double, columnX);
        SorvanTvMobileApp& app = *f->app;
        QCOMPARE(app.metrics()->appWidth(), 750.0);
        QCOMPARE(app.metrics()->appHeight(), 750.0);
        QCOMPARE(app.metrics()->ratio(), 1.0);
        QCOMPARE(app.metrics()->menuWidth(), 1.0);

        app.metrics()->setStageSize(stage.width(), stage.height());
        // The stage size alone changes nothing until ResizeMe.
        QCOMPARE(app.metrics()->ratio(), 1.0);
        app.metrics()->ResizeMe();
        QCOMPARE(app.metrics()->appWidth(), width);
        QCOMPARE(app.metrics()->appHeight(), stage.height());
        QCOMPARE(app.metrics()->ratio(), ratio);
        QCOMPARE(app.metrics()->menuWidth(), width);
        QCOMPARE(app.metrics()->columnX(), columnX);
        QCOMPARE(app.metrics()->wide(), columnX > 0);
    }

    void menuSwitching_data()
    {
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QString>("parts");
        QTest::newRow("start") << QStringList {} << "menu logo live";
        QTest::newRow("back") << QStringList { "Menu,Logo,Back" } << "menu logo back";
        QTest::newRow("back then live")
            << QStringList { "Menu,Logo,Back", "Menu,Logo,Live" } << "menu logo live";
        QTest::newRow("other third keeps back")
            << QStringList { "Menu,Logo,Back", "Menu,Logo,Notifications" } << "menu logo back";
        QTest::newRow("other third keeps live")
            << QStringList { "Menu,Logo,Live", "Menu,Logo,Notifications" } << "menu logo live";
        QTest::newRow("other first and second change nothing")
            << QStringList { "None,Nothing,Back" } << "menu logo back";
    }

    void menuSwitching()
    {
        QFETCH(QStringList, calls);
        QFETCH(QString, parts);
        for (const QString& call : calls) {
            const QStringList args = call.split(u',');
            f->app->header()->MenuSwitching(args[0], args[1], args[2]);
        }
        QCOMPARE(headerParts(), parts);
    }

    void menuOpensAndCloses()
    {
        SorvanTvMobileApp& app = *f->app;
        app.metrics()->setStageSize(360, 640);
        app.metrics()->ResizeMe();

        app.header()->ClickMenu();
        QVERIFY(!app.header()->burgerVisible());
        f->settle(AppHeader::menuSlideMs + 20);
        QVERIFY(app.header()->menuOpen());
        QCOMPARE(std::abs(app.header()->menuOffset()), 360.0);
        QCOMPARE(app.header()->burgerOpacity(), 0.0);

        app.header()->ClickMenu();
        QVERIFY(app.header()->burgerVisible());
        f->settle(AppHeader::menuSlideMs + 20);
        QVERIFY(!app.header()->menuOpen());
        QCOMPARE(app.header()->menuOffset(), 0.0);
        QCOMPARE(app.header()->burgerOpacity(), 1.0);
    }

    // A slide starts where the menu is and moves only towards its end: the side menu keeps the
    // keyboard's focus by what the offset tells, so an offset told at the end before the slide
    // has moved would hand the focus into the menu and back.
    void slideMovesOnlyTowardsItsEnd_data()
    {
        QTest::addColumn<int>("slidesBefore");
        QTest::newRow("first opening") << 0;
        QTest::newRow("closing") << 1;
        QTest::newRow("opening again") << 2;
        QTest::newRow("closing again") << 3;
    }

    void slideMovesOnlyTowardsItsEnd()
    {
        QFETCH(int, slidesBefore);
        SorvanTvMobileApp& app = *f->app;
        app.metrics()->setStageSize(360, 640);
        app.metrics()->ResizeMe();
        for (int k = 0; k < slidesBefore; ++k) {
            app.header()->ClickMenu();
            f->settle(AppHeader::menuSlideMs + 20);
        }
        const double from = app.header()->menuOffset();
        const double to = from == 0 ? -360.0 : 0.0;
        QList<double> told;
        connect(app.header(), &AppHeader::menuOffsetChanged, this,
            [&] { told << app.header()->menuOffset(); });
        app.header()->ClickMenu();
        f->settle(AppHeader::menuSlideMs + 20);
        disconnect(app.header(), &AppHeader::menuOffsetChanged, this, nullptr);
        QVERIFY(told.size() > 2);
        QCOMPARE(told.last(), to);
        double last = from;
        for (double offset : std::as_const(told)) {
            QVERIFY2(std::abs(offset - to) <= std::abs(last - to),
                qPrintable(QStringLiteral("%1 after %2").arg(offset).arg(last)));
            last = offset;
        }
    }

    void closeMyMenuOnClosedMenu()
    {
        SorvanTvMobileApp& app = *f->app;
        app.header()->CloseMyMenu();
        f->settle(AppHeader::menuSlideMs + 20);
        QVERIFY(!app.header()->menuOpen());
        QVERIFY(app.header()->burgerVisible());
        QCOMPARE(app.header()->burgerOpacity(), 1.0);
    }

    void menuIsOpenAsSoonAsTheSlideMoves()
    {
        SorvanTvMobileApp& app = *f->app;
        app.metrics()->setStageSize(360, 640);
        app.metrics()->ResizeMe();
        app.header()->ClickMenu();
        f->settle(48);
        QVERIFY(app.header()->menuOpen());
        // Half-way through the slide, a second click closes.
        app.header()->ClickMenu();
        f->settle(AppHeader::menuSlideMs + 20);
        QCOMPARE(app.header()->menuOffset(), 0.0);
    }

    void repeatedClosesDoNotStretchTheSlide()
    {
        SorvanTvMobileApp& app = *f->app;
        app.metrics()->setStageSize(360, 640);
        app.metrics()->ResizeMe();
        app.header()->ClickMenu();
        f->settle(AppHeader::menuSlideMs + 20);
        // The content's hover asks again at every frame the application moves.
        for (int frame = 0; frame * 16 < AppHeader::menuSlideMs + 20; ++frame) {
            app.header()->CloseMyMenu();
            f->settle(16);
        }
        QCOMPARE(app.header()->menuOffset(), 0.0);
        QCOMPARE(app.header()->burgerOpacity(), 1.0);
    }

    void trim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("spaces and line breaks") << " \n\t \r\n "
                                                << "";
        QTest::newRow("word with spaces") << "  كلمة  "
                                          << "كلمة";
        QTest::newRow("inner spaces stay") << "\tاسم  كامل\n"
                                           << "اسم  كامل";
        QTest::newRow("empty") << ""
                               << "";
    }

    void trim()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(SorvanTvMobileApp::trim(text), trimmed);
    }

    void programUrlWithEmptySlug()
    {
        QCOMPARE(f->app->getProgramUrl(QStringLiteral("25"), QString()),
            f->stub.base().toString() + QStringLiteral("/program/25/"));
    }

    void isAndroid_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("android");
        QTest::newRow("android runtime") << "AND 32,0,0,182" << true;
        QTest::newRow("ios runtime") << "IOS 32,0,0,182" << false;
        QTest::newRow("lower case and") << "android 14" << false;
        QTest::newRow("desktop") << "Debian GNU/Linux 12" << false;
    }

    void isAndroid()
    {
        QFETCH(QString, version);
        QFETCH(bool, android);
        f->fakes.runtimeVersion = version;
        SorvanTvMobileApp app(f->settings(), f->fakes.platform(), &f->network);
        QCOMPARE(app.isAndroid(), android);
    }

    void startUp()
    {
        f->fakes.analytics.failStart = true;
        f->app->start();
        QCOMPARE(nav()->depth(), 1);
        QCOMPARE(active()->kind(), ScreenKind::HomeView);
        QVERIFY(!nav()->record(0).request);
        QVERIFY(waitForRequests(QStringLiteral("/SorvanTvFeeds/getHomeView.aspx"), 1));
        QCOMPARE(f->fakes.analytics.calls.value(0), QStringLiteral("start"));
    }

    void pushAndPopKeepOnlyHomeAlive()
    {
        f->app->start();
        QPointer<Screen> home = active();
        f->app->navigator()->pushScreen(
            ScreenKind::ProgramCategory, QVariantMap { { "CatID", 4 } });
        QPointer<Screen> programs = active();
        f->app->navigator()->pushScreen(
            ScreenKind::ProgramDetails, QVariantMap { { "ProgID", "12" } });
        f->settle();
        QCOMPARE(nav()->depth(), 3);
        QVERIFY(home);
        QVERIFY(!programs); // dropped when covered
        QCOMPARE(nav()->rowCount(), 2);
        QCOMPARE(nav()->screenAt(0), home.data());
        QCOMPARE(nav()->screenAt(1), nullptr);

        f->app->navigator()->GoBack();
        f->settle();
        QCOMPARE(nav()->depth(), 2);
        Screen* rebuilt = active();
        QCOMPARE(rebuilt->kind(), ScreenKind::ProgramCategory);
        QCOMPARE(rebuilt->request()->value("CatID").toInt(), 4);
        QVERIFY(rebuilt->isActive());
        QVERIFY(!home->isActive());

        f->app->navigator()->GoBack();
        f->settle();
        QCOMPARE(active(), home.data());
        QVERIFY(home->isActive());
        // The home screen comes back as it was, without loading again.
        QVERIFY(waitForRequests(QStringLiteral("/SorvanTvFeeds/getHomeView.aspx"), 1));
        QCOMPARE(f->stub.requestCount(QStringLiteral("/SorvanTvFeeds/getHomeView.aspx")), 1);

        // The first screen is never popped.
        f->app->navigator()->GoBack();
        QCOMPARE(nav()->depth(), 1);
        QCOMPARE(active(), home.data());
    }

    // A dropped screen's view is told that it goes just before its row goes, whichever way that
    // comes: the view reports its fade-out, the view never reports it (a busy interface thread
    // holds the fade past half a second), or the screen never had a view.
    void aViewIsToldBeforeItGoes_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("fadeReported");
        QTest::newRow("fade reported") << true << true;
        QTest::newRow("fade never reported") << true << false;
        QTest::newRow("never shown") << false << false;
    }

    void aViewIsToldBeforeItGoes()
    {
        QFETCH(bool, shown);
        QFETCH(bool, fadeReported);
        f->app->start();
        nav()->pushScreen(ScreenKind::ProgramCategory, QVariantMap { { "CatID", 4 } });
        QPointer<Screen> programs = active();
        if (shown)
            nav()->viewShown(programs);
        QStringList events;
        QObject listening;
        connect(nav(), &Navigator::viewGoing, &listening, [&](Screen* screen) {
            events << (screen == programs.data() ? QStringLiteral("going") : QStringLiteral("?"));
        });
        connect(nav(), &QAbstractItemModel::rowsAboutToBeRemoved, &listening,
            [&] { events << QStringLiteral("removed"); });
        nav()->pushScreen(ScreenKind::ProgramDetails, QVariantMap { { "ProgID", "12" } });
        if (fadeReported) {
            f->settle(250);
            QCOMPARE(events, QStringList());
            nav()->viewFaded(programs);
        }
        f->settle(shown && !fadeReported ? 500 : 20);
        QCOMPARE(events, (QStringList { QStringLiteral("going"), QStringLiteral("removed") }));
        f->settle();
        QVERIFY(!programs);
    }

    void secondHomeLoadsAgainAndFirstStays()
    {
        f->app->start();
        QPointer<Screen> first = active();
        f->app->header()->tapLogoGroup();
        QCOMPARE(nav()->depth(), 2);
        QVERIFY(first);
        QVERIFY(active() != first.data());
        QVERIFY(waitForRequests(QStringLiteral("/SorvanTvFeeds/getHomeView.aspx"), 2));
        f->app->navigator()->GoBack();
        QCOMPARE(active(), first.data());
    }

    void headerChangesWithTheScreen()
    {
        f->app->start();
        QCOMPARE(headerParts(), QStringLiteral("menu logo live"));
        f->app->navigator()->pushScreen(
            ScreenKind::EpisodeView, QVariantMap { { "EpisodeID", 5 } });
        QCOMPARE(headerParts(), QStringLiteral("menu logo back"));
        f->app->navigator()->pushScreen(ScreenKind::NotificationsListing);
        QCOMPARE(headerParts(), QStringLiteral("menu logo back"));
        f->app->navigator()->GoBack();
        f->app->navigator()->GoBack();
        QCOMPARE(headerParts(), QStringLiteral("menu logo live"));
    }

    void headerTapsActOnceOnTheActiveScreen()
    {
        f->app->start();
        Screen* home = active();
        f->app->navigator()->pushScreen(ScreenKind::Schedule);
        Screen* schedule = active();
        home->scrollPositionChanged(500, 3000, 600);
        schedule->scrollPositionChanged(300, 3000, 600);
        QSignalSpy homeScrolls(home, &Screen::scrollToRequested);
        QSignalSpy scheduleScrolls(schedule, &Screen::scrollToRequested);

        f->app->header()->tapHeaderGroup();
        f->settle(Screen::scrollToTopMs + 20);
        QCOMPARE(homeScrolls.count(), 0);
        QVERIFY(scheduleScrolls.count() > 1);
        QCOMPARE(scheduleScrolls.last().at(0).toDouble(), 0.0);

        // One logo tap pushes exactly one home screen, from the screen in view.
        f->app->header()->tapLogoGroup();
        QCOMPARE(nav()->depth(), 3);
        QCOMPARE(active()->kind(), ScreenKind::HomeView);
    }

    void liveOnLivePushesAnother()
    {
        f->app->start();
        f->app->navigator()->GoLive();
        f->app->navigator()->GoLive();
        QCOMPARE(nav()->depth(), 3);
        QCOMPARE(nav()->record(1).kind, ScreenKind::Live);
        QCOMPARE(nav()->record(2).kind, ScreenKind::Live);
        QVERIFY(!nav()->record(2).request);
    }

    void coveringTheHomeClosesTheMenu()
    {
        f->app->metrics()->setStageSize(360, 640);
        f->app->start();
        f->app->header()->ClickMenu();
        f->settle(AppHeader::menuSlideMs + 20);
        QVERIFY(f->app->header()->menuOpen());
        f->app->navigator()->pushScreen(ScreenKind::AboutUs);
        f->settle(AppHeader::menuSlideMs + 20);
        QVERIFY(!f->app->header()->menuOpen());
    }

    void systemBackClosesTheMenuFirst()
    {
        f->app->metrics()->setStageSize(360, 640);
        f->app->start();
        f->app->navigator()->pushScreen(ScreenKind::AboutUs);
        f->app->header()->ClickMenu();
        f->settle(AppHeader::menuSlideMs + 20);
        f->app->navigator()->systemBack();
        QCOMPARE(nav()->depth(), 2);
        f->settle(AppHeader::menuSlideMs + 20);
        f->app->navigator()->systemBack();
        QCOMPARE(nav()->depth(), 1);
    }

    void loadGuardAllowsOneFirstLoad()
    {
        f->app->start();
        Screen* home = active();
        QCOMPARE(home->state(), QStringLiteral("loading"));
        home->LoadData();
        QCOMPARE(home->state(), QStringLiteral("normal"));
        QVERIFY(waitForRequests(QStringLiteral("/SorvanTvFeeds/getHomeView.aspx"), 1));
        f->settle(200);
        QCOMPARE(f->stub.requestCount(QStringLiteral("/SorvanTvFeeds/getHomeView.aspx")), 1);
    }
};

QTEST_MAIN(TestAppFrame)
#include "tst_appframe.moc"
