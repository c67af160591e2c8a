/*
 * Turns a tap on a menu entry into a closed menu and, after a delay, a pushed screen or an opened
 * address. An entry's handler hands a key or an address to choose(), which closes the menu through
 * the header and stores the value, then has later() schedule the opening. The stored value, the
 * navigator and the system opener sit together in one Destination held by shared pointer, which
 * the scheduled call holds too. Without a context the value is still stored, but nothing is
 * scheduled.
 */
#include "SideMenu.h"

#include "app/AppHeader.h"
#include "app/AppMetrics.h"
#include "app/Navigator.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"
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
    { "Reminders", ScreenKind::RemindersListing },
    { "Notifications", ScreenKind::NotificationsListing },
    { "ContactUs", ScreenKind::ContactUs },
    { "AboutUs", ScreenKind::AboutUs },
};

} // namespace

// What a delayed call works on, kept apart from the menu so that it can outlive it. The navigator
// pointer turns null when its object is destroyed; opener is a plain pointer, so its object has to
// live as long as calls can still run.
struct SideMenu::Destination
{
    QPointer<Navigator> navigator;
    SystemOpener* opener = nullptr;
    QString myPage;

    void goToPage() const
    {
        if (!navigator)
            return;
        // Stays HomeView when no key matches, as for an empty myPage. The comparison is
        // case-sensitive, so "programs" would open HomeView, not ProgramCategory.
        ScreenKind kind = ScreenKind::HomeView;
        for (const PageTarget& target : pageTargets) {
            if (myPage == QLatin1String(target.key))
                kind = target.kind;
        }
        if (kind == ScreenKind::ProgramCategory)
            navigator->pushScreen(kind, QVariantMap { { QStringLiteral("CatID"), 0 } });
        else
            navigator->pushScreen(kind);
    }

    void goToUrlPage() const
    {
        if (!navigator || !opener)
            return;
        try {
            opener->open(QUrl(myPage));
        } catch (...) {
            // An address the system cannot open is ignored.
        }
    }
};

SideMenu::SideMenu(QObject* parent)
    : ComponentRules(parent)
    , m_destination(std::make_shared<Destination>())
{
    // The Destination is updated in place, not replaced, so a call already scheduled sees the new
    // navigator and opener too.
    connect(this, &ComponentRules::contextChanged, this, [this] {
        m_destination->navigator = navigator();
        m_destination->opener = platform() ? platform()->opener : nullptr;
    });
}

SideMenu::~SideMenu() = default;

void SideMenu::start()
{
    takeMetrics();
    ResizeMe();
}

void SideMenu::takeMetrics()
{
    // One signal serves both width and height, and it is sent only when at least one of them
    // differs.
    if (m_width == metrics()->menuWidth() && m_height == metrics()->appHeight())
        return;
    m_width = metrics()->menuWidth();
    m_height = metrics()->appHeight();
    emit sizeChanged();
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
    return m_homeChosen ? ThemePalette::chosenMenuLabel : ThemePalette::darkText;
}

QColor SideMenu::notificationsLabelColor() const
{
    return m_notificationsChosen ? ThemePalette::chosenMenuLabel : ThemePalette::darkText;
}

// Choosing the page already stored still closes the menu, but sends no myPageChanged.
void SideMenu::choose(const QString& page)
{
    if (hasContext())
        header()->CloseMyMenu();
    if (m_destination->myPage != page) {
        m_destination->myPage = page;
        emit myPageChanged();
    }
}

// The kind of opening is fixed here, while myPage is read when the call runs. Nothing cancels an
// earlier call: with Programs chosen at 0 ms and Schedule at 200 ms, the calls fall due at 420 and
// 620 ms and both find "Schedule".
void SideMenu::later(Then then)
{
    if (!hasContext() || !platform()->clock)
        return;
    // The navigator, not the menu, carries the call: it must run after the menu has gone.
    platform()->clock->callLater(delayMs, navigator(), [destination = m_destination, then] {
        if (then == Then::Page)
            destination->goToPage();
        else
            destination->goToUrlPage();
    });
}

void SideMenu::GoToPage()
{
    m_destination->goToPage();
}

void SideMenu::GoToUrlPage()
{
    m_destination->goToUrlPage();
}

void SideMenu::GoToSorvanWebsite()
{
    choose(hasContext() ? settings()->DomainName + u'/' : QString());
    later(Then::UrlPage);
}

void SideMenu::GotoHome()
{
    choose(QStringLiteral("Home"));
    // The flag is set before the signal, so that a binding reading the colour again gets the new
    // one. A repeated choice sends no signal.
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

void SideMenu::GotoReminders()
{
    choose(QStringLiteral("Reminders"));
    later(Then::Page);
}

void SideMenu::hgroup1_clickHandler()
{
    choose(QStringLiteral("Notifications"));
    // Independent of m_homeChosen: once both entries have been chosen, both labels keep the chosen
    // colour.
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
    choose(hasContext() ? settings()->InstagramPage : QString());
    later(Then::UrlPage);
}

void SideMenu::GotoYoutubeL()
{
    choose(hasContext() ? settings()->YouTubePage : QString());
    later(Then::UrlPage);
}

void SideMenu::GotoTwitterL()
{
    choose(hasContext() ? settings()->TwitterPage : QString());
    later(Then::UrlPage);
}

void SideMenu::GotoFacebookL()
{
    choose(hasContext() ? settings()->FacebookPage : QString());
    later(Then::UrlPage);
}

void SideMenu::CloseMyMenu()
{
    // Leaves myPage and any call already scheduled as they are.
    if (hasContext())
        header()->CloseMyMenu();
}
