/*
 * Runs the home screen's logic against a stubbed feed server and a fake clock, without a window.
 * Most tests hand a home answer of chosen section sizes to start(), which registers it, starts the
 * app and waits until the screen has taken it in. They then drive the slider, the navigator or the
 * prayer panel directly and compare the screen's state, or the form values the stub received, with
 * what is expected. Stub answers have to be registered before start(), because the follow-up
 * requests go out soon after the home answer. Timed checks count from the screen's creation.
 */
#include "AppFixture.h"
#include "HomeAnswers.h"
#include "app/Navigator.h"
#include "feeds/FeedClient.h"
#include "pictures/PictureCache.h"
#include "views/home/HomeView.h"

#include <QTest>

namespace {
// The stub finds its answers and counts its requests by these paths, so they must match what the
// app asks for exactly.
const QString homePath = QStringLiteral("/SorvanTvFeeds/getHomeView.aspx");
const QString prayerPath = QStringLiteral("/SorvanTvFeeds/getPrayerTime.aspx");
const QString countriesPath = QStringLiteral("/SorvanTvFeeds/getPrayerCountries.aspx");
const QString bannersPath = QStringLiteral("/SorvanTvFeeds/getBanners.aspx");
} // namespace

// QTest runs each private slot as a test, and a slot named with the suffix _data fills the table
// whose rows its namesake runs through one by one.
class TestHome : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    // Starts the app on a home answer of the given shape, at the design width 750.
    HomeView* start(const QByteArray& answer)
    {
        f->stub.answer(homePath, FeedAnswer::xml(answer));
        // At a stage width of 750 a slider page is 750 wide, so page k stands at position k * 750
        // in the tests below.
        f->app->metrics()->setStageSize(750, 1334);
        f->app->start();
        // Read before the wait, so that time spent waiting for the answer still counts towards the
        // first turn.
        m_created = f->fakes.clock.now();
        m_turns = 0;
        auto* home = qobject_cast<HomeView*>(f->app->navigator()->activeScreen());
        // QVERIFY leaves by a bare return, which a function returning a pointer cannot contain, so
        // a missing answer ends the whole run here.
        if (!f->waitFor([&] { return home->answered(); }))
            qFatal("no home answer");
        return home;
    }

    // Draws the bullets as text, 'o' for shown and '.' for hidden, so that one comparison covers
    // all of them: three slides give "ooo....".
    QString bulletsShown(HomeSlider* slider) const
    {
        QString shown;
        for (int k = 0; k < 7; ++k) // the slider has seven bullets
            shown += slider->isBulletShown(k) ? u'o' : u'.';
        return shown;
    }

    // Clock reading in milliseconds when the home screen came up; turn() measures each deadline
    // from it.
    qint64 m_created = 0;
    // Number of turn() calls since start(), including those during which the slider is expected to
    // stand still.
    int m_turns = 0;

    // Up to the end of the next automatic turn: the rotation fires every 10 s from the home
    // screen's creation, and a turn lasts 1 s.
    void turn()
    {
        ++m_turns;
        // The deadline is absolute, so small waits between calls do not add up. The first call
        // runs to 11,020 ms after creation and the second to 21,020; the last 20 ms are slack for
        // the end of the animation.
        const qint64 end = m_created + m_turns * 10'000 + 1000 + 20;
        f->settle(end - f->fakes.clock.now());
    }

private slots:
    // Every test and every data row gets its own app, stub and clock, so request counts start from
    // zero.
    void init() { f = std::make_unique<AppFixture>(); }
    void cleanup() { f.reset(); }

    void answerFillsTheSections()
    {
        // The arguments are the numbers of slides, latest shows, rows in the first block and rows
        // in the second.
        HomeView* home = start(homeAnswer(3, 8, 4, 0));
        QCOMPARE(f->fakes.analytics.screenViews, QStringList { "UA-1:HomeView" });
        QVERIFY(home->sliderVisible());
        QCOMPARE(home->slider()->records()->count(), 3);
        QVERIFY(home->latestShowsVisible());
        QCOMPARE(home->latestShowsType(), QStringLiteral("Episode"));
        QCOMPARE(home->block1Title(), QStringLiteral("فئة 4"));
        QCOMPARE(home->Ctrl1ID(), 4);
        // Four rows of 145 units each make the block 580 high.
        QCOMPARE(home->block1Height(), 4 * 145.0);
        QVERIFY(home->block1Visible());
        // An empty second block is hidden and its title tap does nothing.
        QVERIFY(!home->block2Visible());
        home->GoToPCat(2);
        QCOMPARE(f->app->navigator()->depth(), 1);
        home->GoToPCat(1);
        QCOMPARE(f->app->navigator()->depth(), 2);
        // Record 0 is the home screen itself; record 1 is the category screen pushed by the tap,
        // and it carries the block's own id.
        QCOMPARE(f->app->navigator()->record(1).request->value("CatID").toInt(), 4);
    }

    // The banner strip is the home screen's: its first load asks for the top banner once, and
    // coming back to the living screen asks again for nothing.
    void firstLoadAsksForTheBannerOnce()
    {
        f->stub.answerFile(bannersPath, QStringLiteral("banners_two.xml"));
        HomeView* home = start(homeAnswer(3, 8, 4, 0));
        // Waiting until no feed request is pending gives a second banner request the chance to
        // show up in the count.
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        QCOMPARE(f->stub.requestCount(bannersPath), 1);
        QCOMPARE(f->stub.lastRequest(bannersPath).formValue("Position1"),
            QStringLiteral("MobileBannerTop"));
        QVERIFY(home->banner()->bannerVisible());

        f->app->navigator()->pushScreen(ScreenKind::Live);
        f->app->navigator()->GoBack();
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        // The same object is back on top, not a new home screen, which would have made a first
        // load of its own.
        QCOMPARE(f->app->navigator()->activeScreen(), home);
        QCOMPARE(f->stub.requestCount(bannersPath), 1);
    }

    void emptyAnswerHidesSections()
    {
        HomeView* home = start(homeAnswer(0, 0, 0, 0));
        QVERIFY(!home->sliderVisible());
        // The latest shows keep their place; the blocks do not.
        QVERIFY(!home->latestShowsVisible());
        QVERIFY(!home->block1Visible());
        QVERIFY(!home->block2Visible());
    }

    void failedHomeAnswerShowsNothingAndAsksNoPrayerTimes()
    {
        // start() is no use here: it aborts the run when the home does not answer.
        f->stub.answer(homePath, FeedAnswer::error(500));
        f->app->start();
        auto* home = qobject_cast<HomeView*>(f->app->navigator()->activeScreen());
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        // A little more time after the failure, in which a wrongly sent prayer request would reach
        // the stub.
        f->settle(100);
        QVERIFY(!home->answered());
        QVERIFY(!home->messageVisible());
        QCOMPARE(f->stub.requestCount(prayerPath), 0);
    }

    void bullets_data()
    {
        QTest::addColumn<int>("slides");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one") << 1 << "o......";
        QTest::newRow("three") << 3 << "ooo....";
        QTest::newRow("seven") << 7 << "ooooooo";
        // More slides than bullets: none is shown, rather than the first seven.
        QTest::newRow("eight") << 8 << ".......";
    }

    void bullets()
    {
        QFETCH(int, slides);
        QFETCH(QString, shown);
        HomeView* home = start(homeAnswer(slides, 1, 1, 1));
        QCOMPARE(bulletsShown(home->slider()), shown);
        // The slide count is kept in full even when the bullets are hidden.
        QCOMPARE(home->slider()->topNews(), slides);
    }

    void threeSlidesTurnAndComeBack()
    {
        HomeSlider* slider = start(homeAnswer(3, 1, 1, 1))->slider();
        turn();
        QCOMPARE(slider->position(), 750.0);
        QCOMPARE(slider->markedBullet(), 1);
        turn();
        QCOMPARE(slider->position(), 1500.0);
        QCOMPARE(slider->markedBullet(), 2);
        // The third turn leaves the last page at 1500 and wraps round to the first.
        turn();
        QCOMPARE(slider->position(), 0.0);
        QCOMPARE(slider->markedBullet(), 0);
        // Bullet 0 is marked again and has the marked colour, while bullet 1, no longer marked,
        // has lost its ring.
        QCOMPARE(slider->bullets().at(0).toMap().value("centreColor").toString(),
            QStringLiteral("#3a3634"));
        QCOMPARE(slider->bullets().at(1).toMap().value("ringOpacity").toDouble(), 0.0);
    }

    void oneSlideTurnsInPlace()
    {
        HomeSlider* slider = start(homeAnswer(1, 1, 1, 1))->slider();
        turn();
        QCOMPARE(slider->position(), 0.0);
        QCOMPARE(slider->markedBullet(), 0);
    }

    void eightSlidesStillTurn()
    {
        HomeSlider* slider = start(homeAnswer(8, 1, 1, 1))->slider();
        turn();
        QCOMPARE(slider->position(), 750.0);
        // The marked index moves on with the page although eight slides show no bullets.
        QCOMPARE(slider->markedBullet(), 1);
    }

    void noTurnWhileCovered()
    {
        HomeView* home = start(homeAnswer(3, 1, 1, 1));
        f->app->navigator()->pushScreen(ScreenKind::AboutUs);
        // Both turns fall due while another screen covers the home, and neither may move the
        // slider or be made up for later.
        turn();
        turn();
        QCOMPARE(home->slider()->position(), 0.0);
        f->app->navigator()->GoBack();
        // This third call runs to 31,020 ms after creation. The position is one page on, not
        // three, and the turn is due at 30 s, so covering the screen has not shifted the rhythm.
        turn();
        QCOMPARE(home->slider()->position(), 750.0);
    }

    void snapTarget_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("target");
        // Three pages of 100: boundaries at 0, 100 and 200.
        QTest::newRow("40 percent past a boundary") << 140.0 << 100.0;
        QTest::newRow("60 percent") << 160.0 << 200.0;
        // A tie goes back to the lower boundary; only more than half a page moves on.
        QTest::newRow("exactly half-way") << 150.0 << 100.0;
        QTest::newRow("on a boundary") << 200.0 << 200.0;
        // The last page starts at 200, and a position past it goes to the first page, not back to
        // 200.
        QTest::newRow("beyond the last page") << 230.0 << 0.0;
        QTest::newRow("before the first page") << -30.0 << 0.0;
        QTest::newRow("first half of the first page") << 40.0 << 0.0;
    }

    void snapTarget()
    {
        QFETCH(double, x);
        QFETCH(double, target);
        // The arguments are the position, the width of one page and the width of all pages
        // together.
        QCOMPARE(HomeSlider::snapTarget(x, 100, 300), target);
    }

    void snapBeyondSevenPagesFromTheEnd()
    {
        // Ten pages: the walk covers the last seven, so a position in the second page goes to 0.
        QCOMPARE(HomeSlider::snapTarget(160, 100, 1000), 0.0);
        // The last seven pages start at 300, 400 and so on to 900. 360 is 60 past the first of
        // these, more than half a page, so it moves on to 400.
        QCOMPARE(HomeSlider::snapTarget(360, 100, 1000), 400.0);
    }

    void touchSnapsAndRestartsTheRotation()
    {
        HomeSlider* slider = start(homeAnswer(3, 1, 1, 1))->slider();
        // The first automatic turn is now a second away, so the rest under the finger runs past
        // the moment it was due.
        f->settle(9000);
        slider->topEpisodesScroller_touchInteractionStartHandler();
        // 1.4 pages is position 1050, 40 percent past the boundary at 750, so letting go must snap
        // back to 750.
        slider->dragTo(750 * 1.4);
        // The finger rests longer than the rotation interval: nothing turns.
        f->settle(5000);
        QCOMPARE(slider->position(), 1050.0);
        slider->topEpisodesScroller_touchInteractionEndHandler();
        // The snap takes 300 ms, with 20 ms of slack.
        f->settle(300 + 20);
        QCOMPARE(slider->position(), 750.0);
        QCOMPARE(slider->markedBullet(), 1);
        // The next turn comes 10 s after the touch ended.
        f->settle(10'000 - 300 - 100);
        QCOMPARE(slider->position(), 750.0);
        // Now 11,040 ms after the release: the turn started at 10 s and has run its full second.
        f->settle(100 + 1000 + 20);
        QCOMPARE(slider->position(), 1500.0);
    }

    // The home's pictures may take every connection to their host; the prayer times, asked for
    // after the home answer, do not wait for a free one.
    void prayerTimesDoNotWaitForPictures()
    {
        // The pictures come from the same stub as the feeds and are requested before start(), so
        // they hold their connections by the time the home answer arrives.
        const QString folder = QStringLiteral("/uploadImages/ProgramsImages/");
        for (int k = 1; k <= 8; ++k) {
            const QString path = folder + QStringLiteral("p%1.png").arg(k);
            f->stub.hold(path);
            f->app->pictures()->requestSize(f->stub.url(path), nullptr, {});
        }
        // Six connections to a host at a time: two of the pictures wait for one.
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 6; }));
        start(homeAnswer(5, 3, 2, 2));
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(prayerPath) == 1; }));
        // All six pictures are still held, so the prayer request did not get through on a
        // connection that one of them gave up.
        QCOMPARE(f->stub.heldCount(), 6);
    }

    void firstPrayerRequestAfterTheHomeAnswer()
    {
        f->stub.answerFile(prayerPath, QStringLiteral("prayer_two.xml"));
        f->stub.answerFile(countriesPath, QStringLiteral("countries.xml"));
        HomeView* home = start(homeAnswer(1, 1, 1, 1));
        // The country list is asked for after the prayer answer, so once it has arrived the first
        // prayer request is complete as well.
        QVERIFY(f->waitFor([&] { return home->prayer()->countries()->count() == 3; }));
        const FeedRequest first = f->stub.requests(prayerPath).value(0);
        QCOMPARE(first.formValue("CountryID"), QStringLiteral("0"));
        QCOMPARE(first.formValue("CalculateTimeZone"), QStringLiteral("false"));
        QCOMPARE(first.formValue("TimeZone"), QStringLiteral("0"));
        QCOMPARE(first.formValue("P"), QStringLiteral("TestPass1234"));

        // Of two records the first is shown.
        PrayerPanel* prayer = home->prayer();
        QCOMPARE(prayer->lblCountry(), QStringLiteral("لبنان"));
        QCOMPARE(prayer->lblFajr(), QStringLiteral("04:32"));
        QCOMPARE(prayer->lbl3aser(), QStringLiteral("14:35"));
        QCOMPARE(prayer->lblMiddleNight(), QStringLiteral("23:05"));
        QCOMPARE(prayer->lblPrayerSeason(), QStringLiteral("22 كانون الأول 2026 | الشتاء"));
        QCOMPARE(prayer->txtTimeZone(), QStringLiteral("2"));

        // The country list is asked for once: it is no longer empty.
        prayer->btnPlus_clickHandler();
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(prayerPath) == 2; }));
        // A repeated country request would follow the second prayer answer, so the count is read
        // only when nothing is pending.
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        QCOMPARE(f->stub.requestCount(countriesPath), 1);
    }

    void plusAndMinus_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("hours");
        QTest::addColumn<QString>("sent");
        QTest::newRow("3 plus") << "3" << 1 << "4";
        QTest::newRow("2 plus") << "2" << 1 << "3";
        QTest::newRow("-1 plus") << "-1" << 1 << "0";
        QTest::newRow("0 minus") << "0" << -1 << "-1";
        // Fractions survive the step: 5.5 becomes 6.5.
        QTest::newRow("5.5 plus") << "5.5" << 1 << "6.5";
        QTest::newRow("empty plus") << "" << 1 << "1";
        // Text that is no number turns into "NaN", which is both sent and shown, and further steps
        // leave it so.
        QTest::newRow("not a number") << "UTC+2" << 1 << "NaN";
        QTest::newRow("NaN stays") << "NaN" << -1 << "NaN";
    }

    void plusAndMinus()
    {
        QFETCH(QString, shown);
        QFETCH(int, hours);
        QFETCH(QString, sent);
        // An answer without a prayer record leaves the time zone box alone. A record would write
        // its own zone there and spoil the last check.
        f->stub.answer(prayerPath, FeedAnswer::xml(QByteArray("<R/>")));
        HomeView* home = start(homeAnswer(1, 1, 1, 1));
        // The first request must be counted before the button is pressed, so that the second is
        // surely the button's.
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(prayerPath) == 1; }));
        home->prayer()->setTxtTimeZone(shown);
        if (hours > 0)
            home->prayer()->btnPlus_clickHandler();
        else
            home->prayer()->btnMinus_clickHandler();
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(prayerPath) == 2; }));
        const FeedRequest r = f->stub.lastRequest(prayerPath);
        QCOMPARE(r.formValue("TimeZone"), sent);
        // A step by hand sends true here, unlike the first request and a country choice, which
        // send false.
        QCOMPARE(r.formValue("CalculateTimeZone"), QStringLiteral("true"));
        QCOMPARE(home->prayer()->txtTimeZone(), sent);
    }

    void answerWithoutPrayerTimeKeepsTheLabels()
    {
        f->stub.answer(prayerPath, FeedAnswer::xml(QByteArray("<R><Other/></R>")));
        f->stub.answer(countriesPath, FeedAnswer::xml(QByteArray("<R/>")));
        HomeView* home = start(homeAnswer(1, 1, 1, 1));
        // The country request follows the prayer answer, so its arrival shows that the answer
        // without times has been dealt with.
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(countriesPath) == 1; }));
        QCOMPARE(home->prayer()->lblFajr(), QStringLiteral("--:--"));
        QCOMPARE(home->prayer()->txtTimeZone(), QStringLiteral("0"));
        // An empty country list is asked for again after the next answer.
        home->prayer()->btnMinus_clickHandler();
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(countriesPath) == 2; }));
    }

    void countryChoiceAndCancel_data()
    {
        QTest::addColumn<bool>("imOk");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("sentId");
        QTest::newRow("choice") << true << "963"
                                << "963";
        // An id that is not a number is sent as 0, but the chosen name still goes into the label.
        QTest::newRow("non-numeric id") << true << "x1"
                                        << "0";
        // Closing without a choice also sends a request, with id 0, and leaves the country label
        // as it was.
        QTest::newRow("close button") << false << ""
                                      << "0";
    }

    void countryChoiceAndCancel()
    {
        QFETCH(bool, imOk);
        QFETCH(QString, value);
        QFETCH(QString, sentId);
        f->stub.answer(prayerPath, FeedAnswer::xml(QByteArray("<R/>")));
        HomeView* home = start(homeAnswer(1, 1, 1, 1));
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(prayerPath) == 1; }));
        home->prayer()->setTxtTimeZone(QStringLiteral("4"));
        // Set to true first, so that the "false" in the request proves that SetCountry() resets
        // it.
        home->prayer()->CalculateTimeZone = true;
        home->prayer()->SetCountry(imOk, QStringLiteral("سوريا"), value);
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(prayerPath) == 2; }));
        const FeedRequest r = f->stub.lastRequest(prayerPath);
        QCOMPARE(r.formValue("CountryID"), sentId);
        QCOMPARE(r.formValue("CalculateTimeZone"), QStringLiteral("false"));
        // The zone typed before the choice is sent along unchanged.
        QCOMPARE(r.formValue("TimeZone"), QStringLiteral("4"));
        QCOMPARE(home->prayer()->lblCountry() == QStringLiteral("سوريا"), imOk);
    }
};

// The test class has Q_OBJECT and is defined in a .cpp, so moc's output is included below, after
// the class; without it the program would not link.
QTEST_MAIN(TestHome)
#include "tst_home.moc"
