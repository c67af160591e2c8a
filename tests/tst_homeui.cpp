#include "HomeAnswers.h"
#include "TestPictures.h"
#include "UiFixture.h"
#include "app/Navigator.h"
#include "pictures/FittedPicture.h"
#include "pictures/PictureCache.h"
#include "pictures/PictureImageProvider.h"
#include "views/home/HomeSlider.h"
#include "views/home/HomeView.h"

#include <QCoreApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// The real home screen in the real window: taps by objectName reach the screen object.
class TestHomeUi : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;
    HomeView* home = nullptr;

    const QString prayerPath = QStringLiteral("/SorvanTvFeeds/getPrayerTime.aspx");

    QQuickItem* shown(const QString& name, QQuickItem* within = nullptr) const
    {
        return f->ui->shown(name, within);
    }

private slots:
    void init()
    {
        f.emplace();
        f->stub.answer(QStringLiteral("/SorvanTvFeeds/getHomeView.aspx"),
            FeedAnswer::xml(homeAnswer(3, 4, 2, 2)));
        f->stub.answerFile(prayerPath, QStringLiteral("prayer_two.xml"));
        f->stub.answerFile(QStringLiteral("/SorvanTvFeeds/getPrayerCountries.aspx"),
            QStringLiteral("countries.xml"));
        // The tiles load their picture straight from the server.
        f->stub.answer(QStringLiteral("/uploadImages/ProgramsImages/latest.png"),
            png(160, 90, QColor("#1a499a")), 200, "image/png");
        QVERIFY(f->loadAppWindow(QSize(405, 720)));
        f->app->start();
        home = qobject_cast<HomeView*>(f->app->navigator()->activeScreen());
        QVERIFY(f->waitFor([&] { return home->prayer()->countries()->count() == 3; }));
        f->settle(1200);
    }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    void slidePlayOpensTheLatestEpisode()
    {
        QQuickItem* play = shown(QStringLiteral("play"), shown(QStringLiteral("HGPresSlider")));
        QVERIFY(f->ui->tap(play));
        f->settle(400);
        const NavRecord record = f->app->navigator()->record(1);
        QCOMPARE(record.kind, ScreenKind::EpisodeView);
        QCOMPARE(record.request->value("EpisodeID").toInt(), 11);
        QCOMPARE(record.request->value("ProgID").toInt(), 1);
    }

    // After a width change the pages keep their place and the turn after the last page goes back
    // to the first: the strip never shows a blank page.
    void sliderFollowsAWidthChange_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wider") << 500;
        QTest::newRow("narrower") << 360;
    }

    void sliderFollowsAWidthChange()
    {
        QFETCH(int, width);
        HomeSlider* slider = home->slider();
        QQuickItem* scroller = shown(QStringLiteral("topEpisodesScroller"));
        QVERIFY(scroller);
        f->settle(10'000 + 1'100);
        QCOMPARE(slider->position(), 405.0);

        f->ui->window()->resize(width, 720);
        f->settle(50);
        QCOMPARE(scroller->width(), double(width));
        QCOMPARE(slider->position(), double(width));
        // Three pages: the strip's first page is at its right end.
        QCOMPARE(scroller->property("contentX").toDouble(), double(width));

        const QList<int> pages { 2, 0, 1, 2, 0 };
        for (int page : pages) {
            f->settle(10'000);
            QCOMPARE(slider->position(), double(page * width));
            const double contentX = scroller->property("contentX").toDouble();
            QCOMPARE(contentX, double((2 - page) * width));
            QCOMPARE(slider->markedBullet(), page);
        }
    }

    // The mouse over what a click reaches shows the pointing hand and lays the theme's hover
    // veil over that control; over a plain text it is the arrow, with no veil.
    void pointerOverClickables_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("within");
        QTest::addColumn<bool>("clickable");

        QTest::newRow("burger") << "MenuGroup" << QString() << true;
        QTest::newRow("live") << "HGImgLive" << QString() << true;
        QTest::newRow("slide title") << "VGSliderText"
                                     << "HGPresSlider" << true;
        QTest::newRow("slide play") << "play"
                                    << "HGPresSlider" << true;
        QTest::newRow("slide picture") << "HGSliderPicture"
                                       << "HGPresSlider" << false;
        QTest::newRow("latest show") << "ListBottomLatestShows" << QString() << true;
        QTest::newRow("block row") << "HorizontalArticleLstRender" << QString() << true;
        QTest::newRow("bullets") << "BDBulletsIndexContainer" << QString() << false;
    }

    void pointerOverClickables()
    {
        QFETCH(QString, name);
        QFETCH(QString, within);
        QFETCH(bool, clickable);
        QQuickItem* target = within.isEmpty() ? shown(name) : shown(name, shown(within));
        QVERIFY(target);
        // Scrolled into view first, by the wheel, as a user does.
        QQuickItem* page = shown(QStringLiteral("HomeViewScroller"));
        for (int notch = 0; notch < 20; ++notch) {
            const QRectF box
                = target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
            if (box.bottom() <= f->ui->window()->height() - 10)
                break;
            QVERIFY(f->ui->wheel(page, QPoint(0, -120)));
            f->settle(300);
        }
        QVERIFY(f->ui->hover(target));
        f->settle(50);
        QQuickItem* veil = f->ui->findItem(QStringLiteral("hoverVeil"));
        QVERIFY(veil);
        const Qt::CursorShape shape = f->ui->window()->cursor().shape();
        if (!clickable) {
            QCOMPARE(shape, Qt::ArrowCursor);
            QVERIFY(!veil->isVisible());
            return;
        }
        QCOMPARE(shape, Qt::PointingHandCursor);
        QVERIFY(veil->isVisible());
        const QPointF centre
            = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        const QRectF veiled = veil->mapRectToScene(QRectF(0, 0, veil->width(), veil->height()));
        QVERIFY(veiled.contains(centre));
        QCOMPARE(veil->property("color").value<QColor>(), QColor(0x0d, 0x2a, 0x5c, 0x1a));

        // The pointer leaves the window: no veil is left behind.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(f->ui->window(), &leave);
        f->settle(50);
        QVERIFY(!veil->isVisible());
    }

    // The mouse wheel over the slider turns it by whole pages, tilted or turned with Shift
    // held, and never past its ends; the vertical wheel alone scrolls the screen, not the
    // slider; no binding loop is reported (a QML warning fails the test).
    void wheelOverTheSlider()
    {
        HomeSlider* slider = home->slider();
        QQuickItem* scroller = shown(QStringLiteral("topEpisodesScroller"));
        QQuickItem* page = shown(QStringLiteral("HomeViewScroller"));
        QVERIFY(scroller && page);
        QCOMPARE(slider->position(), 0.0);

        QVERIFY(f->ui->wheel(scroller, QPoint(120, 0)));
        f->settle(300 + 50);
        QCOMPARE(slider->position(), 405.0);
        QCOMPARE(slider->markedBullet(), 1);
        QVERIFY(f->ui->wheel(scroller, QPoint(0, -120), Qt::ShiftModifier));
        f->settle(300 + 50);
        QCOMPARE(slider->position(), 810.0);
        // Three pages: no further.
        QVERIFY(f->ui->wheel(scroller, QPoint(0, -120), Qt::ShiftModifier));
        f->settle(300 + 50);
        QCOMPARE(slider->position(), 810.0);
        QVERIFY(f->ui->wheel(scroller, QPoint(-120, 0)));
        f->settle(300 + 50);
        QCOMPARE(slider->position(), 405.0);
        QCOMPARE(scroller->property("contentX").toDouble(), 405.0);

        const double top = page->property("contentY").toDouble();
        QVERIFY(f->ui->wheel(scroller, QPoint(0, -120)));
        f->settle(300);
        QCOMPARE(slider->position(), 405.0);
        QVERIFY(page->property("contentY").toDouble() > top);
        // The next automatic turn a whole rotation after the wheel's.
        f->settle(10'000 - 700);
        QCOMPARE(slider->position(), 405.0);
        f->settle(700 + 1'100);
        QCOMPARE(slider->position(), 810.0);
    }

    // Over the latest shows: the horizontal wheel and Shift with the wheel move the strip on to
    // its later tiles and back; the vertical wheel scrolls the screen and leaves the strip.
    void wheelOverTheLatestShows()
    {
        QQuickItem* strip = shown(QStringLiteral("VideosScroller"));
        QQuickItem* page = shown(QStringLiteral("HomeViewScroller"));
        QVERIFY(strip && page);
        const double start = strip->property("contentX").toDouble();
        QVERIFY(f->ui->wheel(strip, QPoint(0, -120), Qt::ShiftModifier));
        f->settle(100);
        const double later = strip->property("contentX").toDouble();
        // Right to left: the later tiles lie to the left.
        QVERIFY2(later < start, qPrintable(QStringLiteral("%1 -> %2").arg(start).arg(later)));
        QVERIFY(f->ui->wheel(strip, QPoint(-120, 0)));
        f->settle(100);
        QCOMPARE(strip->property("contentX").toDouble(), start);

        const double top = page->property("contentY").toDouble();
        QVERIFY(f->ui->wheel(strip, QPoint(0, -120)));
        f->settle(100);
        QCOMPARE(strip->property("contentX").toDouble(), start);
        QVERIFY(page->property("contentY").toDouble() > top);
    }

    // The window resized, narrower or to a wide window's column, with the latest shows at their
    // start or moved on: at the start, the first tile's right edge stays a margin of 24 units
    // inside the strip's (no tile is cut at the start); moved on, the tile across the start keeps
    // its place there, in units.
    void latestShowsFollowAResize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("movedOn");
        QTest::newRow("narrower") << QSize(360, 720) << false;
        QTest::newRow("wide window") << QSize(1000, 700) << false;
        QTest::newRow("wider") << QSize(600, 720) << false;
        QTest::newRow("moved on, wide window") << QSize(1000, 700) << true;
        QTest::newRow("moved on, wider") << QSize(600, 720) << true;
    }

    void latestShowsFollowAResize()
    {
        QFETCH(QSize, size);
        QFETCH(bool, movedOn);
        QQuickItem* strip = shown(QStringLiteral("VideosScroller"));
        QVERIFY(strip);
        const auto tile = [&](int index) {
            QQuickItem* item = nullptr;
            QMetaObject::invokeMethod(
                strip, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
            return item;
        };
        const auto ratio = [&] { return f->app->metrics()->ratio(); };
        const auto startEdge
            = [&] { return strip->mapToScene(QPointF(strip->width(), 0)).x() - 24 * ratio(); };
        // How far the tile's right edge lies past the start, in units.
        const auto past = [&](int index) {
            return (tile(index)->mapToScene(QPointF(tile(index)->width(), 0)).x() - startEdge())
                / ratio();
        };
        const auto across = [&] {
            for (int k = 0; tile(k); ++k) {
                if (tile(k)->mapToScene(QPointF()).x() < startEdge() - 1 && past(k) >= -1)
                    return k;
            }
            return -1;
        };
        int first = 0;
        double before = 0;
        if (movedOn) {
            // Shift and the wheel, as a user moves the strip on.
            for (int turns = 0; turns < 6 && across() < 1; ++turns) {
                QVERIFY(f->ui->wheel(strip, QPoint(0, -120), Qt::ShiftModifier));
                f->settle(100);
            }
            first = across();
            QVERIFY(first > 0);
            before = past(first);
        }

        f->ui->window()->resize(size);
        f->settle(400);
        QVERIFY(tile(first));
        QVERIFY2(std::abs(past(first) - before) <= 1,
            qPrintable(QStringLiteral("tile %1 %2 units past the start, was %3")
                           .arg(first)
                           .arg(past(first))
                           .arg(before)));
    }

    // The countries popup open, the window resized or maximised (to a wide window's column,
    // narrower, or a screen's size): the popup's dark layer covers the app's column, no more, and
    // its countries stay in it.
    void popupFollowsAResize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide window") << QSize(1280, 800);
        QTest::newRow("narrower") << QSize(320, 568);
        QTest::newRow("screen") << QSize(1920, 1080);
    }

    void popupFollowsAResize()
    {
        QFETCH(QSize, size);
        QQuickItem* scroller = shown(QStringLiteral("HomeViewScroller"));
        QQuickItem* box = shown(QStringLiteral("countryBox"));
        QVERIFY(scroller && box);
        scroller->setProperty(
            "contentY", box->mapToItem(scroller->childItems().first(), QPointF(0, 0)).y() - 100);
        f->settle(100);
        QVERIFY(f->ui->tap(shown(QStringLiteral("countryBox"))));
        f->settle(400);
        QVERIFY(home->countriesPopup());

        f->ui->window()->resize(size);
        f->settle(400);
        QVERIFY(home->countriesPopup());
        const AppMetrics* metrics = f->app->metrics();
        const QRectF column(metrics->columnX(), 0, metrics->appWidth(), size.height());
        QQuickItem* layer = shown(QStringLiteral("darkLayer"));
        QVERIFY(layer);
        QCOMPARE(layer->mapRectToScene(QRectF(0, 0, layer->width(), layer->height())), column);
        QQuickItem* row = shown(QStringLiteral("countryRow0"));
        QVERIFY(row);
        const QRectF rowBox = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        QVERIFY2(column.contains(rowBox),
            qPrintable(QStringLiteral("row at %1,%2 %3x%4")
                           .arg(rowBox.x())
                           .arg(rowBox.y())
                           .arg(rowBox.width())
                           .arg(rowBox.height())));
        QVERIFY(f->ui->tap(shown(QStringLiteral("ion_close"))));
        f->settle(400);
        QVERIFY(!home->countriesPopup());
    }

    // A width change in the middle of a turn ends the turn on its page.
    void widthChangeDuringATurn()
    {
        HomeSlider* slider = home->slider();
        for (int ms = 0; ms < 10'000 && !slider->isAnimating(); ms += 16)
            f->settle(16);
        f->settle(400);
        QVERIFY(slider->isAnimating());
        f->ui->window()->resize(500, 720);
        f->settle(50);
        QVERIFY(!slider->isAnimating());
        QCOMPARE(slider->position(), 500.0);
        QCOMPARE(slider->markedBullet(), 1);
    }

    // A home whose request fails says that the channel could not be reached, with a retry
    // control; the toast stays silent, and a later success shows the home as usual.
    void failedHomeOffersARetry_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("error status") << 0;
        QTest::newRow("connection reset") << 1;
        QTest::newRow("malformed answer") << 2;
    }

    void failedHomeOffersARetry()
    {
        QFETCH(int, fault);
        const QString homePath = QStringLiteral("/SorvanTvFeeds/getHomeView.aspx");
        const FeedAnswer faults[]
            = { FeedAnswer::error(503), FeedAnswer::closeConnection(), FeedAnswer::malformed() };
        f->stub.answer(homePath, faults[fault]);
        QVERIFY(f->ui->tap(shown(QStringLiteral("LogoGroup"))));
        QVERIFY(f->waitFor([&] {
            return f->stub.requestCount(homePath) >= 2 && f->app->feeds()->pendingCount() == 0;
        }));
        f->settle(1200);
        auto* second = qobject_cast<HomeView*>(f->app->navigator()->activeScreen());
        QVERIFY(second && second != home);
        QVERIFY(shown(QStringLiteral("lblHomeFault")));
        QVERIFY(!shown(QStringLiteral("HGPresSlider")));
        QVERIFY(!second->messageVisible());

        f->stub.answer(homePath, FeedAnswer::xml(homeAnswer(3, 4, 2, 2)));
        const int asked = f->stub.requestCount(homePath);
        QVERIFY(f->ui->tap(shown(QStringLiteral("btnHomeRetry"))));
        QVERIFY(f->waitFor([&] { return second->answered(); }));
        f->settle(400);
        QCOMPARE(f->stub.requestCount(homePath), asked + 1);
        QVERIFY(!shown(QStringLiteral("lblHomeFault")));
        QVERIFY(shown(QStringLiteral("HGPresSlider")));
        QVERIFY(shown(QStringLiteral("VGProgCat1")));
    }

    // A long category title ends in an ellipsis within its bar, clear of "المزيد".
    void longBlockTitleElides()
    {
        const QString homePath = QStringLiteral("/SorvanTvFeeds/getHomeView.aspx");
        QByteArray answer = homeAnswer(1, 1, 2, 2);
        answer.replace(QStringLiteral("فئة 4").toUtf8(),
            QString(12, QChar(u'x'))
                .replace(QStringLiteral("x"), QStringLiteral("برامج حوارية "))
                .toUtf8());
        f->stub.answer(homePath, FeedAnswer::xml(answer));
        QVERIFY(f->ui->tap(shown(QStringLiteral("LogoGroup"))));
        auto* second = qobject_cast<HomeView*>(f->app->navigator()->activeScreen());
        QVERIFY(f->waitFor([&] { return second && second->answered(); }));
        f->settle(1200);
        QQuickItem* title = shown(QStringLiteral("lblProgCat1"));
        QQuickItem* more = shown(QStringLiteral("lblMore1"));
        QVERIFY(title && more);
        QVERIFY(title->property("truncated").toBool());
        const QRectF titleBox = title->mapRectToScene(
            QRectF(0, 0, title->property("contentWidth").toDouble(), title->height()));
        const QRectF moreBox = more->mapRectToScene(QRectF(0, 0, more->width(), more->height()));
        QVERIFY(!titleBox.intersects(moreBox));
        QVERIFY(title->mapRectToScene(QRectF(0, 0, title->width(), title->height()))
                    .intersected(moreBox)
                    .isEmpty());
    }

    // Feed texts are shown as they are written: a title holding markup fetches nothing and shows
    // its angle brackets.
    void feedTextsArePlain()
    {
        FeedStub foreign;
        foreign.answer(QStringLiteral("/t.png"), QByteArray(), 200, "image/png");
        const QString markup
            = QStringLiteral("<img src=\"%1\"><b>عنوان</b>").arg(foreign.url("/t.png").toString());
        QByteArray answer = homeAnswer(2, 2, 2, 2);
        const QByteArray escaped = markup.toHtmlEscaped().toUtf8();
        answer.replace(QStringLiteral("شريحة 1").toUtf8(), escaped);
        answer.replace(QStringLiteral("فئة 4").toUtf8(), escaped);
        answer.replace("<ProgramId>7</ProgramId>",
            "<ProgramId>7</ProgramId><Title>" + escaped + "</Title><PublishingDate>" + escaped
                + "</PublishingDate>");
        answer.replace(QStringLiteral("برنامج 901").toUtf8(), escaped);
        f->stub.answer(QStringLiteral("/SorvanTvFeeds/getHomeView.aspx"), FeedAnswer::xml(answer));
        QVERIFY(f->ui->tap(shown(QStringLiteral("LogoGroup"))));
        auto* second = qobject_cast<HomeView*>(f->app->navigator()->activeScreen());
        QVERIFY(f->waitFor([&] { return second && second->answered(); }));
        f->settle(1200);
        f->ui->window()->grabWindow();
        f->settle(200);
        QCOMPARE(foreign.requests().size(), 0);
        QQuickItem* blockTitle = shown(QStringLiteral("lblProgCat1"));
        QVERIFY(blockTitle);
        QCOMPARE(blockTitle->property("text").toString(), markup);
        // Shown as text, the markup is as wide as its characters.
        QVERIFY(blockTitle->property("truncated").toBool()
            || blockTitle->property("contentWidth").toDouble() > 100);
    }

    void blockTitleOpensItsCategory()
    {
        QQuickItem* scroller = shown(QStringLiteral("HomeViewScroller"));
        QQuickItem* title = shown(QStringLiteral("titleBar2"));
        scroller->setProperty(
            "contentY", title->mapToItem(scroller->childItems().first(), QPointF(0, 0)).y());
        f->settle(100);
        QVERIFY(f->ui->tap(title));
        f->settle(400);
        QCOMPARE(f->app->navigator()->record(1).kind, ScreenKind::ProgramCategory);
        QCOMPARE(f->app->navigator()->record(1).request->value("CatID").toInt(), 9);
    }

    void countryRowAsksForItsTimes()
    {
        QCOMPARE(
            shown(QStringLiteral("lblFajr"))->property("text").toString(), QStringLiteral("04:32"));
        QQuickItem* scroller = shown(QStringLiteral("HomeViewScroller"));
        QQuickItem* box = shown(QStringLiteral("countryBox"));
        scroller->setProperty(
            "contentY", box->mapToItem(scroller->childItems().first(), QPointF(0, 0)).y() - 100);
        f->settle(100);
        QVERIFY(f->ui->tap(shown(QStringLiteral("countryBox"))));
        f->settle(400);
        QVERIFY(home->countriesPopup());
        QQuickItem* row = shown(QStringLiteral("countryRow1"));
        QVERIFY(row);
        const int before = f->stub.requestCount(prayerPath);
        QVERIFY(f->ui->tap(row));
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(prayerPath) == before + 1; }));
        QCOMPARE(f->stub.lastRequest(prayerPath).formValue("CountryID"), QStringLiteral("963"));
        QCOMPARE(f->stub.lastRequest(prayerPath).formValue("CalculateTimeZone"),
            QStringLiteral("false"));
        f->settle(500);
        QVERIFY(!home->countriesPopup());
    }

    // The slider asks for the picture of the page in view, then, once the screen is shown, of
    // the page a turn brings next; never of every page at start. Each turn asks for the page
    // after the new one.
    void slidePicturesComeOneTurnAhead()
    {
        const auto picturePath = [](int slide) {
            return QStringLiteral("/uploadImages/ProgramsImages/s%1.png").arg(slide);
        };
        QString slides;
        for (int i = 1; i <= 5; ++i) {
            slides += QStringLiteral("<Item><ID>%1</ID><LastEpisodeID>%1</LastEpisodeID>"
                                     "<Title>شريحة %1</Title><Thumbnail>s%1.png</Thumbnail></Item>")
                          .arg(i);
        }
        f->stub.answer(QStringLiteral("/SorvanTvFeeds/getHomeView.aspx"),
            FeedAnswer::xml(QStringLiteral("<Home><controls><controlPres1>%1</controlPres1>"
                                           "</controls></Home>")
                                .arg(slides)
                                .toUtf8()));
        QVERIFY(f->ui->tap(shown(QStringLiteral("LogoGroup"))));
        auto* second = qobject_cast<HomeView*>(f->app->navigator()->activeScreen());
        QVERIFY(second && second != home);
        QVERIFY(f->waitFor([&] { return second->answered(); }));
        const auto requested = [&] {
            QList<int> counts;
            for (int i = 1; i <= 5; ++i)
                counts.append(f->stub.requestCount(picturePath(i)));
            return counts;
        };
        // While the screen comes in, only the page in view.
        f->settle(400);
        QVERIFY(f->waitFor([&] { return f->app->pictures()->pendingCount() == 0; }));
        QCOMPARE(second->contentOpacity(), 0.0);
        QCOMPARE(requested(), QList<int>({ 1, 0, 0, 0, 0 }));
        f->settle(800);
        QVERIFY(f->waitFor([&] { return requested() == QList<int>({ 1, 1, 0, 0, 0 }); }));
        f->settle(10'000 + 1'100);
        QCOMPARE(second->slider()->position(), 405.0);
        QVERIFY(f->waitFor([&] { return requested() == QList<int>({ 1, 1, 1, 0, 0 }); }));
        f->settle(10'000);
        QVERIFY(f->waitFor([&] { return requested() == QList<int>({ 1, 1, 1, 1, 0 }); }));
    }

    // The rows of the program blocks fetch their pictures once they come within a screen's
    // height of the view, not all at start; a finger scrolling down finds every row in view with
    // its picture asked for before it came in.
    void blockPicturesComeWhenNear()
    {
        const auto picturePath = [](int id) {
            return QStringLiteral("/uploadImages/ProgramsImages/p%1-800x450.png").arg(id);
        };
        f->stub.answer(QStringLiteral("/SorvanTvFeeds/getHomeView.aspx"),
            FeedAnswer::xml(homeAnswer(3, 4, 20, 20, 6, 8)));
        QVERIFY(f->ui->tap(shown(QStringLiteral("LogoGroup"))));
        auto* second = qobject_cast<HomeView*>(f->app->navigator()->activeScreen());
        QVERIFY(second && second != home);
        QVERIFY(f->waitFor([&] { return second->answered(); }));
        f->settle(1200);
        QVERIFY(f->waitFor([&] {
            return f->app->feeds()->pendingCount() == 0 && f->app->pictures()->pendingCount() == 0;
        }));
        QCOMPARE(f->stub.requestCount(picturePath(601)), 1);
        // The second block starts more than two screens below the view.
        for (int id = 801; id <= 820; ++id)
            QCOMPARE(f->stub.requestCount(picturePath(id)), 0);

        QQuickItem* scroller = shown(QStringLiteral("HomeViewScroller"));
        QQuickItem* lists[]
            = { shown(QStringLiteral("lstProgCat1")), shown(QStringLiteral("lstProgCat2")) };
        const QRectF view
            = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        // Every row in view: its picture asked for, and come to the server.
        auto rowsInViewAskedFor = [&] {
            for (int block = 0; block < 2; ++block) {
                for (int i = 0; i < 20; ++i) {
                    QQuickItem* row = nullptr;
                    QMetaObject::invokeMethod(
                        lists[block], "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, i));
                    if (!row
                        || !row->mapRectToScene(QRectF(0, 0, row->width(), row->height()))
                                .intersects(view))
                        continue;
                    const int id = (block == 0 ? 600 : 800) + i + 1;
                    auto* picture = row->findChild<FittedPicture*>();
                    if (!picture || !picture->isWanted())
                        return QStringLiteral("row %1 in view, its picture not asked for").arg(id);
                    if (!f->waitFor([&] { return f->stub.requestCount(picturePath(id)) == 1; }))
                        return QStringLiteral("row %1: %2 requests")
                            .arg(id)
                            .arg(f->stub.requestCount(picturePath(id)));
                }
            }
            return QString();
        };
        // Drags of 300 pixels, 25 a frame, as a thumb scrolls down the screen.
        const QString missing = f->scrollToEnd(scroller, {}, rowsInViewAskedFor);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
        QVERIFY(scroller->property("atYEnd").toBool());
        QCOMPARE(f->stub.requestCount(picturePath(820)), 1);
    }

    // The popup holds the keyboard: the back key closes it first, and only the next one pops the
    // screen underneath (a second home screen, which the logo opens).
    void systemBackClosesThePopupFirst_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("back") << int(Qt::Key_Back);
        QTest::newRow("escape") << int(Qt::Key_Escape);
    }

    void systemBackClosesThePopupFirst()
    {
        QFETCH(int, key);
        f->app->header()->tapLogoGroup();
        auto* second = qobject_cast<HomeView*>(f->app->navigator()->activeScreen());
        QVERIFY(second && second != home);
        QVERIFY(f->waitFor([&] { return second->prayer()->countries()->count() == 3; }));
        f->settle(1200);
        QQuickItem* scroller = shown(QStringLiteral("HomeViewScroller"));
        QQuickItem* box = shown(QStringLiteral("countryBox"));
        scroller->setProperty(
            "contentY", box->mapToItem(scroller->childItems().first(), QPointF(0, 0)).y() - 100);
        f->settle(100);
        QVERIFY(f->ui->tap(shown(QStringLiteral("countryBox"))));
        f->settle(400);
        QVERIFY(second->countriesPopup());

        // Keys the popup does not use reach nothing behind it.
        QTest::keyClick(f->ui->window(), Qt::Key_Tab);
        QTest::keyClick(f->ui->window(), Qt::Key_Space);
        QVERIFY(second->countriesPopup());

        QTest::keyClick(f->ui->window(), Qt::Key(key));
        f->settle(100);
        QVERIFY(!second->countriesPopup());
        QCOMPARE(f->app->navigator()->depth(), 2);

        QTest::keyClick(f->ui->window(), Qt::Key(key));
        f->settle(400);
        QCOMPARE(f->app->navigator()->depth(), 1);
    }
};

QTEST_MAIN(TestHomeUi)
#include "tst_homeui.moc"
