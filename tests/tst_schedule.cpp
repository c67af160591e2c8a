/*
 * Runs the Schedule screen inside a whole app against stubbed feeds and checks the day strip, the
 * chosen day's programs and the show now on air. dates() and programs() build the XML answers,
 * init() installs them, open() starts the app and pushes the screen, and openAndSettle() also
 * waits for the first answers. Tests then choose days with getMyScheduleTimes() and hold or
 * release answers to control when and in what order they arrive. Request counts run from the start
 * of the fixture, so the opening request for today is the first and a test's own day change the
 * second.
 */
#include "AppFixture.h"
#include "app/Navigator.h"
#include "views/schedule/Schedule.h"

#include <QNetworkReply>
#include <QTest>

namespace {

const QString datesPath = QStringLiteral("/SorvanTvFeeds/getScheduleDates.aspx");
const QString programsPath = QStringLiteral("/SorvanTvFeeds/getSchedulePrograms.aspx");

// Index i stands for day offset i - 7: FirstDay is cell -7, Today at index 7 is cell 0,
// FifteenthDay is cell 7. The order matters, and dates() counts on fifteen entries.
const char* const dayNames[] = { "FirstDay", "SecondDay", "ThirdDay", "FourthDay", "FifthDay",
    "SixthDay", "Yesterday", "Today", "Tomorrow", "TenthDay", "EleventhDay", "TwelfthDay",
    "ThirteenthDay", "FourteenthDay", "FifteenthDay" };

// Fifteen days named "day N" and dated "N/12"; the 8th holds a Today child the screen ignores.
QByteArray dates(bool days = true, bool liveShow = true, const QByteArray& liveId = "77")
{
    QByteArray xml = "<ScheduleDates>";
    // With days false the condition fails at once and no Day is written. Otherwise i = 0 gives a
    // FirstDay holding "day 1" and a FirstDayText holding "1/12".
    for (int i = 0; days && i < 15; ++i) {
        const QByteArray name = dayNames[i];
        const QByteArray n = QByteArray::number(i + 1);
        xml += "<Day><" + name + ">day " + n + "</" + name + "><" + name + "Text>" + n + "/12</"
            + name + "Text></Day>";
    }
    if (liveShow)
        xml += "<LiveShow><Title>على الهواء</Title><Thumbnail>live.png</Thumbnail><ID>" + liveId
            + "</ID></LiveShow>";
    return xml + "</ScheduleDates>";
}

// `count` programs with IDs from `first`; the second is on air.
QByteArray programs(int count, int first = 1)
{
    // programs(5, 20) gives the IDs 20 to 24. Distinct counts and first IDs let a test tell which
    // answer filled the list. With a count of 1 there is no second program, so none is on air.
    QByteArray xml = "<SchedulePrograms>";
    for (int i = 0; i < count; ++i) {
        const QByteArray id = QByteArray::number(first + i);
        xml += "<Programs><ID>" + id + "</ID><Title>برنامج " + id
            + "</Title><FromTime>08:00</FromTime><ProgramTime>30 دقيقة</ProgramTime>"
              "<Thumbnail>p"
            + id + ".png</Thumbnail><NowVisible>" + (i == 1 ? "true" : "false")
            + "</NowVisible></Programs>";
    }
    return xml + "</SchedulePrograms>";
}

// A real network access manager that notes the path of every request in the order they are sent.
class SendOrder : public QNetworkAccessManager
{
public:
    QStringList paths;

protected:
    QNetworkReply* createRequest(
        Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        // Gets and posts alike pass through createRequest(), so noting the path before the base
        // class sends it gives the order of sending. The order of arrival could not prove that, as
        // requests may travel on parallel connections.
        paths << request.url().path();
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

} // namespace

class TestSchedule : public QObject
{
    Q_OBJECT

    SendOrder network;
    std::unique_ptr<AppFixture> f;

    // Half the design width: Ratio 0.5.
    Schedule* open()
    {
        // Set before the screen exists; the expected heights and strip positions in the tests
        // carry the resulting factor of 0.5. A failed start aborts the whole run through qFatal().
        // The pointer returned is borrowed, never deleted by a test, and null if the active screen
        // is of another type.
        f->app->metrics()->setStageSize(375, 667);
        if (!f->startApp())
            qFatal("no home answer");
        f->app->navigator()->pushScreen(ScreenKind::Schedule);
        return qobject_cast<Schedule*>(f->app->navigator()->activeScreen());
    }

    bool waitForPrograms(int count)
    {
        // The request count comes first: just after a tap the request may not have gone out, and a
        // pending count of 0 would be met too early. The count is the total since the fixture was
        // built, not the number of new requests.
        return f->waitFor([&] { return f->stub.requestCount(programsPath) >= count; })
            && f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; });
    }

    // Opens the screen and lets both first answers arrive, and the loader fade out.
    Schedule* openAndSettle()
    {
        Schedule* screen = open();
        // QVERIFY ends only the function it stands in, so this helper hands back null on a timeout
        // and the caller has to check it.
        if (!waitForPrograms(1))
            return nullptr;
        f->settle(700);
        return screen;
    }

    // One view is expected once the dates answer has arrived, even without days or a live show,
    // and none when that request fails.
    int scheduleViews() const
    {
        return int(f->fakes.analytics.screenViews.count(QStringLiteral("UA-1:Schedule")));
    }

    // Index 0 is the request sent on opening, so the first day a test chooses is at index 1.
    QString daySent(int index) const
    {
        return f->stub.requests(programsPath).value(index).formValue("daysToBeAdded");
    }

private slots:
    void init()
    {
        f = std::make_unique<AppFixture>();
        // These stand for later requests until a test replaces them; a test that needs other dates
        // must do so before it opens the screen.
        f->stub.answer(datesPath, FeedAnswer::xml(dates()));
        f->stub.answer(programsPath, FeedAnswer::xml(programs(3)));
    }
    void cleanup() { f.reset(); }

    void firstLoad()
    {
        // The app must be swapped before open() starts it. The noting manager is a member of the
        // test object and so outlives the app that sends through it.
        f->app = std::make_unique<SorvanTvMobileApp>(f->settings(), f->fakes.platform(), &network);
        network.paths.clear();
        Schedule* screen = open();
        QCOMPARE(screen->state(), QStringLiteral("loading"));
        QVERIFY(screen->isLoadGuardRunning());
        QVERIFY(waitForPrograms(1));
        // Leaves out the requests made for the home screen, so that only the order of dates before
        // programs is compared.
        const QStringList sent = network.paths.filter(QStringLiteral("Schedule"));
        QCOMPARE(sent, QStringList({ datesPath, programsPath }));
        // This local hides the dates() helper for the rest of the function.
        const FeedRequest dates = f->stub.lastRequest(datesPath);
        QCOMPARE(dates.method, QStringLiteral("POST"));
        QCOMPARE(dates.formValue("U"), QStringLiteral("SorvanTvMobileAppUsers"));
        QCOMPARE(dates.formValue("P"), QStringLiteral("TestPass1234"));
        const FeedRequest day = f->stub.lastRequest(programsPath);
        QCOMPARE(day.formValue("daysToBeAdded"), QStringLiteral("0"));
        QCOMPARE(day.formValue("U"), QStringLiteral("SorvanTvMobileAppUsers"));
        QCOMPARE(day.formValue("P"), QStringLiteral("TestPass1234"));

        // The loader goes at creation, not with the answers; today is the chosen day.
        f->settle(300);
        QVERIFY(!screen->topLoaderVisible());
        QCOMPARE(screen->globalAddedValue(), 0);
        // A day at offset d scrolls to (d + 6) * 200 * 0.5, which is 600 for today.
        QCOMPARE(screen->stripTarget(), 6 * 200 * 0.5);
        QCOMPARE(screen->stripPosition(), 6 * 200 * 0.5);
        QCOMPARE(scheduleViews(), 1);
        QCOMPARE(screen->cellBackground(0), QStringLiteral("#1a499a"));
        QCOMPARE(screen->cellTextColor(0), QStringLiteral("#ffffff"));
        QCOMPARE(screen->cellBackground(1), QStringLiteral("#ffffff"));
        QCOMPARE(screen->cellTextColor(1), QStringLiteral("#222222"));
    }

    void datesAnswer_data()
    {
        QTest::addColumn<bool>("days");
        QTest::addColumn<bool>("liveShow");
        QTest::newRow("full") << true << true;
        QTest::newRow("without Day") << false << true;
        QTest::newRow("without LiveShow") << true << false;
    }

    void datesAnswer()
    {
        QFETCH(bool, days);
        QFETCH(bool, liveShow);
        f->stub.answer(datesPath, FeedAnswer::xml(dates(days, liveShow)));
        Schedule* screen = openAndSettle();
        QVERIFY(screen);
        QCOMPARE(scheduleViews(), 1);

        QCOMPARE(screen->stripVisible(), days);
        QCOMPARE(QString::fromLatin1(screen->cell(-7).box), QStringLiteral("BcFirstDay"));
        QCOMPARE(QString::fromLatin1(screen->cell(1).box), QStringLiteral("BcTommorow"));
        QCOMPARE(QString::fromLatin1(screen->cell(2).nameLabel), QStringLiteral("TenthDay"));
        QCOMPARE(screen->cell(-7).name, days ? QStringLiteral("day 1") : QString());
        QCOMPARE(screen->cell(-1).date, days ? QStringLiteral("7/12") : QString());
        QCOMPARE(screen->cell(2).name, days ? QStringLiteral("day 10") : QString());
        QCOMPARE(screen->cell(7).date, days ? QStringLiteral("15/12") : QString());
        // The 8th Day holds "day 8" under Today; the cell reads "today" whatever it holds.
        QCOMPARE(screen->cell(0).name, QStringLiteral("اليوم"));
        QCOMPARE(screen->cell(0).date, days ? QStringLiteral("8/12") : QString());

        QCOMPARE(screen->showingNowName(), liveShow ? QStringLiteral("على الهواء") : QString());
        QCOMPARE(screen->showingNowId(), liveShow ? 77 : 0);
        if (liveShow) {
            QCOMPARE(screen->showingNowPicture(),
                QUrl(f->stub.base().toString() + "/uploadImages/ProgramsImages/live.png"));
        }
        const int depth = f->app->navigator()->depth();
        screen->GoToShowingNow();
        f->settle();
        QCOMPARE(f->app->navigator()->depth(), liveShow ? depth + 1 : depth);
        if (liveShow) {
            // Records count from 0, so the depth before the push is the index of the record just
            // pushed.
            const NavRecord top = f->app->navigator()->record(depth);
            QCOMPARE(top.kind, ScreenKind::ProgramDetails);
            QCOMPARE(*top.request, QVariantMap({ { "ProgID", 77 } }));
        }
    }

    // The program on air, as the dates answer writes its identifier.
    void liveShowIdentifiers_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<int>("read");
        QTest::newRow("latin") << QByteArray("77") << 77;
        // Both sets of Arabic digits read like Latin ones, and spaces around them are dropped.
        // Text that is not a whole number gives 0, not its leading digit, and 0 keeps
        // GoToShowingNow() from opening a screen.
        QTest::newRow("arabic-indic") << QByteArray("٧٧") << 77;
        QTest::newRow("eastern arabic-indic") << QByteArray("۷۷") << 77;
        QTest::newRow("spaces") << QByteArray(" ١٢٠ ") << 120;
        QTest::newRow("letters") << QByteArray("٧a") << 0;
        QTest::newRow("fraction") << QByteArray("٧.٥") << 0;
    }

    void liveShowIdentifiers()
    {
        QFETCH(QByteArray, id);
        QFETCH(int, read);
        f->stub.answer(datesPath, FeedAnswer::xml(dates(true, true, id)));
        Schedule* screen = openAndSettle();
        QVERIFY(screen);
        QCOMPARE(screen->showingNowId(), read);
        const int depth = f->app->navigator()->depth();
        screen->GoToShowingNow();
        f->settle();
        QCOMPARE(f->app->navigator()->depth(), read != 0 ? depth + 1 : depth);
        if (read != 0)
            QCOMPARE(
                *f->app->navigator()->record(depth).request, QVariantMap({ { "ProgID", read } }));
    }

    void stripScrollTargets_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<double>("target");
        // The target is not held at 0: (-7 + 6) * 100 = -100.
        QTest::newRow("-7") << -7 << -200 * 0.5;
        QTest::newRow("-6") << -6 << 0.0;
        QTest::newRow("0") << 0 << 6 * 200 * 0.5;
        QTest::newRow("7") << 7 << 13 * 200 * 0.5;
    }

    void stripScrollTargets()
    {
        QFETCH(int, offset);
        QFETCH(double, target);
        Schedule* screen = openAndSettle();
        QVERIFY(screen);
        // Today is chosen at creation: go to another day first to come back to it.
        if (offset == 0) {
            // Choosing the chosen day again would start no scroll. The 400 ms let this one come to
            // rest at 900, so the start position below is not read in motion.
            screen->getMyScheduleTimes(3);
            f->settle(400);
        }
        const double from = screen->stripPosition();
        screen->getMyScheduleTimes(offset);
        QCOMPARE(screen->stripTarget(), target);
        f->settle(150);
        // Halfway through a scroll of about 300 ms the strip has to be near the midpoint, within a
        // tenth of the distance: from 600 to -100 that is 250, give or take 70. At 310 ms it has
        // to rest exactly on the target.
        QVERIFY(qAbs(screen->stripPosition() - (from + target) / 2) <= qAbs(target - from) / 10);
        f->settle(160);
        QCOMPARE(screen->stripPosition(), target);
        QVERIFY(!screen->isStripScrolling());
    }

    void selectedDaySendsNothing()
    {
        Schedule* screen = openAndSettle();
        QVERIFY(screen);
        // The list stays up and no loader appears. The 100 ms leave time for an unwanted request
        // to show itself.
        screen->getMyScheduleTimes(0);
        f->settle(100);
        QCOMPARE(f->stub.requestCount(programsPath), 1);
        QVERIFY(screen->programsVisible());
        QVERIFY(!screen->topLoaderVisible());

        screen->getMyScheduleTimes(2);
        QVERIFY(waitForPrograms(2));
        QCOMPARE(daySent(1), QStringLiteral("2"));
        QCOMPARE(screen->globalAddedValue(), 2);
        QCOMPARE(screen->cellBackground(2), QStringLiteral("#1a499a"));
        QCOMPARE(screen->cellTextColor(2), QStringLiteral("#ffffff"));
        QCOMPARE(screen->cellBackground(0), QStringLiteral("#ffffff"));
        QCOMPARE(screen->cellTextColor(0), QStringLiteral("#222222"));
        screen->getMyScheduleTimes(2);
        f->settle(100);
        QCOMPARE(f->stub.requestCount(programsPath), 2);
    }

    void dayChangeShowsTheProgramsHalfASecondLater()
    {
        Schedule* screen = openAndSettle();
        QVERIFY(screen);
        QCOMPARE(screen->programs()->count(), 3);
        QCOMPARE(screen->listHeight(), 3 * 673 * 0.5);
        QVERIFY(screen->programsVisible());

        // Queued for the next programs request; hold() then keeps the answer back until release().
        f->stub.enqueue(programsPath, FeedAnswer::xml(programs(5, 20)));
        f->stub.hold(programsPath);
        screen->getMyScheduleTimes(-3);
        QVERIFY(screen->topLoaderVisible());
        QVERIFY(!screen->programsVisible());
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        // Far longer than the half second: the wait before showing runs from the answer, not from
        // the tap.
        f->settle(2000);
        QVERIFY(screen->topLoaderVisible());
        QVERIFY(!screen->programsVisible());

        QVERIFY(f->stub.release(0));
        QVERIFY(f->waitFor([&] { return screen->programs()->count() == 5; }));
        QCOMPARE(screen->listHeight(), 5 * 673 * 0.5);
        QVERIFY(!screen->programsVisible());
        // 480 and 520 ms after the answer lie on either side of the 500 ms wait. The list is
        // filled and sized while still hidden, and the loader is gone within 400 ms of its
        // appearing.
        f->settle(480);
        QVERIFY(!screen->programsVisible());
        QVERIFY(screen->topLoaderVisible());
        f->settle(40);
        QVERIFY(screen->programsVisible());
        f->settle(400);
        QVERIFY(!screen->topLoaderVisible());
    }

    // Taps faster than the answers: only the chosen day's programs are shown, in either order.
    void answerOfADayNoLongerChosen_data()
    {
        QTest::addColumn<bool>("staleFirst");
        QTest::newRow("stale answer last") << false;
        QTest::newRow("stale answer first") << true;
    }

    void answerOfADayNoLongerChosen()
    {
        QFETCH(bool, staleFirst);
        Schedule* screen = openAndSettle();
        QVERIFY(screen);
        f->stub.hold(programsPath);
        // Today has 3 programs, day 2 gets 2 and day 3 gets 4, so the count alone tells whose list
        // is shown.
        f->stub.enqueue(programsPath, FeedAnswer::xml(programs(2, 200)));
        f->stub.enqueue(programsPath, FeedAnswer::xml(programs(4, 300)));
        screen->getMyScheduleTimes(2);
        // Waiting until this request is held before tapping again fixes the order: day 2 is held
        // at index 0 and day 3 at index 1, matching the queued answers.
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        screen->getMyScheduleTimes(3);
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 2; }));
        QCOMPARE(daySent(1), QStringLiteral("2"));
        QCOMPARE(daySent(2), QStringLiteral("3"));

        auto chosenDayShown = [&] {
            return screen->programs()->count() == 4
                && screen->programs()->at(0).value("ID") == QStringLiteral("300");
        };
        if (staleFirst) {
            QVERIFY(f->stub.release(0));
            QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 1; }));
            // Longer than the 500 ms wait, so a stale answer that had started it would have shown
            // the list by now. Today's 3 programs are still in the model, hidden behind the
            // loader.
            f->settle(600);
            QCOMPARE(screen->programs()->count(), 3);
            QVERIFY(!screen->programsVisible());
            QVERIFY(screen->topLoaderVisible());
            // The first release took its entry out of the held ones, so day 3 has moved up to
            // index 0.
            QVERIFY(f->stub.release(0));
            QVERIFY(f->waitFor(chosenDayShown));
        } else {
            QVERIFY(f->stub.release(1));
            QVERIFY(f->waitFor(chosenDayShown));
            QVERIFY(f->stub.release(0));
            QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        }
        f->settle(900);
        QVERIFY(chosenDayShown());
        QVERIFY(screen->programsVisible());
        QVERIFY(!screen->topLoaderVisible());
        QCOMPARE(screen->globalAddedValue(), 3);
    }

    // The programs of a day that arrived just before another day was chosen stay hidden.
    void dayChangeWhileTheProgramsWaitToShow()
    {
        Schedule* screen = openAndSettle();
        QVERIFY(screen);
        f->stub.hold(programsPath);
        screen->getMyScheduleTimes(1);
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        QVERIFY(f->stub.release(0));
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        // 200 ms into the wait for day 1. Choosing day 4 has to cancel the remaining 300 ms, or
        // the 1000 ms below would bring up day 1's list under day 4, whose own answer stays held.
        f->settle(200);
        QVERIFY(!screen->programsVisible());
        screen->getMyScheduleTimes(4);
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        f->settle(1000);
        QVERIFY(!screen->programsVisible());
        QVERIFY(screen->topLoaderVisible());
    }

    void dayWithoutPrograms_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty answer") << false << "لا توجد برامج في هذا اليوم";
        QTest::newRow("failed request") << true << "تعذّر تحميل برامج هذا اليوم";
    }

    void dayWithoutPrograms()
    {
        QFETCH(bool, fails);
        QFETCH(QString, message);
        Schedule* screen = openAndSettle();
        QVERIFY(screen);
        if (fails)
            f->stub.answerError(programsPath, 500);
        else
            f->stub.answer(programsPath, FeedAnswer::xml(QByteArrayLiteral("<R/>")));
        screen->getMyScheduleTimes(5);
        QVERIFY(waitForPrograms(2));
        // Shorter than the 500 ms wait of a day with programs: an empty or failed day is expected
        // to show its message without that wait.
        f->settle(400);
        QVERIFY(!screen->topLoaderVisible());
        QVERIFY(screen->programsVisible());
        // The day before's programs do not stand under this day.
        QCOMPARE(screen->programs()->count(), 0);
        QCOMPARE(screen->listHeight(), 0.0);
        QCOMPARE(screen->dayMessage(), message);
        // Only a failure offers a retry and raises the toast; an empty day is a valid answer with
        // its own message.
        QCOMPARE(screen->retryVisible(), fails);
        QCOMPARE(screen->messageText(), fails ? QStringLiteral("Connetction error") : QString());
        if (!fails)
            return;

        f->stub.answer(programsPath, FeedAnswer::xml(programs(2)));
        // The screen has to remember the failed day, since the call does not name one: request 2,
        // after the opening and the failed one, asks for "5" again.
        screen->retryPrograms();
        QVERIFY(screen->topLoaderVisible());
        QVERIFY(!screen->programsVisible());
        QVERIFY(waitForPrograms(3));
        QCOMPARE(daySent(2), QStringLiteral("5"));
        f->settle(900);
        QCOMPARE(screen->programs()->count(), 2);
        QVERIFY(screen->programsVisible());
        QVERIFY(screen->dayMessage().isEmpty());
        QVERIFY(!screen->retryVisible());
        QVERIFY(!screen->topLoaderVisible());
    }

    void failedDatesKeepTheShowingNowTapsInert()
    {
        f->stub.answerError(datesPath, 503);
        Schedule* screen = openAndSettle();
        QVERIFY(screen);
        QCOMPARE(screen->messageText(), QStringLiteral("Connetction error"));
        // The two first requests do not depend on each other: without dates no view is logged and
        // the ID stays 0, so the tap pushes nothing, yet today's 3 programs still load.
        QCOMPARE(scheduleViews(), 0);
        QCOMPARE(screen->showingNowId(), 0);
        const int depth = f->app->navigator()->depth();
        screen->GoToShowingNow();
        f->settle();
        QCOMPARE(f->app->navigator()->depth(), depth);
        QCOMPARE(screen->programs()->count(), 3);
    }
};

QTEST_MAIN(TestSchedule)
#include "tst_schedule.moc"
