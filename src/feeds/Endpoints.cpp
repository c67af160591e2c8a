#include "Endpoints.h"

#include "netrules/ResourceLimits.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

using F = QLatin1StringView;
using namespace ResourceLimits;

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
    { Endpoint::HomeView, "getHomeView.aspx"_L1, true, false, none, homeRecords },
    { Endpoint::PrayerTime, "getPrayerTime.aspx"_L1, true, false, prayerTime, answerRecords },
    { Endpoint::PrayerCountries, "getPrayerCountries.aspx"_L1, true, false, none, countryRecords },
    { Endpoint::Banners, "getBanners.aspx"_L1, true, false, banners, answerRecords },
    { Endpoint::Live, "getLive.aspx"_L1, true, false, none, answerRecords },
    { Endpoint::ProgramsCat, "getProgramsCat.aspx"_L1, true, false, none, answerRecords },
    { Endpoint::ProgramsFromCat, "getProgramsFromCat.aspx"_L1, true, false, programsFromCat,
        answerRecords },
    { Endpoint::Program, "getProgram.aspx"_L1, true, false, program, answerRecords },
    { Endpoint::ProgramLoadMore, "getProgramLoadMore.aspx"_L1, true, false, programLoadMore,
        answerRecords },
    { Endpoint::Episode, "getEpisode.aspx"_L1, true, false, episode, answerRecords },
    { Endpoint::EpisodeLoadMore, "getEpisodeLoadMore.aspx"_L1, true, false, episodeLoadMore,
        answerRecords },
    { Endpoint::ScheduleDates, "getScheduleDates.aspx"_L1, true, false, none, answerRecords },
    { Endpoint::SchedulePrograms, "getSchedulePrograms.aspx"_L1, true, false, schedulePrograms,
        dayRecords },
    { Endpoint::Notifications, "GetNotifications.aspx"_L1, false, false, notifications,
        answerRecords },
    { Endpoint::Countries, "getCountries.aspx"_L1, true, false, none, countryRecords },
    { Endpoint::ContactUs, "getContactUs.aspx"_L1, true, false, contactUs, answerRecords },
    { Endpoint::AboutUs, "getAboutUs.aspx"_L1, true, false, none, answerRecords },
    // The registration carries its credentials itself, in the order the server expects.
    { Endpoint::DeviceForPush, "SetDeviceForPushNotification.aspx"_L1, false, true, deviceForPush,
        answerRecords },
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
