/*
 * Drives the side menu in two ways: by invoking its entries by name on a SideMenu that is in no
 * window, and by tapping the drawn menu in the application window. init() gives each row a new
 * fixture and a started app; startApp() then stores how deep the navigator is and how many
 * addresses were opened. effects() turns what came after those two marks into strings such as
 * "push AboutUs", which the tests compare with the lists they expect. An entry takes effect 420 ms
 * after it is chosen, so the tests step time with settle() and look before and after that moment.
 * Tests that need the window call loadUi() before they look up an item, as it replaces the app
 * made by init().
 */
#include "UiFixture.h"
#include "app/Navigator.h"
#include "components/SideMenu.h"
#include "views/scaffold/Screen.h"

#include <QMetaEnum>
#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <stdexcept>

namespace {

const QString homePath = QStringLiteral("/SorvanTvFeeds/getHomeView.aspx");
const QString instagram = QStringLiteral("https://social.example/instagram/sorvantv");
const QString youtube = QStringLiteral("https://social.example/youtube/sorvantv");
// The query is part of what is compared, so the rows with this address also fail if the menu drops
// or changes it on the way to the opener.
const QString twitter = QStringLiteral("https://social.example/twitter/sorvantv?lang=ar");
const QString facebook = QStringLiteral("https://social.example/facebook/sorvantv");

QString kindName(ScreenKind kind)
{
    // valueToKey() gives null for a value the enum lacks, which becomes an empty string here: an
    // unknown kind shows up in effects() as "push " with nothing after it.
    return QString::fromLatin1(QMetaEnum::fromType<ScreenKinds::Kind>().valueToKey(kind));
}

// An opener whose system call blows up.
class ThrowingOpener final : public SystemOpener
{
public:
    bool open(const QUrl& address) override
    {
        // The address is noted before the throw, so a test can tell that the opener was asked even
        // though the call never returns a value.
        opened.append(address);
        throw std::runtime_error("no browser");
    }
    QList<QUrl> opened;
};

} // namespace

class TestSideMenu : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;
    // Both marks are set by startApp(). record(m_depth) is therefore the first screen pushed after
    // the start, and opened.at(m_opened) the first address opened after it.
    int m_depth = 0;
    qsizetype m_opened = 0;

    // The application again, with the channel's social pages set and on `platform`.
    void rebuildApp(std::optional<Platform> platform = std::nullopt, bool start = true)
    {
        // The old app is destroyed before the new one is built. The assignment below would build
        // first and destroy afterwards, and for that time two apps would use the same network and
        // fakes.
        f->app.reset();
        auto values = AppFixture::settingsFor(f->stub.base());
        values.insert(QStringLiteral("InstagramPage"), instagram);
        values.insert(QStringLiteral("YouTubePage"), youtube);
        values.insert(QStringLiteral("TwitterPage"), twitter);
        values.insert(QStringLiteral("FacebookPage"), facebook);
        // The app gets its platform when it is built, so a test that wants another opener has to
        // come through here with a changed platform instead of altering the running app.
        f->app = std::make_unique<SorvanTvMobileApp>(*AppSettings::fromValues(values, nullptr),
            platform.value_or(f->fakes.platform()), &f->network);
        // loadUi() passes false, because it loads the window between building the app and starting
        // it.
        if (start)
            startApp();
    }

    void startApp()
    {
        QVERIFY(f->startApp());
        f->settle();
        // Taken after the start has settled, so the screen that the start itself brings up is not
        // counted among the menu's effects.
        m_depth = f->app->navigator()->depth();
        m_opened = f->fakes.opener.opened.size();
    }

    // What the menu has done since the app started: screens pushed, then addresses opened.
    QStringList effects() const
    {
        // Pushes are listed first and addresses second, whatever their real order in time. With a
        // mark of 1 and a depth of 3, records 1 and 2 are listed. A depth at or below the mark
        // adds nothing, so a screen that was popped does not show here.
        QStringList done;
        Navigator* navigator = f->app->navigator();
        for (int k = m_depth; k < navigator->depth(); ++k)
            done << QStringLiteral("push ") + kindName(navigator->record(k).kind);
        for (qsizetype k = m_opened; k < f->fakes.opener.opened.size(); ++k)
            done << QStringLiteral("open ") + f->fakes.opener.opened.at(k).toString();
        return done;
    }

    void openMenu()
    {
        f->app->header()->ClickMenu();
        // The 20 ms on top of the slide's own time let the slide end before the state is checked.
        f->settle(AppHeader::menuSlideMs + 20);
        QVERIFY(f->app->header()->menuOpen());
    }

    // The application window, 360 units wide (or of `size`), then the app started in it.
    void loadUi(QSize size = QSize(360, 640))
    {
        // The app from init() has already started without a window. It is replaced by one that has
        // not, so that the start happens with the window loaded and the first screen comes up in
        // it.
        rebuildApp(std::nullopt, false);
        QVERIFY(f->loadAppWindow(size));
        f->settle();
        startApp();
        // Long enough for the first screen to come in fully (600 ms and its fade), so that the
        // taps which follow meet a finished screen.
        f->settle(1000);
    }

    QQuickItem* shown(const QString& name) const { return f->ui->shown(name); }

    // Calls the entry through the meta-object, so a row's name must match an invokable method of
    // SideMenu exactly. A wrong name fails the check, with that name as its message.
    static void choose(SideMenu& menu, const QByteArray& entry)
    {
        QVERIFY2(QMetaObject::invokeMethod(&menu, entry.constData()), entry.constData());
    }

private slots:
    void init()
    {
        f.emplace();
        rebuildApp();
    }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    // The menu is in no window here, so its size can only come from its context: a stage of 360 by
    // 640 has to give an app width of 360 and a menu of the same 360 by 640.
    void createdAtTheMenuSize()
    {
        f->app->metrics()->setStageSize(360, 640);
        SideMenu menu;
        menu.setContext(f->app->screenContext());
        QCOMPARE(f->app->metrics()->appWidth(), 360.0);
        QCOMPARE(menu.width(), 360.0);
        QCOMPARE(menu.height(), 640.0);
    }

    void entryOpensAfterTheDelay_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("myPage");
        QTest::addColumn<QString>("effect");
        // An empty map means that the pushed record must have no request at all, which is not the
        // same as a request without values.
        QTest::addColumn<QVariantMap>("record");

        // The site's row leaves myPage and the address to the test: the stub's base.
        const QVariantMap none;
        // The data function runs before init() has made the row's fixture, so the stub's address
        // is not known yet. The strings must be null and not just empty, since the test asks
        // isNull().
        QTest::newRow("site") << QByteArray("GoToSorvanWebsite") << QString() << QString() << none;
        QTest::newRow("home") << QByteArray("GotoHome") << "Home"
                              << "push HomeView" << none;
        // The one row with a request: the menu asks for category 0.
        QTest::newRow("programs") << QByteArray("GotoPrograms") << "Programs"
                                  << "push ProgramCategory" << QVariantMap { { "CatID", 0 } };
        QTest::newRow("tv grid") << QByteArray("GotoSchedule") << "Schedule"
                                 << "push Schedule" << none;
        QTest::newRow("reminders") << QByteArray("GotoReminders") << "Reminders"
                                   << "push RemindersListing" << none;
        QTest::newRow("notifications") << QByteArray("hgroup1_clickHandler") << "Notifications"
                                       << "push NotificationsListing" << none;
        QTest::newRow("contact") << QByteArray("GotoContactUs") << "ContactUs"
                                 << "push ContactUs" << none;
        QTest::newRow("about") << QByteArray("GotoAboutUs") << "AboutUs"
                               << "push AboutUs" << none;
        // For a page, myPage holds the address itself; for a screen it holds a short key such as
        // "Schedule". The delayed call has nothing but this string to tell the two apart.
        QTest::newRow("instagram")
            << QByteArray("GotoInstagramL") << instagram << "open " + instagram << none;
        QTest::newRow("youtube") << QByteArray("GotoYoutubeL") << youtube << "open " + youtube
                                 << none;
        QTest::newRow("twitter") << QByteArray("GotoTwitterL") << twitter << "open " + twitter
                                 << none;
        QTest::newRow("facebook") << QByteArray("GotoFacebookL") << facebook << "open " + facebook
                                  << none;
    }

    // Checks one choice over time: at once the header closes and myPage changes, after 419 ms
    // nothing has been opened, at 420 ms exactly one effect is there, and 2000 ms later it is
    // still the only one.
    void entryOpensAfterTheDelay()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, myPage);
        QFETCH(QString, effect);
        QFETCH(QVariantMap, record);

        SideMenu menu;
        menu.setContext(f->app->screenContext());
        openMenu();
        QStringList order;
        // Connected after openMenu(), so the opening is not recorded. Each header change is noted
        // by the burger's state at that moment, in the same list as the page changes, which makes
        // the order of the two signals visible.
        connect(f->app->header(), &AppHeader::headerChanged, &menu,
            [&] { order << (f->app->header()->burgerVisible() ? "closed" : "open"); });
        connect(&menu, &SideMenu::myPageChanged, &menu, [&] { order << menu.myPage(); });

        choose(menu, entry);
        if (myPage.isNull()) {
            // The expected address is the stub's base with a slash added. It stands in both
            // columns, as myPage and as the address to open.
            myPage = f->stub.base().toString() + u'/';
            effect = QStringLiteral("open ") + myPage;
        }
        // Compared before any time has passed: the choice has to close the header first and set
        // myPage second, both within the call, with no further change of either.
        QCOMPARE(order, (QStringList { "closed", myPage }));

        f->settle(420 - 1);
        // The slide has to be over within these 419 ms, so the menu is out of the way before the
        // new screen or the browser comes.
        QVERIFY(!f->app->header()->menuOpen());
        QCOMPARE(effects(), QStringList());
        f->settle(1);
        QCOMPARE(effects(), QStringList { effect });
        // A page row pushes no screen, so there would be no record at m_depth to read.
        if (effect.startsWith(QLatin1String("push"))) {
            const NavRecord pushed = f->app->navigator()->record(m_depth);
            QCOMPARE(pushed.request.has_value(), !record.isEmpty());
            QCOMPARE(pushed.request.value_or(QVariantMap()), record);
        }
        // Shows that the delay runs once and does not repeat.
        f->settle(2000);
        QCOMPARE(effects(), QStringList { effect });
    }

    // Each delayed call opens what myPage holds when it runs.
    void delayedCallReadsTheLatestChoice_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        // atFirst is the list of effects when the first choice's 420 ms are over, atSecond the
        // list 100 ms later, when the second choice's are.
        QTest::addColumn<QStringList>("atFirst");
        QTest::addColumn<QStringList>("atSecond");

        // The second choice replaces myPage while the first call is still waiting, so both calls
        // find the notifications key and the screen is pushed twice.
        QTest::newRow("two screens")
            << QByteArray("GotoSchedule") << QByteArray("hgroup1_clickHandler")
            << QStringList { "push NotificationsListing" }
            << QStringList { "push NotificationsListing", "push NotificationsListing" };
        // The call made for a screen finds the page's address instead. That is no screen's key,
        // and the home screen is pushed in its place.
        QTest::newRow("screen, then page")
            << QByteArray("GotoPrograms") << QByteArray("GotoTwitterL")
            << QStringList { "push HomeView" }
            << QStringList { "push HomeView", "open " + twitter };
        // The page's call then finds a screen's key, which is no address: nothing is opened.
        QTest::newRow("page, then screen")
            << QByteArray("GotoFacebookL") << QByteArray("GotoAboutUs") << QStringList {}
            << QStringList { "push AboutUs" };
    }

    void delayedCallReadsTheLatestChoice()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QStringList, atFirst);
        QFETCH(QStringList, atSecond);

        SideMenu menu;
        menu.setContext(f->app->screenContext());
        choose(menu, first);
        f->settle(100);
        choose(menu, second);
        // The first choice is made at 0 ms and the second at 100 ms, so their calls are due at 420
        // and 520 ms. This step reaches 420; the 100 ms after the check reach 520.
        f->settle(420 - 100);
        QCOMPARE(effects(), atFirst);
        f->settle(100);
        QCOMPARE(effects(), atSecond);
    }

    // Choosing programs while a category is already on the screen has to push a new record with
    // category 0, not reuse the active screen or change the record with category 7.
    void programsOnProgramCategoriesPushesTheFirstCategory()
    {
        f->app->navigator()->pushScreen(
            ScreenKind::ProgramCategory, QVariantMap { { "CatID", 7 } });
        SideMenu menu;
        menu.setContext(f->app->screenContext());
        menu.GotoPrograms();
        f->settle(420);

        Navigator* navigator = f->app->navigator();
        // Two above the mark: one screen was pushed directly by the test, the other by the menu.
        QCOMPARE(navigator->depth(), m_depth + 2);
        QCOMPARE(navigator->activeScreen()->kind(), ScreenKind::ProgramCategory);
        QCOMPARE(navigator->record(m_depth + 1).request->value("CatID"), QVariant(0));
        QCOMPARE(navigator->record(m_depth).request->value("CatID"), QVariant(7));
    }

    void homeEntryPushesAHomeThatLoadsAgain()
    {
        // Pins the first home's load to one request, so that the second one counted at the end can
        // be put down to the new home screen.
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(homePath) == 1; }));
        Screen* firstHome = f->app->navigator()->activeScreen();
        SideMenu menu;
        menu.setContext(f->app->screenContext());
        menu.GotoHome();
        f->settle(420);

        Screen* secondHome = f->app->navigator()->activeScreen();
        QCOMPARE(secondHome->kind(), ScreenKind::HomeView);
        // Comparing the pointers is enough because the first home stays alive under the second, so
        // its address cannot have been used again.
        QVERIFY(secondHome != firstHome);
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(homePath) == 2; }));
    }

    void closeAreaClosesAndOpensNothing()
    {
        SideMenu menu;
        menu.setContext(f->app->screenContext());
        openMenu();
        menu.CloseMyMenu();
        // Far beyond the 420 ms of a choice, so a delayed call started by mistake would have shown
        // itself.
        f->settle(2000);
        QVERIFY(!f->app->header()->menuOpen());
        QVERIFY(f->app->header()->burgerVisible());
        QCOMPARE(menu.myPage(), QString());
        QCOMPARE(effects(), QStringList());
    }

    void openerFailureIsIgnored_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("refused") << false;
        QTest::newRow("throws") << true;
    }

    // An opener that says no and one that throws must both leave the menu usable. An exception
    // that got out of the delayed call would not be caught by anything in this test.
    void openerFailureIsIgnored()
    {
        QFETCH(bool, throws);
        ThrowingOpener thrower;
        Platform platform = f->fakes.platform();
        if (throws)
            platform.opener = &thrower;
        // Set in both rows, but it counts in "refused" alone: in "throws" the app has been given
        // the other opener and does not ask this one.
        f->fakes.opener.fail = true;
        rebuildApp(platform);

        SideMenu menu;
        menu.setContext(f->app->screenContext());
        menu.GotoYoutubeL();
        f->settle(420);
        const QList<QUrl>& asked = throws ? thrower.opened : f->fakes.opener.opened;
        // The whole list is compared, not just what came after the mark, so one attempt is allowed
        // and a second try after the failure would be noticed.
        QCOMPARE(asked, QList<QUrl> { QUrl(youtube) });

        // The menu goes on working.
        menu.GotoAboutUs();
        f->settle(420);
        QCOMPARE(f->app->navigator()->activeScreen()->kind(), ScreenKind::AboutUs);
    }

    void labelColours_data()
    {
        // The entries are chosen in this order on one menu; the two flags say which labels must
        // have the chosen colour at the end.
        QTest::addColumn<QByteArrayList>("entries");
        QTest::addColumn<bool>("home");
        QTest::addColumn<bool>("notifications");

        QTest::newRow("home") << QByteArrayList { "GotoHome" } << true << false;
        QTest::newRow("notifications")
            << QByteArrayList { "hgroup1_clickHandler" } << false << true;
        QTest::newRow("others") << QByteArrayList { "GotoPrograms", "GotoSchedule", "GotoContactUs",
            "GotoAboutUs", "GoToSorvanWebsite", "GotoTwitterL" }
                                << false << false;
        // Later choices do not take the colour back from the home label; the next row shows that
        // both labels can have it together.
        QTest::newRow("home stays")
            << QByteArrayList { "GotoHome", "GotoSchedule", "GotoFacebookL" } << true << false;
        QTest::newRow("both") << QByteArrayList { "hgroup1_clickHandler", "GotoHome" } << true
                              << true;
    }

    void labelColours()
    {
        QFETCH(QByteArrayList, entries);
        QFETCH(bool, home);
        QFETCH(bool, notifications);

        const QColor chosen(QStringLiteral("#490232"));
        SideMenu menu;
        menu.setContext(f->app->screenContext());
        // Without this check the test would prove nothing if the plain colour happened to be the
        // chosen one, as each comparison below would hold either way.
        QVERIFY(menu.labelColor() != chosen);
        QCOMPARE(menu.homeLabelColor(), menu.labelColor());
        QCOMPARE(menu.notificationsLabelColor(), menu.labelColor());

        for (const QByteArray& entry : entries) {
            choose(menu, entry);
            // Lets each choice run to its effect before the next, so the entries do not meet in
            // one delay.
            f->settle(420);
        }
        f->settle(2000);
        QCOMPARE(menu.homeLabelColor(), home ? chosen : menu.labelColor());
        QCOMPARE(menu.notificationsLabelColor(), notifications ? chosen : menu.labelColor());
    }

    void tapOnTheMenu_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("effect");

        QTest::newRow("programs") << "lblMenuPrograms"
                                  << "push ProgramCategory";
        QTest::newRow("reminders") << "lblMenuReminders"
                                   << "push RemindersListing";
        QTest::newRow("notifications row") << "hgroup1"
                                           << "push NotificationsListing";
        QTest::newRow("about") << "lblMenuAboutUs"
                               << "push AboutUs";
        QTest::newRow("twitter") << "ImgTwitter"
                                 << "open " + twitter;
        // A null effect again stands for the stub's address, which the test fills in once the
        // fixture exists.
        QTest::newRow("site") << "HGSorvanWebsite" << QString();
    }

    void tapOnTheMenu()
    {
        QFETCH(QString, control);
        QFETCH(QString, effect);
        if (effect.isNull())
            effect = QStringLiteral("open ") + f->stub.base().toString() + u'/';
        loadUi();

        QVERIFY(f->ui->tap(shown(QStringLiteral("MenuGroup"))));
        f->settle(AppHeader::menuSlideMs + 20);
        QQuickItem* menu = shown(QStringLiteral("Menu"));
        QVERIFY(menu);
        // The open menu has to stand at the window's left edge and cover its 360 by 640
        // completely.
        QCOMPARE(menu->mapToScene(QPointF()).x(), 0.0);
        QCOMPARE(menu->width(), 360.0);
        QCOMPARE(menu->height(), 640.0);
        QQuickItem* item = shown(control);
        QVERIFY(item);
        QVERIFY(item->height() >= 48);

        QVERIFY(f->ui->tap(item));
        // Checked with no time between: the tap itself starts the closing, and just the effect
        // waits for the delay.
        QVERIFY(f->app->header()->burgerVisible());
        f->settle(420 - 1);
        QVERIFY(!f->app->header()->menuOpen());
        QCOMPARE(effects(), QStringList());
        f->settle(1);
        QCOMPARE(effects(), QStringList { effect });
        // Lets a pushed screen finish coming in before cleanup() takes the window down.
        f->settle(1000);
    }

    // In a window lower than the menu's entries the menu scrolls, by the wheel, so that every
    // entry can be reached; the last of them still opens its screen.
    void everyEntryInALowWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("320x480") << QSize(320, 480);
        QTest::newRow("phone on its side") << QSize(768, 480);
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1280x800") << QSize(1280, 800);
    }

    void everyEntryInALowWindow()
    {
        QFETCH(QSize, size);
        loadUi(size);
        QVERIFY(f->ui->tap(shown(QStringLiteral("MenuGroup"))));
        f->settle(AppHeader::menuSlideMs + 20);
        QQuickItem* menu = shown(QStringLiteral("Menu"));
        QVERIFY(menu);
        const QRectF window(QPointF(), size);
        // An entry is in view when it lies inside both the window and the menu's own area. The box
        // is first made smaller by half a unit on each side to allow for rounding: a lower edge at
        // 480.3 counts as 479.8 and still fits a window 480 high.
        const auto inView = [&](QQuickItem* item) {
            const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
            return window.contains(inner)
                && menu->mapRectToScene(menu->boundingRect()).contains(inner);
        };
        // Keep these names in the order from top to bottom. The wheel below turns in one
        // direction, so an entry that has already gone out at the top could not be brought back.
        for (const char* name :
            { "HGSorvanWebsite", "HGMenuClose", "lblMenuHome", "lblMenuPrograms", "lblMenuTvGrid",
                "lblMenuReminders", "hgroup1", "lblMenuContactUs", "lblMenuAboutUs", "ImgInstagram",
                "ImgYoutube", "ImgTwitter", "ImgFacebook" }) {
            QQuickItem* entry = f->ui->findItem(QString::fromLatin1(name));
            QVERIFY2(entry, name);
            // An entry already in view takes no turn of the wheel. The limit of 20 makes an entry
            // that cannot be reached fail the check after the loop instead of keeping the test
            // running for ever.
            for (int notch = 0; notch < 20 && !inView(entry); ++notch) {
                // 120 is one notch of an ordinary wheel in Qt, and the minus sign moves the
                // content up, towards the later entries.
                QVERIFY(f->ui->wheel(menu, QPoint(0, -120)));
                // The item's place is read again in the loop's condition, so the scrolling has to
                // come to rest first.
                f->settle(300);
            }
            QVERIFY2(inView(entry), name);
            QVERIFY2(entry->height() >= 48, name);
        }
        QVERIFY(f->ui->tap(shown(QStringLiteral("lblMenuAboutUs"))));
        f->settle(420);
        QCOMPARE(effects(), QStringList { QStringLiteral("push AboutUs") });
        f->settle(1000);
    }

    void touchOnTheCloseArea_data()
    {
        QTest::addColumn<bool>("release");
        QTest::newRow("touch starts") << false;
        QTest::newRow("tap") << true;
    }

    // The close area has to react to the press and not wait for the release. Both rows check this
    // straight after the press; they differ in whether the button goes up before or after the menu
    // has closed.
    void touchOnTheCloseArea()
    {
        QFETCH(bool, release);
        loadUi();
        QVERIFY(f->ui->tap(shown(QStringLiteral("MenuGroup"))));
        f->settle(AppHeader::menuSlideMs + 20);
        QQuickItem* area = shown(QStringLiteral("HGMenuClose"));
        QVERIFY(area && area->height() >= 48);
        const QPoint centre
            = area->mapToScene(QPointF(area->width() / 2, area->height() / 2)).toPoint();
        QTest::mousePress(f->ui->window(), Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(f->app->header()->burgerVisible());
        if (release)
            QTest::mouseRelease(f->ui->window(), Qt::LeftButton, Qt::NoModifier, centre);
        f->settle(2000);
        QVERIFY(!f->app->header()->menuOpen());
        // The page that was pushed aside for the menu has to be back at its place, not merely
        // reported as closed.
        QCOMPARE(shown(QStringLiteral("appSlide"))->x(), 0.0);
        QCOMPARE(effects(), QStringList());
        // The late release must come at some point, so that the button is not still down when the
        // window goes.
        if (!release)
            QTest::mouseRelease(f->ui->window(), Qt::LeftButton, Qt::NoModifier, centre);
    }

    // A screen opened again once its view, and the views between, have gone and their content
    // has settled (what only they held let go, their compiled types among it) is made anew
    // and works: shown whole, its controls in place, its menu opening the next screen.
    void screenOpenedAgainAfterItsViewWent_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("control");
        // The menu entry of a different screen, which is opened in between to make the first view
        // go, and once more at the end from the screen made anew.
        QTest::addColumn<QString>("between");

        QTest::newRow("programs") << "lblMenuPrograms"
                                  << "ProgramCategory"
                                  << "VideosScroller"
                                  << "lblMenuAboutUs";
        QTest::newRow("schedule") << "lblMenuTvGrid"
                                  << "Schedule"
                                  << "MainScroller"
                                  << "lblMenuContactUs";
        QTest::newRow("notifications") << "hgroup1"
                                       << "NotificationsListing"
                                       << "NotificationsScroller"
                                       << "lblMenuTvGrid";
        QTest::newRow("contact") << "lblMenuContactUs"
                                 << "ContactUs"
                                 << "btnSend"
                                 << "lblMenuPrograms";
        QTest::newRow("about") << "lblMenuAboutUs"
                               << "AboutUs"
                               << "MainScroller"
                               << "hgroup1";
    }

    void screenOpenedAgainAfterItsViewWent()
    {
        QFETCH(QString, entry);
        QFETCH(QString, view);
        QFETCH(QString, control);
        QFETCH(QString, between);

        loadUi();
        // Hides the class's choose(): this one goes through the drawn menu of whichever screen is
        // active, so it also proves that this screen's burger and menu work.
        const auto choose = [&](const QString& name) {
            QVERIFY(f->ui->tap(shown(QStringLiteral("MenuGroup"))));
            f->settle(AppHeader::menuSlideMs + 20);
            QVERIFY2(f->ui->tap(shown(name)), qPrintable(name));
            // The menu's 420 ms, then the screen's 600 ms and its fade.
            f->settle(420);
            f->settle(1000);
            QVERIFY(f->app->navigator()->activeScreen()->contentShown());
        };
        QStringList pushed;
        choose(entry);
        // A QPointer becomes null when its item is destroyed. That is how the check after the
        // second choice tells a view that has gone from one that is just hidden.
        QPointer<QQuickItem> first = shown(view);
        QVERIFY(first);
        pushed << f->app->navigator()->activeScreen()->name();
        choose(between);
        pushed << f->app->navigator()->activeScreen()->name();
        QVERIFY(!first);
        choose(entry);
        pushed << f->app->navigator()->activeScreen()->name();
        // The list holds the names of entry, between and entry again, so its first and last must
        // agree; index 1 is the one compared at the end.
        QCOMPARE(pushed.first(), pushed.last());

        QQuickItem* again = shown(view);
        QVERIFY(again);
        QCOMPARE(again->opacity(), 1.0);
        // Looked for inside the new view, so an item of the same name elsewhere in the window
        // cannot satisfy the check.
        QVERIFY2(f->ui->shown(control, again), qPrintable(control));
        choose(between);
        QCOMPARE(f->app->navigator()->activeScreen()->name(), pushed.at(1));
    }

    // The home screen stays alive under the new one, with its menu as the tap left it.
    void homeLabelKeepsItsColourOnTheHomeScreen()
    {
        loadUi();
        QQuickItem* firstHome = shown(QStringLiteral("HomeView"));
        QVERIFY(f->ui->tap(shown(QStringLiteral("MenuGroup"))));
        f->settle(AppHeader::menuSlideMs + 20);
        // The closed menu is hidden: its entries are there once it has slid in.
        QQuickItem* label = f->ui->shown(QStringLiteral("lblMenuHome"), firstHome);
        QVERIFY(f->ui->tap(label));
        f->settle(420 + 1000);
        QCOMPARE(effects(), QStringList { "push HomeView" });
        // Read from the same item that was tapped: the first home is covered by now, but its label
        // still exists and has kept the colour.
        QCOMPARE(label->property("color").value<QColor>(), QColor("#490232"));
        QQuickItem* secondHome = shown(QStringLiteral("HomeView"));
        QVERIFY(secondHome != firstHome);
        // Its own menu is made when it first slides in over it, with the label in its plain
        // colour.
        QVERIFY(!secondHome->findChild<QQuickItem*>(QStringLiteral("lblMenuHome")));
        QVERIFY(f->ui->tap(shown(QStringLiteral("MenuGroup"))));
        f->settle(AppHeader::menuSlideMs + 20);
        QQuickItem* secondLabel = f->ui->shown(QStringLiteral("lblMenuHome"), secondHome);
        QVERIFY(secondLabel);
        // The colour belongs to one menu and not to the app, so the second home starts plain
        // although home has just been chosen.
        QCOMPARE(secondLabel->property("color").value<QColor>(), QColor("#1a1a1a"));
    }
};

// Gives the tests a GUI application, which the window and its items need. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSideMenu)
#include "tst_sidemenu.moc"
