/*
 * Drives the shared Screen scaffold through a probe subclass and checks its states and timing:
 * life cycle, fades, load guard, toasts, pull to refresh, paging and the sliding bar of the
 * schedule. Each test builds a screen with make(), feeds it scroll positions or lets time pass
 * with settle(), then compares its properties. The probe replaces the request hooks with logs and
 * counters, so the tests play an arriving page themselves through pageArrived(). The ScreenKind
 * given to make() selects which of the scaffold's behaviours apply.
 */
#include "AppFixture.h"
#include "app/Navigator.h"
#include "views/scaffold/Screen.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A screen that logs its life cycle and pages a list, to drive the shared scaffold.
class PagingScreen : public Screen
{
public:
    using Screen::Screen;

    void init() override
    {
        log << "init";
        Screen::init();
    }
    void addedToStageHandler() override
    {
        log << "addedToStage";
        Screen::addedToStageHandler();
    }
    void creationCompleteHandler() override
    {
        log << "creationComplete";
        Screen::creationCompleteHandler();
    }
    void Toask(const QString& text, bool automatic = true, bool fading = false) override
    {
        toasts << text;
        Screen::Toask(text, automatic, fading);
    }

    // What the screens do with a page that arrived with `count` items.
    void pageArrived(int count)
    {
        // In Flag mode the count is passed on even when it is 0, and the scaffold decides whether
        // to arm again. In the other mode an empty page ends the paging by leaving the list
        // detached.
        if (traits().loadMore == LoadMore::Flag) {
            flagPageArrived(count);
        } else if (count > 0) {
            attachLoadMore();
        }
        // The index moves by a whole Top, not by count: a page of 4 after LastIndex 10 gives 20.
        // It has to move before the next scroll, since loadNextPage() records whatever LastIndex
        // holds at that moment.
        if (count > 0)
            LastIndex += Top;
    }
    using Screen::attachLoadMore;

    QStringList log;
    QStringList toasts;
    QList<int> pagesAsked; // LastIndex at each request
    int refreshes = 0;
    bool allowLoadMore = true;

protected:
    // Logged instead of sent, so nothing answers after creation and a Live screen stays in
    // "loading" until a test moves it on.
    void sendFirstRequests() override { log << "firstRequests"; }
    void pullRefresh() override { ++refreshes; }
    void loadNextPage() override { pagesAsked << LastIndex; }
    bool loadMoreAllowed() const override { return allowLoadMore; }
};

} // namespace

class TestScaffold : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    // creationCompleteHandler() leads to sendFirstRequests(), so a Live screen comes back loading,
    // with its guard running. updateCompleteHandler() is not called here: the content stays
    // transparent until a test reports a layout pass itself.
    std::unique_ptr<PagingScreen> make(ScreenKind kind)
    {
        auto screen = std::make_unique<PagingScreen>(kind, f->app->screenContext());
        screen->init();
        screen->addedToStageHandler();
        screen->creationCompleteHandler();
        return screen;
    }

    // A drag: the touch starts, the content moves through `positions` (one per frame), then the
    // finger lifts.
    void drag(PagingScreen& screen, const QList<double>& positions, bool release = true)
    {
        screen.onChangeStart();
        for (double y : positions) {
            screen.scrollPositionChanged(y, 2000, 600);
            // Gives the scaffold a frame to act on this position before the next one comes.
            // Without a release the pull stays tracked, and a later drag() carries it on.
            f->settle(16);
        }
        if (release)
            screen.onMouseStop();
    }

private slots:
    // Qt Test runs init() before and cleanup() after each test function and each data row, so
    // timers and counters start anew. The screen is a local of the test and is destroyed on
    // return, before cleanup() takes away the fixture whose context it uses.
    void init() { f = std::make_unique<AppFixture>(); }
    void cleanup() { f.reset(); }

    void lifeCycleInOrder()
    {
        auto screen = make(ScreenKind::Live);
        QCOMPARE(screen->log,
            (QStringList { "init", "addedToStage", "creationComplete", "firstRequests" }));
        QCOMPARE(screen->state(), QStringLiteral("loading"));
        QVERIFY(screen->isActive());
        QCOMPARE(f->fakes.orientation.calls.size(), 2);
    }

    // The content waits 600 ms after the first layout pass, then fades in within 150 ms: a
    // fade, not a cut, and no longer than that.
    void mainViewFadesIn600msAfterTheFirstLayoutPass()
    {
        auto screen = make(ScreenKind::Live);
        // Longer than a whole fade of 150 ms: a loader that began to fade at creation would no
        // longer be at full opacity.
        f->settle(150 + 20);
        QVERIFY(screen->topLoaderVisible());
        QCOMPARE(screen->topLoaderOpacity(), 1.0);
        QCOMPARE(screen->contentOpacity(), 0.0);

        screen->updateCompleteHandler(55);
        QCOMPARE(screen->menuY(), -55.0 + 25); // not Android
        f->settle(300);
        // A second pass does not push the fade further away.
        screen->updateCompleteHandler(55);
        // 300 + 290 = 590 ms since the first pass, 10 short of the wait. Had the second pass
        // restarted it, the content would still be at 0 in the check 80 ms further on.
        f->settle(290);
        QCOMPARE(screen->contentOpacity(), 0.0);
        // 670 ms since the first pass is about 70 ms into the fade, where content and loader are
        // both partly seen. The 96 ms after that lead to 766, one frame past the end at 750.
        f->settle(10 + 70);
        QVERIFY2(screen->contentOpacity() > 0 && screen->contentOpacity() < 1,
            qPrintable(QString::number(screen->contentOpacity())));
        QVERIFY(screen->topLoaderOpacity() > 0);
        f->settle(150 - 70 + 16);
        QCOMPARE(screen->contentOpacity(), 1.0);
        QCOMPARE(screen->topLoaderOpacity(), 0.0);
        QVERIFY(!screen->topLoaderVisible());
    }

    void departuresOfTheFades_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("loaderAfterCreation");
        QTest::addColumn<bool>("loaderVisibleAtEnd");
        QTest::newRow("home: loader out 300 ms after the content")
            << int(ScreenKind::HomeView) << true << false;
        QTest::newRow("details: loader fades, never hidden")
            << int(ScreenKind::ProgramDetails) << true << true;
        QTest::newRow("about: loader out at creation")
            << int(ScreenKind::AboutUs) << false << false;
        QTest::newRow("reminders: loader out at creation")
            << int(ScreenKind::RemindersListing) << false << false;
    }

    void departuresOfTheFades()
    {
        QFETCH(int, kind);
        QFETCH(bool, loaderAfterCreation);
        QFETCH(bool, loaderVisibleAtEnd);
        auto screen = make(ScreenKind(kind));
        f->settle(Screen::fadeMs + 20);
        // No layout pass has been reported yet, so only a fade started at creation can have taken
        // the loader out by now.
        QCOMPARE(screen->topLoaderOpacity() > 0, loaderAfterCreation);
        screen->updateCompleteHandler(50);
        if (ScreenKind(kind) == ScreenKind::HomeView) {
            // The loader waits 300 ms longer than the content.
            f->settle(600 + 300 - 20);
            // 880 ms after the pass the content's fade, begun at 600, is over, while the loader's
            // begins at 900. A loader leaving together with the content would already read 0.
            QVERIFY(screen->contentOpacity() > 0.9);
            QCOMPARE(screen->topLoaderOpacity(), 1.0);
            f->settle(Screen::fadeMs + 60);
        } else {
            f->settle(600 + Screen::fadeMs + 20);
        }
        QCOMPARE(screen->contentOpacity(), 1.0);
        QCOMPARE(screen->topLoaderOpacity(), 0.0);
        // Transparent and hidden are separate: ProgramDetails ends with a loader at opacity 0 that
        // still counts as visible, so topLoaderVisible() alone does not tell whether anything is
        // seen.
        QCOMPARE(screen->topLoaderVisible(), loaderVisibleAtEnd);
        if (ScreenKind(kind) == ScreenKind::ProgramDetails)
            QCOMPARE(screen->tabsLoaderOpacity(), 0.0);
    }

    void guardAllowsOneLoad()
    {
        auto screen = make(ScreenKind::Live);
        // The load begun in make() still holds the guard, so this call only turns "loading" into
        // "normal" and sends no second request.
        screen->LoadData();
        QCOMPARE(screen->state(), QStringLiteral("normal"));
        QCOMPARE(screen->log.count("firstRequests"), 1);
        // The guard running out changes nothing.
        f->settle(60'000 + 100);
        QVERIFY(!screen->isLoadGuardRunning());
        QCOMPARE(screen->log.count("firstRequests"), 1);
        QCOMPARE(screen->state(), QStringLiteral("normal"));
    }

    // The first load holds for its whole 60 s: a second LoadData within them sends nothing, and
    // one after them loads again.
    void guardLastsSixtySeconds_data()
    {
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("guarded");
        QTest::newRow("at once") << 0 << true;
        QTest::newRow("30 s") << 30'000 << true;
        QTest::newRow("59.9 s") << 59'900 << true;
        QTest::newRow("59.999 s") << 59'999 << true;
        QTest::newRow("60 s") << 60'000 << false;
        QTest::newRow("61 s") << 61'000 << false;
    }

    void guardLastsSixtySeconds()
    {
        QFETCH(int, after);
        QFETCH(bool, guarded);
        auto screen = make(ScreenKind::Live);
        QCOMPARE(screen->state(), QStringLiteral("loading"));
        // The limit is exact. At 59,999 ms LoadData() is still caught: one request in all, state
        // "normal". At 60,000 ms it counts as a new load: two requests, state "loading".
        f->settle(after);
        QCOMPARE(screen->isLoadGuardRunning(), guarded);
        screen->LoadData();
        QCOMPARE(screen->log.count("firstRequests"), guarded ? 1 : 2);
        QCOMPARE(screen->state(), guarded ? QStringLiteral("normal") : QStringLiteral("loading"));
    }

    void toastReplacesTheMessageShown()
    {
        auto screen = make(ScreenKind::Live);
        screen->Toask(QStringLiteral("first"));
        QVERIFY(screen->messageVisible());
        // Takes the first message through its fade-in and a second into its display, so the next
        // call interrupts a running sequence.
        f->settle(Screen::messageFadeMs + 1000);
        QCOMPARE(screen->messageOpacity(), 1.0);
        screen->Toask(QStringLiteral("Connetction error"));
        QCOMPARE(screen->messageText(), QStringLiteral("Connetction error"));
        // The sequence starts again: the second message stays its full time.
        f->settle(Screen::messageShownMs + 100);
        // Timed from the first call, the message would be past its display by now; timed from the
        // second, it is still at full opacity. Two fade times and 100 ms then cover the rest of
        // the display and the fade-out.
        QVERIFY(screen->messageVisible());
        QCOMPARE(screen->messageOpacity(), 1.0);
        f->settle(2 * Screen::messageFadeMs + 100);
        QVERIFY(!screen->messageVisible());
    }

    void toastModes()
    {
        auto screen = make(ScreenKind::Live);
        // With automatic false the message has no end of its own and outlasts three display times.
        // A later call with fading true takes it out within one fade.
        screen->Toask(QStringLiteral("stays"), false, false);
        f->settle(Screen::messageShownMs * 3);
        QVERIFY(screen->messageVisible());
        screen->Toask(QStringLiteral("stays"), false, true);
        f->settle(Screen::messageFadeMs + 20);
        QVERIFY(!screen->messageVisible());
    }

    void pullMachineAtTheTrigger_data()
    {
        QTest::addColumn<double>("deepest");
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("-80 is not past the trigger") << -80.0 << false;
        QTest::newRow("-81 is") << -81.0 << true;
    }

    void pullMachineAtTheTrigger()
    {
        QFETCH(double, deepest);
        QFETCH(bool, refreshes);
        auto screen = make(ScreenKind::ProgramCategory);
        screen->LastIndex = 30;
        // The finger lifts at the deepest point, and the comparison is strict. At -80 the content
        // springs back and LastIndex keeps its 30; at -81 pullRefresh() runs once and LastIndex
        // returns to 0, so paging starts over.
        drag(*screen, { -10, -50, deepest });
        QCOMPARE(screen->refreshes, refreshes ? 1 : 0);
        QCOMPARE(screen->state(), refreshes ? QStringLiteral("loading") : QStringLiteral("normal"));
        QCOMPARE(screen->LastIndex, refreshes ? 0 : 30);
        QCOMPARE(screen->loadGroupY(), 0.0);
        QVERIFY(!screen->isTrackingPull());
    }

    void pullIndicatorWhilePulled()
    {
        auto screen = make(ScreenKind::ProgramCategory);
        screen->setLoadingGroupHeight(60);
        drag(*screen, { -40 }, false);
        QCOMPARE(screen->state(), QStringLiteral("pulled"));
        QVERIFY(screen->loadingGroupVisible());
        QCOMPARE(screen->arrowRotation(), 0.0);
        QCOMPARE(screen->loadText(), QStringLiteral("اسحب للتحديث..."));
        // Pull depth less the group's height, less 10 scaled by the ratio: with a ratio of 1 that
        // is 40 - 60 - 10 = -30.
        QCOMPARE(screen->loadGroupY(), 40 - 60 - 10 * f->app->metrics()->ratio());

        // The finger has not lifted, so the same pull goes on. Arrow and text follow the present
        // depth, not the deepest one reached: both turn past -80 and turn back at -60.
        drag(*screen, { -120 }, false);
        QCOMPARE(screen->arrowRotation(), 180.0);
        QCOMPARE(screen->loadText(), QStringLiteral("حرر للتحديث"));
        drag(*screen, { -60 }, false);
        QCOMPARE(screen->arrowRotation(), 0.0);
        QCOMPARE(screen->loadText(), QStringLiteral("اسحب للتحديث..."));

        drag(*screen, { 30 }, false);
        QCOMPARE(screen->state(), QStringLiteral("normal"));
        QVERIFY(!screen->loadingGroupVisible());
        QCOMPARE(screen->loadGroupY(), 0.0);
    }

    void secondTouchWhileTrackingAndWhileLoading()
    {
        auto screen = make(ScreenKind::ProgramCategory);
        screen->onChangeStart();
        screen->onChangeStart(); // tracking already: nothing new
        // drag() starts the touch a third time; one refresh in the end shows that repeated starts
        // do not pile up.
        drag(*screen, { -100 });
        QCOMPARE(screen->refreshes, 1);
        QCOMPARE(screen->loadText(), QStringLiteral("تحميل..."));
        // A release while loading, before the content has moved, does nothing and the touch
        // stays tracked.
        screen->onChangeStart();
        f->settle(32);
        screen->onMouseStop();
        QCOMPARE(screen->refreshes, 1);
        QCOMPARE(screen->state(), QStringLiteral("loading"));
        QVERIFY(screen->isTrackingPull());
        // The next move leaves "loading".
        drag(*screen, { -30 }, false);
        QCOMPARE(screen->state(), QStringLiteral("pulled"));
    }

    void noPullWhereTheScreenHasNone()
    {
        auto screen = make(ScreenKind::AboutUs);
        // Well past the trigger of a kind that can be pulled, yet the state stays at the "loading"
        // that make() left.
        drag(*screen, { -120 });
        QCOMPARE(screen->refreshes, 0);
        QVERIFY(!screen->loadingGroupVisible());
        QCOMPARE(screen->state(), QStringLiteral("loading"));
    }

    // The program list asks a screen's height before its end, and 150 from it in a view
    // shorter than that.
    void flagLoadMore_data()
    {
        QTest::addColumn<double>("viewport");
        QTest::addColumn<double>("distance");
        QTest::newRow("a screen's height") << 600.0 << 600.0;
        QTest::newRow("a short view") << 100.0 << 150.0;
    }

    void flagLoadMore()
    {
        QFETCH(double, viewport);
        QFETCH(double, distance);
        // 2000 - 600 - 600 = 800 for the tall view and 2000 - 100 - 150 = 1750 for the short one,
        // where 150 takes over because the view's own height is less.
        const double asksAt = 2000 - viewport - distance;
        auto screen = make(ScreenKind::ProgramCategory);
        screen->pageArrived(10);
        QCOMPARE(screen->LastIndex, 10);
        // One pixel further from the end: not yet.
        screen->scrollPositionChanged(asksAt - 1, 2000, viewport);
        QVERIFY(screen->pagesAsked.isEmpty());
        screen->scrollPositionChanged(asksAt, 2000, viewport);
        QCOMPARE(screen->pagesAsked, QList<int> { 10 });
        QVERIFY(!screen->LoadMore);
        // Disarmed until the page arrives.
        screen->scrollPositionChanged(asksAt + 50, 2000, viewport);
        QCOMPARE(screen->pagesAsked.size(), 1);
        screen->pageArrived(4);
        QCOMPARE(screen->LastIndex, 20);
        // The position has been within the asking distance all along; what lets this scroll ask
        // again is the page that arrived.
        screen->scrollPositionChanged(asksAt + 60, 2000, viewport);
        QCOMPARE(screen->pagesAsked, (QList<int> { 10, 20 }));
        // An empty page (or a fault, which changes nothing) ends the paging.
        screen->pageArrived(0);
        screen->scrollPositionChanged(asksAt + 70, 2000, viewport);
        screen->scrollPositionChanged(asksAt + 140, 2000, viewport);
        QCOMPARE(screen->pagesAsked.size(), 2);
        QVERIFY(!screen->LoadMore);
    }

    // A detaching list (notifications, a program's episodes) also asks a screen's height before
    // its end, and 100 from it in a view shorter than that.
    void detachingLoadMore_data()
    {
        QTest::addColumn<double>("viewport");
        QTest::addColumn<double>("distance");
        QTest::newRow("a screen's height") << 600.0 << 600.0;
        QTest::newRow("a short view") << 50.0 << 100.0;
    }

    void detachingLoadMore()
    {
        QFETCH(double, viewport);
        QFETCH(double, distance);
        const double asksAt = 2000 - viewport - distance;
        auto screen = make(ScreenKind::NotificationsListing);
        screen->scrollPositionChanged(asksAt + 50, 2000, viewport);
        QVERIFY(screen->pagesAsked.isEmpty()); // no list yet
        screen->attachLoadMore();
        // One pixel further from the end: not yet.
        screen->scrollPositionChanged(asksAt - 1, 2000, viewport);
        QVERIFY(screen->pagesAsked.isEmpty());
        screen->scrollPositionChanged(asksAt, 2000, viewport);
        // The index is 0 because attachLoadMore() was called directly, without pageArrived().
        // Asking detaches the list, which keeps further scrolls silent until items arrive.
        QCOMPARE(screen->pagesAsked, QList<int> { 0 });
        QVERIFY(!screen->isLoadMoreAttached());
        screen->scrollPositionChanged(asksAt + 40, 2000, viewport);
        QCOMPARE(screen->pagesAsked.size(), 1);
        screen->pageArrived(3);
        QVERIFY(screen->isLoadMoreAttached());
        screen->scrollPositionChanged(asksAt + 45, 2000, viewport);
        QCOMPARE(screen->pagesAsked, (QList<int> { 0, 10 }));
        screen->pageArrived(0);
        screen->scrollPositionChanged(asksAt + 50, 2000, viewport);
        QCOMPARE(screen->pagesAsked.size(), 2);
    }

    void detachingLoadMoreWaitsWhileNotAllowed()
    {
        auto screen = make(ScreenKind::ProgramDetails);
        screen->allowLoadMore = false;
        screen->attachLoadMore();
        // 1400 is the very end of the content (2000 - 600), so only loadMoreAllowed() holds the
        // request back. The refusal has to leave the list attached, or the scroll one pixel on
        // could not ask once it is allowed.
        screen->scrollPositionChanged(1400, 2000, 600);
        QVERIFY(screen->pagesAsked.isEmpty());
        QVERIFY(screen->isLoadMoreAttached());
        screen->allowLoadMore = true;
        screen->scrollPositionChanged(1401, 2000, 600);
        QCOMPARE(screen->pagesAsked.size(), 1);
    }

    void showingNowSlides()
    {
        auto screen = make(ScreenKind::Schedule);
        QVERIFY(!screen->showingNowVisible());
        // The threshold is strict: 20 leaves the bar hidden, 21 brings it in.
        screen->scrollPositionChanged(20, 3000, 600);
        QVERIFY(!screen->showingNowVisible());
        screen->scrollPositionChanged(21, 3000, 600);
        QVERIFY(screen->showingNowVisible());
        // An offset of 0 is fully in and -1 fully out; either way the slide is over within
        // slideMs.
        f->settle(Screen::slideMs + 20);
        QCOMPARE(screen->showingNowOffset(), 0.0);
        screen->scrollPositionChanged(5, 3000, 600);
        f->settle(Screen::slideMs + 20);
        QCOMPARE(screen->showingNowOffset(), -1.0);
    }
};

// Supplies main() with an application object and runs the private slots. The .moc include has to
// follow, because a Q_OBJECT class defined in a .cpp needs its generated code in the same
// translation unit.
QTEST_MAIN(TestScaffold)
#include "tst_scaffold.moc"
