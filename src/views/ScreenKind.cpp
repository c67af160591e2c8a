#include "ScreenKind.h"

#include <array>

namespace {

const ScreenTraits& traitsOf(ScreenKind kind)
{
    static const std::array<ScreenTraits, 9> table { {
        { "HomeView", "HomeView", { "Menu", "Logo", "Live" }, false },
        { "Live", "Live", { "Menu", "Logo", "Live" }, true },
        { "Program", "Program", { "Menu", "Logo", "Live" }, true },
        { "Program", "Program Details", { "Menu", "Logo", "Back" }, true },
        { "Episode", "Video Player", { "Menu", "Logo", "Back" }, true },
        // The notifications screen leaves the live and back buttons as the previous screen left
        // them.
        { "Notifications", "Notifications", { "Menu", "Logo", "Notifications" }, true },
        { "Schedule", "Schedule", { "Menu", "Logo", "Live" }, true },
        { "ContactUs", "ContactUs", { "Menu", "Logo", "Live" }, true },
        { "AboutUs", "AboutUs", { "Menu", "Logo", "Live" }, true },
    } };
    return table.at(static_cast<std::size_t>(kind));
}

} // namespace

const ScreenTraits& screenTraits(ScreenKind kind)
{
    return traitsOf(kind);
}
