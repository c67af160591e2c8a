/*
 * Takes the running app through a fixed series of screens with synthetic taps and prints memory
 * figures on standard output along the way. Each step pairs an action, retried until it returns
 * true, with a condition polled after that. start() enters runStep(), which hands the step to
 * waitForStep(); that polls through timers and comes back to runStep() when the step is done. A
 * step starts from the screen the one before it left, so the order of the list matters. The
 * process ends with code 0 after the last step and with code 3 on a failure.
 */
#include "MemoryTour.h"

#include "WindowProbe.h"
#include "app/AppHeader.h"
#include "app/AppMetrics.h"
#include "app/Navigator.h"
#include "app/SorvanTvMobileApp.h"
#include "feeds/FeedClient.h"
#include "pictures/PictureCache.h"
#include "platform/EngineProcesses.h"
#include "platform/ResidentMemory.h"
#include "platform/WebViewHost.h"
#include "views/about/AboutUs.h"
#include "views/contact/ContactUs.h"
#include "views/details/ProgramDetails.h"
#include "views/episode/EpisodeView.h"
#include "views/episode/VideoPlayback.h"
#include "views/home/HomeView.h"
#include "views/home/PrayerPanel.h"
#include "views/live/Live.h"
#include "views/notifications/NotificationsListing.h"
#include "views/popups/CommandsPopUp.h"
#include "views/programs/ProgramCategory.h"
#include "views/schedule/Schedule.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Each wait goes through the event loop, so taps, animations and replies are handled between two
// polls.
constexpr int pollMs = 10;
// After a screen has what it waits for: its loader's fade-out and the menu's slide end.
constexpr int settleMs = 400;
// The budget of one whole step: the tries of its action and the wait for its screen share it.
constexpr int giveUpMs = 30'000;
// Has to stay below giveUpMs: when processes linger, the "closed" line is then printed after 20 s,
// and the step still has about 10 s to finish instead of failing.
constexpr int processesGiveUpMs = 20'000;

// Null when another kind of screen is active, so a step's condition can use it to test whether the
// navigation has arrived.
template <typename T> T* active(SorvanTvMobileApp* app)
{
    return qobject_cast<T*>(app->navigator()->activeScreen());
}

// Adds the matches parent first, then in child order; tapTarget() prefers the earlier ones in this
// list.
void collectShown(QQuickItem* item, const QString& objectName, QList<QQuickItem*>* found)
{
    // An item's opacity() does not include that of its parents, so the whole branch is dropped
    // here; testing the matches alone would let through a control inside a faded-out parent.
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    if (item->objectName() == objectName)
        found->append(item);
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        collectShown(child, objectName, found);
}

// Prints the word, then the resident, proportional and unique figures. `extra` follows without a
// separator, so the caller puts the space in front of it.
void printFigures(const char* word, const QString& extra = {})
{
    const MemoryFigures figures = memoryFigures();
    std::printf("%s %lld %lld %lld%s\n", word, static_cast<long long>(figures.resident),
        static_cast<long long>(figures.proportional), static_cast<long long>(figures.unique),
        qPrintable(extra));
    // Output to a pipe is buffered in blocks; the flush lets a reader see the line while the tour
    // is still going on.
    std::fflush(stdout);
}

} // namespace

// Only builds the list; nothing is tapped before start(). The lambdas look the screens up through
// `this` each time they run, because the active screen changes from step to step.
MemoryTour::MemoryTour(SorvanTvMobileApp* app, QQuickWindow* window, QObject* parent)
    : QObject(parent)
    , m_app(app)
    , m_window(window)
{
    // Makes the action that opens a menu entry. It spans several polls: the first taps the burger
    // and returns false, later ones return false while the menu slides, and the last taps the
    // entry. The inner lambda holds its own copy of the entry's name, as it outlives the
    // constructor.
    const auto menu = [this](const QString& entry) {
        return [this, entry] {
            // The burger first; the step goes on once the entry is tapped.
            if (!m_app->header()->menuOpen()) {
                tap(QStringLiteral("MenuGroup"));
                // False even though the tap went out: true would end the action before the entry
                // itself is tapped.
                return false;
            }
            // Open: the entry is tapped once the menu has slid in whole.
            return m_app->header()->menuOffset() == -m_app->metrics()->menuWidth() && tap(entry);
        };
    };
    const auto home = [this] { return active<HomeView>(m_app); };
    m_steps = {
        { QStringLiteral("home"), [] { return true; },
            [this, home] {
                // The startup picture has to be gone too, since this step's end is where the
                // "home" figures are taken.
                return home() && home()->answered() && home()->prayer()->countries()->count() > 0
                    && !WindowProbe::shownItem(
                        m_window->contentItem(), QStringLiteral("startupPicture"));
            } },
        { QStringLiteral("prayer-countries"), [this] { return tap(QStringLiteral("countryBox")); },
            [home] {
                return home()->countriesPopup() && home()->countriesPopup()->opacity() == 1;
            } },
        { QStringLiteral("prayer-countries-closed"),
            [this] { return tap(QStringLiteral("ion_close")); },
            [home] { return !home()->countriesPopup(); } },
        { QStringLiteral("program-categories"), menu(QStringLiteral("lblMenuPrograms")),
            [this] {
                auto* screen = active<ProgramCategory>(m_app);
                return screen && screen->firstVisible() && !m_app->header()->menuOpen();
            } },
        { QStringLiteral("program-details"),
            [this] { return tap(QStringLiteral("btnFirstProgram")); },
            [this] {
                return active<ProgramDetails>(m_app) && active<ProgramDetails>(m_app)->isLoaded();
            } },
        { QStringLiteral("program-episodes"),
            [this] { return tap(QStringLiteral("VGEpisodesTab")); },
            [this] { return active<ProgramDetails>(m_app)->episodesTabVisible(); } },
        { QStringLiteral("episode"),
            [this] { return tap(QStringLiteral("HorizontalArticleLstRender")); },
            [this] {
                return active<EpisodeView>(m_app) && active<EpisodeView>(m_app)->answered();
            } },
        play(QStringLiteral("video"), [this] { return active<EpisodeView>(m_app)->video(); }),
        close(
            QStringLiteral("video-closed"), [this] { return active<EpisodeView>(m_app)->video(); }),
        { QStringLiteral("schedule"), menu(QStringLiteral("lblMenuTvGrid")),
            [this] {
                auto* schedule = active<Schedule>(m_app);
                return schedule && schedule->programsVisible() && !schedule->topLoaderVisible()
                    && !m_app->header()->menuOpen();
            } },
        { QStringLiteral("notifications"), menu(QStringLiteral("lblMenuNotifications")),
            [this] {
                auto* list = active<NotificationsListing>(m_app);
                return list && list->groups()->count() > 0 && !m_app->header()->menuOpen();
            } },
        { QStringLiteral("notification-reader"),
            // The first message of the demo feed to read; the rows before open programs.
            [this] { return tap(QStringLiteral("notificationRow2")); },
            [this] {
                CommandsPopUp* reader = active<NotificationsListing>(m_app)->readerPopup();
                return reader && reader->opacity() == 1;
            } },
        { QStringLiteral("notification-reader-closed"),
            [this] { return tap(QStringLiteral("ion_close")); },
            [this] { return !active<NotificationsListing>(m_app)->readerPopup(); } },
        { QStringLiteral("contact"), menu(QStringLiteral("lblMenuContactUs")),
            [this] {
                auto* contact = active<ContactUs>(m_app);
                return contact && contact->countriesArrived() && !m_app->header()->menuOpen();
            } },
        { QStringLiteral("about"), menu(QStringLiteral("lblMenuAboutUs")),
            [this] {
                auto* about = active<AboutUs>(m_app);
                return about && about->isLoaded() && !m_app->header()->menuOpen();
            } },
        { QStringLiteral("live"), [this] { return tap(QStringLiteral("liveGroup")); },
            [this] {
                auto* live = active<Live>(m_app);
                return live && !live->livePicture().isEmpty() && !live->iosLink().isEmpty();
            } },
        // A second video, with the engine already started once: the stream.
        play(QStringLiteral("live-stream"), [this] { return active<Live>(m_app)->video(); }),
        close(
            QStringLiteral("live-stream-closed"), [this] { return active<Live>(m_app)->video(); }),
        { QStringLiteral("home-again"), menu(QStringLiteral("lblMenuHome")),
            [this, home] { return home() && home()->answered() && !m_app->header()->menuOpen(); } },
    };
}

void MemoryTour::start()
{
    runStep();
}

void MemoryTour::runStep()
{
    // Moves on before anything else, so at index 1 the home step is done and settled, and nothing
    // of the prayer step has run yet.
    ++m_current;
    if (m_current == 1)
        printFigures("home");
    if (m_current >= m_steps.size()) {
        // The last figure on this line is the number of engine processes still running after both
        // videos were closed.
        printFigures("toured", QStringLiteral(" %1").arg(EngineProcesses::running().size()));
        QStringList names;
        for (const Step& step : std::as_const(m_steps))
            names.append(step.name);
        std::printf("steps %s\n", qPrintable(names.join(QLatin1Char(' '))));
        std::fflush(stdout);
        QCoreApplication::exit(0);
        return;
    }
    // Restarted for each step, so a slow screen does not eat into the time of the next one.
    m_stepClock.start();
    waitForStep();
}

// The step's action is tried until it takes (a menu entry waits for the menu's slide), then the
// screen is waited for.
void MemoryTour::waitForStep()
{
    Step& step = m_steps[m_current];
    if (m_stepClock.elapsed() > giveUpMs)
        return fail(QStringLiteral("%1 did not come").arg(step.name));
    // A successful action is cleared, which marks it as done and keeps later polls from tapping
    // again. The condition is first asked on the next poll, after the event loop has had a turn.
    if (step.action) {
        if (step.action())
            step.action = nullptr;
    } else if (settled() && step.ready()) {
        // Video steps only: the engine's process count, resident memory now, milliseconds from tap
        // to loaded page, and resident memory before the tap.
        if (step.played)
            std::printf("video %lld %lld %lld %lld\n",
                static_cast<long long>(EngineProcesses::running().size()),
                static_cast<long long>(memoryFigures().resident),
                static_cast<long long>(m_loadedMs), static_cast<long long>(m_beforePlay));
        QTimer::singleShot(settleMs, this, &MemoryTour::runStep);
        return;
    }
    QTimer::singleShot(pollMs, this, &MemoryTour::waitForStep);
}

// The part of the wait that is the same for each step: content fully faded in, no feed request
// pending, and the visible pictures loaded.
bool MemoryTour::settled() const
{
    const Screen* screen = m_app->navigator()->activeScreen();
    return screen && screen->contentOpacity() >= 1 && m_app->feeds()->pendingCount() == 0
        && WindowProbe::visiblePicturesLoaded(m_window);
}

// The play control of the screen, then the wait for the video's page to have loaded.
MemoryTour::Step MemoryTour::play(const QString& name, std::function<VideoPlayback*()> video)
{
    return { name,
        [this, video] {
            // Set anew on each try, so the polls in which the play control is not there yet count
            // neither in the loading time nor in the memory before playing.
            m_loadedMs = -1;
            m_beforePlay = memoryFigures().resident;
            m_playClock.start();
            if (!tap(QStringLiteral("btnPlayVideo")))
                return false;
            // sendEvent() has delivered the tap by the time tap() returns, so the page can be
            // asked for here. The connection serves one load only; a later load of the same page
            // leaves the measured time alone.
            if (NativeWebView* page = video()->webView()) {
                connect(
                    page, &NativeWebView::loadFinished, this,
                    [this] { m_loadedMs = m_playClock.elapsed(); }, Qt::SingleShotConnection);
            }
            return true;
        },
        [this, video] { return video()->isOpen() && m_loadedMs >= 0; }, true };
}

// The close control under the video, then the wait for the web engine's processes to end (or
// for the give-up), reported on a "closed" line.
MemoryTour::Step MemoryTour::close(const QString& name, std::function<VideoPlayback*()> video)
{
    return { name,
        [this] {
            closeVideo();
            return true;
        },
        [this, video] { return !video()->isOpen() && m_closeReported; } };
}

void MemoryTour::closeVideo()
{
    // Taken before the tap, so that the list holds the processes that served the video, including
    // one that ends while the tap is handled.
    const QList<qint64> running = EngineProcesses::running();
    if (!tap(QStringLiteral("btnBottomCloseVideo")))
        return fail(QStringLiteral("no close control under the video"));
    m_closeReported = false;
    auto* ends = new ProcessEnds(running, this);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // Reached from the end of the processes or from the give-up, whichever is first; the flag
    // drops the second call. The clock is shared because the lambda is copied into both
    // connections. A time of -1 means that the processes did not end in time.
    const auto report = [this, ends, clock](bool ended) {
        if (m_closeReported)
            return;
        m_closeReported = true;
        std::printf("closed %lld %lld %lld\n",
            ended ? static_cast<long long>(clock->elapsed()) : -1LL,
            static_cast<long long>(EngineProcesses::running().size()),
            static_cast<long long>(memoryFigures().resident));
        std::fflush(stdout);
        ends->deleteLater();
    };
    // Covers processes that were gone before the signal was connected.
    if (ends->allEnded())
        return report(true);
    connect(ends, &ProcessEnds::ended, this, [report] { report(true); });
    // `ends` is the timer's context, so deleting it in the report cancels the timer. Otherwise a
    // give-up left from the first video could report on the second, for which the flag has been
    // reset.
    QTimer::singleShot(processesGiveUpMs, ends, [report] { report(false); });
}

// Taps the control as a user does: a press and a release at its centre, where it is shown in the
// window below the header.
bool MemoryTour::tap(const QString& objectName)
{
    QQuickItem* item = tapTarget(objectName);
    if (!item)
        return false;
    // Scene coordinates are the window's own, so the same point serves as local and scene position
    // of the event.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QPointF global = m_window->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, centre, global, Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, centre, global, Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_window, &release);
    return true;
}

// Picks the item to tap among those of one name: the first whose centre lies between header and
// footer, else the first in the header. When there is only one further down, it is scrolled into
// place and null is returned, so the step's next try finds it.
QQuickItem* MemoryTour::tapTarget(const QString& objectName) const
{
    QList<QQuickItem*> shown;
    collectShown(m_window->contentItem(), objectName, &shown);
    // A row of a list that lies under the header or the footer is not where a user taps it.
    const QQuickItem* header
        = WindowProbe::shownItem(m_window->contentItem(), QStringLiteral("headerBand"));
    const QQuickItem* footer
        = WindowProbe::shownItem(m_window->contentItem(), QStringLiteral("FooterMenu"));
    // Without a header or a footer the band reaches to the window's own edge.
    const double top = header ? header->mapToScene(QPointF(0, header->height())).y() : 0;
    const double bottom = footer ? footer->mapToScene(QPointF(0, 0)).y() : m_window->height();
    QQuickItem* inHeader = nullptr;
    QQuickItem* below = nullptr;
    for (QQuickItem* item : std::as_const(shown)) {
        if (!item->isEnabled())
            continue;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        // Passes over items that lie off to the side of the window, where no tap could land.
        if (centre.x() < 0 || centre.x() >= m_window->width())
            continue;
        if (centre.y() >= top && centre.y() < bottom)
            return item;
        if (centre.y() >= 0 && centre.y() < top && !inHeader)
            inHeader = item;
        if (centre.y() >= bottom && !below)
            below = item;
    }
    // The header's own controls.
    if (inHeader)
        return inHeader;
    // Further down the screen: the user scrolls it into the middle of the window first.
    for (QQuickItem* up = below ? below->parentItem() : nullptr; up; up = up->parentItem()) {
        if (!up->inherits("QQuickFlickable"))
            continue;
        // The centre is measured in the content's coordinates, which do not depend on how far the
        // area is scrolled now.
        auto* content = qvariant_cast<QQuickItem*>(up->property("contentItem"));
        const double y = below->mapToItem(content, QPointF(0, below->height() / 2)).y();
        const double end = up->property("contentHeight").toDouble() - up->height();
        up->setProperty("stayAtTop", false);
        // Puts the item's centre in the middle of the area, within the scroll range. In an area
        // 600 high with content of 1500 the end is 900: a centre at 1000 gives 700, one at 1400
        // gives 900 instead of 1100. Content shorter than the area makes the end negative; the
        // inner max() keeps the upper bound from falling below the lower one, which std::clamp
        // requires.
        up->setProperty("contentY", std::clamp(y - up->height() / 2, 0.0, std::max(0.0, end)));
        break;
    }
    return nullptr;
}

// Reports the state the tour got stuck in and asks the event loop to quit. The call returns, so
// callers have to leave their own function after it.
void MemoryTour::fail(const QString& reason)
{
    const Screen* screen = m_app->navigator()->activeScreen();
    std::fprintf(stderr,
        "sorvantv: memory tour: %s (on %s, menu at %.0f of %.0f, %d requests pending)\n",
        qPrintable(reason), screen ? qPrintable(screen->name()) : "no screen",
        m_app->header()->menuOffset(), m_app->metrics()->menuWidth(),
        m_app->feeds()->pendingCount());
    QCoreApplication::exit(3);
}
