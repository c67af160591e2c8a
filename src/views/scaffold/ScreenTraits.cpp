/*
 * Holds one constant row of traits for each listed screen kind and finds the row by a linear
 * search on the kind. Callers get a reference into the table, so nothing is copied and the
 * reference stays valid while the program runs. The rows hold strings that are built at start-up,
 * so the lookup must not be called from another file's static initialiser, which may run before
 * them.
 */
#include "ScreenTraits.h"

#include <algorithm>

namespace {

// Pairs the search key with its traits. The kind is the key because names repeat: ProgramCategory
// and ProgramDetails are both named "Program".
struct TraitsRow
{
    ScreenKind kind;
    ScreenTraits traits;
};

// A row names only what differs from the defaults in ScreenTraits. Live, for one, sets four fields
// and so locks the orientation, has no pull-to-refresh and no load-more. Fields must be named in
// their declaration order, or the row does not compile. Rows with MainViewFade::ContentOnly also
// set fadesOutTopLoaderAtCreation, since that fade leaves the top loader alone; keep the two
// together.
const TraitsRow rows[] = {
    { ScreenKind::HomeView,
        { .name = "HomeView",
            .title = "HomeView",
            .spokenName = "الرئيسية",
            .menuSwitching = { "Menu", "Logo", "Live" },
            .locksOrientation = false,
            .fadesInTopLoaderAtInit = false,
            .resizesBeforeLoad = true,
            .mainViewFade = MainViewFade::LoaderAfterContent,
            .messageBox = false } },
    { ScreenKind::Live,
        { .name = "Live",
            .title = "Live",
            .spokenName = "البث المباشر",
            .menuSwitching = { "Menu", "Logo", "Live" } } },
    { ScreenKind::ProgramCategory,
        { .name = "Program",
            .title = "Program",
            .spokenName = "البرامج",
            .menuSwitching = { "Menu", "Logo", "Live" },
            .pullToRefresh = PullToRefresh::Reload,
            .loadMore = LoadMore::Flag,
            .showingNowSlide = true } },
    { ScreenKind::ProgramDetails,
        { .name = "Program",
            .title = "Program Details",
            .spokenName = "تفاصيل البرنامج",
            .menuSwitching = { "Menu", "Logo", "Back" },
            .preloaderTogglesTopLoader = false,
            .mainViewFade = MainViewFade::ContentAndBothLoaders,
            .loadMore = LoadMore::Detaching } },
    { ScreenKind::EpisodeView,
        { .name = "Episode",
            .title = "Video Player",
            .spokenName = "الحلقة",
            .menuSwitching = { "Menu", "Logo", "Back" },
            .pullToRefresh = PullToRefresh::IndicatorOnly,
            .loadMore = LoadMore::Detaching } },
    // The notifications screen leaves the live and back buttons as the screen before left them.
    { ScreenKind::NotificationsListing,
        { .name = "Notifications",
            .title = "Notifications",
            .spokenName = "الإشعارات",
            .menuSwitching = { "Menu", "Logo", "Notifications" },
            .resizesBeforeLoad = true,
            .fadesOutTopLoaderAtCreation = true,
            .mainViewFade = MainViewFade::ContentOnly,
            .loadMore = LoadMore::Detaching } },
    { ScreenKind::Schedule,
        { .name = "Schedule",
            .title = "Schedule",
            .spokenName = "جدول البث",
            .menuSwitching = { "Menu", "Logo", "Live" },
            .fadesOutTopLoaderAtCreation = true,
            .mainViewFade = MainViewFade::ContentOnly,
            .showingNowSlide = true } },
    { ScreenKind::ContactUs,
        { .name = "ContactUs",
            .title = "ContactUs",
            .spokenName = "اتصل بنا",
            .menuSwitching = { "Menu", "Logo", "Live" },
            .resizesBeforeLoad = true,
            .fadesOutTopLoaderAtCreation = true,
            .mainViewFade = MainViewFade::ContentOnly } },
    { ScreenKind::AboutUs,
        { .name = "AboutUs",
            .title = "AboutUs",
            .spokenName = "من نحن",
            .menuSwitching = { "Menu", "Logo", "Live" },
            .resizesBeforeLoad = true,
            .fadesOutTopLoaderAtCreation = true,
            .mainViewFade = MainViewFade::ContentOnly } },
    // The reminders the user has set: nothing to load, so nothing to wait for.
    { ScreenKind::RemindersListing,
        { .name = "Reminders",
            .title = "Reminders",
            .spokenName = "تذكيراتي",
            .menuSwitching = { "Menu", "Logo", "Live" },
            .fadesOutTopLoaderAtCreation = true,
            .mainViewFade = MainViewFade::ContentOnly } },
};

} // namespace

// A new screen kind needs a row above before anything asks for its traits. The search takes the
// first match, so a second row for the same kind would have no effect.
const ScreenTraits& screenTraits(ScreenKind kind)
{
    const auto row = std::find_if(
        std::begin(rows), std::end(rows), [kind](const TraitsRow& r) { return r.kind == kind; });
    // qFatal ends the program, so the end iterator is never dereferenced below.
    if (row == std::end(rows))
        qFatal("No traits for screen kind %d", int(kind));
    return row->traits;
}
