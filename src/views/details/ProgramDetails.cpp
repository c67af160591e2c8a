#include "ProgramDetails.h"

#include "app/AppMetrics.h"
#include "app/Navigator.h"
#include "feeds/ScreenAnalytics.h"
#include "pictures/PictureAddress.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"
#include "theme/ThemePalette.h"
#include "views/scaffold/Tween.h"

#include <utility>

namespace {

// The tabs' labels and bars: the chosen tab in orange, the other with a black label over a pale
// bar.
const QString selectedLabelColor = ThemePalette::orange.name();
const QString otherLabelColor = ThemePalette::black.name();
const QString selectedBarColor = ThemePalette::orange.name();
const QString otherBarColor = ThemePalette::offWhite.name();

} // namespace

ProgramDetails::ProgramDetails(const ScreenContext& context, QObject* parent)
    : Screen(ScreenKind::ProgramDetails, context, parent)
    , m_aboutRows(this)
    , m_episodes(this)
{
    LastIndex = pageSize; // the first ten episodes come with the program
    m_switchLoaderFade = new Tween(&m_switchLoaderOpacity, fadeMs, this);
    connect(m_switchLoaderFade, &Tween::valueChanged, this, &ProgramDetails::tabsLoaderChanged);
    connect(this, &Screen::fadesChanged, this, &ProgramDetails::tabsLoaderChanged);
    m_switchLoaderOut = context.platform->clock->createTimer(this);
    m_switchLoaderOut->setSingleShot(true);
    connect(m_switchLoaderOut, &Timer::timeout, this, [this] { m_switchLoaderFade->play(0); });
    connect(this, &Screen::mainViewShown, this, [this] {
        if (std::exchange(m_switchLoaderWithMainView, false))
            m_switchLoaderFade->play(0);
    });
    connect(metrics(), &AppMetrics::metricsChanged, this, &ProgramDetails::listChanged);
}

int ProgramDetails::progId() const
{
    return request() ? feedNumber(request()->value(QStringLiteral("ProgID")).toString()) : 0;
}

QString ProgramDetails::programUrl() const
{
    return settings().programUrl(progIdText(), QString());
}

double ProgramDetails::listHeight() const
{
    return m_episodes.count() * rowHeight * metrics()->ratio();
}

double ProgramDetails::topTabsLoaderOpacity() const
{
    return std::max(tabsLoaderOpacity(), m_switchLoaderOpacity);
}

QString ProgramDetails::aboutLabelColor() const
{
    return m_episodesTabVisible ? otherLabelColor : selectedLabelColor;
}

QString ProgramDetails::aboutBarColor() const
{
    return m_episodesTabVisible ? otherBarColor : selectedBarColor;
}

QString ProgramDetails::episodesLabelColor() const
{
    return m_episodesTabVisible ? selectedLabelColor : otherLabelColor;
}

QString ProgramDetails::episodesBarColor() const
{
    return m_episodesTabVisible ? selectedBarColor : otherBarColor;
}

void ProgramDetails::GetProgramData()
{
    request(Endpoint::Program,
        { { QStringLiteral("top"), Top }, { QStringLiteral("ProgID"), progId() } },
        [this](const FeedDocument& document) { programAnswered(document); });
}

void ProgramDetails::programAnswered(const FeedDocument& document)
{
    m_loaded = true;
    // Not one block with an item: there is no such program.
    m_programMissing = true;
    for (const char* block : { "HeaderInfo", "AirTime", "AllEpisodes", "AboutProgram" }) {
        if (!document.first(QStringLiteral("Program/%1/Item").arg(QLatin1String(block))).isNull())
            m_programMissing = false;
    }
    const FeedRecord header = document.first(QStringLiteral("Program/HeaderInfo/Item"));
    if (!header.isNull()) {
        m_headerPicture = PictureAddress::urlIn(
            settings().ProgramsImagesLocation, header.text(QStringLiteral("Thumbnail")));
        m_programName = header.text(QStringLiteral("ProgramName"));
        m_lastEpisodeId = feedNumber(header.text(QStringLiteral("LastEpisodeID")));
        m_description = header.richText(QStringLiteral("ProgramLongDescription"));
        analytics().record(ScreenAnalytics::programDetails(progIdText(), m_programName));
    }
    const FeedRecord airTime = document.first(QStringLiteral("Program/AirTime/Item"));
    if (!airTime.isNull()) {
        m_dateTime = airTime.text(QStringLiteral("DayDescription")) + u' '
            + airTime.text(QStringLiteral("TimeDescription"));
    }
    emit programChanged();

    // More than a page would overlap the page that LastIndex asks for next.
    const QList<FeedRecord> episodes
        = document.list(QStringLiteral("Program/AllEpisodes/Item")).mid(0, Top);
    m_episodesTabShown = !episodes.isEmpty();
    if (m_episodesTabShown) {
        m_episodes.replace(episodes);
        attachLoadMore();
    }
    emit listChanged();
    emit tabsChanged();
    if (m_episodesTabShown && !m_episodesTabVisible && request()
        && feedNumber(request()->value(QStringLiteral("EpisodesOpen")).toString()) == 1)
        showTab(true);

    const QList<FeedRecord> about = document.list(QStringLiteral("Program/AboutProgram/Item"));
    if (!about.isEmpty())
        m_aboutRows.replace(about);
}

void ProgramDetails::GetProgramsDataLoadMore()
{
    request(Endpoint::ProgramLoadMore,
        { { QStringLiteral("ProgID"), progId() }, { QStringLiteral("li"), LastIndex },
            { QStringLiteral("top"), Top } },
        [this](const FeedDocument& document) { pageAnswered(document); });
}

void ProgramDetails::pageAnswered(const FeedDocument& document)
{
    const QList<FeedRecord> page = document.list(QStringLiteral("Program/AllEpisodes/Item"));
    furtherPageArrived(page.size());
    if (page.isEmpty())
        return;
    m_episodes.append(page);
    emit listChanged();
    setState(State::Normal);
    LastIndex += Top;
}

void ProgramDetails::showTab(bool episodes)
{
    // The episodes tab opened by the first answer, before the content has come in: the loader
    // goes with the content's fade-in that the first layout pass has already asked for, as the
    // tabs loader does, not 600 ms after the answer, which would keep it over content shown.
    const bool withMainView = mainViewDue() && contentOpacity() <= 0;
    m_episodesTabVisible = episodes;
    emit tabsChanged();
    m_switchLoaderFade->play(1);
    if (withMainView) {
        m_switchLoaderOut->stop();
        m_switchLoaderWithMainView = true;
        return;
    }
    // The switch lays the screen out again; the loader goes 600 ms later, as at the first pass.
    m_switchLoaderOut->start(showMainViewDelayMs);
}

void ProgramDetails::ShowAboutInfo()
{
    showTab(false);
}

void ProgramDetails::ShowEpisodes()
{
    showTab(true);
}

void ProgramDetails::lblAbout_clickHandler()
{
    if (m_episodesTabVisible)
        ShowAboutInfo();
}

void ProgramDetails::lblEpisodes_clickHandler()
{
    // A program without episodes has no episodes tab to switch to.
    if (!m_episodesTabVisible && m_episodesTabShown)
        ShowEpisodes();
}

void ProgramDetails::GoToLastEpisode()
{
    if (m_lastEpisodeId == 0)
        return;
    navigator()->pushScreen(ScreenKind::EpisodeView,
        QVariantMap { { QStringLiteral("EpisodeID"), m_lastEpisodeId },
            { QStringLiteral("ProgID"), progId() } });
}
