#include "UiFixture.h"
#include "app/AppHeader.h"
#include "app/Navigator.h"
#include "pictures/PictureImageProvider.h"
#include "views/scaffold/Screen.h"

#include <QAccessible>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <cmath>

// The real window QML over the application object: the header's parts are wired to it.
class TestFrameUi : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;

    QQuickItem* item(const char* name) const
    {
        QQuickItem* found = f->ui->findItem(QString::fromLatin1(name));
        if (!found)
            qFatal("no item named %s", name);
        return found;
    }

private slots:
    void init()
    {
        f.emplace();
        QVERIFY(f->loadAppWindow(QSize(360, 640)));
        QVERIFY(f->startApp());
        // Two tests watch the start from its first frame on.
        const QByteArray test = QTest::currentTestFunction();
        if (test != "startUpPictureGivesWayToTheHomesFade" && test != "startUpPicture")
            f->settle(1000);
    }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    // Before the first screen is on, the window is titled as the app starts.
    void startUpTitle()
    {
        f.emplace();
        QVERIFY(f->loadAppWindow(QSize(360, 640)));
        f->settle(100);
        QCOMPARE(f->ui->window()->title(), QStringLiteral("SorvanTV Is Loading"));
        QVERIFY(f->startApp());
        f->settle(1000);
        // Then the app's name and the screen in view.
        QCOMPARE(f->ui->window()->title(), QStringLiteral("SorvanTV - الرئيسية"));
    }

    void metricsFollowTheWindow()
    {
        QCOMPARE(f->app->metrics()->appWidth(), 360.0);
        QCOMPARE(f->app->metrics()->ratio(), 0.48);
        // The window names the app and the screen in view.
        QCOMPARE(f->ui->window()->title(), QStringLiteral("SorvanTV - الرئيسية"));
        QCOMPARE(f->ui->window()->color(), QColor("#f2f2f2"));
        QVERIFY(!item("startupPicture")->isVisible());
        QCOMPARE(item("HeaderGroup")->property("state").toString(),
            QStringLiteral("titleContentWithActionAndNavigation"));
    }

    // The start-up picture stays over the window until the home's content begins to fade in,
    // and goes with that fade: no frame shows the header over an empty screen. The home is fully
    // shown 600 ms after its first layout pass and a fade of at most 150 ms.
    void startUpPictureGivesWayToTheHomesFade()
    {
        Screen* home = f->app->navigator()->activeScreen();
        QVERIFY(home);
        QQuickItem* picture = item("startupPicture");
        int fadeStartedAt = -1;
        int pictureGoneAt = -1;
        int contentShownAt = -1;
        for (int ms = 0; ms <= 2000 && contentShownAt < 0; ms += 16) {
            const double content = home->contentOpacity();
            const double cover = picture->isVisible() ? picture->opacity() : 0.0;
            QVERIFY2(cover == 1.0 || content > 0,
                qPrintable(QStringLiteral("at %1 ms the start-up picture is at %2 over content "
                                          "at opacity 0")
                               .arg(ms)
                               .arg(cover)));
            if (fadeStartedAt < 0 && content > 0)
                fadeStartedAt = ms;
            if (pictureGoneAt < 0 && !picture->isVisible())
                pictureGoneAt = ms;
            if (content == 1.0)
                contentShownAt = ms;
            f->settle(16);
        }
        QVERIFY(fadeStartedAt >= 600);
        QVERIFY2(contentShownAt >= 0 && contentShownAt - fadeStartedAt <= 150 + 16,
            qPrintable(
                QStringLiteral("fade from %1 to %2 ms").arg(fadeStartedAt).arg(contentShownAt)));
        f->settle(16);
        QVERIFY(!picture->isVisible());
        QVERIFY(pictureGoneAt < 0 || pictureGoneAt - fadeStartedAt <= 150 + 16);
        QVERIFY(item("HeaderGroup")->isVisible());
    }

    // The start-up picture is the navy with the channel's emblem in the middle of the window:
    // the emblem is 310 of the 750 design units wide, its play mark white in a lighter square.
    // At the window's usual 405 pixels it is drawn one pixel per pixel, else scaled.
    void startUpPicture_data()
    {
        QTest::addColumn<QSize>("size");

        QTest::newRow("usual") << QSize(405, 720);
        QTest::newRow("narrow") << QSize(360, 640);
        QTest::newRow("tablet") << QSize(768, 1024);
    }

    void startUpPicture()
    {
        QFETCH(QSize, size);

        f.emplace();
        QVERIFY(f->loadAppWindow(size));
        // The window takes its size from the window system's next event.
        f->settle(16);
        const QImage frame = f->ui->window()->grabWindow();
        QCOMPARE(frame.size(), size);
        const double scale = size.width() / 750.0;
        // A point of the design (750 units wide, 1334 high, the emblem's box centred at 375 x 627)
        // in the window, from its middle.
        const auto at = [&](double x, double y) {
            return frame.pixelColor(int(size.width() / 2.0 + (x - 375) * scale),
                int(size.height() / 2.0 + (y - 670) * scale));
        };
        const auto near = [](const QColor& seen, const QColor& wanted) {
            return std::abs(seen.red() - wanted.red()) <= 3
                && std::abs(seen.green() - wanted.green()) <= 3
                && std::abs(seen.blue() - wanted.blue()) <= 3;
        };
        const QColor navy("#0d2a5c");
        QCOMPARE(frame.pixelColor(1, 1), navy);
        QCOMPARE(frame.pixelColor(size.width() - 2, size.height() - 2), navy);
        // The play mark, and the square around it: white at 12 % over the navy.
        QVERIFY2(near(at(373, 627), Qt::white), qPrintable(at(373, 627).name()));
        QVERIFY2(near(at(375, 560), QColor(42, 68, 112)), qPrintable(at(375, 560).name()));
        // Beside the square and under the channel's name, the navy again.
        QVERIFY2(near(at(270, 627), navy), qPrintable(at(270, 627).name()));
        QVERIFY2(near(at(375, 820), navy), qPrintable(at(375, 820).name()));
        QVERIFY(item("startupPicture")->isVisible());
    }

    // Sizes scaled from the 750-unit design width follow the window when it is resized: the
    // header bar is 110 units high and never under 48, its live label 30 units and never under
    // 14, in whole pixels.
    void sizesFollowAResize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("headerHeight");
        QTest::addColumn<int>("liveTextSize");

        QTest::newRow("wide") << 720 << 110 * 720 / 750.0 << 29;
        QTest::newRow("narrow, at the minimum") << 300 << 48.0 << 14;
        QTest::newRow("design width") << 750 << 110.0 << 30;
    }

    void sizesFollowAResize()
    {
        QFETCH(int, width);
        QFETCH(double, headerHeight);
        QFETCH(int, liveTextSize);

        QCOMPARE(item("HeaderGroup")->height(), 110 * 360 / 750.0);
        f->ui->window()->resize(width, 1000);
        f->settle();
        QCOMPARE(f->app->metrics()->appWidth(), double(width));
        QCOMPARE(item("HeaderGroup")->height(), headerHeight);
        QCOMPARE(item("lblLive")->property("font").value<QFont>().pixelSize(), liveTextSize);
        QCOMPARE(item("screenStack")->y(), headerHeight);
    }

    // Up to a tablet's 768 pixels the application takes the whole window; a wider window shows
    // it as a centred column no wider than a 414-pixel phone, and no wider for its height than
    // 414 is for 896, so that the header is never taller than on that phone and as much of a
    // screen shows. The header's colour runs across the window.
    void wideWindowsShowAColumn_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("columnWidth");

        QTest::newRow("414x896") << QSize(414, 896) << 414.0;
        QTest::newRow("768x1024") << QSize(768, 1024) << 768.0;
        QTest::newRow("769x1024") << QSize(769, 1024) << 414.0;
        QTest::newRow("1280x800") << QSize(1280, 800) << 369.0;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 414.0;
        QTest::newRow("1024x768") << QSize(1024, 768) << 354.0;
        QTest::newRow("1280x400") << QSize(1280, 400) << 320.0;
    }

    void wideWindowsShowAColumn()
    {
        QFETCH(QSize, size);
        QFETCH(double, columnWidth);
        f->ui->window()->resize(size);
        f->settle(1000);

        const bool wide = size.width() > 768;
        const double left = std::floor((size.width() - columnWidth) / 2);
        QCOMPARE(f->app->metrics()->appWidth(), columnWidth);
        QCOMPARE(f->app->metrics()->ratio(), columnWidth / 750);
        QCOMPARE(item("appColumn")->mapToScene(QPointF()).x(), left);
        QCOMPARE(item("appColumn")->width(), columnWidth);
        QQuickItem* header = item("HeaderGroup");
        QCOMPARE(header->mapToScene(QPointF()).x(), left);
        QCOMPARE(header->height(), std::max(48.0, 110 * columnWidth / 750));
        QCOMPARE(item("screenStack")->width(), columnWidth);
        QQuickItem* band = item("headerBand");
        QCOMPARE(band->isVisible(), wide);
        if (wide) {
            QVERIFY(header->height() <= 110 * 414 / 750.0 + 1e-9);
            QCOMPARE(band->width(), double(size.width()));
            QCOMPARE(band->height(), header->height());
            // As much of a screen in design units under the header as on the 414x896 phone,
            // when the window is tall enough for the narrowest column.
            const double shown = (size.height() - header->height()) / (columnWidth / 750);
            if (columnWidth > 320)
                QVERIFY2(shown >= (896 - 110 * 414 / 750.0) / (414 / 750.0) - 1e-9,
                    qPrintable(QString::number(shown)));
        }
        // The home screen's view fills the column, and nothing of it or of the menu waiting
        // beside it is drawn outside.
        QCOMPARE(item("appColumn")->clip(), wide);
        QQuickItem* home = f->ui->shown(QStringLiteral("HomeView"));
        QVERIFY(home);
        QCOMPARE(home->mapToScene(QPointF()).x(), left);
        QCOMPARE(home->width(), columnWidth);
    }

    // The menu opened, the window resized (during the slide or once it is in): the menu covers
    // the application's column exactly, its labels are whole, and closing it brings the screen
    // back.
    void resizeWithTheMenuOpen_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<bool>("duringTheSlide");

        const QList<QSize> taller { QSize(405, 720), QSize(600, 800) };
        const QList<QSize> steps { QSize(1280, 800), QSize(768, 800), QSize(1024, 800),
            QSize(600, 800) };
        QTest::newRow("taller") << taller << false;
        QTest::newRow("steps") << steps << false;
        QTest::newRow("sliding") << steps << true;
        QTest::newRow("maximised") << QList<QSize> { QSize(1920, 1080), QSize(405, 720) } << true;
    }

    void resizeWithTheMenuOpen()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(bool, duringTheSlide);
        QVERIFY(f->ui->tap(item("MenuGroup")));
        for (const QSize& size : sizes) {
            f->settle(duringTheSlide ? AppHeader::menuSlideMs / 3 : AppHeader::menuSlideMs + 50);
            f->ui->window()->resize(size);
        }
        f->settle(AppHeader::menuSlideMs + 50);

        const double width = f->app->metrics()->appWidth();
        QVERIFY(f->app->header()->menuOpen());
        QCOMPARE(item("appSlide")->x(), -width);
        QQuickItem* menu = f->ui->shown(QStringLiteral("Menu"));
        QVERIFY(menu);
        QCOMPARE(menu->mapToScene(QPointF()).x(), f->app->metrics()->columnX());
        QCOMPARE(menu->width(), width);
        QCOMPARE(menu->height(), double(sizes.last().height()));
        QQuickItem* about = f->ui->shown(QStringLiteral("lblMenuAboutUs"));
        QVERIFY(about);
        QCOMPARE(about->width(), width);
        QVERIFY(about->property("implicitWidth").toDouble() <= width);

        QVERIFY(f->ui->tap(f->ui->shown(QStringLiteral("HGMenuClose"))));
        f->settle(1000);
        QVERIFY(!f->app->header()->menuOpen());
        QCOMPARE(item("appSlide")->x(), 0.0);
        QQuickItem* content = f->ui->shown(QStringLiteral("BcView"));
        QVERIFY(content);
        QCOMPARE(content->opacity(), 1.0);
        QCOMPARE(content->mapToScene(QPointF()).x(), f->app->metrics()->columnX());
    }

    // On the demo feed for want of a settings file, a line under the header says so and names
    // the file; the screens take the room under it, the menu still covers the header and the
    // line, and a tap on its close control takes it away.
    void demoLineUntilDismissed()
    {
        QQuickItem* line = item("demoNotice");
        QVERIFY(!line->isVisible());
        f->app->demoNotice()->show(QStringLiteral("/home/user/.config/sorvantv/settings.ini"));
        f->settle(1000);
        QVERIFY(line->isVisible());
        const double header = item("HeaderGroup")->height();
        QCOMPARE(line->y(), header);
        QVERIFY(line->height() >= 48);
        QCOMPARE(item("screenStack")->y(), header + line->height());
        const QString text = item("lblDemoNotice")->property("text").toString();
        QVERIFY(text.contains(QStringLiteral("/home/user/.config/sorvantv/settings.ini")));
        QVERIFY(text.contains(QStringLiteral("تجريبية")));
        QCOMPARE(item("lblDemoNotice")->property("textFormat").toInt(), int(Qt::PlainText));
        // Laid out as the label lays it out, right to left, the path reads left to right from
        // its first "/": not "home/user/.../settings.ini/".
        QTextLayout layout(text, item("lblDemoNotice")->property("font").value<QFont>());
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine row = layout.createLine();
        row.setLineWidth(10000);
        layout.endLayout();
        const qsizetype slash = text.indexOf(u'/');
        const qsizetype end = text.indexOf(QStringLiteral(".ini")) + 4;
        QVERIFY2(row.cursorToX(slash) < row.cursorToX(slash + 1)
                && row.cursorToX(slash + 1) < row.cursorToX(end),
            qPrintable(QStringLiteral("the path's first \"/\" at %1, its next letter at %2, its "
                                      "end at %3")
                           .arg(row.cursorToX(slash))
                           .arg(row.cursorToX(slash + 1))
                           .arg(row.cursorToX(end))));

        QVERIFY(f->ui->tap(item("MenuGroup")));
        f->settle(AppHeader::menuSlideMs + 50);
        QQuickItem* menu = f->ui->shown(QStringLiteral("Menu"));
        QVERIFY(menu);
        QVERIFY(menu->mapToScene(QPointF()).y() <= header);
        f->app->header()->CloseMyMenu();
        f->settle(AppHeader::menuSlideMs + 50);

        QVERIFY(f->ui->tap(item("demoNoticeClose")));
        f->settle(1000);
        QVERIFY(!line->isVisible());
        QVERIFY(!f->app->demoNotice()->shown());
        QCOMPARE(item("screenStack")->y(), header);
    }

    void burgerOpensAndClosesTheMenu()
    {
        QVERIFY(f->ui->tap(item("MenuGroup")));
        f->settle(AppHeader::menuSlideMs + 50);
        QVERIFY(f->app->header()->menuOpen());
        QCOMPARE(item("appSlide")->x(), -360.0);
        QCOMPARE(f->app->header()->burgerOpacity(), 0.0);
    }

    void liveAndBackButtons()
    {
        QVERIFY(f->ui->tap(item("HGImgLive")));
        f->settle(400);
        QCOMPARE(f->app->navigator()->depth(), 2);
        QCOMPARE(f->app->navigator()->activeScreen()->kind(), ScreenKind::Live);
        QVERIFY(!item("BackGroup")->isVisible());

        f->app->navigator()->pushScreen(
            ScreenKind::ProgramDetails, QVariantMap { { "ProgID", 3 } });
        f->settle(400);
        QVERIFY(item("BackGroup")->isVisible());
        QVERIFY(!item("lblLive")->isVisible());
        QVERIFY(f->ui->tap(item("BackGroup")));
        f->settle(400);
        QCOMPARE(f->app->navigator()->depth(), 2);
    }

    // One tap is one action: a tap on a part of the header does not also scroll the screen to
    // its top; a tap on the bar beside the parts does.
    void aTapOnAPartIsThatPartsAlone_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("scrolls");
        QTest::newRow("burger") << "MenuGroup" << 0;
        QTest::newRow("logo") << "LogoGroup" << 0;
        QTest::newRow("live icon") << "HGImgLive" << 0;
        QTest::newRow("live label") << "lblLive" << 0;
        QTest::newRow("bar") << "" << 1;
    }

    void aTapOnAPartIsThatPartsAlone()
    {
        QFETCH(QString, part);
        QFETCH(int, scrolls);
        QSignalSpy headerTaps(f->app->header(), &AppHeader::headerGroupTapped);
        QSignalSpy logoTaps(f->app->header(), &AppHeader::logoGroupTapped);
        if (part.isEmpty()) {
            // Between the logo and the live button.
            QQuickItem* bar = item("HeaderGroup");
            QQuickItem* logo = item("LogoGroup");
            const QPointF beside
                = logo->mapToScene(QPointF(logo->width() + 10, logo->height() / 2));
            QTest::mouseClick(f->ui->window(), Qt::LeftButton, {}, beside.toPoint());
            QVERIFY(bar->contains(bar->mapFromScene(beside)));
        } else {
            QVERIFY(f->ui->tap(item(part.toLatin1().constData())));
        }
        f->settle(400);
        QCOMPARE(headerTaps.size(), scrolls);
        QCOMPARE(logoTaps.size(), part == QLatin1String("LogoGroup") ? 1 : 0);
    }

    // A screen reader's press on a part of the header does what a tap on it does.
    void aPressActionIsATap_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("menuOpen");
        QTest::newRow("burger") << "MenuGroup"
                                << "فتح القائمة" << 1 << true;
        QTest::newRow("live") << "liveGroup"
                              << "مباشر" << 2 << false;
        QTest::newRow("logo") << "LogoGroup"
                              << "الرئيسية" << 2 << false;
    }

    void aPressActionIsATap()
    {
        QFETCH(QString, part);
        QFETCH(QString, name);
        QFETCH(int, depth);
        QFETCH(bool, menuOpen);
        QAccessibleInterface* control = nullptr;
        const auto children = item(part.toLatin1().constData())->childItems();
        for (QQuickItem* child : children) {
            QAccessibleInterface* candidate = QAccessible::queryAccessibleInterface(child);
            if (candidate && candidate->text(QAccessible::Name) == name)
                control = candidate;
        }
        QVERIFY2(control, qPrintable(part + " has no control named " + name));
        QCOMPARE(control->role(), QAccessible::Button);
        QVERIFY(control->actionInterface());
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        f->settle(AppHeader::menuSlideMs + 50);
        QCOMPARE(f->app->navigator()->depth(), depth);
        QCOMPARE(f->app->header()->menuOpen(), menuOpen);
    }

    void backPopsExactlyOneScreen()
    {
        QSignalSpy headerTaps(f->app->header(), &AppHeader::headerGroupTapped);
        for (int k = 0; k < 2; ++k)
            f->app->navigator()->pushScreen(
                ScreenKind::ProgramDetails, QVariantMap { { "ProgID", 3 + k } });
        f->settle(400);
        QVERIFY(f->ui->tap(item("BackGroup")));
        f->settle(400);
        QCOMPARE(f->app->navigator()->depth(), 2);
        QCOMPARE(headerTaps.size(), 0);
    }

    // Pushes and pops cross-fade on the animation clock: the incoming view rises from transparent
    // while the outgoing one fades, and both are done after the fade.
    // The window resized while a screen fades in over the one it covers: the fade ends as
    // usual, with the new screen whole in the app's column at the new size.
    void resizeDuringAFade_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide window") << QSize(1280, 800);
        QTest::newRow("narrower") << QSize(320, 568);
    }

    void resizeDuringAFade()
    {
        QFETCH(QSize, size);
        f->app->navigator()->pushScreen(ScreenKind::Live);
        f->settle(100);
        QQuickItem* view = f->ui->findItem(QStringLiteral("Live"));
        QVERIFY(view && view->parentItem());
        QVERIFY(view->parentItem()->opacity() < 1);
        f->ui->window()->resize(size);
        f->settle(400);
        QCOMPARE(view->parentItem()->opacity(), 1.0);
        QVERIFY(!item("HomeView")->parentItem()->isVisible());
        const AppMetrics* metrics = f->app->metrics();
        QCOMPARE(view->mapRectToScene(QRectF(0, 0, view->width(), 1)),
            QRectF(metrics->columnX(), view->mapToScene(QPointF()).y(), metrics->appWidth(), 1));
        QCOMPARE(view->mapToScene(QPointF(0, view->height())).y(), double(size.height()));
    }

    void screensCrossFade()
    {
        auto holderOf = [&](const char* view) -> QQuickItem* {
            QQuickItem* item = f->ui->findItem(QString::fromLatin1(view));
            return item ? item->parentItem() : nullptr;
        };
        QQuickItem* home = holderOf("HomeView");
        QVERIFY(home);
        QCOMPARE(home->opacity(), 1.0);

        f->app->navigator()->pushScreen(ScreenKind::Live);
        f->settle(1);
        QQuickItem* live = holderOf("Live");
        QVERIFY(live);
        f->settle(100);
        QVERIFY2(live->opacity() > 0 && live->opacity() < 1,
            qPrintable(QString::number(live->opacity())));
        QVERIFY(home->opacity() > 0 && home->opacity() < 1);
        f->settle(300);
        QCOMPARE(live->opacity(), 1.0);
        QCOMPARE(home->opacity(), 0.0);

        f->app->navigator()->pushScreen(
            ScreenKind::ProgramDetails, QVariantMap { { "ProgID", 3 } });
        f->settle(400);
        f->app->navigator()->GoBack();
        f->settle(1);
        // The live screen is made anew from its record, and fades in.
        QQuickItem* uncovered = holderOf("Live");
        QVERIFY(uncovered);
        f->settle(100);
        QVERIFY(uncovered->opacity() > 0 && uncovered->opacity() < 1);
        f->settle(300);
        QCOMPARE(uncovered->opacity(), 1.0);

        // Between two screens that are dropped when covered or popped, the leaving view fades out
        // under the incoming one, takes no input, and goes once it has faded.
        auto crossFade = [&](QPointer<QQuickItem> leaving, const char* incomingView) {
            QVERIFY(leaving);
            f->settle(1);
            QPointer<QQuickItem> incoming = holderOf(incomingView);
            QVERIFY(incoming);
            QVERIFY(incoming != leaving);
            f->settle(124);
            QVERIFY(leaving);
            QVERIFY(leaving->isVisible() && incoming->isVisible());
            QVERIFY2(leaving->opacity() > 0 && leaving->opacity() < 1,
                qPrintable(QString::number(leaving->opacity())));
            QVERIFY2(incoming->opacity() > 0 && incoming->opacity() < 1,
                qPrintable(QString::number(incoming->opacity())));
            QVERIFY(!leaving->isEnabled());
            QVERIFY(incoming->isEnabled());
            QVERIFY(incoming->z() > leaving->z());
            f->settle(300);
            QVERIFY(!leaving);
            QCOMPARE(incoming->opacity(), 1.0);
        };
        f->app->navigator()->pushScreen(
            ScreenKind::ProgramCategory, QVariantMap { { "CatID", 4 } });
        f->settle(400);
        QPointer<QQuickItem> categories = holderOf("ProgramCategory");
        f->app->navigator()->pushScreen(
            ScreenKind::ProgramDetails, QVariantMap { { "ProgID", 3 } });
        crossFade(categories, "ProgramDetails");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!holderOf("ProgramCategory"));

        QPointer<QQuickItem> details = holderOf("ProgramDetails");
        f->app->navigator()->GoBack();
        crossFade(details, "ProgramCategory");
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!holderOf("ProgramDetails"));
    }

    void logoPushesOneHome()
    {
        QVERIFY(f->ui->tap(item("LogoGroup")));
        f->settle(400);
        QCOMPARE(f->app->navigator()->depth(), 2);
        QCOMPARE(f->app->navigator()->activeScreen()->kind(), ScreenKind::HomeView);
    }
};

QTEST_MAIN(TestFrameUi)
#include "tst_frameui.moc"
