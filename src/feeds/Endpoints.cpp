#include "Endpoints.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

using F = QLatin1StringView;

constexpr std::array<F, 0> none {};
constexpr std::array prayerTime { F("CountryID"), F("CalculateTimeZone"), F("TimeZone") };
constexpr std::array banners { F("Position1") };
constexpr std::array programsFromCat { F("CatID"), F("li"), F("top") };
constexpr std::array program { F("top"), F("ProgID") };
constexpr std::array programLoadMore { F("ProgID"), F("li"), F("top") };
constexpr std::array episode { F("top"), F("ProgID"), F("EpisodeID") };
constexpr std::array episodeLoadMore { F("EpisodeID"), F("ProgID"), F("li"), F("top") };
constexpr std::array schedulePrograms { F("daysToBeAdded") };
constexpr std::array notifications { F("li"), F("top"), F("myUUID"), F("DeviceType") };
constexpr std::array contactUs { F("Name"), F("Phone"), F("Email"), F("CountryID"), F("Message") };
constexpr std::array deviceForPush { F("U"), F("P"), F("deviceID"), F("devicetype"), F("UDID") };

constexpr EndpointInfo table[] = {
    { Endpoint::HomeView, "getHomeView.aspx"_L1, true, false, none, KeepRule::Always },
    { Endpoint::PrayerTime, "getPrayerTime.aspx"_L1, true, false, prayerTime, KeepRule::SameDay },
    { Endpoint::PrayerCountries, "getPrayerCountries.aspx"_L1, true, false, none, KeepRule::Always },
    { Endpoint::Banners, "getBanners.aspx"_L1, true, false, banners, KeepRule::Always },
    { Endpoint::Live, "getLive.aspx"_L1, true, false, none, KeepRule::Never },
    { Endpoint::ProgramsCat, "getProgramsCat.aspx"_L1, true, false, none, KeepRule::Always },
    { Endpoint::ProgramsFromCat, "getProgramsFromCat.aspx"_L1, true, false, programsFromCat, KeepRule::FirstPage },
    { Endpoint::Program, "getProgram.aspx"_L1, true, false, program, KeepRule::Always },
    { Endpoint::ProgramLoadMore, "getProgramLoadMore.aspx"_L1, true, false, programLoadMore, KeepRule::Never },
    { Endpoint::Episode, "getEpisode.aspx"_L1, true, false, episode, KeepRule::Always },
    { Endpoint::EpisodeLoadMore, "getEpisodeLoadMore.aspx"_L1, true, false, episodeLoadMore, KeepRule::Never },
    { Endpoint::ScheduleDates, "getScheduleDates.aspx"_L1, true, false, none, KeepRule::ChannelDay },
    { Endpoint::SchedulePrograms, "getSchedulePrograms.aspx"_L1, true, false, schedulePrograms, KeepRule::ChannelDay },
    { Endpoint::Notifications, "GetNotifications.aspx"_L1, false, false, notifications, KeepRule::FirstPage },
    { Endpoint::Countries, "getCountries.aspx"_L1, true, false, none, KeepRule::Always },
    { Endpoint::ContactUs, "getContactUs.aspx"_L1, true, false, contactUs, KeepRule::Never },
    { Endpoint::AboutUs, "getAboutUs.aspx"_L1, true, false, none, KeepRule::Always },
    // The registration carries its credentials itself, in the order the server expects.
    { Endpoint::DeviceForPush, "SetDeviceForPushNotification.aspx"_L1, false, true, deviceForPush, KeepRule::Never },
};

constexpr bool tableInEnumOrder()
{
    for (std::size_t i = 0; i < std::size(table); ++i) {
        if (static_cast<std::size_t>(table[i].endpoint) != i)
            return false;
    }
    return std::size(table) == static_cast<std::size_t>(Endpoint::DeviceForPush) + 1;
}
static_assert(tableInEnumOrder(), "the endpoint table is indexed by Endpoint");

} // namespace

const EndpointInfo& endpointInfo(Endpoint endpoint)
{
    return table[static_cast<int>(endpoint)];
}

std::span<const EndpointInfo> allEndpoints()
{
    return table;
}
