/*
 * Maps a screen kind to a newly allocated object of the matching class and hands every one the
 * same context. No parent is passed and no pointer is kept here, so the caller gets the only
 * reference this function hands out.
 */
#include "ScreenFactory.h"

#include "AboutUs.h"
#include "ContactUs.h"
#include "EpisodeView.h"
#include "HomeView.h"
#include "Live.h"
#include "NotificationsListing.h"
#include "ProgramCategory.h"
#include "ProgramDetails.h"
#include "Schedule.h"
#include "Screen.h"

Screen* createScreen(ScreenKind kind, const ScreenContext& context)
{
    switch (kind) {
    case ScreenKind::HomeView:
        return new HomeView(context);
    case ScreenKind::Live:
        return new Live(context);
    case ScreenKind::ProgramCategory:
        return new ProgramCategory(context);
    case ScreenKind::ProgramDetails:
        return new ProgramDetails(context);
    case ScreenKind::EpisodeView:
        return new EpisodeView(context);
    case ScreenKind::NotificationsListing:
        return new NotificationsListing(context);
    case ScreenKind::ContactUs:
        return new ContactUs(context);
    case ScreenKind::Schedule:
        return new Schedule(context);
    case ScreenKind::AboutUs:
        return new AboutUs(context);
    // A kind without a case still yields a plain screen told its own kind, never null.
    default:
        return new Screen(kind, context);
    }
}
