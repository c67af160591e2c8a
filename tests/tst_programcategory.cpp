/*
 * These tests drive the ProgramCategory screen against a stubbed feed server. A test scripts the
 * answers of the two feed paths, opens the screen through the navigator, feeds it taps and scroll
 * positions, and compares the requests that went out with what the screen then holds. Categories
 * are loaded first, and their answer leads to the first page of programs; further pages follow
 * from scrolling. Answers must be scripted before the screen opens, since opening sends the first
 * request. Most of the work is with the screen object alone, while two tests load the real window
 * to check rows, pictures and the tab strip.
 */
#include "TestPictures.h"
#include "UiFixture.h"
#include "app/Navigator.h"
#include "pictures/FittedPicture.h"
#include "pictures/PictureCache.h"
#include "views/programs/ProgramCategory.h"

#include <QQuickItem>
#include <QTest>
#include <algorithm>

namespace {

// The stub keys its answers, held requests and counts by these paths, so scripting one feed leaves
// the other as it was.
const QString catsPath = QStringLiteral("/SorvanTvFeeds/getProgramsCat.aspx");
const QString programsPath = QStringLiteral("/SorvanTvFeeds/getProgramsFromCat.aspx");

// Categories A (ID 4, IndexID 1) and B (ID 9, IndexID 2), and a program on air unless told.
QByteArray categories(bool liveShow = true)
{
    // The tabs take rows 0 and 1 in this order. Tests tap by row but check requests by ID, so row
    // 1 is answered for with CatID 9.
    QByteArray xml = "<R><Categories>"
                     "<Item><ID>4</ID><IndexID>1</IndexID><Title>حوارية</Title></Item>"
                     "<Item><ID>9</ID><IndexID>2</IndexID><Title>أطفال</Title></Item>"
                     "</Categories>";
    // Leaving the element out makes ShowingNowID() 0 and the name empty, which tapsOfTheBoxes
    // relies on.
    if (liveShow)
        xml += "<LiveShow><Title>على "
               "الهواء</Title><Thumbnail>live.png</Thumbnail><ID>77</ID></LiveShow>";
    return xml + "</R>";
}

// A page of `count` programs of category `cat`, numbered from `first`.
QByteArray page(
    int count, int cat = 4, int first = 1, const QString& catTitle = "Kids", int lastEpisode = 5)
{
    QString xml = QStringLiteral("<R><Programs>");
    for (int i = first; i < first + count; ++i) {
        // IDs carry their category: category 4 from 1 gives 401, 402 and so on, and category 9
        // gives 901, so a test can tell from an ID which answer a program came from. The thumbnail
        // name uses the same number, which gives each program its own picture path. The category
        // title is filled in last, so a percent sign in it could not be taken for a placeholder.
        xml += QStringLiteral("<Item><ID>%1</ID><EpisodeTitle>برنامج %1</EpisodeTitle>"
                              "<PublishingDate>01/02/2026</PublishingDate>"
                              "<Description>&lt;p&gt;وصف&lt;/p&gt;</Description>"
                              "<Thumbnail>p%1.png</Thumbnail><LastEpisodeID>%2</LastEpisodeID>"
                              "<CatID>%3</CatID><CatTitle>%4</CatTitle></Item>")
                   .arg(cat * 100 + i)
                   .arg(lastEpisode)
                   .arg(cat)
                   .arg(catTitle);
    }
    // With a count of 0 the loop adds nothing and the answer is a valid but empty list, which is
    // how tests mark the end of the paging or an empty category.
    return (xml + QStringLiteral("</Programs></R>")).toUtf8();
}

} // namespace

// One fixture per test function and data row: init() builds it and cleanup() checks its teardown,
// so request counts, queued answers and the navigator's stack start afresh each time.
class TestProgramCategory : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;

    // Starts the app and opens the screen without loading a window, then plays the view's part by
    // reporting tab widths. A catId of 0 stands for no particular category. Answers for the
    // programs feed must be set before this call, because the wait for the categories may already
    // let the first page be asked for.
    ProgramCategory* open(int catId)
    {
        f->app->metrics()->setStageSize(750, 1334);
        // QVERIFY returns from the function with no value, so it can't be used in one that returns
        // a pointer; a failed start aborts the run instead.
        if (!f->startApp())
            qFatal("no home answer");
        f->app->navigator()->pushScreen(
            ScreenKind::ProgramCategory, QVariantMap { { "CatID", catId } });
        auto* screen = qobject_cast<ProgramCategory*>(f->app->navigator()->activeScreen());
        // The view lays the tabs out as soon as they are there.
        f->waitFor([&] { return screen->categories()->count() > 0; });
        // With no window there are no tab items to measure. The two widths differ so that a strip
        // position shows which tab's width it was worked out from.
        screen->tabLaidOut(0, 120);
        screen->tabLaidOut(1, 150);
        return screen;
    }

    // The count is the total since the fixture was made, not the number of new requests, so a test
    // passes 1, 2, 3 as it goes on.
    bool waitForPrograms(int count)
    {
        // The order matters: nothing may be pending yet just before a request is sent, so waiting
        // for an idle feed first could return too early. Once the request has been counted, an
        // idle feed means its answer has been handled too.
        return f->waitFor([&] { return f->stub.requestCount(programsPath) >= count; })
            && f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; });
    }

    // The index starts at 0 and follows the order of asking, so index 1 is what waitForPrograms(2)
    // waited for.
    FeedRequest programsRequest(int index) const
    {
        return f->stub.requests(programsPath).value(index);
    }

    // Scrolls the screen, in a view `viewport` high, to `distance` above the end of its content.
    void scrollNearEnd(ProgramCategory* screen, double distance, double viewport = 600)
    {
        // Static, so the position keeps growing from one test to the next; tests depend on the
        // distance to the end and not on the position itself.
        static double y = 1000;
        y += 1; // every call is a new position
        // The content height is made up to fit the wanted distance and has nothing to do with
        // listHeight(). At y 1001 with a view of 600 and a distance of 100 it is 1701, leaving
        // 1701 - 1601 = 100 below the view.
        screen->scrollPositionChanged(y, y + viewport + distance, viewport);
    }

private slots:
    // The categories answer set here stands for repeated requests, a refresh included. A test that
    // needs other categories replaces it before opening the screen.
    void init()
    {
        f.emplace();
        f->stub.answer(catsPath, FeedAnswer::xml(categories()));
    }
    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    // The selected column holds one digit per tab, row 0 first, so "01" means that only B is
    // selected.
    void opensTheRequestedCategory_data()
    {
        QTest::addColumn<int>("catId");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<double>("stripAt");
        QTest::newRow("0 opens the first") << 0 << "4"
                                           << "10" << 0.0;
        // The expected 150 is the width open() reports for row 1.
        QTest::newRow("9 opens B") << 9 << "9"
                                   << "01" << 150.0;
        // An ID that is in no tab is still asked for as given; no tab is marked and the strip
        // stays at its start.
        QTest::newRow("unknown category") << 31 << "31"
                                          << "00" << 0.0;
    }

    void opensTheRequestedCategory()
    {
        QFETCH(int, catId);
        QFETCH(QString, asked);
        QFETCH(QString, selected);
        QFETCH(double, stripAt);
        // The page is built for the category expected to be asked, so the answer fits the request
        // in each row.
        f->stub.answer(programsPath, FeedAnswer::xml(page(10, asked.toInt())));
        ProgramCategory* screen = open(catId);
        QVERIFY(waitForPrograms(1));
        f->settle(300 + 20);
        QCOMPARE(programsRequest(0).formValue("CatID"), asked);
        QCOMPARE(programsRequest(0).formValue("li"), QStringLiteral("0"));
        QCOMPARE(programsRequest(0).formValue("top"), QStringLiteral("10"));
        QString looks;
        for (int row = 0; row < 2; ++row)
            looks += screen->isTabSelected(row) ? u'1' : u'0';
        QCOMPARE(looks, selected);
        QCOMPARE(screen->stripPosition(), stripAt);
        // The program on air comes with the categories answer, so it is the same whichever
        // category is opened.
        QCOMPARE(screen->ShowingNowID(), 77);
        QCOMPARE(screen->showingNowName(), QStringLiteral("على الهواء"));
    }

    // Follows one list from its first page to its end. The answers are queued, so they are used up
    // in the order of the requests: ten programs, then four, then none.
    void firstPageThenFurtherPages()
    {
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(10)));
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(4, 4, 11)));
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(0)));
        ProgramCategory* screen = open(0);
        QVERIFY(waitForPrograms(1));
        QVERIFY(screen->firstVisible());
        QCOMPARE(screen->FirstProgID(), 401);
        QCOMPARE(screen->title_(), QStringLiteral("برنامج 401"));
        // The first program fills the box at the top and is left out of the list: ten programs
        // give 401 in the box and nine rows, each counted as 145 high.
        QCOMPARE(screen->programs()->count(), 9);
        QCOMPARE(screen->listHeight(), 9 * 145.0);
        QCOMPARE(screen->state(), QStringLiteral("normal"));
        QCOMPARE(
            f->fakes.analytics.screenViews.last(), QStringLiteral("UA-1:ProgramsCategory/4/Kids"));

        // A screen's height before the end.
        scrollNearEnd(screen, 601);
        // Checked without waiting, as a request raises the pending count within the scroll call
        // itself. The pair 601 and 600 pins the limit to the pixel, with 600 included.
        QCOMPARE(f->app->feeds()->pendingCount(), 0);
        scrollNearEnd(screen, 600);
        QCOMPARE(f->app->feeds()->pendingCount(), 1);
        QVERIFY(waitForPrograms(2));
        QCOMPARE(programsRequest(1).formValue("li"), QStringLiteral("10"));
        // Later pages go into the list whole, as the box is already filled: 9 + 4 = 13.
        QCOMPARE(screen->programs()->count(), 13);
        QCOMPARE(screen->listHeight(), 13 * 145.0);
        // li goes on by 10, whatever the page held.
        scrollNearEnd(screen, 100);
        QVERIFY(waitForPrograms(3));
        QCOMPARE(programsRequest(2).formValue("li"), QStringLiteral("20"));
        // The empty page ends the paging.
        scrollNearEnd(screen, 50);
        // Gives an unwanted fourth request time to show up before the count is checked.
        f->settle(50);
        QCOMPARE(f->stub.requestCount(programsPath), 3);
        QCOMPARE(screen->programs()->count(), 13);
    }

    // The next page is asked for once the end is a screen's height below the view, and at 150
    // from the end in a view shorter than that.
    void nextPageIsAskedForBeforeTheEnd_data()
    {
        QTest::addColumn<double>("viewport");
        QTest::addColumn<double>("asksAt");
        QTest::newRow("a screen's height") << 600.0 << 600.0;
        QTest::newRow("a short view") << 100.0 << 150.0;
    }

    // Each row tests both sides of its limit. In the short view of 100, a distance of 151 asks for
    // nothing and 150 asks for the next page.
    void nextPageIsAskedForBeforeTheEnd()
    {
        QFETCH(double, viewport);
        QFETCH(double, asksAt);
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(10)));
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(10, 4, 11)));
        ProgramCategory* screen = open(0);
        QVERIFY(waitForPrograms(1));
        scrollNearEnd(screen, asksAt + 1, viewport);
        QCOMPARE(f->app->feeds()->pendingCount(), 0);
        scrollNearEnd(screen, asksAt, viewport);
        QCOMPARE(f->app->feeds()->pendingCount(), 1);
        QVERIFY(waitForPrograms(2));
        QCOMPARE(programsRequest(1).formValue("li"), QStringLiteral("10"));
    }

    // A finger scrolls the list down through four pages, 40 pixels a frame: the rows are made,
    // and their pictures asked for, a screen's height before they come into view, and each further
    // page is asked for once the end of the list is a screen's height below the view. So rows and
    // pictures have the time a screen's height takes to scroll to come in.
    void scrollAsksForRowsAndPicturesAScreenAhead()
    {
        // Starts at 1, 11, 21 and 31, giving the programs 401 to 440 over four pages.
        for (int first = 1; first <= 31; first += 10)
            f->stub.enqueue(programsPath, FeedAnswer::xml(page(10, 4, first)));
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(0)));
        // The real window is needed here, since rows and pictures are made by the view and not by
        // the screen object.
        QVERIFY(f->loadAppWindow(QSize(405, 720)));
        QVERIFY(f->startApp());
        FeedAnswer picture;
        picture.contentType = "image/png";
        picture.body = png(160, 90, QColor("#1a499a"));
        // Thumbnails have no answer of their own, so the default serves them all with one small
        // image. It is set after the start, once the home answer is in.
        f->stub.setDefaultAnswer(picture);
        f->app->navigator()->pushScreen(
            ScreenKind::ProgramCategory, QVariantMap { { "CatID", 4 } });
        auto* screen = qobject_cast<ProgramCategory*>(f->app->navigator()->activeScreen());
        QVERIFY(waitForPrograms(1));
        f->settle(1200);
        QQuickItem* list = f->ui->shown(QStringLiteral("MainScroller"));
        QVERIFY(list);
        QCOMPARE(screen->programs()->count(), 9);

        double lastY = list->property("contentY").toDouble();
        // Checks one moment of the scroll and returns an empty string when all is well, or a text
        // saying what was missing. A lambda that returns text can't use QVERIFY, so the caller
        // checks the result. lastY is kept between calls to tell whether the list has moved.
        const auto ahead = [&]() -> QString {
            const double y = list->property("contentY").toDouble();
            const bool moved = y != lastY;
            lastY = y;
            const double viewBottom = y + list->height();
            // A ListView may shift its origin as it makes rows and corrects its estimates, so the
            // end is origin plus height and not the height alone.
            const double contentEnd
                = list->property("originY").toDouble() + list->property("contentHeight").toDouble();
            // The next page, once a scroll has brought the end a screen's height below the view
            // (the fifth is empty, and ends the list).
            const int pagesIn = (int(screen->programs()->count()) + 1) / 10;
            if (moved && contentEnd - viewBottom <= list->height() && pagesIn < 5) {
                if (!f->waitFor([&] { return f->stub.requestCount(programsPath) > pagesIn; }))
                    return QStringLiteral("page %1 not asked for, %2 px from the end")
                        .arg(pagesIn + 1)
                        .arg(contentEnd - viewBottom);
                if (!f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }))
                    return QStringLiteral("page %1 not in").arg(pagesIn + 1);
                // Lets the view take in the new rows before they are looked for.
                f->settle(0);
            }
            // Every row down to a screen's height below the view is made (the window makes the
            // rows ahead in the time its frames leave) and its picture asked for.
            QList<std::pair<int, QQuickItem*>> near;
            double madeTo = 0;
            double wanted = 0;
            // waitFor calls this again and again until it holds, so the list and the furthest
            // point start anew on each call. With the view from 1000 to 1600, rows starting down
            // to 2200 count.
            const auto madeAhead = [&] {
                near.clear();
                madeTo = 0;
                for (int i = 0; i < screen->programs()->count(); ++i) {
                    // itemAtIndex gives null for a row the view has not made, or has let go of
                    // after it scrolled away, so a null row is passed over and the gap shows in
                    // madeTo instead.
                    QQuickItem* row = nullptr;
                    QMetaObject::invokeMethod(
                        list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, i));
                    if (!row || row->y() > viewBottom + list->height())
                        continue;
                    madeTo = std::max(madeTo, row->y() + row->height());
                    // Rows that end above the top of the view are left out of the picture check,
                    // though they still count towards madeTo.
                    if (row->y() + row->height() >= viewBottom - list->height())
                        near.append({ i, row });
                }
                // Near the end there is less than a full screen left to make. With the view's
                // bottom at 1600, a height of 600 and content ending at 1900, rows are wanted down
                // to 1900 and not 2200. The one pixel allowed below covers rounding.
                wanted = std::min(list->property("originY").toDouble()
                        + list->property("contentHeight").toDouble(),
                    viewBottom + list->height());
                return madeTo >= wanted - 1;
            };
            if (!f->waitFor(madeAhead))
                return QStringLiteral("rows made down to %1 px below the view, not %2")
                    .arg(madeTo - viewBottom)
                    .arg(wanted - viewBottom);
            for (const auto& [i, row] : std::as_const(near)) {
                auto* fitted = row->findChild<FittedPicture*>();
                if (!fitted || fitted->source().isEmpty())
                    return QStringLiteral("row %1 has no picture").arg(i);
                const QString path = fitted->source().path();
                // Exactly one: a picture asked for twice fails here as well as one never asked
                // for. Each row's path is its own, so the count belongs to that row.
                if (!f->waitFor([&] { return f->stub.requestCount(path) == 1; }))
                    return QStringLiteral(
                        "row %1, %2 px below the view: its picture asked %3 times")
                        .arg(i)
                        .arg(row->y() - viewBottom)
                        .arg(f->stub.requestCount(path));
            }
            return QString();
        };
        // Drags of 480 pixels, 40 a frame, each let go with the finger still.
        const QString missing = f->scrollToEnd(
            list, { .step = 40, .fromBottom = 20, .rest = 200, .coastFrames = 60 }, ahead);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QVERIFY(list->property("atYEnd").toBool());
        // Forty programs less the one in the box. The fifth request is the one that brought the
        // empty page.
        QCOMPARE(screen->programs()->count(), 39);
        QCOMPARE(f->stub.requestCount(programsPath), 5);
    }

    // A single program goes to the box, and the list stays empty with no height.
    void firstPageOfOne()
    {
        f->stub.answer(programsPath, FeedAnswer::xml(page(1)));
        ProgramCategory* screen = open(0);
        QVERIFY(waitForPrograms(1));
        QVERIFY(screen->firstVisible());
        QCOMPARE(screen->programs()->count(), 0);
        QCOMPARE(screen->listHeight(), 0.0);
    }

    // The name needs both a title and a category other than 0; if either is lacking it is the bare
    // screen name.
    void screenViewNames_data()
    {
        QTest::addColumn<QString>("catTitle");
        QTest::addColumn<int>("cat");
        QTest::addColumn<QString>("name");
        QTest::newRow("title") << "Kids" << 3 << "ProgramsCategory/3/Kids";
        QTest::newRow("empty title") << "" << 3 << "ProgramsCategory";
        QTest::newRow("category 0") << "Kids" << 0 << "ProgramsCategory";
    }

    void screenViewNames()
    {
        QFETCH(QString, catTitle);
        QFETCH(int, cat);
        QFETCH(QString, name);
        // The category in the name comes from the programs and not from the tab: the screen asks
        // for 4 here, the page says 3, and 3 is expected in the name.
        f->stub.answer(programsPath, FeedAnswer::xml(page(3, cat, 1, catTitle)));
        open(0);
        QVERIFY(waitForPrograms(1));
        QCOMPARE(f->fakes.analytics.screenViews.last(), QStringLiteral("UA-1:") + name);
    }

    // Runs with both optional targets missing: the programs have a last episode of 0 and the
    // categories come without a program on air.
    void tapsOfTheBoxes()
    {
        f->stub.answer(catsPath, FeedAnswer::xml(categories(false)));
        f->stub.answer(programsPath, FeedAnswer::xml(page(2, 4, 1, "Kids", 0)));
        ProgramCategory* screen = open(0);
        QVERIFY(waitForPrograms(1));
        // Without a latest episode or a program on air these taps do nothing.
        QCOMPARE(screen->ShowingNowID(), 0);
        QCOMPARE(screen->showingNowName(), QString());
        // Taken before the taps, so it serves twice: as the depth that must not change, and as the
        // zero-based index of the record the next tap adds.
        const int depth = f->app->navigator()->depth();
        screen->GoToFirstProgramLastEpisode();
        screen->GoToShowingNow();
        QCOMPARE(f->app->navigator()->depth(), depth);

        screen->GoToFirstProgramOpenEpisodes();
        const NavRecord record = f->app->navigator()->record(depth);
        QCOMPARE(record.kind, ScreenKind::ProgramDetails);
        QCOMPARE(record.request->value("ProgID").toInt(), 401);
        QCOMPARE(record.request->value("EpisodesOpen").toInt(), 1);
    }

    // A refresh does not keep the tapped tab: it loads the categories again and goes back to the
    // one the screen was first opened with, here the first.
    void tabThenRefreshOpensTheFirstAgain()
    {
        f->stub.answer(programsPath, FeedAnswer::xml(page(10)));
        ProgramCategory* screen = open(0);
        QVERIFY(waitForPrograms(1));
        screen->lstProgramCat_clickHandler(1);
        QVERIFY(waitForPrograms(2));
        QCOMPARE(programsRequest(1).formValue("CatID"), QStringLiteral("9"));
        QCOMPARE(programsRequest(1).formValue("li"), QStringLiteral("0"));
        QVERIFY(!screen->isTabSelected(0));
        QVERIFY(screen->isTabSelected(1));

        // A pull past the trigger.
        screen->onChangeStart();
        screen->scrollPositionChanged(-120, 2000, 600);
        f->settle(32);
        screen->onMouseStop();
        QCOMPARE(screen->state(), QStringLiteral("loading"));
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(catsPath) == 2; }));
        QVERIFY(waitForPrograms(3));
        QCOMPARE(programsRequest(2).formValue("CatID"), QStringLiteral("4"));
        QCOMPARE(programsRequest(2).formValue("li"), QStringLiteral("0"));
        QVERIFY(screen->isTabSelected(0));
        QCOMPARE(screen->state(), QStringLiteral("normal"));
        // Paging is open again, so the new list can grow.
        QVERIFY(screen->LoadMore);
    }

    // A failed answer still counts as a request and still leaves the feed idle, so waitForPrograms
    // works as it does for a good one. The screen then shows a message, with neither box nor rows.
    void faultOnTheFirstPage()
    {
        f->stub.answer(programsPath, FeedAnswer::error(500));
        ProgramCategory* screen = open(0);
        QVERIFY(waitForPrograms(1));
        f->settle(20);
        QCOMPARE(screen->messageText(), QStringLiteral("Connetction error"));
        QVERIFY(!screen->firstVisible());
        QCOMPARE(screen->programs()->count(), 0);
    }

    void emptyTappedCategoryShowsItsOwnEmptiness()
    {
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(10)));
        // The second answer in the queue goes to the tapped tab, as its request is the second one.
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(0, 9)));
        ProgramCategory* screen = open(0);
        QVERIFY(waitForPrograms(1));
        screen->lstProgramCat_clickHandler(1);
        QVERIFY(waitForPrograms(2));
        // Not the programs of the category before under the new tab.
        QVERIFY(screen->emptyCategory());
        QVERIFY(!screen->firstVisible());
        QCOMPARE(screen->programs()->count(), 0);
        QCOMPARE(screen->listHeight(), 0.0);
    }

    // Holding the answers lets the test choose their order of arrival: the first category's page
    // comes after that of the tab tapped later.
    void pageOfACategoryNoLongerShownIsDropped()
    {
        f->stub.hold(programsPath);
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(10, 4)));
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(3, 9)));
        ProgramCategory* screen = open(0);
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        screen->lstProgramCat_clickHandler(1);
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 2; }));
        // The index is a place among the answers still held, not a request number. Once 1 is
        // released, the first category's page is left at 0.
        QVERIFY(f->stub.release(1));
        QVERIFY(f->waitFor([&] { return screen->FirstProgID() == 901; }));
        QVERIFY(f->stub.release(0));
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(20);
        QCOMPARE(screen->FirstProgID(), 901);
        QCOMPARE(screen->programs()->count(), 2);
        // One page counted. Had the late page been taken in, the box would show 401 or the index
        // would have moved on.
        QCOMPARE(screen->LastIndex, 10);
    }

    // A refresh shows the loading text while its requests are on their way, and not after them,
    // answered or failed.
    void refreshShowsTheLoadingText_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("answered") << false;
        QTest::newRow("failed") << true;
    }

    void refreshShowsTheLoadingText()
    {
        QFETCH(bool, fails);
        f->stub.answer(programsPath, FeedAnswer::xml(page(10)));
        ProgramCategory* screen = open(0);
        QVERIFY(waitForPrograms(1));
        QVERIFY(!screen->refreshTextVisible());
        if (fails)
            f->stub.answer(catsPath, FeedAnswer::error(500));
        f->stub.hold(catsPath);
        screen->onChangeStart();
        screen->scrollPositionChanged(-120, 2000, 600);
        f->settle(32);
        screen->onMouseStop();
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        QVERIFY(screen->refreshTextVisible());
        QCOMPARE(screen->loadText(), QStringLiteral("تحميل..."));
        // This ends the holding of later requests; the answer already held waits for its release.
        f->stub.hold(catsPath, false);
        QVERIFY(f->stub.release(0));
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(20);
        QVERIFY(!screen->refreshTextVisible());
        // The text follows the requests and not the state: after a failure the text is gone while
        // the state stays at loading.
        QCOMPARE(screen->state(), fails ? QStringLiteral("loading") : QStringLiteral("normal"));
    }

    // Scrolling while the categories or the first page are on their way asks for nothing: the
    // first page of the chosen category is asked once, with li 0, and paging starts after it.
    void loadMoreWaitsForTheFirstPage()
    {
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(10)));
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(10, 4, 11)));
        // open() can't be used here, because it waits for the categories and these are held back
        // so that a scroll can come before them.
        f->stub.hold(catsPath);
        f->app->metrics()->setStageSize(750, 1334);
        f->app->start();
        f->app->navigator()->pushScreen(
            ScreenKind::ProgramCategory, QVariantMap { { "CatID", 0 } });
        auto* screen = qobject_cast<ProgramCategory*>(f->app->navigator()->activeScreen());
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        scrollNearEnd(screen, 100);
        f->stub.hold(catsPath, false);
        // Set before the categories are released, as their answer sets off the first page's
        // request and that one must be caught too.
        f->stub.hold(programsPath);
        QVERIFY(f->stub.release(0));
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        scrollNearEnd(screen, 100);
        f->stub.hold(programsPath, false);
        QVERIFY(f->stub.release(0));
        QVERIFY(waitForPrograms(1));
        // Both early scrolls were well within the limit, so a request caused by either would make
        // this more than 1.
        QCOMPARE(f->stub.requestCount(programsPath), 1);
        QCOMPARE(programsRequest(0).formValue("CatID"), QStringLiteral("4"));
        QCOMPARE(programsRequest(0).formValue("li"), QStringLiteral("0"));
        QCOMPARE(screen->programs()->count(), 9);

        scrollNearEnd(screen, 100);
        QVERIFY(waitForPrograms(2));
        QCOMPARE(programsRequest(1).formValue("li"), QStringLiteral("10"));
        // Nine rows from the first page and ten from the second.
        QCOMPARE(screen->programs()->count(), 19);
    }

    // A further page still on its way when the list starts anew is dropped when it comes, before
    // or after the new first page.
    void latePageOfAnEarlierListIsDropped_data()
    {
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<bool>("lateFirst");
        QTest::newRow("same tab, late page first") << false << true;
        QTest::newRow("same tab, late page last") << false << false;
        QTest::newRow("refresh, late page first") << true << true;
        QTest::newRow("refresh, late page last") << true << false;
    }

    // Both ways of starting anew, a tap on the tab already chosen and a refresh, are tried with
    // both orders of arrival. The third queued answer repeats the first page, so the final list
    // should look as if the late page had never been asked for.
    void latePageOfAnEarlierListIsDropped()
    {
        QFETCH(bool, refresh);
        QFETCH(bool, lateFirst);
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(10)));
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(10, 4, 11)));
        f->stub.enqueue(programsPath, FeedAnswer::xml(page(10)));
        ProgramCategory* screen = open(0);
        QVERIFY(waitForPrograms(1));
        f->stub.hold(programsPath);
        scrollNearEnd(screen, 100);
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        QCOMPARE(programsRequest(1).formValue("li"), QStringLiteral("10"));

        if (refresh) {
            screen->onChangeStart();
            screen->scrollPositionChanged(-120, 2000, 600);
            f->settle(32);
            screen->onMouseStop();
        } else {
            screen->lstProgramCat_clickHandler(0);
        }
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 2; }));
        QCOMPARE(programsRequest(2).formValue("li"), QStringLiteral("0"));
        // Held at 0 is the late page, at 1 the new first page. Whichever goes first, the other one
        // is then at 0.
        QVERIFY(f->stub.release(lateFirst ? 0 : 1));
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        QVERIFY(f->stub.release(0));
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(20);

        QCOMPARE(screen->FirstProgID(), 401);
        QCOMPARE(screen->programs()->count(), 9);
        // Programs 402 to 410 fill the nine rows. A late page taken in would add 411 to 420 or put
        // 411 in the box, and move LastIndex past 10.
        QCOMPARE(screen->programs()->at(0).value("ID").toString(), QStringLiteral("402"));
        QCOMPARE(screen->programs()->at(8).value("ID").toString(), QStringLiteral("410"));
        QCOMPARE(screen->LastIndex, 10);
        QVERIFY(screen->LoadMore);
    }

    // Through the real strip: the tabs' widths reach the screen, and the strip scrolls to the
    // chosen tab, which is then in view.
    // Then the window resized (a desktop's, to a wide window's column or narrower): the chosen
    // tab stays in view, and the first tab chosen stays at the strip's start.
    void stripScrollsToTheChosenTab_data()
    {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<QSize>("resizedTo");
        // A default QSize is not valid, which the test reads as no resize.
        QTest::newRow("3 tabs") << 3 << QSize();
        QTest::newRow("12 tabs") << 12 << QSize();
        QTest::newRow("12 tabs, wide window") << 12 << QSize(1000, 700);
        QTest::newRow("12 tabs, narrower") << 12 << QSize(330, 667);
        QTest::newRow("first of 12, wide window") << -12 << QSize(1000, 700);
        QTest::newRow("first of 12, wider") << -12 << QSize(600, 667);
    }

    void stripScrollsToTheChosenTab()
    {
        QFETCH(int, tabs);
        QFETCH(QSize, resizedTo);
        // A negative count chooses the first of that many tabs.
        const bool first = tabs < 0;
        tabs = std::abs(tabs);
        QByteArray xml = "<R><Categories>";
        for (int k = 1; k <= tabs; ++k)
            xml += QStringLiteral("<Item><ID>%1</ID><IndexID>%2</IndexID>"
                                  "<Title>فئة البرامج %2</Title></Item>")
                       .arg(40 + k)
                       .arg(k)
                       .toUtf8();
        f->stub.answer(catsPath, FeedAnswer::xml(xml + "</Categories></R>"));
        // IDs start at 41 and differ from the row numbers: the last of 3 tabs is 43 in row 2, the
        // last of 12 is 52 in row 11, and the first is 41 in row 0.
        const int chosen = 40 + (first ? 1 : tabs);
        f->stub.answer(programsPath, FeedAnswer::xml(page(3, chosen)));

        QVERIFY(f->loadAppWindow(QSize(375, 667)));
        QVERIFY(f->startApp());
        f->settle(400);
        f->app->navigator()->pushScreen(
            ScreenKind::ProgramCategory, QVariantMap { { "CatID", chosen } });
        auto* screen = qobject_cast<ProgramCategory*>(f->app->navigator()->activeScreen());
        QVERIFY(waitForPrograms(1));
        f->settle(1200);

        QQuickItem* strip = f->ui->shown(QStringLiteral("VideosScroller"));
        QVERIFY(strip);
        // Resized after the strip has come to rest, so the test sees whether a settled position is
        // worked out anew for the new width.
        if (resizedTo.isValid()) {
            f->ui->window()->resize(resizedTo);
            f->settle(1200);
        }
        const int chosenTab = first ? 0 : tabs - 1;
        QVERIFY(screen->isTabSelected(chosenTab));
        QQuickItem* last
            = f->ui->findItem(QStringLiteral("ProgramCategoryInnerClass0_%1").arg(chosenTab));
        QVERIFY(last);
        // Mapped into the strip, so the strip's scrolling is taken into account. The height of 1
        // is arbitrary, as only the left and right edges are compared.
        const QRectF shown = last->mapRectToItem(strip, QRectF(0, 0, last->width(), 1));
        if (first) {
            // Right to left: the first tab's right edge is the strip's.
            QCOMPARE(shown.right(), strip->width());
            return;
        }
        // One pixel of slack at each side allows for rounding.
        QVERIFY2(shown.left() >= -1 && shown.right() <= strip->width() + 1,
            qPrintable(QStringLiteral("tab at %1..%2 of %3")
                           .arg(shown.left())
                           .arg(shown.right())
                           .arg(strip->width())));
        // The exact position below is checked for the unresized window; after a resize it is
        // enough that the tab is in view.
        if (resizedTo.isValid())
            return;
        // (k - 1) times the width of the tab before it. Three tabs are all made and report
        // their widths; of twelve the strip makes the far ones only as it gets there, and the
        // width of a tab already made stands in.
        QVERIFY(screen->stripPosition() > 0);
        if (tabs == 3) {
            QQuickItem* before = f->ui->findItem(QStringLiteral("ProgramCategoryInnerClass0_1"));
            QVERIFY(before && before->width() > 0);
            // The chosen tab is the third, so k - 1 is 2, and the tab before it is row 1.
            QCOMPARE(screen->stripPosition(), 2 * before->width());
        }
    }
};

// Supplies main() with an application object and runs the private slots as tests. The moc output
// is included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestProgramCategory)
#include "tst_programcategory.moc"
