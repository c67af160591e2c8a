// In a file of its own: the demo server's FormFields and the app's share a name.
#include "DemoFeedAnswers.h"

#include "DemoAnswerContext.h"
#include "DemoCatalogue.h"
#include "DemoChannelAnswers.h"
#include "DemoProgramAnswers.h"
#include "FormFields.h"

// Answers fourteen endpoints in one call, with no server running: the catalogue, origin and day go
// into one context that both answer makers share. A single form carries the fields of all the
// endpoints together, so the ids in it have to fit each other, and li=0 with top=10 asks for the
// first page of ten. The map's keys are case-sensitive, so GetNotifications.aspx is found only
// with its capital G.
QMap<QString, QByteArray> demoFeedAnswers(const QString& origin, QDate today)
{
    const DemoCatalogue catalogue;
    const DemoAnswerContext context { catalogue, origin, today };
    const FormFields form = FormFields::parse(
        "CatID=0&li=0&top=10&ProgID=101&EpisodeID=10135&daysToBeAdded=0&CountryID=961");
    const DemoProgramAnswers programs(context);
    const DemoChannelAnswers channel(context);
    return {
        { "getHomeView.aspx", programs.homeView(form) },
        { "getPrayerTime.aspx", channel.prayerTime(form) },
        { "getPrayerCountries.aspx", channel.prayerCountries(form) },
        { "getBanners.aspx", channel.banners(form) },
        { "getLive.aspx", programs.live(form) },
        { "getProgramsCat.aspx", programs.programsCat(form) },
        { "getProgramsFromCat.aspx", programs.programsFromCat(form) },
        { "getProgram.aspx", programs.program(form) },
        { "getEpisode.aspx", programs.episode(form) },
        { "getScheduleDates.aspx", channel.scheduleDates(form) },
        { "getSchedulePrograms.aspx", channel.schedulePrograms(form) },
        { "GetNotifications.aspx", channel.notifications(form) },
        { "getCountries.aspx", channel.countries(form) },
        { "getAboutUs.aspx", channel.aboutUs(form) },
    };
}
