// Every screen of the app opened in its own window, offscreen, and timed from its push to its
// content fully shown.
//
// `bench_screens --settings FILE` runs the app on the feed that FILE names (the demo feed server,
// in a process of its own): the window of Main.qml shows the home; once the home is fully shown,
// each visit below is made from the home, timed, and undone (the screen popped, the menu or the
// popup closed) before the next. A screen is fully shown when it is the active screen, its
// requests have been answered, its content has faded in whole (the screen's own fade and the
// cross-fade from the screen it covers: the content's opacity in the window is 1), its top
// loaders are gone, and every picture in view has arrived and is drawn in a grab of the window
// (WindowProbe::picturesShown). The side menu is fully shown when its slide has ended, and the
// prayer countries popup when it has faded in with its countries.
//
// For each visit it prints one line:
//     visit <name> <ms of the push itself> <ms to the fade's start> <ms to the fade's end>
//           <ms to fully shown>
// (-1 where a visit has no such step), and bench/screens gathers the lines of its runs.

#include "app/AppHeader.h"
#include "app/AppMetrics.h"
#include "app/AppWindow.h"
#include "app/Navigator.h"
#include "app/SorvanTvMobileApp.h"
#include "feeds/EngineNetwork.h"
#include "feeds/FeedClient.h"
#include "feeds/FeedListModel.h"
#include "pictures/PictureCache.h"
#include "platform/DesktopPlatform.h"
#include "settings/AppSettings.h"
#include "tour/WindowProbe.h"
#include "views/about/AboutUs.h"
#include "views/contact/ContactUs.h"
#include "views/details/ProgramDetails.h"
#include "views/episode/EpisodeView.h"
#include "views/home/HomeView.h"
#include "views/live/Live.h"
#include "views/notifications/NotificationGroups.h"
#include "views/notifications/NotificationsListing.h"
#include "views/popups/CountryPopupBase.h"
#include "views/programs/ProgramCategory.h"
#include "views/schedule/Schedule.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(SorvanTvPlugin)

namespace {

// Runs the event loop in turns of at most 1 ms until `done` holds; false after `limitMs`.
bool runUntil(const std::function<bool()>& done, int limitMs = 30'000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The opacity `item` is drawn with: its own times that of every item it lies in.
double drawnOpacity(const QQuickItem* item)
{
    double opacity = 1;
    for (; item; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

// The content group of the view of `screen`, or nothing while its view is not made.
QQuickItem* contentOf(QQuickItem* root, const Screen* screen)
{
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children) {
        if (child->objectName() == QLatin1String("BcView")
            && root->property("screen").value<QObject*>() == screen)
            return child;
        if (QQuickItem* found = contentOf(child, screen))
            return found;
    }
    return nullptr;
}

struct Visit
{
    QString name;
    // Opens what is timed; for a screen, pushes it.
    std::function<void()> open;
    // What the visit itself waits for besides its requests and its pictures.
    std::function<bool()> ready;
    std::function<void()> close;
    // A screen: its content's fade and its loaders are part of what is waited for.
    bool screen = true;
};

int measure(const QString& settingsFile)
{
    QString error;
    const std::optional<AppSettings> settings = AppSettings::load(settingsFile, &error);
    if (!settings) {
        std::fprintf(stderr, "bench_screens: %s\n", qPrintable(error));
        return 2;
    }
    AppWindow::prepareApplication();

    QNetworkAccessManager network;
    DesktopPlatform desktop(&network, *settings);
    SorvanTvMobileApp app(*settings, desktop.platform(), &network);
    // The pictures come from the disk cache of the runs, as from a user's after the first start.
    const QString cacheFolder = qEnvironmentVariable("SORVANTV_BENCH_PICTURES");
    QTemporaryDir ownCache;
    app.pictures()->useDiskCache(cacheFolder.isEmpty() ? ownCache.path() : cacheFolder);
    app.start();
    EngineNetwork engineNetwork;
    QQmlApplicationEngine engine;
    QQuickWindow* window = AppWindow::load(engine, engineNetwork, app);
    if (!window)
        return 2;
    desktop.setStage(window, &engine);
    Navigator* navigator = app.navigator();

    const auto picturesShown = [window](QString* missing) {
        return WindowProbe::visiblePicturesLoaded(window)
            && WindowProbe::picturesShown(window, window->grabWindow(), missing);
    };
    HomeView* home = nullptr;
    const auto homeShown = [&] {
        home = qobject_cast<HomeView*>(navigator->activeScreen());
        return home && navigator->rowCount() == 1 && home->answered() && home->contentOpacity() >= 1
            && app.feeds()->pendingCount() == 0
            && !WindowProbe::shownItem(window->contentItem(), QStringLiteral("startupPicture"))
            && picturesShown(nullptr);
    };
    if (!runUntil(homeShown)) {
        std::fprintf(stderr, "bench_screens: the home was not shown\n");
        return 1;
    }

    const auto active = [navigator] { return navigator->activeScreen(); };
    const auto push = [navigator](ScreenKind kind, std::optional<QVariantMap> request = {}) {
        return [navigator, kind, request] { navigator->pushScreen(kind, request); };
    };
    const auto back = [navigator] { navigator->GoBack(); };
    const QList<Visit> visits = {
        { QStringLiteral("side-menu"), [&app] { app.header()->ClickMenu(); },
            [&app] { return app.header()->menuOffset() == -app.metrics()->menuWidth(); },
            [&app] { app.header()->CloseMyMenu(); }, false },
        { QStringLiteral("prayer-countries"), [&home] { home->openCountriesPopupNew(); },
            [&home] {
                CountryPopupBase* popup = home->countriesPopup();
                return popup && popup->opacity() >= 1 && popup->countriesCollection()
                    && popup->countriesCollection()->count() > 0;
            },
            [&home] {
                if (CountryPopupBase* popup = home->countriesPopup())
                    popup->closeMe();
            },
            false },
        { QStringLiteral("program-categories"),
            push(ScreenKind::ProgramCategory, QVariantMap { { QStringLiteral("CatID"), 0 } }),
            [&] {
                auto* screen = qobject_cast<ProgramCategory*>(active());
                return screen && screen->firstVisible();
            },
            back },
        { QStringLiteral("program"),
            push(ScreenKind::ProgramDetails, QVariantMap { { QStringLiteral("ProgID"), 101 } }),
            [&] {
                auto* screen = qobject_cast<ProgramDetails*>(active());
                return screen && screen->isLoaded() && screen->topTabsLoaderOpacity() <= 0;
            },
            back },
        { QStringLiteral("program-episodes"),
            push(ScreenKind::ProgramDetails,
                QVariantMap {
                    { QStringLiteral("ProgID"), 101 }, { QStringLiteral("EpisodesOpen"), 1 } }),
            [&] {
                auto* screen = qobject_cast<ProgramDetails*>(active());
                return screen && screen->isLoaded() && screen->episodesTabVisible()
                    && screen->topTabsLoaderOpacity() <= 0;
            },
            back },
        { QStringLiteral("episode"),
            push(ScreenKind::EpisodeView,
                QVariantMap {
                    { QStringLiteral("EpisodeID"), 10135 }, { QStringLiteral("ProgID"), 101 } }),
            [&] {
                auto* screen = qobject_cast<EpisodeView*>(active());
                return screen && screen->answered();
            },
            back },
        { QStringLiteral("live"), [navigator] { navigator->GoLive(); },
            [&] {
                auto* screen = qobject_cast<Live*>(active());
                return screen && !screen->livePicture().isEmpty();
            },
            back },
        { QStringLiteral("schedule"), push(ScreenKind::Schedule),
            [&] {
                auto* screen = qobject_cast<Schedule*>(active());
                return screen && screen->programsVisible() && !screen->isStripScrolling();
            },
            back },
        { QStringLiteral("notifications"), push(ScreenKind::NotificationsListing),
            [&] {
                auto* screen = qobject_cast<NotificationsListing*>(active());
                return screen && screen->groups()->count() > 0;
            },
            back },
        { QStringLiteral("contact"), push(ScreenKind::ContactUs),
            [&] {
                auto* screen = qobject_cast<ContactUs*>(active());
                return screen && screen->countriesArrived();
            },
            back },
        { QStringLiteral("about"), push(ScreenKind::AboutUs),
            [&] {
                auto* screen = qobject_cast<AboutUs*>(active());
                return screen && screen->isLoaded();
            },
            back },
    };

    for (const Visit& visit : visits) {
        QElapsedTimer clock;
        qint64 fadeStarted = -1;
        qint64 fadeEnded = -1;
        clock.start();
        visit.open();
        // The push builds the screen and its view, whose first layout pass starts the 600 ms.
        const qint64 opened = clock.nsecsElapsed();
        Screen* screen = visit.screen ? navigator->activeScreen() : nullptr;
        QMetaObject::Connection fades;
        if (screen) {
            fades = QObject::connect(screen, &Screen::fadesChanged, screen, [&] {
                if (fadeStarted < 0 && screen->contentOpacity() > 0)
                    fadeStarted = clock.nsecsElapsed();
                if (fadeEnded < 0 && screen->contentOpacity() >= 1)
                    fadeEnded = clock.nsecsElapsed();
            });
        }
        QString missing;
        const auto shown = [&] {
            const auto waiting = [&missing](const char* what) {
                missing = QString::fromLatin1(what);
                return false;
            };
            if (!visit.ready())
                return waiting("the visit's own content");
            if (app.feeds()->pendingCount() > 0)
                return waiting("answers");
            if (visit.screen) {
                QQuickItem* content = screen ? contentOf(window->contentItem(), screen) : nullptr;
                if (!screen || active() != screen)
                    return waiting("the screen");
                if (screen->contentOpacity() < 1)
                    return waiting("the fade-in");
                if (screen->topLoaderVisible() && screen->topLoaderOpacity() > 0)
                    return waiting("the top loader");
                if (!content || drawnOpacity(content) < 1)
                    return waiting("the cross-fade");
            }
            return picturesShown(&missing);
        };
        qint64 shownAt = -1;
        const bool ok = runUntil([&] {
            const qint64 now = clock.nsecsElapsed();
            if (!shown())
                return false;
            shownAt = now;
            return true;
        });
        QObject::disconnect(fades);
        if (!ok) {
            std::fprintf(stderr, "bench_screens: %s was not shown in 30 s%s%s\n",
                qPrintable(visit.name), missing.isEmpty() ? "" : ": ", qPrintable(missing));
            return 1;
        }
        const auto ms = [](qint64 ns) { return ns < 0 ? -1.0 : ns / 1e6; };
        std::printf("visit %s %.1f %.1f %.1f %.1f\n", qPrintable(visit.name),
            screen ? ms(opened) : -1.0, ms(fadeStarted), ms(fadeEnded), ms(shownAt));
        std::fflush(stdout);
        visit.close();
        if (!runUntil([&] { return !home->countriesPopup() && homeShown(); })) {
            std::fprintf(stderr, "bench_screens: the home did not come back after %s\n",
                qPrintable(visit.name));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    const int settingsAt = arguments.indexOf(QStringLiteral("--settings"));
    if (settingsAt < 0 || settingsAt + 1 >= arguments.size()) {
        std::fprintf(stderr, "usage: bench_screens --settings FILE\n");
        return 2;
    }
    QGuiApplication application(argc, argv);
    return measure(arguments.at(settingsAt + 1));
}
