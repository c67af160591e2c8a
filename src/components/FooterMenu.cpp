/*
 * Works out which footer tab is marked and opens a screen for each tap. start() reads the active
 * screen's name once, and both the tab looks and the guards against reopening the current screen
 * rest on that reading. The looks are computed on each read from the state, so a single
 * stateChanged refreshes all four tabs.
 */
#include "FooterMenu.h"

#include "app/Navigator.h"
#include "theme/ThemePalette.h"

namespace {

// The state that marks each tab, in the order of FooterMenu::Tab; the same texts are the names
// of the screens that mark them.
const char* const tabStates[] = { "Program", "Schedule", "Notifications", "ContactUs" };

} // namespace

FooterMenu::FooterMenu(QObject* parent)
    : ComponentRules(parent)
{ }

void FooterMenu::start()
{
    m_viewName = navigator()->activeScreenName();
    m_state = QStringLiteral("Other");
    // A screen named "Schedule" gives the state "Schedule"; a name outside the list leaves
    // "Other", which marks no tab.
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
    // The enum value is the index: TVGrid is 1, so it is marked when the state is "Schedule".
    look.marked = m_state == QLatin1String(tabStates[which]);
    look.background = look.marked ? ThemePalette::blue : QColor(Qt::transparent);
    look.normalIconVisible = !look.marked;
    look.whiteIconVisible = look.marked;
    look.labelColor = look.marked ? ThemePalette::white : ThemePalette::footerLabel;
    return look;
}

void FooterMenu::goPrograms()
{
    if (hasContext())
        navigator()->pushScreen(
            ScreenKind::ProgramCategory, QVariantMap { { QStringLiteral("CatID"), 0 } });
}

void FooterMenu::goTVGrid()
{
    // The guard tests the name taken at start, which is empty until then, so an earlier tap is not
    // held back.
    if (hasContext() && m_viewName != QLatin1String("Schedule"))
        navigator()->pushScreen(ScreenKind::Schedule);
}

void FooterMenu::goNotifications()
{
    if (hasContext() && m_viewName != QLatin1String("Notifications"))
        navigator()->pushScreen(ScreenKind::NotificationsListing);
}

void FooterMenu::goContact()
{
    if (hasContext() && m_viewName != QLatin1String("ContactUs"))
        navigator()->pushScreen(ScreenKind::ContactUs);
}
