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

// Whether the last good answer of an endpoint is kept, to be shown when the network fails.
enum class KeepRule {
    Never,
    Always,
    // Only the first page (`li` 0) of a paged list.
    FirstPage,
    // Only on the calendar day it was fetched on: the day's prayer times.
    SameDay,
    // By the channel's calendar date: the schedule's dates on the day they were fetched, and a
    // day's programs under that day's date (its `daysToBeAdded` counted from the channel's today),
    // so that a day kept yesterday is never shown as today.
    ChannelDay,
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
    KeepRule keep = KeepRule::Never;
};

const EndpointInfo& endpointInfo(Endpoint endpoint);
