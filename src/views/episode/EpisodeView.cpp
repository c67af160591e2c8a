/*
 * Loads an episode with its video record and the first of the program's other episodes in one
 * request, then appends further pages as scrolling asks for them. LastIndex is where the next page
 * starts and moves on only after a page with rows. A refresh raises m_listGeneration, so a page
 * requested before it cannot land in the new list. The play button hands the stored video record
 * to the shared player.
 */
#include "EpisodeView.h"

#include "app/Navigator.h"
#include "feeds/ScreenAnalytics.h"
#include "pictures/PictureAddress.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"

EpisodeView::EpisodeView(const ScreenContext& context, QObject* parent)
    : VideoScreen(ScreenKind::EpisodeView, context, parent)
{
    LastIndex = firstPageIndex;
}

EpisodeView::~EpisodeView() = default;

QString EpisodeView::requestKey(const char* key) const
{
    if (!request())
        return {};
    // A whole number is parsed and printed again, so "007" is sent as "7"; text such as "12a", or
    // a number too large for 64 bits, goes out trimmed but otherwise unchanged.
    const QString text = request()->value(QLatin1String(key)).toString().trimmed();
    bool whole = false;
    const qlonglong number = withLatinDigits(text).toLongLong(&whole);
    return whole ? QString::number(number) : text;
}

QString EpisodeView::EpisodeID() const
{
    return requestKey("EpisodeID");
}

QString EpisodeView::ProgID() const
{
    return requestKey("ProgID");
}

void EpisodeView::GetEpisodeData()
{
    request(Endpoint::Episode,
        { { QStringLiteral("top"), Top }, { QStringLiteral("ProgID"), ProgID() },
            { QStringLiteral("EpisodeID"), EpisodeID() } },
        [this](const FeedDocument& document) { episodeAnswered(document); });
}

void EpisodeView::episodeAnswered(const FeedDocument& document)
{
    const FeedRecord info = document.first(QStringLiteral("EpisodeInfo/Item"));
    // Without an info record the header fields keep their earlier values, while the video record
    // and the list below are still replaced.
    if (!info.isNull()) {
        m_headerVisible = true;
        m_headerPicture = PictureAddress::urlIn(
            settings().ProgramsImagesLocation, info.text(QStringLiteral("Thumbnail")));
        m_title = info.text(QStringLiteral("Title"));
        m_date = info.text(QStringLiteral("PublishingDate"));
        m_description = info.richText(QStringLiteral("EpisodesLongDescription"));
        analytics().record(ScreenAnalytics::episode(EpisodeID(), m_title));
    }
    const FeedRecord video = document.first(QStringLiteral("EpisodeVideo/Item"));
    // Set before episodeChanged, because hasVideo reads it: an empty map disables the play button.
    row = video.isNull() ? QVariantMap() : video.fields();
    m_answered = true;
    emit episodeChanged();

    m_rows.replace(document.list(QStringLiteral("OtherEpisodes/Item")).mid(0, Top));
    emit listChanged();
    // The list exists now: paging listens to the scroll position, also while the list is empty.
    attachLoadMore();
    setState(State::Normal);
}

void EpisodeView::GetEpisodeDataLoadMore()
{
    const int generation = m_listGeneration;
    request(Endpoint::EpisodeLoadMore,
        { { QStringLiteral("EpisodeID"), EpisodeID() }, { QStringLiteral("ProgID"), ProgID() },
            { QStringLiteral("li"), LastIndex }, { QStringLiteral("top"), Top } },
        [this, generation](const FeedDocument& document) { pageAnswered(generation, document); });
}

// An empty page leaves paging detached for good, and so does a fault (no answer comes here).
void EpisodeView::pageAnswered(int generation, const FeedDocument& document)
{
    // Checked before anything else, so a stale page changes neither the paging state nor
    // LastIndex.
    if (generation != m_listGeneration)
        return;
    const QList<FeedRecord> records = document.list(QStringLiteral("OtherEpisodes/Item"));
    furtherPageArrived(records.size());
    if (records.isEmpty())
        return;
    m_rows.append(records);
    emit listChanged();
    setState(State::Normal);
    // Moves by the page size asked for, not by the rows received: a page of three still advances
    // by Top.
    LastIndex += Top;
}

void EpisodeView::pullRefresh()
{
    // The generation goes up first to disown pages under way. Paging stays detached until
    // episodeAnswered attaches it again.
    ++m_listGeneration;
    detachLoadMore();
    LastIndex = firstPageIndex;
    GetEpisodeData();
}

void EpisodeView::btnPlayVideo_clickHandler()
{
    if (row.isEmpty())
        return;
    // Trimmed because the player compares the type exactly with "1" and "2"; a padded " 1" would
    // start nothing.
    PlayMyVideo(row.value(QStringLiteral("VideoType")).toString().trimmed(),
        row.value(QStringLiteral("YoutubeVideoID")).toString().trimmed(),
        row.value(QStringLiteral("ItworksId")).toString().trimmed());
}

void EpisodeView::PlayMyVideo(
    const QString& VideoType, const QString& yotubevideoId, const QString& ItworksId)
{
    m_video.play(VideoType, yotubevideoId, ItworksId);
}
