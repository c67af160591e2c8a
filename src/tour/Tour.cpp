/*
 * Drives the app through a list of steps and saves a picture of the window for each. A step pairs
 * an action, which changes the screen, with a ready test for its result: runStep() performs the
 * action, waitUntilSettled() polls the test, and capture() probes the window, saves the picture
 * and returns to runStep(). m_current names the step under way, so the actions can report against
 * its file. Faults found by probes and key presses add up in m_faults and fail the run only at its
 * end, while a step that never becomes ready or a picture that cannot be written ends it at once.
 */
#include "Tour.h"

#include "ControlProbe.h"
#include "KeyboardWalk.h"
#include "LayoutProbe.h"
#include "WindowProbe.h"
#include "app/AppHeader.h"
#include "app/AppMetrics.h"
#include "app/Navigator.h"
#include "app/SorvanTvMobileApp.h"
#include "feeds/FeedClient.h"
#include "platform/LaunchEvents.h"
#include "reminders/Reminders.h"
#include "views/about/AboutUs.h"
#include "views/contact/ContactUs.h"
#include "views/details/ProgramDetails.h"
#include "views/episode/EpisodeView.h"
#include "views/episode/VideoPlayback.h"
#include "views/home/HomeView.h"
#include "views/live/Live.h"
#include "views/notifications/NotificationsListing.h"
#include "views/popups/CommandsPopUp.h"
#include "views/programs/ProgramCategory.h"
#include "views/reminders/RemindersListing.h"
#include "views/scaffold/Screen.h"
#include "views/schedule/Schedule.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

namespace {

// Long enough for a screen's content fade-in and its loader's fade-out to end.
constexpr int settleMs = 1200;
// The delay between two checks of a step, and also the amount added to the waited time for each of
// them.
constexpr int pollMs = 100;
constexpr int giveUpMs = 30'000;

} // namespace

// Only builds the list; the lambdas run later, one step at a time. Each step starts from the
// screen the one before it left, so moving or removing a step changes what its neighbours find.
// Several actions use the active screen without a null test because the previous ready test has
// already proved its type.
Tour::Tour(SorvanTvMobileApp* app, QQuickWindow* window, QDir directory, QObject* parent)
    : QObject(parent)
    , m_app(app)
    , m_window(window)
    , m_directory(std::move(directory))
{
    auto home = [this] { return qobject_cast<HomeView*>(m_app->navigator()->activeScreen()); };
    m_steps = {
        { QStringLiteral("01-home.png"), [] {},
            [home] {
                // The cast gives null while another kind of screen is active, so home() is tested
                // before it is used.
                return home() && home()->answered() && home()->prayer()->countries()->count() > 0;
            } },
        { QStringLiteral("02-home-blocks.png"),
            [this] { scrollToEnd(QStringLiteral("HomeViewScroller")); }, [] { return true; } },
        { QStringLiteral("03-prayer-countries.png"),
            [this, home] {
                // Undoes the scroll to the end made by the previous step.
                scrollToStart(QStringLiteral("HomeViewScroller"));
                home()->openCountriesPopupNew();
            },
            [home] {
                // The popup exists before it is fully shown; an opacity of 1 means that its fade
                // has ended.
                return home()->countriesPopup() && home()->countriesPopup()->opacity() == 1;
            } },
        { QStringLiteral("04-side-menu.png"),
            [this, home] {
                // Closed while the home is still the active screen, and before the key press, so
                // that the popup of the previous step does not stay over the menu.
                if (CountryPopupBase* popup = home()->countriesPopup())
                    popup->closeMe();
                // The burger, pressed from the keyboard.
                keyboardPress(QStringLiteral("MenuGroup"), Qt::Key_Return);
            },
            [this] { return m_app->header()->menuOffset() == -m_app->metrics()->menuWidth(); } },
        { QStringLiteral("05-program-categories.png"),
            [this] {
                m_app->header()->CloseMyMenu();
                m_app->navigator()->pushScreen(
                    ScreenKind::ProgramCategory, QVariantMap { { QStringLiteral("CatID"), 0 } });
            },
            [this] {
                auto* screen = qobject_cast<ProgramCategory*>(m_app->navigator()->activeScreen());
                // Besides the first programs, this waits for the header's offset to be back at 0,
                // so the menu closed by the action is out of the picture.
                return screen && screen->firstVisible() && m_app->header()->menuOffset() == 0;
            } },
        { QStringLiteral("06-program-details-about.png"),
            [this] {
                m_app->navigator()->pushScreen(
                    ScreenKind::ProgramDetails, QVariantMap { { QStringLiteral("ProgID"), 101 } });
            },
            [this] {
                // This test also acts: scrollTo() moves the page and returns false until both the
                // scroll area and the tab are there. It comes last so that nothing scrolls before
                // the details are loaded, and it may scroll again on each poll while pictures are
                // still loading.
                return details() && details()->isLoaded() && scrollTo(QStringLiteral("VGAboutTab"));
            } },
        { QStringLiteral("07-program-details-episodes.png"),
            [this] {
                // details() is not tested for null here: the previous step became ready only with
                // this screen active and loaded.
                details()->lblEpisodes_clickHandler();
                scrollTo(QStringLiteral("VGAboutTab"));
            },
            [this] { return details()->episodesTabVisible(); } },
        // The latest episode of the program with 35 episodes: a YouTube video.
        { QStringLiteral("08-episode.png"),
            [this] {
                // The offline steps ask for this same episode and program again, so a change of
                // these IDs has to be made in both places.
                m_app->navigator()->pushScreen(ScreenKind::EpisodeView,
                    QVariantMap { { QStringLiteral("EpisodeID"), 10135 },
                        { QStringLiteral("ProgID"), 101 } });
            },
            [this] { return episode() && episode()->answered(); } },
        { QStringLiteral("09-episode-video.png"),
            [this] { episode()->btnPlayVideo_clickHandler(); },
            [this] { return episode()->video()->isOpen(); } },
        // The header's live button; the still is shown once both answers are in.
        { QStringLiteral("10-live.png"),
            [this] {
                // Closed before GoLive(), because episode() looks at the active screen and gives
                // null once another kind of screen has taken its place.
                episode()->closeWebView();
                m_app->navigator()->GoLive();
            },
            [this] {
                auto* live = qobject_cast<Live*>(m_app->navigator()->activeScreen());
                // The picture and the stream link are both required, so one answer arriving before
                // the other does not end the wait.
                return live && !live->livePicture().isEmpty() && !live->iosLink().isEmpty();
            } },
        { QStringLiteral("11-live-stream.png"),
            [this] { qobject_cast<Live*>(m_app->navigator()->activeScreen())->PlayMyVideo(); },
            [this] {
                return qobject_cast<Live*>(m_app->navigator()->activeScreen())->video()->isOpen();
            } },
        { QStringLiteral("12-notifications.png"),
            [this] { m_app->navigator()->pushScreen(ScreenKind::NotificationsListing); },
            [this] { return notifications() && notifications()->groups()->count() > 0; } },
        // The first message to read, the one with markup in it.
        { QStringLiteral("13-notification-reader.png"),
            [this] { notifications()->lstNotifications_clickHandler(0, 2); },
            [this] {
                return notifications()->readerPopup()
                    && notifications()->readerPopup()->opacity() == 1;
            } },
        { QStringLiteral("14-contact.png"),
            [this] {
                // The popup is reached through the active notifications screen, so it has to be
                // closed before the contact form is pushed over it.
                if (CommandsPopUp* reader = notifications()->readerPopup())
                    reader->closeMe();
                m_app->navigator()->pushScreen(ScreenKind::ContactUs);
            },
            [this] { return contact() && contact()->countriesArrived(); } },
        // Filled in without a country: refused, with the toast up.
        { QStringLiteral("15-contact-refused.png"),
            [this] {
                ContactUs* form = contact();
                typeInto(form, form->fullName(), QStringLiteral("سارة بنت علي"));
                typeInto(form, form->phone(), QStringLiteral("+9613123456 "));
                typeInto(form, form->email(), QStringLiteral("a+b@example.com"));
                typeInto(form, form->message(), QStringLiteral("سؤال: 1 & 2 = 3 %\n"));
                // Sent in the same call as the typing, with no country chosen yet; the next two
                // steps open the list and choose one.
                form->SendClick();
            },
            [this] { return contact()->messageVisible(); } },
        { QStringLiteral("16-contact-countries.png"),
            [this] { keyboardPress(QStringLiteral("BCCountry"), Qt::Key_Return); },
            [this] {
                return contact()->countriesPopup() && contact()->countriesPopup()->opacity() == 1;
            } },
        { QStringLiteral("17-contact-sent.png"),
            [this] {
                // The popup is known to be there, as the previous step waited for it to be fully
                // opaque. Choosing a row comes before sending, since the form was refused without
                // a country.
                contact()->countriesPopup()->lstCountries_clickHandler(1);
                contact()->SendClick();
            },
            [this] {
                // The toast alone would not do, because the refusal two steps earlier is
                // recognised by the same messageVisible(). The popup must be gone and the sending
                // over as well.
                return !contact()->countriesPopup() && !contact()->isSending()
                    && contact()->messageVisible();
            } },
        { QStringLiteral("18-schedule-today.png"),
            [this] { m_app->navigator()->pushScreen(ScreenKind::Schedule); },
            [this] { return scheduleShows(0); } },
        // Today's program on air with the showing-now box over it, then two days ahead, then the
        // day without programs.
        { QStringLiteral("19-schedule-on-air.png"), [this] { scrollToCardOnAir(); },
            [this] { return schedule()->showingNowOffset() == 0; } },
        { QStringLiteral("20-schedule-another-day.png"),
            [this] {
                // The step before left the page scrolled down to the card on air; the new day is
                // shown from its top.
                scrollToStart(QStringLiteral("MainScroller"));
                schedule()->getMyScheduleTimes(2);
            },
            [this] { return scheduleShows(2); } },
        { QStringLiteral("21-schedule-empty-day.png"),
            [this] { schedule()->getMyScheduleTimes(5); }, [this] { return scheduleShows(5); } },
        // Tomorrow, from the keyboard; then the reminders of its first two programs, set as a
        // keyboard user sets them, and the list of them.
        { QStringLiteral("22-schedule-tomorrow.png"),
            [this] { keyboardPress(QStringLiteral("BcTommorow"), Qt::Key_Return); },
            [this] { return scheduleShows(1); } },
        { QStringLiteral("23-schedule-reminders-set.png"),
            [this] {
                // The controls share one objectName, so they are collected first and pressed as
                // items; pressing by name could not tell the first from the second.
                const QList<QQuickItem*> controls = WindowProbe::shownItems(
                    m_window->contentItem(), QStringLiteral("btnReminder"));
                for (int i = 0; i < 2; ++i) {
                    // A missing control and a refused press are both counted as faults, and the
                    // loop still tries the other one. The bounds test comes first, so at() is not
                    // called past the end of a short list.
                    if (i >= controls.size()
                        || !KeyboardWalk::press(m_window, controls.at(i), Qt::Key_Return)) {
                        qWarning("tour: %s: no reminder control %d to press",
                            qPrintable(m_steps[m_current].file), i + 1);
                        ++m_faults;
                    }
                }
            },
            [this] { return m_app->reminders()->reminders().size() == 2; } },
        { QStringLiteral("24-reminders.png"),
            [this] { m_app->navigator()->pushScreen(ScreenKind::RemindersListing); },
            [this] {
                auto* list = qobject_cast<RemindersListing*>(m_app->navigator()->activeScreen());
                return list && list->rows()->rowCount() == 2;
            } },
        // Both saved as a calendar file from the list's control, pressed from the keyboard: the
        // tour's answer at the save dialog is a file beside the pictures (TourSaveDialog), and
        // the toast says it was saved.
        { QStringLiteral("25-reminders-calendar.png"),
            [this] { keyboardPress(QStringLiteral("btnSaveCalendar"), Qt::Key_Return); },
            [this] {
                // The file and the toast are both needed, and an opacity of 1 keeps a half-faded
                // toast out of the picture.
                const Screen* list = m_app->navigator()->activeScreen();
                return QFile::exists(m_directory.filePath(QLatin1String(calendarFile))) && list
                    && list->messageVisible() && list->messageOpacity() == 1;
            } },
        { QStringLiteral("26-about.png"),
            [this] { m_app->navigator()->pushScreen(ScreenKind::AboutUs); },
            [this] {
                auto* about = qobject_cast<AboutUs*>(m_app->navigator()->activeScreen());
                return about && about->isLoaded();
            } },
        { QStringLiteral("27-about-texts.png"),
            [this] { scrollToEnd(QStringLiteral("MainScroller")); }, [] { return true; } },
    };
}

// Appends one step that delivers the arguments as a launch would. It is ready when a program's
// details are loaded, so the address has to lead to a program. The arguments are copied into the
// step, but launch is kept as a pointer and must live until the step has run. Added straight after
// the 27 steps of the constructor, its file is "28-launch-address.png".
void Tour::openLaunchAddressAtTheEnd(LaunchEvents* launch, const QStringList& arguments)
{
    m_steps.append(
        { QStringLiteral("%1-launch-address.png").arg(m_steps.size() + 1, 2, 10, QLatin1Char('0')),
            [launch, arguments] { launch->deliver(arguments); },
            [this] { return details() && details()->isLoaded(); } });
}

// Appends eight steps without a connection and one with it restored. Each offline step requires
// the screen's content as well as its offline notice, so a screen that shows only the notice runs
// into the time limit. setOnline is copied into the steps that call it, so it may be called long
// after this method has returned.
void Tour::showOfflineAtTheEnd(std::function<void(bool)> setOnline)
{
    const auto offline = [this] {
        Screen* screen = m_app->navigator()->activeScreen();
        return screen && screen->offlineVisible();
    };
    // Makes an action and does not push anything itself: the kind and the request are captured by
    // value, as the push happens when the step runs.
    const auto open = [this](ScreenKind kind, const QVariantMap& request = {}) {
        return [this, kind, request] { m_app->navigator()->pushScreen(kind, request); };
    };
    const QList<Step> steps = {
        { QStringLiteral("offline-home.png"),
            [this, setOnline] {
                // The connection goes before the home is pushed, so the new screen starts out
                // offline. It stays off for the steps that follow, until the last one turns it on
                // again.
                setOnline(false);
                m_app->navigator()->pushScreen(ScreenKind::HomeView);
            },
            [this, offline] {
                auto* home = qobject_cast<HomeView*>(m_app->navigator()->activeScreen());
                return home && home->answered() && offline();
            } },
        { QStringLiteral("offline-program-categories.png"),
            open(ScreenKind::ProgramCategory, { { QStringLiteral("CatID"), 0 } }),
            [this, offline] {
                auto* screen = qobject_cast<ProgramCategory*>(m_app->navigator()->activeScreen());
                return screen && screen->firstVisible() && offline();
            } },
        { QStringLiteral("offline-program-details.png"),
            open(ScreenKind::ProgramDetails, { { QStringLiteral("ProgID"), 101 } }),
            [this, offline] { return details() && details()->isLoaded() && offline(); } },
        { QStringLiteral("offline-episode.png"),
            open(ScreenKind::EpisodeView,
                { { QStringLiteral("EpisodeID"), 10135 }, { QStringLiteral("ProgID"), 101 } }),
            [this, offline] { return episode() && episode()->answered() && offline(); } },
        { QStringLiteral("offline-schedule.png"), open(ScreenKind::Schedule),
            [this, offline] { return schedule() && scheduleShows(0) && offline(); } },
        { QStringLiteral("offline-notifications.png"), open(ScreenKind::NotificationsListing),
            [this, offline] {
                // An empty list is not enough even offline: there must be at least one group of
                // messages.
                return notifications() && notifications()->groups()->count() > 0 && offline();
            } },
        { QStringLiteral("offline-contact.png"), open(ScreenKind::ContactUs),
            [this, offline] { return contact() && contact()->countriesArrived() && offline(); } },
        { QStringLiteral("offline-about.png"), open(ScreenKind::AboutUs),
            [this, offline] {
                auto* about = qobject_cast<AboutUs*>(m_app->navigator()->activeScreen());
                return about && about->isLoaded() && offline();
            } },
        { QStringLiteral("online-again.png"),
            [this, setOnline] {
                // The connection has to be back before the retry. No screen is pushed here, so the
                // retry goes to the about screen left by the previous step.
                setOnline(true);
                m_app->navigator()->activeScreen()->retryOnline();
            },
            [this, offline] {
                Screen* screen = m_app->navigator()->activeScreen();
                // The notice must be gone and the retry over, so the picture does not catch a
                // retry still running.
                return !offline() && !screen->offlineRetrying();
            } },
    };
    // The number is taken from the size of the list as it grows: after 27 steps the names run from
    // "28-offline-home.png" to "36-online-again.png". With the launch step added first they start
    // at 29.
    for (const Step& step : steps)
        m_steps.append({ QStringLiteral("%1-%2")
                             .arg(m_steps.size() + 1, 2, 10, QLatin1Char('0'))
                             .arg(step.file),
            step.action, step.ready });
}

ContactUs* Tour::contact() const
{
    // Null unless the contact form is the active screen. details(), notifications(), schedule()
    // and episode() work the same way, so a ready test can use the null to mean that its screen
    // has not come yet.
    return qobject_cast<ContactUs*>(m_app->navigator()->activeScreen());
}

// As a user fills a field: a tap on its box, the text, then the focus elsewhere.
void Tour::typeInto(ContactUs* form, ContactField* field, const QString& text)
{
    form->BCTextBoxClick(field);
    field->setText(text);
    form->TextBoxLoseFocus(field);
}

// The visible item of that name; screens kept alive under the active one are hidden.
ProgramDetails* Tour::details() const
{
    return qobject_cast<ProgramDetails*>(m_app->navigator()->activeScreen());
}

NotificationsListing* Tour::notifications() const
{
    return qobject_cast<NotificationsListing*>(m_app->navigator()->activeScreen());
}

Schedule* Tour::schedule() const
{
    return qobject_cast<Schedule*>(m_app->navigator()->activeScreen());
}

// Brings the schedule entry on air under the showing-now box, which slides in over the top.
void Tour::scrollToCardOnAir()
{
    QQuickItem* card = item(QStringLiteral("VGNowShowing"));
    // Climbs from the mark on the entry to the entry that holds it. When no parent has that name
    // the loop ends with a null card, and nothing is scrolled.
    while (card && card->objectName() != QLatin1String("VerticalArticleLstRender"))
        card = card->parentItem();
    QQuickItem* scroller = item(QStringLiteral("MainScroller"));
    if (!card || !scroller)
        return;
    // contentY is measured in the content item's coordinates, so mapping into that item gives a
    // position that does not depend on the present scroll. With a card at 900 and a ratio of 2,
    // contentY becomes 900 - 300 = 600, which leaves 300 pixels above the card for the box.
    auto* content = qvariant_cast<QQuickItem*>(scroller->property("contentItem"));
    scroller->setProperty(
        "contentY", card->mapToItem(content, QPointF(0, 0)).y() - 150 * m_app->metrics()->ratio());
}

// The schedule on `day` with its programs block shown, its loader gone and its strip still.
bool Tour::scheduleShows(int day) const
{
    const Schedule* screen = schedule();
    // The day number alone is not proof that its programs are shown, so the loader and the strip
    // are checked too. The day is counted from today: 0 is today and 1 tomorrow.
    return screen && screen->globalAddedValue() == day && screen->programsVisible()
        && !screen->topLoaderVisible() && !screen->isStripScrolling();
}

EpisodeView* Tour::episode() const
{
    return qobject_cast<EpisodeView*>(m_app->navigator()->activeScreen());
}

QQuickItem* Tour::item(const QString& objectName) const
{
    // May be null, when no shown item has the name; the scrolling methods test for that and then
    // leave the page as it is.
    return WindowProbe::shownItem(m_window->contentItem(), objectName);
}

// As a keyboard user presses a control: a press that finds no control to take the focus is a
// fault of the step.
void Tour::keyboardPress(const QString& objectName, int key)
{
    // Called from a step's action, when m_current is a valid index. A failed press does not stop
    // the tour: the step still waits for its ready test and fails by the time limit if the press
    // was needed.
    if (!KeyboardWalk::press(m_window, objectName, key)) {
        qWarning("tour: %s: no control %s takes the keyboard's focus",
            qPrintable(m_steps[m_current].file), qPrintable(objectName));
        ++m_faults;
    }
}

void Tour::scrollToEnd(const QString& scroller)
{
    if (QQuickItem* flickable = item(scroller)) {
        // Content of 2400 in a view of 800 gives 1600. Content of 500 gives -300, which the max()
        // turns into 0, as contentY set from code is not held within the bounds.
        const double end = flickable->property("contentHeight").toDouble() - flickable->height();
        flickable->setProperty("contentY", std::max(0.0, end));
    }
}

// Brings the item of that name to the top of the active screen's main scroll area, once.
bool Tour::scrollTo(const QString& objectName)
{
    QQuickItem* scroller = item(QStringLiteral("MainScroller"));
    QQuickItem* target = item(objectName);
    // False tells the polling caller to try again, as the items may not have been created yet.
    if (!scroller || !target)
        return false;
    auto* content = qvariant_cast<QQuickItem*>(scroller->property("contentItem"));
    const double y = target->mapToItem(content, QPointF(0, 0)).y();
    scroller->setProperty("stayAtTop", false);
    // Leaves 20 pixels of space above the target: an item at 640 gives a contentY of 620.
    scroller->setProperty("contentY", y - 20);
    return true;
}

void Tour::scrollToStart(const QString& scroller)
{
    if (QQuickItem* flickable = item(scroller))
        flickable->setProperty("contentY", 0);
}

void Tour::start()
{
    // Creates the directory with its parents, and also succeeds when it exists already. Extra
    // steps are best appended before this call, since the first action runs within it.
    if (!m_directory.mkpath(QStringLiteral("."))) {
        emit finished(false);
        return;
    }
    runStep();
}

void Tour::runStep()
{
    // The index moves on first, so it stays on the same step through its action, its polls and its
    // capture.
    if (++m_current >= m_steps.size()) {
        // The list of pictures, so that a checker knows what to expect.
        QFile manifest(m_directory.filePath(QStringLiteral("tour.txt")));
        // One file name per line, for the steps in their order. The first failed open or write
        // turns ok false, and the && then skips the remaining writes. A tour that gives up earlier
        // does not get here and writes no list.
        bool ok = manifest.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const Step& step : std::as_const(m_steps))
            ok = ok && manifest.write(step.file.toUtf8() + '\n') > 0;
        if (m_faults > 0)
            qWarning("tour: %d fault(s) of layout or controls", m_faults);
        // Faults fail the run even though all the pictures and the list have been written.
        emit finished(ok && m_faults == 0);
        return;
    }
    // The first check follows in the same call, with no delay. A ready test that is already true
    // before its action takes effect would therefore let the step pass too early.
    m_steps[m_current].action();
    m_waitedMs = 0;
    waitUntilSettled();
}

void Tour::waitUntilSettled()
{
    const Step& step = m_steps[m_current];
    // Counts the delays and not the time spent in the checks. The waited time goes 0, 100, 200 and
    // so on; the check at 30000 is still made, and at 30100 the tour gives up.
    if (m_waitedMs > giveUpMs) {
        qWarning("tour: %s did not get its answers", qPrintable(step.file));
        emit finished(false);
        return;
    }
    // ready() is not called while a request is pending. No pending request is not enough by
    // itself, as a screen may not have taken in its answer yet, and steps whose test is simply
    // true depend on the other two conditions.
    if (m_app->feeds()->pendingCount() == 0 && step.ready()
        && WindowProbe::visiblePicturesLoaded(m_window)) {
        // Nothing is checked again after this pause. With this object as the timer's context, the
        // call is dropped if the tour is destroyed meanwhile.
        QTimer::singleShot(settleMs, this, &Tour::capture);
        return;
    }
    m_waitedMs += pollMs;
    QTimer::singleShot(pollMs, this, &Tour::waitUntilSettled);
}

void Tour::capture()
{
    // A reference into m_steps, so no step may be added while this method is using it.
    const QString& file = m_steps[m_current].file;
    const QStringList faults = LayoutProbe::faults(m_window) + ControlProbe::faults(m_window);
    for (const QString& fault : faults)
        qWarning("tour: %s: %s", qPrintable(file), qPrintable(fault));
    // Only counted here; a step with faults still gets its picture, and the tour goes on to the
    // next one.
    m_faults += int(faults.size());
    const QString path = m_directory.filePath(file);
    // The format follows from the file's .png suffix. The picture is taken before the keyboard
    // walk, so the focus that the walk moves around does not show in it.
    if (!m_window->grabWindow().save(path)) {
        qWarning("tour: cannot write %s", qPrintable(path));
        emit finished(false);
        return;
    }
    // Then the same screen with the keyboard alone; the walk puts the scroll areas back.
    const QStringList keyboardFaults = KeyboardWalk::faults(m_window);
    for (const QString& fault : keyboardFaults)
        qWarning("tour: %s: keyboard: %s", qPrintable(file), qPrintable(fault));
    m_faults += int(keyboardFaults.size());
    // Does not nest deeper with each step: runStep() comes back once a timer is set for the next
    // check.
    runStep();
}
