/*
 * Works out which footer tab is marked and pushes the screen a tapped tab leads to. The active
 * screen's name is read once, when the application is set and the component is complete. That name
 * then decides both the look of the tabs and whether a tap would only reopen the current screen.
 */
#include "FooterMenu.h"

#include "Navigator.h"
#include "SorvanTvMobileApp.h"
#include "theme/ThemePalette.h"
#include "views/Screen.h"

namespace {

// The state that marks each tab, in the order of FooterMenu::Tab; the same texts are the names
// of the screens that mark them.
const char* const tabStates[] = { "Program", "Schedule", "Notifications", "ContactUs" };

} // namespace

FooterMenu::FooterMenu(QObject* parent)
    : QObject(parent)
{ }

void FooterMenu::setApp(SorvanTvMobileApp* app)
{
    if (m_app == app)
        return;
    m_app = app;
    emit appChanged();
    startWhenReady();
}

void FooterMenu::classBegin()
{
    m_complete = false;
}

void FooterMenu::componentComplete()
{
    m_complete = true;
    startWhenReady();
}

void FooterMenu::startWhenReady()
{
    if (m_started || !m_complete || !m_app)
        return;
    m_started = true;
    const Screen* active = m_app->navigator()->activeScreen();
    // With no active screen the name is empty, matches no tab and leaves the state at "Other".
    m_viewName = active ? active->name() : QString();
    m_state = QStringLiteral("Other");
    for (const char* state : tabStates) {
        if (m_viewName == QLatin1String(state))
            m_state = m_viewName;
    }
    emit stateChanged();
}

QColor FooterMenu::background() const
{
    return ThemePalette::footerBackground;
}

FooterTab FooterMenu::tab(Tab which) const
{
    FooterTab look;
    // The enum value is the index into tabStates, so a new tab needs its text at the same
    // position. In the state "Other" no tab is marked.
    look.marked = m_state == QLatin1String(tabStates[which]);
    look.background = look.marked ? ThemePalette::blue : QColor(Qt::transparent);
    look.normalIconVisible = !look.marked;
    look.whiteIconVisible = look.marked;
    look.labelColor = look.marked ? ThemePalette::white : ThemePalette::footerLabel;
    return look;
}

void FooterMenu::ResizeMe()
{
    if (m_app)
        m_app->ResizeMe();
}

void FooterMenu::goPrograms()
{
    // Pushes whatever the current screen is, unlike the other three tabs, and sends a CatID of 0
    // with the request.
    if (m_app)
        m_app->pushScreen(
            ScreenKind::ProgramCategory, QVariantMap { { QStringLiteral("CatID"), 0 } });
}

void FooterMenu::goTVGrid()
{
    // Without the name check, a tap on the marked tab would stack a second copy of the same
    // screen.
    if (m_app && m_viewName != QLatin1String("Schedule"))
        m_app->pushScreen(ScreenKind::Schedule);
}

void FooterMenu::goNotifications()
{
    if (m_app && m_viewName != QLatin1String("Notifications"))
        m_app->pushScreen(ScreenKind::NotificationsListing);
}

void FooterMenu::goContact()
{
    if (m_app && m_viewName != QLatin1String("ContactUs"))
        m_app->pushScreen(ScreenKind::ContactUs);
}
