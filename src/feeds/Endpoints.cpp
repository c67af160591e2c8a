/*
 * Describes the feed server's endpoints in one constant table, looked up by using the Endpoint
 * value as the index. An entry gives the request's name and permitted fields, whether credentials
 * are added, how large a list its answer may hold and when that answer is kept. FeedClient reads
 * these entries to build requests and the keys of kept answers. A compile-time check ties the
 * table's order and length to the enum, so the look-up itself needs no search.
 */
#include "Endpoints.h"

#include "netrules/ResourceLimits.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

using F = QLatin1StringView;
using namespace ResourceLimits;

// These arrays need static storage: an EndpointInfo holds only a span over its array, not a copy.
// FeedClient::post checks in debug builds that a field is listed here, but not the order or
// whether one is absent.
constexpr std::array prayerTime { F("CountryID"), F("CalculateTimeZone"), F("TimeZone") };
constexpr std::array banners { F("Position1") };
// A paged list kept by KeepRule::FirstPage needs `li` among its fields, since FeedClient::keptKey
// tells the first page by it.
constexpr std::array programsFromCat { F("CatID"), F("li"), F("top") };
constexpr std::array program { F("top"), F("ProgID") };
constexpr std::array programLoadMore { F("ProgID"), F("li"), F("top") };
constexpr std::array episode { F("top"), F("ProgID"), F("EpisodeID") };
constexpr std::array episodeLoadMore { F("EpisodeID"), F("ProgID"), F("li"), F("top") };
constexpr std::array schedulePrograms { F("daysToBeAdded") };
constexpr std::array notifications { F("li"), F("top"), F("myUUID"), F("DeviceType") };
constexpr std::array contactUs { F("Name"), F("Phone"), F("Email"), F("CountryID"), F("Message") };
// `U` and `P` are listed here because this entry turns off the credentials that post would
// otherwise add.
constexpr std::array deviceForPush { F("U"), F("P"), F("deviceID"), F("devicetype"), F("UDID") };

// An entry names only what differs from the defaults in EndpointInfo. Live, for example, gets
// credentials, no fields, the general record limit and KeepRule::Never.
constexpr EndpointInfo table[] = {
    { .endpoint = Endpoint::HomeView,
        .name = "getHomeView.aspx"_L1,
        .records = homeRecords,
        .keep = KeepRule::Always },
    { .endpoint = Endpoint::PrayerTime,
        .name = "getPrayerTime.aspx"_L1,
        .fields = prayerTime,
        .keep = KeepRule::SameDay },
    { .endpoint = Endpoint::PrayerCountries,
        .name = "getPrayerCountries.aspx"_L1,
        .records = countryRecords,
        .keep = KeepRule::Always },
    { .endpoint = Endpoint::Banners,
        .name = "getBanners.aspx"_L1,
        .fields = banners,
        .keep = KeepRule::Always },
    { .endpoint = Endpoint::Live, .name = "getLive.aspx"_L1 },
    { .endpoint = Endpoint::ProgramsCat,
        .name = "getProgramsCat.aspx"_L1,
        .keep = KeepRule::Always },
    { .endpoint = Endpoint::ProgramsFromCat,
        .name = "getProgramsFromCat.aspx"_L1,
        .fields = programsFromCat,
        .keep = KeepRule::FirstPage },
    { .endpoint = Endpoint::Program,
        .name = "getProgram.aspx"_L1,
        .fields = program,
        .keep = KeepRule::Always },
    { .endpoint = Endpoint::ProgramLoadMore,
        .name = "getProgramLoadMore.aspx"_L1,
        .fields = programLoadMore },
    { .endpoint = Endpoint::Episode,
        .name = "getEpisode.aspx"_L1,
        .fields = episode,
        .keep = KeepRule::Always },
    { .endpoint = Endpoint::EpisodeLoadMore,
        .name = "getEpisodeLoadMore.aspx"_L1,
        .fields = episodeLoadMore },
    { .endpoint = Endpoint::ScheduleDates,
        .name = "getScheduleDates.aspx"_L1,
        .keep = KeepRule::ChannelDay },
    { .endpoint = Endpoint::SchedulePrograms,
        .name = "getSchedulePrograms.aspx"_L1,
        .fields = schedulePrograms,
        .records = dayRecords,
        .keep = KeepRule::ChannelDay },
    { .endpoint = Endpoint::Notifications,
        .name = "GetNotifications.aspx"_L1,
        .credentials = false,
        .fields = notifications,
        .keep = KeepRule::FirstPage },
    { .endpoint = Endpoint::Countries,
        .name = "getCountries.aspx"_L1,
        .records = countryRecords,
        .keep = KeepRule::Always },
    { .endpoint = Endpoint::ContactUs, .name = "getContactUs.aspx"_L1, .fields = contactUs },
    { .endpoint = Endpoint::AboutUs, .name = "getAboutUs.aspx"_L1, .keep = KeepRule::Always },
    // The registration carries its credentials itself, in the order the server expects.
    { .endpoint = Endpoint::DeviceForPush,
        .name = "SetDeviceForPushNotification.aspx"_L1,
        .credentials = false,
        .get = true,
        .fields = deviceForPush },
};

// The loop catches entries out of order, and the length check catches entries absent at the end,
// which the loop would pass. DeviceForPush has the value 17, so 18 entries are required; an
// enumerator added after it must take its place in this check.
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

// The reference is to static data and stays valid for the whole run. The value must be a declared
// enumerator, as the index is not checked.
const EndpointInfo& endpointInfo(Endpoint endpoint)
{
    return table[static_cast<int>(endpoint)];
}
