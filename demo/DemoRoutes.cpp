/*
 * Connects the demo server's addresses to the code that answers them. install registers four
 * groups of routes: the XML feed, the provider of live and archive links, the pictures and the
 * HTML pages. Feed requests pass through feedAnswer, which checks the user and builds a fresh
 * context before calling the endpoint's answer. The groups also depend on each other: liveLinks
 * and mobileFeed hand out addresses that installPages serves. The handlers share the catalogue,
 * the picture cache and the live frame counter through the captured this.
 */
#include "DemoRoutes.h"

#include "DemoAnswerContext.h"
#include "DemoChannelAnswers.h"
#include "DemoPages.h"
#include "DemoProgramAnswers.h"
#include "FormFields.h"
#include "XmlAnswer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QRegularExpression>

namespace {

using Method = QHttpServerRequest::Method;
using Status = QHttpServerResponse::StatusCode;

const QByteArray xmlType = QByteArrayLiteral("text/xml; charset=utf-8");
const QByteArray htmlType = QByteArrayLiteral("text/html; charset=utf-8");
const QSize liveStillDefault(600, 400);

// Turns a member function into a plain function with one common signature, so that methods of
// different answer classes fit in the same table. The answering object is built for each call and
// keeps nothing between requests.
template <typename Answers, QByteArray (Answers::*method)(const FormFields&) const>
QByteArray answerWith(const DemoAnswerContext& context, const FormFields& form)
{
    return (Answers(context).*method)(form);
}

QHttpServerResponse refused(Status status)
{
    return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray(), status);
}

QHttpServerResponse html(const QByteArray& page)
{
    return QHttpServerResponse(htmlType, page);
}

// Route patterns are regular expressions: the dots of ".aspx" must not match any character.
QString literal(const char* path)
{
    return QRegularExpression::escape(QLatin1String(path));
}

// The query is kept percent-encoded for parsing, so an "&" within a value is still "%26" and
// cannot be taken for the start of the next field.
FormFields queryFields(const QHttpServerRequest& request)
{
    return FormFields::parse(request.url().query(QUrl::FullyEncoded).toUtf8());
}

} // namespace

// The origin is kept as a function and called for each answer that needs it, so links follow its
// current value rather than the one at construction.
DemoRoutes::DemoRoutes(DemoCredentials credentials, std::function<QString()> origin)
    : m_credentials(std::move(credentials))
    , m_origin(std::move(origin))
{ }

// Most handlers capture this, so the object must stay alive, and at the same address, for as long
// as the server can call them.
void DemoRoutes::install(QHttpServer& server)
{
    installFeed(server);
    installProvider(server);
    installPictures(server);
    installPages(server);
}

void DemoRoutes::installFeed(QHttpServer& server)
{
    // One row of the feed table: checkUser tells feedAnswer whether U and P must match before the
    // answer is built.
    struct Endpoint
    {
        const char* name;
        bool checkUser;
        Answer answer;
    };
    using P = DemoProgramAnswers;
    using C = DemoChannelAnswers;
    const Endpoint endpoints[] = {
        { "getHomeView.aspx", true, answerWith<P, &P::homeView> },
        { "getPrayerTime.aspx", true, answerWith<C, &C::prayerTime> },
        { "getPrayerCountries.aspx", true, answerWith<C, &C::prayerCountries> },
        { "getBanners.aspx", true, answerWith<C, &C::banners> },
        { "getLive.aspx", true, answerWith<P, &P::live> },
        { "getProgramsCat.aspx", true, answerWith<P, &P::programsCat> },
        { "getProgramsFromCat.aspx", true, answerWith<P, &P::programsFromCat> },
        { "getProgram.aspx", true, answerWith<P, &P::program> },
        { "getProgramLoadMore.aspx", true, answerWith<P, &P::programLoadMore> },
        { "getEpisode.aspx", true, answerWith<P, &P::episode> },
        { "getEpisodeLoadMore.aspx", true, answerWith<P, &P::episodeLoadMore> },
        { "getScheduleDates.aspx", true, answerWith<C, &C::scheduleDates> },
        { "getSchedulePrograms.aspx", true, answerWith<C, &C::schedulePrograms> },
        // The notifications are asked for without U and P.
        { "GetNotifications.aspx", false, answerWith<C, &C::notifications> },
        { "getCountries.aspx", true, answerWith<C, &C::countries> },
        { "getContactUs.aspx", true, answerWith<C, &C::contactUs> },
        { "getAboutUs.aspx", true, answerWith<C, &C::aboutUs> },
    };
    for (const Endpoint& endpoint : endpoints) {
        // The endpoint is captured by copy because the table is local and gone once this method
        // returns; its name points to a string literal, which stays valid. Escaping makes the
        // pattern for getLive.aspx end in "getLive\.aspx".
        server.route(QStringLiteral("/SorvanTvFeeds/") + literal(endpoint.name), Method::Post,
            [this, endpoint](const QHttpServerRequest& request) {
                return feedAnswer(
                    FormFields::parse(request.body()), endpoint.checkUser, endpoint.answer);
            });
    }
    // The push registration alone is a GET with its fields in the query.
    server.route(literal("/SorvanTvFeeds/SetDeviceForPushNotification.aspx"), Method::Get,
        [this](const QHttpServerRequest& request) {
            return feedAnswer(queryFields(request), true, answerWith<C, &C::pushRegistration>);
        });
}

// The check comes first, so a refused request builds no context and runs no answer. A missing U or
// P is compared like a wrong one.
QHttpServerResponse DemoRoutes::feedAnswer(
    const FormFields& form, bool checkUser, const Answer& answer) const
{
    if (checkUser
        && (form.value(QStringLiteral("U")) != m_credentials.feedUser
            || form.value(QStringLiteral("P")) != m_credentials.feedPassword))
        return refused(Status::Forbidden);
    // The context is made anew for each request, so the date moves on at midnight while the server
    // keeps running.
    const DemoAnswerContext context { m_catalogue, m_origin(), QDate::currentDate() };
    return QHttpServerResponse(xmlType, answer(context, form));
}

void DemoRoutes::installProvider(QHttpServer& server)
{
    server.route(literal("/provider/getlivemobilefeeds.aspx"), Method::Post,
        [this](const QHttpServerRequest& request) { return liveLinks(request); });
    server.route(QStringLiteral("/provider/transcoderthumbnail"), Method::Get,
        [this](const QHttpServerRequest& request) { return liveStill(request); });
    server.route(QStringLiteral("/provider/mobilefeed/<arg>"), Method::Get,
        [this](
            const QString& itworksId, const QHttpServerRequest&) { return mobileFeed(itworksId); });
}

QHttpServerResponse DemoRoutes::liveLinks(const QHttpServerRequest& request) const
{
    const FormFields form = FormFields::parse(request.body());
    // The password is tested before the ID, so a wrong one gives Forbidden whatever ID is asked
    // for. The ID is compared as text: "014" is not found.
    if (form.value(QStringLiteral("password")) != m_credentials.liveLinksPassword)
        return refused(Status::Forbidden);
    if (form.value(QStringLiteral("id")) != QLatin1String("14"))
        return refused(Status::NotFound);
    const QString pages = m_origin() + QStringLiteral("/livepage/");
    XmlAnswer xml("LiveLinks");
    xml.field("AndroidLink", pages + QStringLiteral("android"));
    xml.field("IOSlink", pages + QStringLiteral("ios"));
    return QHttpServerResponse(xmlType, xml.finish());
}

QHttpServerResponse DemoRoutes::liveStill(const QHttpServerRequest& request) const
{
    const FormFields query = queryFields(request);
    if (query.value(QStringLiteral("application")) != QLatin1String(liveApplication)
        || query.value(QStringLiteral("streamname")) != QLatin1String(liveStream))
        return refused(Status::NotFound);
    QSize size = liveStillDefault;
    if (query.contains(QStringLiteral("size"))) {
        // The size is wrapped in a made-up file name so that the picture rules apply here too:
        // "640x360" becomes "live-640x360.png" and passes, while "8x8" or an empty size is a bad
        // request. Only a query without the field gets the default.
        const auto asked = DemoPictures::sizeOf(
            QStringLiteral("live-%1.png").arg(query.value(QStringLiteral("size"))));
        if (!asked)
            return refused(Status::BadRequest);
        size = *asked;
    }
    // Anything but exactly "png", including no format at all, gives a JPEG. In the save below, -1
    // is the default quality for PNG and 85 applies to JPEG.
    const bool png = query.value(QStringLiteral("format")) == QLatin1String("png");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The counter goes up only after the checks, so refused requests use no frame number. It is
    // shared by all clients: two that take turns each see every second frame.
    DemoPictures::drawLiveStill(size, ++m_liveFrame)
        .save(&buffer, png ? "PNG" : "JPEG", png ? -1 : 85);
    return QHttpServerResponse(
        png ? QByteArrayLiteral("image/png") : QByteArrayLiteral("image/jpeg"), bytes);
}

// Finds the episode behind a video ID made of a prefix and the episode's number; the flag selects
// both the prefix and the field to compare.
const DemoEpisode* DemoRoutes::episodeByVideo(const QString& id, bool youtube) const
{
    const QString prefix = youtube ? QStringLiteral("yt") : QStringLiteral("itw");
    if (!id.startsWith(prefix))
        return nullptr;
    const DemoEpisode* e = m_catalogue.episode(id.mid(prefix.size()).toInt());
    // The whole ID must equal the stored one, because toInt is lenient: "yt0012" also yields 12
    // but differs from "yt12". It also turns away an episode that has no video of the kind asked
    // for.
    if (!e || (youtube ? e->youtubeVideoId : e->itworksId) != id)
        return nullptr;
    return e;
}

// Checks the ID with the same lookup as the /vodpage/ route, so the link it returns leads to a
// page that exists.
QHttpServerResponse DemoRoutes::mobileFeed(const QString& itworksId) const
{
    if (!episodeByVideo(itworksId, false))
        return refused(Status::NotFound);
    XmlAnswer xml("MobileFeed");
    xml.field("iOSHighlink", m_origin() + QStringLiteral("/vodpage/") + itworksId);
    return QHttpServerResponse(xmlType, xml.finish());
}

void DemoRoutes::installPictures(QHttpServer& server)
{
    // The folder has no effect on the result: the three routes share one handler, and the same
    // file name gives the same picture under each.
    for (const char* folder :
        { "/uploadImages/ProgramsImages/", "/uploadImages/BannersImages/", "/Images/" }) {
        server.route(QLatin1String(folder) + QStringLiteral("<arg>"), Method::Get,
            [this](const QString& fileName, const QHttpServerRequest& request) {
                return picture(fileName, request);
            });
    }
}

// A picture never changes under its name: a client may keep it for a day, then ask whether it
// still holds (its ETag), as the channel's picture host lets it.
QHttpServerResponse DemoRoutes::picture(const QString& fileName, const QHttpServerRequest& request)
{
    const QByteArray bytes = m_pictures.png(fileName);
    if (bytes.isEmpty())
        return refused(Status::NotFound);
    // The tag comes from the bytes themselves: the first 16 hex digits of their hash, inside the
    // double quotes that HTTP requires around an ETag.
    const QByteArray tag
        = '"' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16) + '"';
    // The header must equal the tag exactly. Another form, such as a list of tags, just gets the
    // full picture again.
    QHttpServerResponse response = request.value(QByteArrayLiteral("If-None-Match")) == tag
        ? QHttpServerResponse(Status::NotModified)
        : QHttpServerResponse(QByteArrayLiteral("image/png"), bytes);
    // Both headers go on the NotModified answer too, so a client's copy counts as fresh for
    // another day.
    response.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("max-age=86400"));
    response.setHeader(QByteArrayLiteral("ETag"), tag);
    return response;
}

void DemoRoutes::installPages(QHttpServer& server)
{
    server.route(QStringLiteral("/livepage/<arg>"), Method::Get,
        [](const QString& platform, const QHttpServerRequest&) {
            // The platform is only checked, since both names that liveLinks hands out show the
            // same page.
            if (platform != QLatin1String("android") && platform != QLatin1String("ios"))
                return refused(Status::NotFound);
            return html(
                DemoPages::player(QStringLiteral("البث المباشر"), QStringLiteral("بث مباشر")));
        });
    server.route(QStringLiteral("/vodpage/<arg>"), Method::Get,
        [this](const QString& itworksId, const QHttpServerRequest&) {
            const DemoEpisode* e = episodeByVideo(itworksId, false);
            if (!e)
                return refused(Status::NotFound);
            return html(DemoPages::player(e->title, QStringLiteral("من أرشيف القناة")));
        });
    server.route(QStringLiteral("/embed/<arg>"), Method::Get,
        [this](const QString& videoId, const QHttpServerRequest&) {
            // The flag is true here and false for /vodpage/, so an ID of one kind is not found
            // under the other address.
            const DemoEpisode* e = episodeByVideo(videoId, true);
            if (!e)
                return refused(Status::NotFound);
            return html(DemoPages::player(e->title, QStringLiteral("يوتيوب")));
        });
    server.route(QStringLiteral("/"), Method::Get, [](const QHttpServerRequest&) {
        return html(DemoPages::site(
            QStringLiteral("سورفان تي في"), QStringLiteral("الموقع التجريبي للقناة.")));
    });
    server.route(QStringLiteral("/program/<arg>/"), Method::Get,
        [this](const QString& id, const QHttpServerRequest&) {
            // Text that is not a number becomes 0 and is looked up like any other ID.
            const DemoProgram* p = m_catalogue.program(id.toInt());
            if (!p)
                return refused(Status::NotFound);
            return html(DemoPages::site(p->name, p->summary));
        });
}
