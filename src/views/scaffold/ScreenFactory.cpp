/*
 * Turns a screen kind into a newly allocated screen built on the given context. Each call makes a
 * new object and keeps no pointer to it. No parent is passed on, so the caller has to take
 * ownership of the result.
 */
#include "ScreenFactory.h"

#include "Screen.h"
#include "views/about/AboutUs.h"
#include "views/contact/ContactUs.h"
#include "views/details/ProgramDetails.h"
#include "views/episode/EpisodeView.h"
#include "views/home/HomeView.h"
#include "views/live/Live.h"
#include "views/notifications/NotificationsListing.h"
#include "views/programs/ProgramCategory.h"
#include "views/reminders/RemindersListing.h"
#include "views/schedule/Schedule.h"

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
    case ScreenKind::RemindersListing:
        return new RemindersListing(context);
    default:
        // A kind without a case of its own gets the plain base screen. The base has to be told the
        // kind here, while the cases above pass only the context.
        return new Screen(kind, context);
    }
}
