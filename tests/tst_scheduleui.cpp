/*
 * Runs the schedule screen in a loaded app window against a stub feed server, then checks both
 * what the items show and which requests the stub received. The helpers build XML answers, init()
 * opens the screen with them, and each test then taps, scrolls or opens a second schedule. An
 * answer has to be set before the action that requests it. Since init() has already used one
 * programs request, the next one a test causes is number 2. Tests wait for the request to be
 * counted, then for the feeds to go idle, then let the window settle before they measure anything.
 */
#include "ScheduleAnswers.h"
#include "UiFixture.h"
#include "app/Navigator.h"
#include "pictures/FittedPicture.h"
#include "pictures/PictureCache.h"
#include "views/schedule/Schedule.h"

#include <QAccessible>
#include <QColor>
#include <QQuickItem>
#include <QTest>

namespace {

// Each path is used both to set the stub's answer and to count requests.
const QString datesPath = QStringLiteral("/SorvanTvFeeds/getScheduleDates.aspx");
const QString programsPath = QStringLiteral("/SorvanTvFeeds/getSchedulePrograms.aspx");

// Every day is named "يوم", but tomorrow as given.
QByteArray dates(const QByteArray& tomorrowName = "يوم", const QByteArray& tomorrowDate = {})
{
    // The callback gives one day per index, and the second argument is the programme on air. Its
    // ID 77 and title are what showingNowOpensTheProgramOnAir() looks for.
    return scheduleDatesAnswer(
        [&](int i) {
            // Index 8 is tomorrow. With no date given it gets the default for its index, "9 كانون
            // الأول".
            const bool tomorrow = i == 8;
            return ScheduleDay { tomorrow ? tomorrowName : QByteArray("يوم"),
                tomorrow && !tomorrowDate.isEmpty() ? tomorrowDate
                                                    : QByteArray::number(i + 1) + " كانون الأول" };
        },
        "<LiveShow><Title>على الهواء</Title><Thumbnail>live.png</Thumbnail><ID>77</ID>"
        "</LiveShow>");
}

// `count` programs; with `ownPictures`, program i shows p<i>.png, else all show p.png.
QByteArray programs(int count, const QByteArray& title = "برنامج", bool ownPictures = false)
{
    // Title and picture go into the XML unescaped, so callers must pass text without markup
    // characters. A count of 0 gives an empty root element.
    QByteArray xml = "<R>";
    for (int i = 1; i <= count; ++i) {
        // Separate names let a test tie each picture request to one card, as IDs run from 1:
        // program 3 asks for p3.png.
        const QByteArray picture = ownPictures ? "p" + QByteArray::number(i) + ".png" : "p.png";
        xml += "<Programs><ID>" + QByteArray::number(i) + "</ID><Title>" + title + "</Title>"
            + "<FromTime>09:00</FromTime><ProgramTime>30 دقيقة</ProgramTime><Thumbnail>" + picture
            + "</Thumbnail><NowVisible>false</NowVisible></Programs>";
    }
    return xml + "</R>";
}

} // namespace

// The real schedule in the real window: taps on the day cells, the showing-now box and the retry
// reach the screen object.
class TestScheduleUi : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;
    // Not owned here, and set again by init() for each test. A test that pushes a second schedule
    // leaves this pointing at the first.
    Schedule* schedule = nullptr;

    // The search starts at the shown schedule, so an equal object name on another screen is not
    // picked up. Tests use a null result to check that an item is hidden.
    QQuickItem* shown(const QString& name) const
    {
        return f->ui->shown(name, f->ui->shown(QStringLiteral("Schedule")));
    }

    // The item must be on show, because the result of shown() is used without a null check.
    QColor colour(const QString& name) const
    {
        return shown(name)->property("color").value<QColor>();
    }

    // Counts feed requests only; pictures have a pending count of their own. Wait for the expected
    // request first, since the count is also zero before that request has been sent.
    bool waitForIdle()
    {
        return f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; });
    }

private slots:
    void init()
    {
        // Replaces whatever fixture the previous test left, so request counts and navigation start
        // afresh.
        f.emplace();
        f->stub.answer(datesPath, FeedAnswer::xml(dates()));
        f->stub.answer(programsPath, FeedAnswer::xml(programs(3)));
        // The layout is designed 750 wide, so this window scales it by 405 / 750 = 0.54. The
        // expected sizes in the tests follow from that.
        QVERIFY(f->loadAppWindow(QSize(405, 720)));
        QVERIFY(f->startApp());
        f->settle();
        f->app->navigator()->pushScreen(ScreenKind::Schedule);
        schedule = qobject_cast<Schedule*>(f->app->navigator()->activeScreen());
        // Checked before waitForIdle(), which could otherwise return before the programs are even
        // asked for.
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(programsPath) == 1; }));
        QVERIFY(waitForIdle());
        f->settle(1200);
    }

    // Qt Test calls this after each test and each data row, also when the test failed.
    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    // Goes through three states in turn: today chosen, tomorrow chosen but still loading, and
    // tomorrow loaded.
    void aDayCellChoosesItsDay()
    {
        const double ratio = 405.0 / 750;
        QCOMPARE(
            shown(QStringLiteral("Today"))->property("text").toString(), QStringLiteral("اليوم"));
        QCOMPARE(colour(QStringLiteral("BcToday")), QColor("#1a499a"));
        // A card is 673 design units high, here 673 * 0.54 = 363.42 pixels, so three programs make
        // 1090.26.
        QCOMPARE(shown(QStringLiteral("lstSchedulePrograms"))->height(), 3 * 673 * ratio);
        // Yesterday stands at the strip's right edge, today next to it.
        QQuickItem* yesterday = shown(QStringLiteral("BcYesterday"));
        // The cell's right edge in window coordinates. The margin of 6 design units is 3.24
        // pixels, so about 401.76 is expected, give or take one pixel.
        const double rightEdge = yesterday->mapToScene(QPointF(yesterday->width(), 0)).x();
        QVERIFY(qAbs(rightEdge - (405 - 6 * ratio)) < 1);

        // Holding the answer keeps the screen in its loading state while the checks below run. It
        // must be set before the tap, or the answer could arrive first.
        f->stub.hold(programsPath);
        QVERIFY(f->ui->tap(shown(QStringLiteral("BcTommorow"))));
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        // The day is sent as an offset from today: 1 for tomorrow, -1 for yesterday.
        QCOMPARE(f->stub.lastRequest(programsPath).formValue("daysToBeAdded"), QStringLiteral("1"));
        f->settle(400);
        // The highlight moves at the tap and does not wait for the programs: the new cell turns
        // blue with white text, the old one white with dark text.
        QCOMPARE(colour(QStringLiteral("BcTommorow")), QColor("#1a499a"));
        QCOMPARE(shown(QStringLiteral("TomorrowText"))->property("color").value<QColor>(),
            QColor("#ffffff"));
        QCOMPARE(colour(QStringLiteral("BcToday")), QColor("#ffffff"));
        QCOMPARE(shown(QStringLiteral("TodayText"))->property("color").value<QColor>(),
            QColor("#222222"));
        // The list and the loader take turns: while one is shown the other must be hidden.
        QVERIFY(!shown(QStringLiteral("BcSchedulePrograms")));
        QVERIFY(shown(QStringLiteral("TopLoader")));

        // Lets go of the first held answer, the only one there is.
        QVERIFY(f->stub.release(0));
        QVERIFY(waitForIdle());
        f->settle(900);
        QVERIFY(shown(QStringLiteral("BcSchedulePrograms")));
        QVERIFY(!shown(QStringLiteral("TopLoader")));

        // The chosen cell again asks for nothing.
        QVERIFY(f->ui->tap(shown(QStringLiteral("BcTommorow"))));
        // There is no event to wait for when nothing should happen, so a short settle gives an
        // unwanted request time to reach the stub.
        f->settle(100);
        // One request from init() and one from the first tap.
        QCOMPARE(f->stub.requestCount(programsPath), 2);
    }

    // The mouse wheel tilted, or turned with Shift held, moves the day strip through the
    // screen as a finger does, on to the later days (to the left) and back; turned alone it
    // leaves the strip where it is.
    void wheelOverTheDays()
    {
        QQuickItem* strip = shown(QStringLiteral("VideosScroller"));
        QVERIFY(strip);
        // The strip's place before any wheel turn, which the later steps are compared with.
        const double start = schedule->stripPosition();
        // A delta of 120 is one notch of a common wheel. With Shift held, the vertical turn has to
        // count as a sideways one.
        QVERIFY(f->ui->wheel(strip, QPoint(0, -120), Qt::ShiftModifier));
        f->settle(50);
        const double later = schedule->stripPosition();
        QVERIFY2(later > start, qPrintable(QStringLiteral("%1 -> %2").arg(start).arg(later)));
        // The position counts from the right end, while contentX counts from the left. With a
        // range of 500 and a position of 80, contentX would be 420.
        QCOMPARE(
            strip->property("contentX").toDouble(), strip->property("range").toDouble() - later);
        // A tilt the other way must undo the step exactly, which shows that both kinds of input
        // move the strip by the same amount.
        QVERIFY(f->ui->wheel(strip, QPoint(-120, 0)));
        f->settle(50);
        QCOMPARE(schedule->stripPosition(), start);
        // A plain vertical turn is sent last, from the start position, so any movement would show.
        QVERIFY(f->ui->wheel(strip, QPoint(0, -120)));
        f->settle(50);
        QCOMPARE(schedule->stripPosition(), start);
    }

    void showingNowOpensTheProgramOnAir()
    {
        // The box is absent while the list is at its top and comes only once the list has been
        // scrolled.
        QVERIFY(!shown(QStringLiteral("BCShowingNow")));
        shown(QStringLiteral("MainScroller"))->setProperty("contentY", 300);
        f->settle(500);
        QQuickItem* box = shown(QStringLiteral("BCShowingNow"));
        QVERIFY(box);
        QCOMPARE(shown(QStringLiteral("lblProgramName"))->property("text").toString(),
            QStringLiteral("على الهواء"));
        // Records count from 0, so the depth before the tap is also the index of the record the
        // tap adds: with a depth of 2, the new one is record(2).
        const int depth = f->app->navigator()->depth();
        QVERIFY(f->ui->tap(shown(QStringLiteral("SNImgContainer"))));
        f->settle(400);
        QCOMPARE(f->app->navigator()->depth(), depth + 1);
        const NavRecord top = f->app->navigator()->record(depth);
        QCOMPARE(top.kind, ScreenKind::ProgramDetails);
        // The ID of the live show in the dates answer has to travel with the navigation request.
        QCOMPARE(top.request->value("ProgID").toInt(), 77);
    }

    // Shift+Tab goes back from the header round to the footer and on to the showing-now box over
    // the list: reached once the box has slid in, and also while it is
    // still sliding in (it takes the keyboard's focus, and a tap, from the moment it comes), but
    // not while it slides out.
    void shiftTabReachesTheShowingNowBox_data()
    {
        // Where the list is put, how long to wait after that, and whether the focus should land on
        // the box. The short waits catch the box in the middle of its slide.
        QTest::addColumn<double>("scrolledTo");
        QTest::addColumn<int>("waited");
        QTest::addColumn<bool>("reached");
        QTest::newRow("slid in") << 300.0 << 500 << true;
        QTest::newRow("sliding in") << 300.0 << 50 << true;
        QTest::newRow("sliding out") << 0.0 << 50 << false;
    }

    // Presses Shift+Tab until the focus enters the list or the box, then checks which of the two
    // it was.
    void shiftTabReachesTheShowingNowBox()
    {
        QFETCH(double, scrolledTo);
        QFETCH(int, waited);
        QFETCH(bool, reached);
        QQuickItem* list = shown(QStringLiteral("MainScroller"));
        QVERIFY(list);
        // Back at the top, the box that had slid in goes.
        if (scrolledTo == 0) {
            // The box must be fully in first, or there would be nothing to slide out when the list
            // returns to the top.
            list->setProperty("contentY", 300);
            f->settle(500);
            QVERIFY(shown(QStringLiteral("BCShowingNow")));
        }
        list->setProperty("contentY", scrolledTo);
        f->settle(waited);

        // Backwards from where the screen put the focus, through the header and round through
        // the footer, without moving the list, up to the box or the list's last row.
        QQuickWindow* window = f->ui->window();
        // Used only for comparing pointers. If it were null it would match nothing, since the walk
        // below ends at a null item.
        QQuickItem* box = f->ui->findItem(QStringLiteral("BCShowingNow"));
        // Climbs through the parents, so focus on something inside a row or inside the box counts
        // too. With no focused item the answer is false.
        const auto onTheScreen = [&](const QQuickItem* item) {
            for (; item; item = item->parentItem()) {
                if (item == box || item == list)
                    return true;
            }
            return false;
        };
        // The limit of 20 keeps the test from going round the focus ring for ever if neither is
        // reached.
        for (int i = 0; i < 20 && !onTheScreen(window->activeFocusItem()); ++i) {
            // Qt reports Shift+Tab as the key Backtab, with the Shift modifier still set.
            QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
            // Kept to about one frame, because the box may still be sliding while the keys are
            // pressed.
            f->settle(16);
        }
        QQuickItem* focused = window->activeFocusItem();
        QVERIFY(focused);
        QCOMPARE(focused->objectName() == QLatin1String("BCShowingNow"), reached);
    }

    // The cards' pictures are fetched as the cards come near the view, not all with the day.
    void cardPicturesComeWhenNear()
    {
        // Has to match the names that programs() gives when each program has its own picture.
        const auto picturePath
            = [](int id) { return QStringLiteral("/uploadImages/ProgramsImages/p%1.png").arg(id); };
        // The day opened by init() uses p.png for all its programs, so the counts for p1.png to
        // p20.png still stand at zero here.
        f->stub.answer(programsPath, FeedAnswer::xml(programs(20, "برنامج", true)));
        QVERIFY(f->ui->tap(shown(QStringLiteral("BcTommorow"))));
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(programsPath) == 2; }));
        QVERIFY(waitForIdle());
        f->settle(1200);
        // The feed being idle says nothing about pictures, which are requested after the cards
        // exist.
        QVERIFY(f->waitFor([&] { return f->app->pictures()->pendingCount() == 0; }));
        // The first card is near the view, so its picture has come. Card 10 starts 9 * 363.42,
        // about 3271 pixels, down the list, in a window 720 high.
        QCOMPARE(f->stub.requestCount(picturePath(1)), 1);
        // Cards of 673 x 405 / 750 pixels: from the tenth on, more than two screens below.
        for (int id = 10; id <= 20; ++id)
            QCOMPARE(f->stub.requestCount(picturePath(id)), 0);

        QQuickItem* scroller = shown(QStringLiteral("MainScroller"));
        QQuickItem* list = shown(QStringLiteral("lstSchedulePrograms"));
        // Taken once in window coordinates, as scrolling moves the content while the scroller
        // itself stays in place.
        const QRectF view
            = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        // Every card in view: its picture asked for, and come to the server.
        const auto cardsInViewAskedFor = [&] {
            // The list has children that are not cards, so each one is checked by object name
            // before its index is read.
            const QList<QQuickItem*> cards = list->childItems();
            for (QQuickItem* card : cards) {
                if (card->objectName() != QLatin1String("VerticalArticleLstRender")
                    || !card->mapRectToScene(QRectF(0, 0, card->width(), card->height()))
                            .intersects(view))
                    continue;
                // The index counts from 0 and the IDs from 1.
                const int id = card->property("index").toInt() + 1;
                auto* picture = card->findChild<FittedPicture*>();
                if (!picture || !picture->isWanted())
                    return QStringLiteral("card %1 in view, its picture not asked for").arg(id);
                // Being wanted comes before the request reaches the stub, hence the wait. A
                // picture requested twice fails here as well, since the count has to be exactly 1.
                if (!f->waitFor([&] { return f->stub.requestCount(picturePath(id)) == 1; }))
                    return QStringLiteral("card %1: %2 requests")
                        .arg(id)
                        .arg(f->stub.requestCount(picturePath(id)));
            }
            return QString();
        };
        // Drags of 300 pixels, 25 a frame, as a thumb scrolls down the screen.
        const QString missing = f->scrollToEnd(scroller, { .maxDrags = 60 }, cardsInViewAskedFor);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        // Shows that the scroll reached the bottom and did not just run out of drags.
        QVERIFY(scroller->property("atYEnd").toBool());
        // Exactly one each: cards that left the view and pictures loaded early are not fetched
        // again.
        for (int id = 1; id <= 20; ++id)
            QCOMPARE(f->stub.requestCount(picturePath(id)), 1);
    }

    void retryAfterAFailedDay()
    {
        // Only the programs fail. The dates are already loaded, so the day cells can still be
        // tapped.
        f->stub.answerError(programsPath, 500);
        QVERIFY(f->ui->tap(shown(QStringLiteral("BcYesterday"))));
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(programsPath) == 2; }));
        QVERIFY(waitForIdle());
        f->settle(400);
        QVERIFY(!shown(QStringLiteral("TopLoader")));
        QCOMPARE(shown(QStringLiteral("lblDayMessage"))->property("text").toString(),
            QStringLiteral("تعذّر تحميل برامج هذا اليوم"));
        // The three programs of the day shown before must be gone, not left standing under the
        // message.
        QCOMPARE(shown(QStringLiteral("lstSchedulePrograms"))->height(), 0.0);

        // The good answer must be in place before the retry is tapped.
        f->stub.answer(programsPath, FeedAnswer::xml(programs(2)));
        QVERIFY(f->ui->tap(shown(QStringLiteral("btnRetry"))));
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(programsPath) == 3; }));
        // The retry asks for the day that failed, not for today.
        QCOMPARE(
            f->stub.lastRequest(programsPath).formValue("daysToBeAdded"), QStringLiteral("-1"));
        QVERIFY(waitForIdle());
        f->settle(900);
        QVERIFY(!shown(QStringLiteral("btnRetry")));
        // Two cards: 2 * 363.42 = 726.84 pixels.
        QCOMPARE(shown(QStringLiteral("lstSchedulePrograms"))->height(), 2 * 673 * 405.0 / 750);
    }

    // A long day name or date is cut inside its own cell, never drawn into the next one.
    void longDayTextsStayInTheirCell_data()
    {
        // An empty date makes dates() fall back to its short default, so each row stretches just
        // one of the two labels, or only the name.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("date");
        QTest::newRow("long name") << QByteArray("الخميس الطويل جدا جدا جدا") << QByteArray();
        QTest::newRow("long date")
            << QByteArray("غدا") << QByteArray("26 كانون الأول من السنة الطويلة جدا");
        QTest::newRow("latin name") << QByteArray("Thursday the very long day") << QByteArray();
    }

    void longDayTextsStayInTheirCell()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, date);
        // The first schedule has already read its dates, so the new ones are seen only by a second
        // schedule, which makes the second dates request.
        f->stub.answer(datesPath, FeedAnswer::xml(dates(name, date)));
        f->app->navigator()->pushScreen(ScreenKind::Schedule);
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(datesPath) == 2; }));
        QVERIFY(waitForIdle());
        f->settle(1200);

        QQuickItem* cell = shown(QStringLiteral("BcTommorow"));
        QVERIFY(cell);
        for (const QString& label :
            { QStringLiteral("Tomorrow"), QStringLiteral("TomorrowText") }) {
            // "Tomorrow" is the label with the day's name and "TomorrowText" the one with its
            // date.
            QQuickItem* text = f->ui->shown(label, cell);
            QVERIFY2(text, qPrintable(label));
            const QRectF box = text->mapRectToItem(cell, text->boundingRect());
            const double painted = text->property("paintedWidth").toDouble();
            // Left edge of the drawn text, taken as centred in its box. With a box at 10 that is
            // 100 wide and text 60 wide, it starts at 10 + (100 - 60) / 2 = 30 and ends at 90.
            const double left = box.left() + (box.width() - std::min(painted, box.width())) / 2;
            QVERIFY2(left >= 0 && left + std::min(painted, box.width()) <= cell->width(),
                qPrintable(label));
            QVERIFY2(box.left() >= 0 && box.right() <= cell->width(), qPrintable(label));
        }
        const QString shownName
            = f->ui->shown(QStringLiteral("Tomorrow"), cell)->property("text").toString();
        // Eliding changes only what is drawn; the text property keeps the whole name.
        QCOMPARE(shownName, QString::fromUtf8(name));
        // The size is in UTF-8 bytes: "غدا" takes 6 and counts as short, while the Latin name
        // takes 26.
        const bool longName = name.size() > 10;
        QCOMPARE(f->ui->shown(QStringLiteral("Tomorrow"), cell)->property("truncated").toBool(),
            longName);
        QCOMPARE(f->ui->shown(QStringLiteral("TomorrowText"), cell)->property("truncated").toBool(),
            !date.isEmpty());
    }

    void longTitleEndsInAnEllipsis_data()
    {
        // "cut" tells whether the title needs more than the two lines a card allows. The "two
        // lines" row is there for a title that must stay whole.
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << QByteArray("نور الهدى") << false;
        QTest::newRow("two lines") << QByteArray("برنامج المساء مع ضيوف القناة") << false;
        QTest::newRow("arabic, long") << QByteArray("برنامج طويل العنوان جدا يمتد على أكثر من "
                                                    "سطرين في بطاقة الجدول ويستمر بلا توقف حتى "
                                                    "نهاية اليوم وما بعدها")
                                      << true;
        QTest::newRow("latin, long") << QByteArray("A very long English title that runs over "
                                                   "more than two lines in the schedule card and "
                                                   "goes on")
                                     << true;
    }

    // A title of more than two lines shows two, the second ending in "…"; a shorter one shows
    // whole. A screen reader reads the whole title.
    void longTitleEndsInAnEllipsis()
    {
        QFETCH(QByteArray, title);
        QFETCH(bool, cut);
        // A single program, so the card looked up below is the one with this title.
        f->stub.answer(programsPath, FeedAnswer::xml(programs(1, title)));
        f->app->navigator()->pushScreen(ScreenKind::Schedule);
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(programsPath) == 2; }));
        QVERIFY(waitForIdle());
        f->settle(1200);

        QQuickItem* card = shown(QStringLiteral("VerticalArticleLstRender"));
        QVERIFY(card);
        QQuickItem* label = f->ui->shown(QStringLiteral("lblTitle"), card);
        QVERIFY(label);
        const QString full = QString::fromUtf8(title);
        const QString text = label->property("text").toString();
        QVERIFY(label->property("lineCount").toInt() <= 2);
        if (cut) {
            QCOMPARE(label->property("lineCount").toInt(), 2);
            // The ellipsis is part of the label's own text, which is why the label must not report
            // itself as truncated further down.
            QVERIFY2(text.endsWith(QChar(0x2026)), qPrintable(text));
            // Without the ellipsis and the space before it, what remains must be the start of the
            // title: "A very long …" gives "A very long".
            QVERIFY(full.startsWith(text.chopped(1).trimmed()));
            QVERIFY(text.size() < full.size());
            QVERIFY(!label->property("truncated").toBool());
        } else {
            QCOMPARE(text, full);
        }
        // The accessible name belongs to the card's "VGMain" item and not to the label, whose text
        // may have been shortened.
        QAccessibleInterface* reader
            = QAccessible::queryAccessibleInterface(f->ui->shown(QStringLiteral("VGMain"), card));
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), full);
    }
};

// Starts a GUI application, which the window needs. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestScheduleUi)
#include "tst_scheduleui.moc"
