/*
 * Loads the category tabs, then one category's programs page by page, and sends taps on to the
 * program and episode screens. categoriesAnswered() fills the strip and asks for the first list;
 * programsAnswered() shows the first record large and the rest as cards. A new list needs
 * startList() before GetProgramsData(): it raises m_listGeneration, by which late answers are
 * recognised, and returns LastIndex to 0. LastIndex moves on only when a page with records is
 * accepted.
 */
#include "ProgramCategory.h"

#include "app/AppMetrics.h"
#include "app/Navigator.h"
#include "feeds/ScreenAnalytics.h"
#include "pictures/PictureAddress.h"
#include "settings/AppSettings.h"

ProgramCategory::ProgramCategory(const ScreenContext& context, QObject* parent)
    : Screen(ScreenKind::ProgramCategory, context, parent)
    , m_categories(this)
    , m_programs(this)
{
    m_stripScroll.setDuration(stripScrollMs);
    m_stripScroll.setEasingCurve(QEasingCurve::Linear);
    connect(&m_stripScroll, &QVariantAnimation::valueChanged, this, [this](const QVariant& x) {
        m_stripPosition = x.toDouble();
        emit stripPositionChanged();
    });
    // listHeight() depends on the ratio, so a metrics change has to be announced as a list change.
    connect(metrics(), &AppMetrics::metricsChanged, this, &ProgramCategory::listChanged);
    // Armed by the first page of the chosen category, not before the list exists.
    LoadMore = false;
}

QVariantList ProgramCategory::tabSelected() const
{
    QVariantList looks;
    for (bool selected : m_tabSelected)
        looks.append(selected);
    return looks;
}

double ProgramCategory::listHeight() const
{
    // Counts the cards only, without the program shown large: 9 cards at ratio 2 give 9 * 145 * 2
    // = 2610.
    return m_programs.count() * rowHeight * metrics()->ratio();
}

int ProgramCategory::requestedCategory() const
{
    // 0 stands for no category asked for; categoriesAnswered() then takes the first tab.
    return request() ? feedNumber(request()->value(QStringLiteral("CatID")).toString()) : 0;
}

void ProgramCategory::GetProgCatData()
{
    request(Endpoint::ProgramsCat, {},
        [this](const FeedDocument& document) { categoriesAnswered(document); });
}

void ProgramCategory::categoriesAnswered(const FeedDocument& document)
{
    const QList<FeedRecord> tabs = document.list(QStringLiteral("Categories/Item"));
    m_stripVisible = !tabs.isEmpty();
    if (!tabs.isEmpty()) {
        // Sized before the strip is given its tabs: the new tabs report their widths as the view
        // makes them, while the list is being replaced.
        m_tabSelected = QList<bool>(tabs.size(), false);
        m_tabWidths = QList<double>(tabs.size(), 0);
        m_categories.replace(tabs);
    }
    emit tabsChanged();
    if (!tabs.isEmpty()) {
        startList();
        const int wanted = requestedCategory();
        GetProgramsData(wanted != 0 ? wanted : feedNumber(tabs.first().text(QStringLiteral("ID"))));
    }

    // The program on air is read from the same answer, even when it brought no tabs.
    const FeedRecord live = document.first(QStringLiteral("LiveShow"));
    m_showingNowName = live.text(QStringLiteral("Title"));
    m_showingNowPicture = PictureAddress::urlIn(
        settings().ProgramsImagesLocation, live.text(QStringLiteral("Thumbnail")));
    m_showingNowId = feedNumber(live.text(QStringLiteral("ID")));
    emit showingNowDataChanged();
}

void ProgramCategory::startList()
{
    ++m_listGeneration;
    LastIndex = 0;
    LoadMore = false;
}

void ProgramCategory::GetProgramsData(int catId)
{
    CategoryID = catId;
    // Captured by value, so the answer can be compared with the generation current when it
    // arrives. The category is checked as well, because GetProgramsData() changes CategoryID
    // without raising the generation.
    const int generation = m_listGeneration;
    request(Endpoint::ProgramsFromCat,
        { { QStringLiteral("CatID"), catId }, { QStringLiteral("li"), LastIndex },
            { QStringLiteral("top"), Top } },
        [this, generation, catId](
            const FeedDocument& document) { programsAnswered(generation, catId, document); });
}

void ProgramCategory::programsAnswered(int generation, int category, const FeedDocument& document)
{
    // A page of a list started before (another tab, the same tab again, a refresh) belongs to
    // no list shown any more.
    if (generation != m_listGeneration || category != CategoryID)
        return;
    const QList<FeedRecord> records = document.list(QStringLiteral("Programs/Item"));
    // An empty further page just ends paging and leaves the cards in place; an empty first page
    // clears the screen, once, until a page with records resets m_emptyCategory.
    if (records.isEmpty()) {
        LoadMore = false;
        if (LastIndex == 0 && !m_emptyCategory) {
            // A category without programs must not keep the programs of the tab before.
            m_firstVisible = false;
            m_programs.clear();
            m_emptyCategory = true;
            m_listVisible = false;
            emit firstChanged();
            emit listChanged();
        }
        return;
    }
    if (LastIndex > 0) {
        m_programs.append(records);
        flagPageArrived(int(records.size()));
    } else {
        showFirstPage(records);
        LoadMore = true;
    }
    setState(State::Normal);
    // Steps by the page size even when the page came short: with ten to a page, 4 records still
    // move LastIndex from 0 to 10.
    LastIndex += Top;
    m_listVisible = true;
    m_emptyCategory = false;
    emit listChanged();
}

void ProgramCategory::showFirstPage(const QList<FeedRecord>& records)
{
    // The caller has already returned on an empty page, so a first record exists.
    const FeedRecord& first = records.first();
    m_firstPicture = PictureAddress::urlIn(
        settings().ProgramsImagesLocation, first.text(QStringLiteral("Thumbnail")));
    m_title = first.text(QStringLiteral("EpisodeTitle"));
    m_date = first.text(QStringLiteral("PublishingDate"));
    m_description = first.richText(QStringLiteral("Description"));
    m_firstProgId = feedNumber(first.text(QStringLiteral("ID")));
    m_firstProgLastEpisodeId = feedNumber(first.text(QStringLiteral("LastEpisodeID")));
    m_firstVisible = true;
    emit firstChanged();

    // The first record is shown large, so the cards start at the second: 10 records give 9 cards.
    m_programs.replace(records.mid(1));
    // Marks the tab for a list that no tab tap started, such as the one after
    // categoriesAnswered(), which has just unmarked them all.
    SelectProgCat(CategoryID);
    analytics().record(ScreenAnalytics::programsCategory(
        first.text(QStringLiteral("CatID")), first.text(QStringLiteral("CatTitle"))));
}

void ProgramCategory::setTabSelected(int row, bool selected)
{
    if (row >= 0 && row < m_tabSelected.size())
        m_tabSelected[row] = selected;
}

void ProgramCategory::SelectProgCat(int catId)
{
    for (int row = 0; row < m_categories.count(); ++row) {
        const QVariantMap& tab = m_categories.at(row);
        // Compared as text: category 7 matches an ID of "7" but not "07". Other tabs keep their
        // marks, so callers clear those beforehand.
        if (tab.value(QStringLiteral("ID")).toString() == QString::number(catId)) {
            setTabSelected(row, true);
            ProgramsCatScroller(tab.value(QStringLiteral("IndexID")).toString().toInt());
        }
    }
    emit tabsChanged();
}

void ProgramCategory::ProgramsCatScroller(int indexId)
{
    // The strip makes only the tabs near its view; a tab not made yet is taken to be as wide as
    // the first one that has reported its width.
    double width = m_tabWidths.value(indexId - 1);
    // Stops at the first reported width. While no tab has reported one, the width stays 0 and the
    // strip scrolls to its start.
    for (qsizetype k = 0; width <= 0 && k < m_tabWidths.size(); ++k)
        width = m_tabWidths.at(k);
    // IndexID counts from 1 and the tabs are taken as equally wide: index 3 at width 120 gives (3
    // - 1) * 120 = 240.
    const double target = indexId == 0 ? 0 : (indexId - 1) * width;
    // Restarting from the current position lets a tap during a scroll change its direction without
    // a jump.
    m_stripScroll.stop();
    m_stripScroll.setStartValue(m_stripPosition);
    m_stripScroll.setEndValue(target);
    m_stripScroll.start();
}

void ProgramCategory::tabLaidOut(int row, double width)
{
    if (row >= 0 && row < m_tabWidths.size())
        m_tabWidths[row] = width;
}

void ProgramCategory::lstProgramCat_clickHandler(int row)
{
    if (row < 0 || row >= m_categories.count())
        return;
    const QVariantMap& tab = m_categories.at(row);
    startList();
    GetProgramsData(feedNumber(tab.value(QStringLiteral("ID")).toString()));
    ProgramsCatScroller(tab.value(QStringLiteral("IndexID")).toString().toInt());
    // The tapped tab is marked at once, without waiting for its programs; SelectProgCat() marks it
    // again when the first page arrives.
    m_tabSelected.fill(false);
    setTabSelected(row, true);
    emit tabsChanged();
}

void ProgramCategory::pullRefresh()
{
    // Pages still under way become outdated here, before the new tabs are asked for;
    // categoriesAnswered() starts the list once more and picks the requested category or the first
    // tab.
    startList();
    GetProgCatData();
}

void ProgramCategory::GoToFirstProgram()
{
    navigator()->pushScreen(
        ScreenKind::ProgramDetails, QVariantMap { { QStringLiteral("ProgID"), m_firstProgId } });
}

void ProgramCategory::GoToFirstProgramLastEpisode()
{
    // 0 means that the program has no last episode to open, the same test as
    // lastEpisodeAvailable().
    if (m_firstProgLastEpisodeId == 0)
        return;
    navigator()->pushScreen(ScreenKind::EpisodeView,
        QVariantMap { { QStringLiteral("EpisodeID"), m_firstProgLastEpisodeId },
            { QStringLiteral("ProgID"), m_firstProgId } });
}

void ProgramCategory::GoToFirstProgramOpenEpisodes()
{
    navigator()->pushScreen(ScreenKind::ProgramDetails,
        QVariantMap {
            { QStringLiteral("ProgID"), m_firstProgId }, { QStringLiteral("EpisodesOpen"), 1 } });
}

void ProgramCategory::GoToShowingNow()
{
    // 0 means that no program on air is known, so the tap opens nothing.
    if (m_showingNowId == 0)
        return;
    navigator()->pushScreen(
        ScreenKind::ProgramDetails, QVariantMap { { QStringLiteral("ProgID"), m_showingNowId } });
}
