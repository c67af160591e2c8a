#include "DemoFeedServer.h"
#include "TestPictures.h"
#include "UiFixture.h"
#include "app/Navigator.h"
#include "platform/ResidentMemory.h"
#include "views/scaffold/Screen.h"

#include <QMap>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
#define SORVANTV_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SORVANTV_ASAN 1
#endif
#endif

namespace {

// The first shown item named `name` below `item` whose centre is in the window, where a user
// could tap it.
QQuickItem* inView(QQuickItem* item, const QString& name)
{
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == name) {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        if (QRectF(QPointF(), item->window()->size()).contains(centre))
            return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = inView(child, name))
            return found;
    }
    return nullptr;
}

int itemCount(QQuickItem* item)
{
    int count = 1;
    for (QQuickItem* child : item->childItems())
        count += itemCount(child);
    return count;
}

#ifdef SORVANTV_ASAN
// Under the sanitizers the visits look for leaks, which LeakSanitizer reports at exit; a few do.
constexpr int soakRounds = 20;
constexpr int soakVideos = 20;
#else
constexpr int soakRounds = 500;
constexpr int soakVideos = 200;
#endif

// Resident memory and items of the window, sampled every 50 visits; the first sample after the
// warm-up is the reference.
struct Resident
{
    QList<qint64> bytes;
    QList<int> items;

    void sample(qint64 resident, int itemCount)
    {
        bytes.append(resident);
        items.append(itemCount);
    }

    void report(const char* what, int visits, qint64 ms) const
    {
        QStringList series;
        for (qint64 b : bytes)
            series.append(QString::number(b / 1048576.0, 'f', 2));
        qInfo("soak %s: %d visits in %lld ms; resident MiB every 50: %s; items %d, then %d", what,
            visits, ms, qPrintable(series.join(u' ')), items.value(1), items.constLast());
    }

    // Less than 2 MiB more at the end than after the warm-up, and no item more.
    bool holds() const
    {
        if (bytes.size() < 3)
            return true;
        const qint64 growth = bytes.constLast() - bytes.at(1);
        if (items.constLast() != items.at(1)) {
            qWarning(
                "soak: %d items after the warm-up, %d at the end", items.at(1), items.constLast());
            return false;
        }
#ifdef SORVANTV_ASAN
        // The sanitizer's quarantine and shadow memory make the resident size meaningless.
        Q_UNUSED(growth);
        return true;
#else
        if (growth >= 2 * 1024 * 1024) {
            qWarning("soak: grew by %lld KiB", growth / 1024);
            return false;
        }
        return bytes.at(1) > 0;
#endif
    }
};

} // namespace

// The whole app on the demo feed server, driven as a user drives it for a long while: every kind
// of screen is opened and left hundreds of times by taps and the back key, and the episode's
// video is played and closed. What a screen, its view or the video leaves behind adds up here:
// the items of the window, the screens alive, the resident memory.
class TestSoak : public QObject
{
    Q_OBJECT

    DemoFeedServer m_demo;
    std::optional<UiFixture> f;
    QMap<ScreenKind, int> m_built;
    FeedAnswer m_picture;

    // Moves the virtual time without drawing: each tap draws the window before it lands, which is
    // when the views lay out what changed.
    void pass(qint64 ms) { f->fakes.clock.advance(ms); }

    Navigator* navigator() const { return f->app->navigator(); }
    QQuickWindow* window() const { return f->ui->window(); }

    // The shown item `name` of the active screen's view (or of the window, for the header's
    // parts), tapped; then the time for the tap's effect.
    bool tap(const QString& name, const QString& view = {}, qint64 ms = 50)
    {
        QQuickItem* within = view.isEmpty() ? window()->contentItem() : f->ui->shown(view);
        QQuickItem* item = within ? inView(within, name) : nullptr;
        if (!item || !f->ui->tap(item)) {
            qWarning("soak: cannot tap %s in %s", qPrintable(name), qPrintable(view));
            window()->grabWindow().save(QStringLiteral("/tmp/soak-fail.png"));
            return false;
        }
        pass(ms);
        return true;
    }

    // The burger, then an entry of the side menu, which pushes its screen after the menu closed.
    bool fromMenu(const QString& entry)
    {
        return tap(QStringLiteral("MenuGroup"), {}, 300) && tap(entry, QStringLiteral("Menu"), 450);
    }

    // The active screen is of `kind` and has its answers; its content has faded in.
    bool arrived(ScreenKind kind, qint64 ms = 700)
    {
        Screen* active = navigator()->activeScreen();
        if (!active || active->kind() != kind) {
            qWarning(
                "soak: %s is on, not %d", qPrintable(navigator()->activeScreenName()), int(kind));
            return false;
        }
        if (!f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }))
            return false;
        pass(ms);
        return true;
    }

    // The back key, or the header's back button where the screen shows it, pops to `depth`.
    bool back(int depth, bool button = false)
    {
        if (button) {
            if (!tap(QStringLiteral("BackGroup"), {}, 0))
                return false;
        } else {
            QTest::keyClick(window(), Qt::Key_Back);
        }
        pass(300);
        if (navigator()->depth() != depth) {
            qWarning("soak: back left %d screens", navigator()->depth());
            return false;
        }
        return true;
    }

    bool homeAgain() { return back(1) && arrived(ScreenKind::HomeView, 0); }

    // What the stub and the recording fakes keep of each request and call; the visits would add
    // those up.
    void forgetRecords()
    {
        f->stub.clear();
        f->stub.setDefaultAnswer(m_picture);
        f->fakes.analytics.screenViews.clear();
        f->fakes.analytics.calls.clear();
        f->fakes.orientation.calls.clear();
        f->fakes.idle.changes.clear();
        f->fakes.email.checked.clear();
        f->fakes.opener.opened.clear();
    }

    // One visit: the screen of `kind` opened from the home screen by `entry` (an item of the
    // window, of the side menu or of the home screen) and left again by the back key or the
    // header's back button.
    bool visit(ScreenKind kind, const QString& entry, const QString& within, bool backButton)
    {
        forgetRecords();
        const bool opened = within == QLatin1String("Menu") ? fromMenu(entry) : tap(entry, within);
        if (!(opened && arrived(kind) && back(1, backButton) && arrived(ScreenKind::HomeView, 0)))
            return false;
        // Every screen but the first home has gone, with its view.
        return navigator()->depth() == 1 && navigator()->rowCount() == 1;
    }

    // What is resident once the garbage the visits left is collected: deferred deletions, the
    // QML engine's garbage, and the allocator's free pages given back.
    qint64 settledResidentBytes()
    {
        f->settle(1000);
        f->engine->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f->settle(100);
        malloc_trim(0);
        return residentBytes();
    }

private slots:
    void initTestCase() { QVERIFY(m_demo.listen()); }

    void init()
    {
        f.emplace();
        f->app.reset();
        // The feeds from the demo server; every picture one small PNG from the stub, so that the
        // visits spend their time on the screens rather than on decoding the demo's pictures.
        m_picture.contentType = "image/png";
        m_picture.body = png(64, 36, QColor("#1a499a"));
        f->stub.setDefaultAnswer(m_picture);
        QMap<QString, QString> values = m_demo.settingsValues();
        const QString pictures = f->stub.base().toString();
        values.insert(QStringLiteral("ImagesLocation"), pictures + QStringLiteral("/Images/"));
        values.insert(QStringLiteral("ProgramsImagesLocation"), pictures + QStringLiteral("/p/"));
        values.insert(QStringLiteral("BannersImagesLocation"), pictures + QStringLiteral("/b/"));
        values.insert(QStringLiteral("LiveThumbnailLocation"), pictures + QStringLiteral("/live"));
        f->app = std::make_unique<SorvanTvMobileApp>(
            *AppSettings::fromValues(values, nullptr), f->fakes.platform(), &f->network);
        QVERIFY(f->loadAppWindow(QSize(360, 640)));
        QVERIFY(f->startApp());
        f->settle(1200);
        m_built.clear();
        // A new row of the navigator is a screen built.
        connect(navigator(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first) {
                const QVariant screen
                    = navigator()->data(navigator()->index(first), Navigator::ScreenRole);
                ++m_built[screen.value<Screen*>()->kind()];
            });
    }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    // Each kind of screen, reached as a user reaches it from the home screen.
    void screensKeepTheirMemory_data()
    {
        QTest::addColumn<ScreenKind>("kind");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("within");
        QTest::addColumn<bool>("backButton");

        QTest::newRow("home, by the logo") << ScreenKind::HomeView << "LogoGroup"
                                           << "" << false;
        QTest::newRow("live, by the header") << ScreenKind::Live << "HGImgLive"
                                             << "" << false;
        QTest::newRow("programs, from the menu") << ScreenKind::ProgramCategory << "lblMenuPrograms"
                                                 << "Menu" << false;
        QTest::newRow("program details, from the slider")
            << ScreenKind::ProgramDetails << "all_epis"
            << "HomeView" << true;
        QTest::newRow("episode, from the latest shows")
            << ScreenKind::EpisodeView << "ListBottomLatestShows"
            << "HomeView" << true;
        QTest::newRow("notifications, from the menu")
            << ScreenKind::NotificationsListing << "lblMenuNotifications"
            << "Menu" << false;
        QTest::newRow("schedule, from the menu") << ScreenKind::Schedule << "lblMenuTvGrid"
                                                 << "Menu" << false;
        QTest::newRow("contact, from the menu") << ScreenKind::ContactUs << "lblMenuContactUs"
                                                << "Menu" << false;
        QTest::newRow("about, from the menu") << ScreenKind::AboutUs << "lblMenuAboutUs"
                                              << "Menu" << false;
        QTest::newRow("reminders, from the menu")
            << ScreenKind::RemindersListing << "lblMenuReminders"
            << "Menu" << false;
    }

    // The screen opened and left 500 times. After a warm-up of 50 visits, the resident memory
    // grows by less than 2 MiB over the other 450, and the window holds as many items as it did.
    void screensKeepTheirMemory()
    {
        QFETCH(ScreenKind, kind);
        QFETCH(QString, entry);
        QFETCH(QString, within);
        QFETCH(bool, backButton);

        const int visits = soakRounds;
        QElapsedTimer timer;
        timer.start();
        Resident resident;
        for (int k = 0; k < visits; ++k) {
            if (k % 50 == 0)
                resident.sample(settledResidentBytes(), itemCount(window()->contentItem()));
            QVERIFY2(visit(kind, entry, within, backButton),
                qPrintable(QStringLiteral("visit %1").arg(k)));
        }
        resident.sample(settledResidentBytes(), itemCount(window()->contentItem()));
        resident.report(QTest::currentDataTag(), visits, timer.elapsed());
        QCOMPARE(m_built.value(kind), visits);
        QVERIFY(resident.holds());
    }

    // The episode's video played and closed 200 times by its controls. After a warm-up of 50, the
    // resident memory grows by less than 2 MiB over the other 150.
    void videoKeepsItsMemory()
    {
        const int videos = soakVideos;
        QVERIFY(tap(QStringLiteral("ListBottomLatestShows"), QStringLiteral("HomeView"))
            && arrived(ScreenKind::EpisodeView));
        const FakeWebViewHost& views = f->fakes.webViews;
        QElapsedTimer timer;
        timer.start();
        Resident resident;
        for (int k = 0; k < videos; ++k) {
            if (k % 50 == 0)
                resident.sample(settledResidentBytes(), itemCount(window()->contentItem()));
            forgetRecords();
            const int made = views.createdCount();
            QVERIFY(tap(QStringLiteral("btnPlayVideo"), QStringLiteral("EpisodeView")));
            QCOMPARE(views.createdCount(), made + 1);
            QVERIFY(views.liveView());
            QVERIFY(tap(QStringLiteral("btnBottomCloseVideo")));
            QVERIFY(views.record(made).disposed);
            QVERIFY(!views.liveView());
        }
        resident.sample(settledResidentBytes(), itemCount(window()->contentItem()));
        resident.report("video", videos, timer.elapsed());
        QCOMPARE(navigator()->activeScreen()->kind(), ScreenKind::EpisodeView);
        QVERIFY(resident.holds());
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
