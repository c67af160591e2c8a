/*
 * Runs the side menu: a choice closes the menu, records a page key or a web address, and after a
 * delay opens the matching screen or hands the address to the system. The choice lives in a
 * Destination shared between the menu and its delayed calls, so a call can finish after the menu
 * is destroyed. The menu also copies its width and height from the application whenever the
 * metrics change. The Goto methods share one order: choose first, then later.
 */
#include "SideMenu.h"

#include "SorvanTvMobileApp.h"
#include "theme/ThemePalette.h"

#include <QUrl>

namespace {

struct PageTarget
{
    const char* key;
    ScreenKind kind;
};

// The screen each key of myPage opens; any other key opens a home screen.
constexpr PageTarget pageTargets[] = {
    { "Home", ScreenKind::HomeView },
    { "Programs", ScreenKind::ProgramCategory },
    { "Schedule", ScreenKind::Schedule },
    { "Notifications", ScreenKind::NotificationsListing },
    { "ContactUs", ScreenKind::ContactUs },
    { "AboutUs", ScreenKind::AboutUs },
};

} // namespace

// What a delayed call needs once the menu is gone. The QPointer turns null when the application is
// destroyed, and both methods then do nothing. myPage is read when the call runs, not when it is
// queued, so a choice made during the delay also redirects a call already waiting.
struct SideMenu::Destination
{
    QPointer<SorvanTvMobileApp> app;
    QString myPage;

    void goToPage() const
    {
        if (!app)
            return;
        ScreenKind kind = ScreenKind::HomeView;
        // A key that matches nothing, an empty one included, leaves the kind at HomeView.
        for (const PageTarget& target : pageTargets) {
            if (myPage == QLatin1String(target.key))
                kind = target.kind;
        }
        if (kind == ScreenKind::ProgramCategory)
            app->pushScreen(kind, QVariantMap { { QStringLiteral("CatID"), 0 } });
        else
            app->pushScreen(kind);
    }

    void goToUrlPage() const
    {
        // Here myPage holds a web address rather than a key of pageTargets.
        if (!app || !app->platform().opener)
            return;
        try {
            app->platform().opener->open(QUrl(myPage));
        } catch (...) {
            // An address the system cannot open is ignored.
        }
    }
};

SideMenu::SideMenu(QObject* parent)
    : QObject(parent)
    , m_destination(std::make_shared<Destination>())
{ }

SideMenu::~SideMenu() = default;

void SideMenu::setApp(SorvanTvMobileApp* app)
{
    if (m_app == app)
        return;
    if (m_app)
        disconnect(m_app, nullptr, this, nullptr);
    m_app = app;
    // Keeps the shared destination on the same application as the menu, since it holds a pointer
    // of its own.
    m_destination->app = app;
    if (m_app)
        connect(m_app, &SorvanTvMobileApp::metricsChanged, this, &SideMenu::takeSize);
    emit appChanged();
    startWhenReady();
}

void SideMenu::classBegin()
{
    m_complete = false;
}

void SideMenu::componentComplete()
{
    m_complete = true;
    startWhenReady();
}

void SideMenu::startWhenReady()
{
    if (m_started || !m_complete || !m_app)
        return;
    // Set before takeSize, which returns at once while this is false; in the other order the first
    // size would be missed.
    m_started = true;
    takeSize();
    ResizeMe();
}

void SideMenu::takeSize()
{
    if (!m_started || !m_app || (m_width == m_app->menuWidth() && m_height == m_app->appHeight()))
        return;
    m_width = m_app->menuWidth();
    m_height = m_app->appHeight();
    emit sizeChanged();
}

void SideMenu::ResizeMe()
{
    if (m_app)
        m_app->ResizeMe();
}

QString SideMenu::myPage() const
{
    return m_destination->myPage;
}

QColor SideMenu::labelColor() const
{
    return ThemePalette::darkText;
}

QColor SideMenu::homeLabelColor() const
{
    // GotoHome sets the flag and choosing another page does not clear it, so the home and
    // notifications labels can both have the chosen colour.
    return m_homeChosen ? ThemePalette::chosenMenuLabel : ThemePalette::darkText;
}

QColor SideMenu::notificationsLabelColor() const
{
    return m_notificationsChosen ? ThemePalette::chosenMenuLabel : ThemePalette::darkText;
}

// Records the choice without opening anything; the caller must follow with later, naming the kind
// of page it stored. Choosing the same page again still closes the menu but emits no change.
void SideMenu::choose(const QString& page)
{
    if (m_app)
        m_app->CloseMyMenu();
    if (m_destination->myPage != page) {
        m_destination->myPage = page;
        emit myPageChanged();
    }
}

void SideMenu::later(Then then)
{
    // Without a clock nothing is queued, so the choice only closes the menu.
    if (!m_app || !m_app->platform().clock)
        return;
    // The application, not the menu, carries the call: it must run after the menu has gone.
    m_app->platform().clock->callLater(delayMs, m_app, [destination = m_destination, then] {
        if (then == Then::Page)
            destination->goToPage();
        else
            destination->goToUrlPage();
    });
}

void SideMenu::GoToPage()
{
    // Goes at once, without the delay and without closing the menu.
    m_destination->goToPage();
}

void SideMenu::GoToUrlPage()
{
    m_destination->goToUrlPage();
}

void SideMenu::GoToSorvanWebsite()
{
    // DomainName carries no "/" at its end, so one is added here. With no application the page
    // becomes empty, and later then queues nothing.
    choose(m_app ? m_app->settings().DomainName + u'/' : QString());
    later(Then::UrlPage);
}

void SideMenu::GotoHome()
{
    choose(QStringLiteral("Home"));
    if (!m_homeChosen) {
        m_homeChosen = true;
        emit labelColorsChanged();
    }
    later(Then::Page);
}

void SideMenu::GotoPrograms()
{
    choose(QStringLiteral("Programs"));
    later(Then::Page);
}

void SideMenu::GotoSchedule()
{
    choose(QStringLiteral("Schedule"));
    later(Then::Page);
}

// Leads to the notifications list, and marks its label the way GotoHome marks the home label.
void SideMenu::hgroup1_clickHandler()
{
    choose(QStringLiteral("Notifications"));
    if (!m_notificationsChosen) {
        m_notificationsChosen = true;
        emit labelColorsChanged();
    }
    later(Then::Page);
}

void SideMenu::GotoContactUs()
{
    choose(QStringLiteral("ContactUs"));
    later(Then::Page);
}

void SideMenu::GotoAboutUs()
{
    choose(QStringLiteral("AboutUs"));
    later(Then::Page);
}

void SideMenu::GotoInstagramL()
{
    choose(m_app ? m_app->settings().InstagramPage : QString());
    later(Then::UrlPage);
}

void SideMenu::GotoYoutubeL()
{
    choose(m_app ? m_app->settings().YouTubePage : QString());
    later(Then::UrlPage);
}

void SideMenu::GotoTwitterL()
{
    choose(m_app ? m_app->settings().TwitterPage : QString());
    later(Then::UrlPage);
}

void SideMenu::GotoFacebookL()
{
    choose(m_app ? m_app->settings().FacebookPage : QString());
    later(Then::UrlPage);
}

void SideMenu::CloseMyMenu()
{
    // Leaves myPage as it is, so closing the menu this way does not cancel a page already waiting
    // to open.
    if (m_app)
        m_app->CloseMyMenu();
}
