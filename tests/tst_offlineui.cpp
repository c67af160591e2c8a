// Each screen through the real window, first online, then with the feed server refusing every
// connection, then online again: offline the screen shows what it showed last, with the offline
// line and its retry and no toast; back online, the retry (or another screen's answer) brings the
// fresh answer and takes the line away.

#include "HomeAnswers.h"
#include "UiFixture.h"
#include "app/Navigator.h"
#include "views/home/HomeView.h"
#include "views/scaffold/Screen.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

// Declared ahead because the functions held in ScreenRow take a TestOfflineUi&, while the class
// itself comes after the rows' type.
class TestOfflineUi;

namespace {

QString feed(const char* endpoint)
{
    return QStringLiteral("/SorvanTvFeeds/") + QLatin1String(endpoint);
}

QByteArray categories()
{
    return "<R><Categories>"
           "<Item><ID>4</ID><IndexID>1</IndexID><Title>حوارية</Title></Item>"
           "</Categories></R>";
}

// The CatID 4 is the ID of the one category in categories(), so the program belongs to a category
// that the same screen has been told of.
QByteArray programs(const QString& title)
{
    return QStringLiteral("<R><Programs><Item><ID>401</ID><EpisodeTitle>%1</EpisodeTitle>"
                          "<PublishingDate>01/02/2026</PublishingDate><LastEpisodeID>5"
                          "</LastEpisodeID><CatID>4</CatID><CatTitle>فئة</CatTitle></Item>"
                          "</Programs></R>")
        .arg(title)
        .toUtf8();
}

// The ID 12 is the ProgID that rows() pushes the program screen with, and the one episode points
// back to it through its ProgramId.
QByteArray program(const QString& name)
{
    return QStringLiteral("<ProgramDetails><Program><HeaderInfo><Item><ID>12</ID>"
                          "<ProgramName>%1</ProgramName></Item></HeaderInfo>"
                          "<AllEpisodes><Item><ID>1001</ID><ProgramId>12</ProgramId>"
                          "<Title>الحلقة الأولى</Title></Item></AllEpisodes></Program>"
                          "</ProgramDetails>")
        .arg(name)
        .toUtf8();
}

QByteArray episode(const QString& title)
{
    return QStringLiteral("<EpisodeDetails><EpisodeInfo><Item><Title>%1</Title>"
                          "<PublishingDate>2026-12-20</PublishingDate></Item></EpisodeInfo>"
                          "<OtherEpisodes/><EpisodeVideo/></EpisodeDetails>")
        .arg(title)
        .toUtf8();
}

// Each of the fifteen days gets a Day element of its own, with tags made from its name. Today is
// names[7], so its Today holds "day 8" and its TodayText "8/12". These texts are fixed and do not
// follow the fixture's clock.
QByteArray scheduleDates()
{
    const char* const names[] = { "FirstDay", "SecondDay", "ThirdDay", "FourthDay", "FifthDay",
        "SixthDay", "Yesterday", "Today", "Tomorrow", "TenthDay", "EleventhDay", "TwelfthDay",
        "ThirteenthDay", "FourteenthDay", "FifteenthDay" };
    QByteArray xml = "<ScheduleDates>";
    // The bound has to match the length of names: a larger one would read past the array, and a
    // name added without raising it would be left out.
    for (int i = 0; i < 15; ++i) {
        const QByteArray name = names[i];
        const QByteArray n = QByteArray::number(i + 1);
        xml += "<Day><" + name + ">day " + n + "</" + name + "><" + name + "Text>" + n + "/12</"
            + name + "Text></Day>";
    }
    return xml + "</ScheduleDates>";
}

QByteArray schedulePrograms(const QString& title)
{
    return QStringLiteral("<SchedulePrograms><Programs><ID>1</ID><Title>%1</Title>"
                          "<FromTime>23:00</FromTime><ProgramTime>30 دقيقة</ProgramTime>"
                          "<NowVisible>false</NowVisible></Programs></SchedulePrograms>")
        .arg(title)
        .toUtf8();
}

QByteArray notifications(const QString& title)
{
    return QStringLiteral("<Notifications><NotificationDate><ItemDate><DateSent>الأحد</DateSent>"
                          "<Notifications><RecType>News</RecType><RecID>1</RecID><Title>%1"
                          "</Title><Message>نص</Message></Notifications></ItemDate>"
                          "</NotificationDate></Notifications>")
        .arg(title)
        .toUtf8();
}

QByteArray about(const QString& text)
{
    return QStringLiteral("<AboutUs><Info><AboutText1>&lt;p&gt;%1&lt;/p&gt;</AboutText1></Info>"
                          "</AboutUs>")
        .arg(text)
        .toUtf8();
}

QByteArray countries(const QString& name)
{
    return QStringLiteral("<CountriesList><Countries><Name>%1</Name><ID>962</ID></Countries>"
                          "</CountriesList>")
        .arg(name)
        .toUtf8();
}

struct ScreenRow
{
    // The request whose answer changes from the first fetch to the fresh one.
    QString path;
    // Takes the text to show, so that one row can build both the old answer and the fresh one for
    // the same path.
    std::function<QByteArray(const QString&)> answer;
    // What else the screen asks for, answered the same online and kept for offline.
    std::function<void(FeedStub&)> others;
    // Opens the screen as a user does.
    std::function<void(TestOfflineUi&)> open;
    // Brings into view the text to look for, and takes it away again; may be empty.
    std::function<void(TestOfflineUi&)> reveal = {};
    std::function<void(TestOfflineUi&)> conceal = {};
};

} // namespace

class TestOfflineUi : public QObject
{
    Q_OBJECT

public:
    std::optional<UiFixture> f;
    std::unique_ptr<QTemporaryDir> dir;

    // A failed QVERIFY2 here marks the test as failed but returns from this helper only, so the
    // caller runs on. The name is the failure's message, which tells which item could not be
    // tapped.
    void tap(const QString& name)
    {
        QVERIFY2(f->ui->tap(f->ui->shown(name)), qPrintable(name));
        f->settle(100);
    }

    // The first 400 ms let the menu open before its entry is tapped. After that tap come 100 ms
    // inside tap() and 500 ms here, 600 in all, which covers the 420 ms delay of the push.
    void menu(const QString& entry)
    {
        tap(QStringLiteral("BurgerMenu"));
        f->settle(400);
        tap(entry);
        // The menu pushes its screen 420 ms after it has closed.
        f->settle(500);
    }

    // Goes straight to the navigator, for the screens whose rows give an id in the request and not
    // a menu entry to tap.
    void push(ScreenKind kind, const QVariantMap& request)
    {
        f->app->navigator()->pushScreen(kind, request);
        f->settle(100);
    }

    // The count is also zero before a screen has asked for anything. Callers therefore open the
    // screen first, through tap(), menu() or push(), which each settle for a while before they
    // return.
    bool idle()
    {
        return f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; });
    }

private:
    static const QList<ScreenRow>& rows();

    Screen* activeScreen() const { return f->app->navigator()->activeScreen(); }

    // Whether the row's text item in view holds `text`.
    bool rowShows(const ScreenRow& row, const QString& text)
    {
        if (row.reveal)
            row.reveal(*this);
        // Kept in a variable because conceal takes the text away again. Concealing restores the
        // screen, so that the test can go on to tap its retry or leave it.
        const bool found = showsText(text);
        if (row.conceal)
            row.conceal(*this);
        return found;
    }

    // Whether a text item in view holds `text`: shown, and not faded out.
    bool showsText(const QString& text) const
    {
        // Rendering a frame first lets pending layout work run, so that the walk below sees the
        // items as they would be drawn.
        f->ui->window()->grabWindow();
        QList<QQuickItem*> items { f->ui->window()->contentItem() };
        while (!items.isEmpty()) {
            QQuickItem* item = items.takeFirst();
            // Skipping an item skips its children too. That matters for opacity, which a child
            // does not take over in its own property: a text at opacity 1 under a parent at 0 must
            // not count as shown.
            if (!item->isVisible() || item->opacity() == 0)
                continue;
            // An item without a text property gives an empty string here, which does not contain
            // the text looked for.
            if (item->property("text").toString().contains(text))
                return true;
            items += item->childItems();
        }
        return false;
    }

    QString offlineLine() const
    {
        QQuickItem* line = f->ui->shown(QStringLiteral("lblOffline"));
        // An empty string stands for no line, so that a comparison fails with a readable message
        // and does not read through a null item.
        return line ? line->property("text").toString() : QString();
    }

    void backToHome()
    {
        while (f->app->navigator()->depth() > 1)
            f->app->navigator()->pop();
        QVERIFY(idle());
        f->settle(700);
    }

    // Counts the toasts of the screen in view.
    int toastsWhile(const std::function<void()>& run)
    {
        // The connections below use context as their receiver. It is destroyed before count when
        // the function returns, which cuts them, so that no later message writes to a count that
        // is gone.
        int count = 0;
        QObject context;
        const auto watch = [&](Screen* screen) {
            connect(screen, &Screen::messageChanged, &context, [&count, screen] {
                if (screen->messageVisible())
                    ++count;
            });
        };
        // Screens opened during the run are watched from the moment they become active. One that
        // becomes active twice is connected twice and its toasts count double, which does not
        // matter to a test that expects 0.
        connect(f->app->navigator(), &Navigator::activeScreenChanged, &context,
            [&] { watch(activeScreen()); });
        watch(activeScreen());
        run();
        return count;
    }

private slots:
    void init()
    {
        f.emplace();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(f->app->keepAnswersIn(dir->path() + QStringLiteral("/answers")));
        // This is the time the offline line must name later on: the answers are fetched within the
        // minute that starts here.
        f->fakes.clock.setCurrentDateTime(QDateTime(QDate(2026, 12, 20), QTime(21, 5)));
    }

    void cleanup()
    {
        // The folder goes last, since the app keeps its answers in it for as long as it runs.
        QVERIFY_UI_TORN_DOWN(f);
        dir.reset();
    }

    void onlineOfflineOnline_data()
    {
        QTest::addColumn<int>("row");
        // These names go with rows() by position, so a row added or moved there needs the same
        // change here.
        const char* const names[] = { "home", "program categories", "program details", "episode",
            "schedule", "notifications", "about", "contact countries" };
        for (int r = 0; r < rows().size(); ++r)
            QTest::newRow(names[r]) << r;
    }

    void onlineOfflineOnline()
    {
        QFETCH(int, row);
        const ScreenRow& screen = rows()[row];
        const QString before = QStringLiteral("الأصل القديم");
        const QString fresh = QStringLiteral("جديد الآن");
        // The app starts on the home screen, so each row needs this answer. It is set before the
        // row's own, because the home row uses the same path and has to replace it.
        f->stub.answer(feed("getHomeView.aspx"), homeAnswer(2, 2, 2, 2));
        if (screen.others)
            screen.others(f->stub);
        f->stub.answer(screen.path, screen.answer(before));
        QVERIFY(f->loadAppWindow(QSize(360, 640)));
        QVERIFY(f->startApp());
        f->settle(1200);

        // Online: the answer is shown, and kept.
        screen.open(*this);
        QVERIFY(idle());
        f->settle(1000);
        QVERIFY(rowShows(screen, before));
        QVERIFY(!f->ui->shown(QStringLiteral("offlineLine")));
        backToHome();

        // Offline, an hour later: the same, with the line and no toast.
        f->settle(60 * 60'000);
        f->stub.refuseConnections();
        const int toasts = toastsWhile([&] {
            screen.open(*this);
            QVERIFY(idle());
            // A toast that comes up late, within these three seconds, is still counted, because
            // the wait is part of the watched run.
            f->settle(3000);
        });
        QCOMPARE(toasts, 0);
        QVERIFY(rowShows(screen, before));
        // The time is that of the kept answer, 21:05 from init(), and not the time an hour later
        // at which it is shown again.
        QCOMPARE(offlineLine(), QStringLiteral("لا اتصال بالشبكة: المعروض كما كان الساعة 21:05"));
        QVERIFY(f->ui->shown(QStringLiteral("btnOfflineRetry"))->isEnabled());

        // A retry while still offline changes nothing.
        tap(QStringLiteral("btnOfflineRetry"));
        QVERIFY(idle());
        f->settle(700);
        QVERIFY(rowShows(screen, before));
        QVERIFY(f->ui->shown(QStringLiteral("offlineLine")));

        // Online again: the retry brings the fresh answer, and the line goes.
        f->stub.acceptConnections();
        // Changed before the retry is tapped, so that the new text on the screen can only come
        // from a request made after the connection returned.
        f->stub.answer(screen.path, screen.answer(fresh));
        tap(QStringLiteral("btnOfflineRetry"));
        QVERIFY(idle());
        f->settle(1000);
        QVERIFY(rowShows(screen, fresh));
        // Looking for the old text as well shows that the fresh answer replaced the kept one and
        // was not added to it.
        QVERIFY(!rowShows(screen, before));
        QVERIFY(!f->ui->shown(QStringLiteral("offlineLine")));
    }

    // The home screen stays alive under the others: shown offline, it asks again by itself once
    // another screen has had its answer, so that the way back shows the fresh home.
    void homeFreshAfterAnotherScreen()
    {
        // The fifth argument is the number seen in the category's name: 4 shows as "فئة 4", and
        // the 5 given further down as "فئة 5", which tells the two home answers apart.
        f->stub.answer(feed("getHomeView.aspx"), homeAnswer(2, 2, 2, 2, 4, 9));
        f->stub.answer(feed("getAboutUs.aspx"), about(QStringLiteral("نحن")));
        QVERIFY(f->loadAppWindow(QSize(360, 640)));
        QVERIFY(f->startApp());
        f->settle(1200);
        QVERIFY(showsText(QStringLiteral("فئة 4")));

        f->stub.refuseConnections();
        tap(QStringLiteral("LogoGroup"));
        QVERIFY(idle());
        f->settle(1500);
        QVERIFY(f->ui->shown(QStringLiteral("offlineLine")));
        QVERIFY(showsText(QStringLiteral("فئة 4")));

        f->stub.acceptConnections();
        f->stub.answer(feed("getHomeView.aspx"), homeAnswer(2, 2, 2, 2, 5, 9));
        // No retry is tapped in this test. The answer for this screen is what has to make the home
        // screen below ask again.
        menu(QStringLiteral("lblMenuAboutUs"));
        QVERIFY(idle());
        f->settle(1000);
        QVERIFY(showsText(QStringLiteral("نحن")));
        QVERIFY(!f->ui->shown(QStringLiteral("offlineLine")));
        QTest::keyClick(f->ui->window(), Qt::Key_Escape);
        QVERIFY(idle());
        f->settle(1500);
        QVERIFY(showsText(QStringLiteral("فئة 5")));
        QVERIFY(!f->ui->shown(QStringLiteral("offlineLine")));
    }

    // The day after, the schedule kept yesterday is not today's: the day that was "tomorrow" is
    // shown as today, and a day never fetched fails as it always has.
    void scheduleByCalendarDate()
    {
        // Days are counted in the channel's zone, so the clock is set in it too. Noon keeps both
        // dates well away from midnight, where another zone could already be on another day.
        const QTimeZone zone = f->app->settings().channelZone();
        f->fakes.clock.setCurrentDateTime(QDateTime(QDate(2026, 12, 20), QTime(12, 0), zone));
        f->stub.answer(feed("getScheduleDates.aspx"), scheduleDates());
        f->stub.answer(feed("getSchedulePrograms.aspx"), schedulePrograms("برنامج الأحد"));
        QVERIFY(f->loadAppWindow(QSize(360, 640)));
        QVERIFY(f->startApp());
        f->settle(1200);
        menu(QStringLiteral("lblMenuTvGrid"));
        QVERIFY(idle());
        f->settle(1000);
        QVERIFY(showsText(QStringLiteral("برنامج الأحد")));
        // Both days are asked for on the same path, so the answer is changed before the tap: the
        // text on the screen then tells which day's request it came from.
        f->stub.answer(feed("getSchedulePrograms.aspx"), schedulePrograms("برنامج الاثنين"));
        tap(QStringLiteral("BcTommorow"));
        QVERIFY(idle());
        f->settle(1000);
        QVERIFY(showsText(QStringLiteral("برنامج الاثنين")));
        backToHome();

        f->fakes.clock.setCurrentDateTime(QDateTime(QDate(2026, 12, 21), QTime(12, 0), zone));
        f->stub.refuseConnections();
        menu(QStringLiteral("lblMenuTvGrid"));
        QVERIFY(idle());
        f->settle(1000);
        // The dates were kept on the day before: none stand in for today's.
        QVERIFY(showsText(QStringLiteral("برنامج الاثنين")));
        QVERIFY(!showsText(QStringLiteral("برنامج الأحد")));
        tap(QStringLiteral("BcTommorow"));
        QVERIFY(idle());
        f->settle(1000);
        // Tomorrow is now 22 December, which was not fetched on the 20th. The programs kept for
        // the 21st must not fill in for it, and the message below takes their place.
        QVERIFY(!showsText(QStringLiteral("برنامج الاثنين")));
        QCOMPARE(f->ui->shown(QStringLiteral("lblDayMessage"))->property("text").toString(),
            QStringLiteral("تعذّر تحميل برامج هذا اليوم"));
    }
};

// The list is built on the first call and lives until the program ends, so the reference a test
// takes to one of its rows stays valid throughout.
const QList<ScreenRow>& TestOfflineUi::rows()
{
    using T = TestOfflineUi;
    static const QList<ScreenRow> all = {
        { feed("getHomeView.aspx"),
            [](const QString& text) {
                // Puts the text in place of the category name that homeAnswer() writes. Were that
                // name to change, nothing would be replaced and the first check of the home row
                // would fail.
                return homeAnswer(2, 2, 2, 2).replace("فئة 4", text.toUtf8());
            },
            {}, [](T& t) { t.tap(QStringLiteral("LogoGroup")); } },
        { feed("getProgramsFromCat.aspx"), programs,
            [](FeedStub& stub) { stub.answer(feed("getProgramsCat.aspx"), categories()); },
            [](T& t) { t.menu(QStringLiteral("lblMenuPrograms")); } },
        { feed("getProgram.aspx"), program, {},
            [](T& t) {
                t.push(ScreenKind::ProgramDetails, { { "ProgID", 12 } });
            } },
        { feed("getEpisode.aspx"), episode, {},
            [](T& t) {
                t.push(ScreenKind::EpisodeView, { { "EpisodeID", 345 }, { "ProgID", 12 } });
            } },
        { feed("getSchedulePrograms.aspx"), schedulePrograms,
            [](FeedStub& stub) { stub.answer(feed("getScheduleDates.aspx"), scheduleDates()); },
            [](T& t) { t.menu(QStringLiteral("lblMenuTvGrid")); } },
        { feed("GetNotifications.aspx"), notifications, {},
            [](T& t) { t.menu(QStringLiteral("lblMenuNotifications")); } },
        { feed("getAboutUs.aspx"), about, {},
            [](T& t) { t.menu(QStringLiteral("lblMenuAboutUs")); } },
        { feed("getCountries.aspx"), countries, {},
            [](T& t) { t.menu(QStringLiteral("lblMenuContactUs")); },
            [](T& t) {
                // The country names are in a list that opens from this field. It has to be open
                // while the text is looked for, and closed again before the retry can be tapped.
                t.tap(QStringLiteral("BCCountry"));
                t.f->settle(400);
            },
            [](T& t) {
                QTest::keyClick(t.f->ui->window(), Qt::Key_Escape);
                t.f->settle(400);
            } },
    };
    return all;
}

QTEST_MAIN(TestOfflineUi)
#include "tst_offlineui.moc"
