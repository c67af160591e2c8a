/*
 * Holds the fixed traits of the nine screen kinds in one constant table and looks them up by the
 * kind's numeric value. The entries carry no key, so their order has to follow the enum exactly.
 * Lookups return a reference into the table, which stays valid while the program runs and costs no
 * copy.
 */
#include "ScreenKind.h"

#include <array>

namespace {

// Position is the only link to a kind: Schedule is 6 in the enum, so its entry is the seventh.
// Inserting or moving a kind means doing the same here, or later screens take their neighbour's
// traits. Names are no key either, as entries 2 and 3 are both "Program". Fields an entry leaves
// out keep the struct's defaults.
const std::array<ScreenTraits, 9> traits { {
    { .name = "HomeView",
        .title = "HomeView",
        .menuSwitching = { "Menu", "Logo", "Live" },
        .locksOrientation = false,
        .fadesInTopLoaderAtInit = false,
        .resizesBeforeLoad = true,
        .mainViewFade = MainViewFade::LoaderAfterContent,
        .messageBox = false },
    { .name = "Live", .title = "Live", .menuSwitching = { "Menu", "Logo", "Live" } },
    { .name = "Program",
        .title = "Program",
        .menuSwitching = { "Menu", "Logo", "Live" },
        .pullToRefresh = PullToRefresh::Reload,
        .loadMore = LoadMore::Flag,
        .showingNowSlide = true },
    { .name = "Program",
        .title = "Program Details",
        .menuSwitching = { "Menu", "Logo", "Back" },
        .preloaderTogglesTopLoader = false,
        .mainViewFade = MainViewFade::ContentAndBothLoaders,
        .loadMore = LoadMore::Detaching },
    { .name = "Episode",
        .title = "Video Player",
        .menuSwitching = { "Menu", "Logo", "Back" },
        .pullToRefresh = PullToRefresh::IndicatorOnly,
        .loadMore = LoadMore::Detaching },
    // The notifications screen leaves the live and back buttons as the screen before left them.
    { .name = "Notifications",
        .title = "Notifications",
        .menuSwitching = { "Menu", "Logo", "Notifications" },
        .resizesBeforeLoad = true,
        .fadesOutTopLoaderAtCreation = true,
        .mainViewFade = MainViewFade::ContentOnly,
        .loadMore = LoadMore::Detaching },
    { .name = "Schedule",
        .title = "Schedule",
        .menuSwitching = { "Menu", "Logo", "Live" },
        .fadesOutTopLoaderAtCreation = true,
        .mainViewFade = MainViewFade::ContentOnly,
        .showingNowSlide = true },
    { .name = "ContactUs",
        .title = "ContactUs",
        .menuSwitching = { "Menu", "Logo", "Live" },
        .resizesBeforeLoad = true,
        .fadesOutTopLoaderAtCreation = true,
        .mainViewFade = MainViewFade::ContentOnly },
    { .name = "AboutUs",
        .title = "AboutUs",
        .menuSwitching = { "Menu", "Logo", "Live" },
        .resizesBeforeLoad = true,
        .fadesOutTopLoaderAtCreation = true,
        .mainViewFade = MainViewFade::ContentOnly },
} };

} // namespace

const ScreenTraits& screenTraits(ScreenKind kind)
{
    // A value outside the table, negative ones included, throws std::out_of_range instead of
    // reading past the end.
    return traits.at(static_cast<std::size_t>(kind));
}
