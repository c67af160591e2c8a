#pragma once

#include "netrules/ResourceLimits.h"

#include <QLatin1StringView>
#include <span>

// Every endpoint of the feed server, with the form fields it is sent besides the credentials.
enum class Endpoint {
    HomeView,
    PrayerTime,
    PrayerCountries,
    Banners,
    Live,
    ProgramsCat,
    ProgramsFromCat,
    Program,
    ProgramLoadMore,
    Episode,
    EpisodeLoadMore,
    ScheduleDates,
    SchedulePrograms,
    Notifications,
    Countries,
    ContactUs,
    AboutUs,
    DeviceForPush,
};

struct EndpointInfo
{
    Endpoint endpoint;
    QLatin1StringView name;
    // False for an endpoint that is sent without `U` and `P`.
    bool credentials = true;
    // True for the push registration, a GET with its fields in the query.
    bool get = false;
    std::span<const QLatin1StringView> fields = {};
    // The most elements directly inside one element of its answer (ResourceLimits): more is no
    // answer the screen can use, and is refused before it costs anything.
    int records = ResourceLimits::answerRecords;
};

const EndpointInfo& endpointInfo(Endpoint endpoint);
