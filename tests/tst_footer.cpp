/*
 * Tests which footer tab is highlighted on which screen, and what a tap on a tab does to the
 * navigator's stack. Most tests start the app, push a starting screen, then build a FooterMenu on
 * the stack and hand it the app's screen context. That order matters, because the footer takes its
 * view name and state from the context at that call. The last test loads the real window instead
 * and taps the footers drawn inside the screens, so it also covers sizes, colours and the wiring
 * of the tabs.
 */
#include "UiFixture.h"
#include "app/Navigator.h"
#include "components/FooterMenu.h"
#include "views/scaffold/Screen.h"

#include <QQuickItem>
#include <QTest>

namespace {

// Used as the expected tab of screens that belong to none. It equals no tab in the checking loop,
// so each tab is then expected to be unmarked.
constexpr int noTab = -1;
const QColor markedBackground(QStringLiteral("#1a499a"));
const QColor white(QStringLiteral("#ffffff"));

} // namespace

// Qt Test calls init before each data row and cleanup after it, so every row gets its own fixture
// and navigator stack, and no pushed screen carries over to the next.
class TestFooter : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;

    // Puts the starting screen on top of the stack and lets the app settle, so that the screen
    // context read next belongs to it.
    void push(ScreenKind kind, const QVariantMap& record)
    {
        // The started app already shows the home, so pushing it again would only add a second one.
        if (kind == ScreenKind::HomeView)
            return;
        // An empty map stands for a screen opened without a record, so the overload that takes
        // none is called rather than passing the empty map on.
        if (record.isEmpty())
            f->app->navigator()->pushScreen(kind);
        else
            f->app->navigator()->pushScreen(kind, record);
        f->settle();
    }

    // Calls a footer operation by its name, so the data rows can hold it as text; it must be
    // invokable and take no arguments. A failed QVERIFY2 returns from this helper only: the test
    // is marked as failed, but its caller runs on.
    static void tap(FooterMenu& footer, const QByteArray& operation)
    {
        QVERIFY2(QMetaObject::invokeMethod(&footer, operation.constData()), operation.constData());
    }

    // Looks the view up first and then the name inside it, because each screen draws its own
    // footer with the same item names.
    QQuickItem* shown(const QString& view, const QString& name) const
    {
        return f->ui->shown(name, f->ui->shown(view));
    }

    QColor tabColour(const QString& view, const QString& tab) const
    {
        // An item that isn't found gives an invalid colour, which is neither the marked background
        // nor transparent, so the comparisons made with it fail rather than pass by accident.
        QQuickItem* item = shown(view, tab);
        return item ? item->property("color").value<QColor>() : QColor();
    }

private slots:
    void init() { f.emplace(); }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    void marksTheTabOfItsScreen_data()
    {
        QTest::addColumn<ScreenKind>("kind");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("viewName");
        QTest::addColumn<QString>("state");
        // Held as an int rather than as a FooterMenu::Tab so that it can also carry noTab.
        QTest::addColumn<int>("marked");

        const QVariantMap none;
        QTest::newRow("categories")
            << ScreenKind::ProgramCategory << QVariantMap { { "CatID", 2 } } << "Program"
            << "Program" << int(FooterMenu::Programs);
        QTest::newRow("details") << ScreenKind::ProgramDetails << QVariantMap { { "ProgID", 3 } }
                                 << "Program"
                                 << "Program" << int(FooterMenu::Programs);
        QTest::newRow("schedule") << ScreenKind::Schedule << none << "Schedule"
                                  << "Schedule" << int(FooterMenu::TVGrid);
        QTest::newRow("notifications")
            << ScreenKind::NotificationsListing << none << "Notifications"
            << "Notifications" << int(FooterMenu::Notifications);
        QTest::newRow("contact") << ScreenKind::ContactUs << none << "ContactUs"
                                 << "ContactUs" << int(FooterMenu::Contact);
        // The view name and the state are separate results: an episode keeps its own name,
        // Episode, but shares the state Other with the further screens that have no tab.
        QTest::newRow("episode") << ScreenKind::EpisodeView
                                 << QVariantMap { { "EpisodeID", 4 }, { "ProgID", 3 } } << "Episode"
                                 << "Other" << noTab;
        QTest::newRow("home") << ScreenKind::HomeView << none << "HomeView"
                              << "Other" << noTab;
        QTest::newRow("about") << ScreenKind::AboutUs << none << "AboutUs"
                               << "Other" << noTab;
        QTest::newRow("reminders") << ScreenKind::RemindersListing << none << "Reminders"
                                   << "Other" << noTab;
    }

    void marksTheTabOfItsScreen()
    {
        QFETCH(ScreenKind, kind);
        QFETCH(QVariantMap, record);
        QFETCH(QString, viewName);
        QFETCH(QString, state);
        QFETCH(int, marked);

        QVERIFY(f->startApp());
        push(kind, record);
        FooterMenu footer;
        // Before it has a context the footer is in state Program with an empty view name. The
        // Other rows therefore prove that setContext moves it out of that default.
        QCOMPARE(footer.state(), QStringLiteral("Program"));
        QCOMPARE(footer.viewName(), QString());
        footer.setContext(f->app->screenContext());
        QCOMPARE(footer.viewName(), viewName);
        QCOMPARE(footer.state(), state);

        // Checks the unmarked tabs as well as the marked one, so two tabs lit at once would fail.
        // For the schedule row, TVGrid must have the blue background, white icon and white label,
        // and the other three a transparent background and the normal icon.
        for (int which : { FooterMenu::Programs, FooterMenu::TVGrid, FooterMenu::Notifications,
                 FooterMenu::Contact }) {
            const FooterTab look = footer.tab(FooterMenu::Tab(which));
            const bool isMarked = which == marked;
            QCOMPARE(look.marked, isMarked);
            QCOMPARE(look.background == markedBackground, isMarked);
            QCOMPARE(look.background.alpha() == 0, !isMarked);
            QCOMPARE(look.whiteIconVisible, isMarked);
            QCOMPARE(look.normalIconVisible, !isMarked);
            QCOMPARE(look.labelColor == white, isMarked);
        }
        QCOMPARE(footer.background(), QColor("#111111"));
    }

    // A footer belongs to the screen it was made for: when another screen covers that one, it must
    // go on marking its own tab.
    void keepsWhatItTookAtCreation()
    {
        QVERIFY(f->startApp());
        push(ScreenKind::Schedule, {});
        FooterMenu footer;
        footer.setContext(f->app->screenContext());
        push(ScreenKind::NotificationsListing, {});
        QCOMPARE(footer.viewName(), QStringLiteral("Schedule"));
        QCOMPARE(footer.state(), QStringLiteral("Schedule"));
        QVERIFY(footer.tvGridTab().marked);
    }

    void tapOpensItsScreen_data()
    {
        QTest::addColumn<ScreenKind>("from");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QByteArray>("operation");
        // When false, the tap must leave the stack alone, and the two columns after this one are
        // filled in but not compared.
        QTest::addColumn<bool>("pushes");
        QTest::addColumn<ScreenKind>("pushed");
        QTest::addColumn<QVariantMap>("pushedRecord");

        const QVariantMap none;
        // The programs tab opens the category with CatID 0, whichever program, episode or category
        // the tap came from.
        const QVariantMap first { { "CatID", 0 } };
        const QVariantMap episode { { "EpisodeID", 4 }, { "ProgID", 3 } };
        QTest::newRow("schedule, grid") << ScreenKind::Schedule << none << QByteArray("goTVGrid")
                                        << false << ScreenKind::Schedule << none;
        QTest::newRow("schedule, notifications")
            << ScreenKind::Schedule << none << QByteArray("goNotifications") << true
            << ScreenKind::NotificationsListing << none;
        QTest::newRow("notifications, notifications")
            << ScreenKind::NotificationsListing << none << QByteArray("goNotifications") << false
            << ScreenKind::NotificationsListing << none;
        QTest::newRow("contact, contact")
            << ScreenKind::ContactUs << none << QByteArray("goContact") << false
            << ScreenKind::ContactUs << none;
        QTest::newRow("details, programs")
            << ScreenKind::ProgramDetails << QVariantMap { { "ProgID", 3 } }
            << QByteArray("goPrograms") << true << ScreenKind::ProgramCategory << first;
        // Unlike the other tabs, programs pushes even when it is the marked one: from category 6
        // the tap still leads to category 0.
        QTest::newRow("categories, programs")
            << ScreenKind::ProgramCategory << QVariantMap { { "CatID", 6 } }
            << QByteArray("goPrograms") << true << ScreenKind::ProgramCategory << first;
        QTest::newRow("episode, programs")
            << ScreenKind::EpisodeView << episode << QByteArray("goPrograms") << true
            << ScreenKind::ProgramCategory << first;
        QTest::newRow("episode, grid")
            << ScreenKind::EpisodeView << episode << QByteArray("goTVGrid") << true
            << ScreenKind::Schedule << none;
        QTest::newRow("episode, notifications")
            << ScreenKind::EpisodeView << episode << QByteArray("goNotifications") << true
            << ScreenKind::NotificationsListing << none;
        QTest::newRow("episode, contact")
            << ScreenKind::EpisodeView << episode << QByteArray("goContact") << true
            << ScreenKind::ContactUs << none;
    }

    void tapOpensItsScreen()
    {
        QFETCH(ScreenKind, from);
        QFETCH(QVariantMap, record);
        QFETCH(QByteArray, operation);
        QFETCH(bool, pushes);
        QFETCH(ScreenKind, pushed);
        QFETCH(QVariantMap, pushedRecord);

        QVERIFY(f->startApp());
        push(from, record);
        FooterMenu footer;
        footer.setContext(f->app->screenContext());
        // The side menu is opened before the tap and given its whole slide time plus 20 ms, so the
        // checks at the end can tell whether the tap disturbed it.
        f->app->header()->ClickMenu();
        f->settle(AppHeader::menuSlideMs + 20);
        const int depth = f->app->navigator()->depth();

        tap(footer, operation);
        f->settle();
        Navigator* navigator = f->app->navigator();
        QCOMPARE(navigator->depth(), pushes ? depth + 1 : depth);
        if (pushes) {
            // Records count from zero, so the old depth is the index of the new top. With the home
            // and one pushed screen the depth is 2; after the tap it is 3 and the new record is
            // number 2.
            const NavRecord top = navigator->record(depth);
            QCOMPARE(top.kind, pushed);
            // Tells a screen pushed without a record from one pushed with an empty map, which the
            // next comparison alone would treat as equal.
            QCOMPARE(top.request.has_value(), !pushedRecord.isEmpty());
            QCOMPARE(top.request.value_or(QVariantMap()), pushedRecord);
        }
        // The side menu stays as it was.
        f->settle(1000);
        // Looked at a full second after the tap, so that a closing slide set off by it would have
        // finished and would show here.
        QVERIFY(f->app->header()->menuOpen());
        QVERIFY(!f->app->header()->burgerVisible());
    }

    void tapsOnTheDrawnFooter()
    {
        QVERIFY(f->loadAppWindow(QSize(360, 640)));
        f->settle();
        QVERIFY(f->startApp());
        push(ScreenKind::Schedule, {});
        f->settle(1000);

        QQuickItem* footer = shown(QStringLiteral("Schedule"), QStringLiteral("FooterMenu"));
        QVERIFY(footer);
        // The footer's lower edge, in scene coordinates, must lie on the bottom of the 640-pixel
        // window.
        QCOMPARE(footer->mapToScene(QPointF(0, footer->height())).y(), 640.0);
        QCOMPARE(footer->property("color").value<QColor>(), QColor("#111111"));
        QCOMPARE(tabColour("Schedule", "goTVGrid"), markedBackground);
        QCOMPARE(tabColour("Schedule", "goPrograms").alpha(), 0);
        // A tab must stay at least 48 pixels high for a finger, even in this narrow window.
        for (const char* tab : { "goPrograms", "goTVGrid", "goNotifications", "goContact" })
            QVERIFY(shown(QStringLiteral("Schedule"), QLatin1String(tab))->height() >= 48);

        const int depth = f->app->navigator()->depth();
        // A tap on the tab of the screen in view must push nothing, here through the drawn item
        // rather than by calling the operation.
        QVERIFY(f->ui->tap(shown(QStringLiteral("Schedule"), QStringLiteral("goTVGrid"))));
        f->settle();
        QCOMPARE(f->app->navigator()->depth(), depth);

        QVERIFY(f->ui->tap(shown(QStringLiteral("Schedule"), QStringLiteral("goNotifications"))));
        f->settle(1000);
        QCOMPARE(f->app->navigator()->depth(), depth + 1);
        QCOMPARE(f->app->navigator()->activeScreen()->kind(), ScreenKind::NotificationsListing);
        // The footer looked up here is the one in the new screen, which marks its own tab and
        // leaves the grid's transparent.
        QCOMPARE(tabColour("Notifications", "goNotifications"), markedBackground);
        QCOMPARE(tabColour("Notifications", "goTVGrid").alpha(), 0);

        // The tap has to go to the footer of the notifications view, now the active screen, and no
        // longer to the schedule's.
        QVERIFY(f->ui->tap(shown(QStringLiteral("Notifications"), QStringLiteral("goContact"))));
        f->settle(1000);
        QCOMPARE(f->app->navigator()->activeScreen()->kind(), ScreenKind::ContactUs);
        QCOMPARE(tabColour("ContactUs", "goContact"), markedBackground);
    }
};

// The class is declared in this source file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(TestFooter)
#include "tst_footer.moc"
