/*
 * Loads the home screen with one request and spreads the answer over the slider, the latest shows
 * and two program blocks, hiding a section whose list is empty. Applying an answer also starts the
 * prayer panel, which sends its own requests through callbacks set up in the constructor. The view
 * reads the results through properties, so the fields are filled first and answerChanged is
 * emitted once afterwards.
 */
#include "HomeView.h"

#include "app/AppHeader.h"
#include "app/AppMetrics.h"
#include "app/Navigator.h"
#include "feeds/ScreenAnalytics.h"
#include "platform/Platform.h"
#include "views/popups/PrayerCountriesPopup.h"

HomeView::HomeView(const ScreenContext& context, QObject* parent)
    : Screen(ScreenKind::HomeView, context, parent)
    , m_latestShows(this)
{
    m_banner = new Banners(context, this);
    m_slider = new HomeSlider(context.metrics, context.platform->clock, this);
    // The panel cannot send requests itself: it calls these two functions, and the answers come
    // back to it through m_prayer, which is set by the time any of them runs.
    m_prayer = new PrayerPanel(
        [this](int countryId, bool calculate, const QString& timeZone) {
            request(Endpoint::PrayerTime,
                { { QStringLiteral("CountryID"), countryId },
                    { QStringLiteral("CalculateTimeZone"), calculate },
                    { QStringLiteral("TimeZone"), timeZone } },
                [this](const FeedDocument& document) { m_prayer->prayerTimeAnswered(document); });
        },
        [this] {
            request(Endpoint::PrayerCountries, {},
                [this](const FeedDocument& document) { m_prayer->countriesAnswered(document); });
        },
        this);
    connect(this, &Screen::activeChanged, this, [this] { m_slider->setOnDisplay(isActive()); });
    // The block heights follow the metrics.
    connect(context.metrics, &AppMetrics::metricsChanged, this, &HomeView::answerChanged);
}

void HomeView::addedToStageHandler()
{
    m_slider->setOnDisplay(true);
    Screen::addedToStageHandler();
}

void HomeView::removedFromStageHandler()
{
    m_slider->setOnDisplay(false);
    header()->CloseMyMenu();
}

void HomeView::sendFirstRequests()
{
    m_banner->LoadData();
    GetHomeViewData();
}

void HomeView::GetHomeViewData()
{
    request(
        Endpoint::HomeView, {},
        [this](const FeedDocument& document) {
            m_faultVisible = false;
            m_retrying = false;
            emit faultChanged();
            applyHomeAnswer(document);
        },
        [this] {
            // Cleared on failure as well as on success; left set, it would make retryHome() ignore
            // every later press.
            m_retrying = false;
            // A home already shown stays as it is.
            m_faultVisible = !m_answered;
            emit faultChanged();
        });
}

void HomeView::retryHome()
{
    // A press while a retry is still out is dropped, so retries do not pile up.
    if (m_retrying)
        return;
    m_retrying = true;
    emit faultChanged();
    GetHomeViewData();
}

void HomeView::applyHomeAnswer(const FeedDocument& document)
{
    analytics().record(QStringLiteral("HomeView"));

    const QList<FeedRecord> slides = document.list(QStringLiteral("controls/controlPres1/Item"));
    // An empty list only hides the slider; the records of an earlier answer stay in its model.
    m_sliderVisible = !slides.isEmpty();
    if (m_sliderVisible) {
        m_slider->records()->replace(slides);
        m_slider->SetSliderPagingSize(int(slides.size()));
    }

    const QList<FeedRecord> latest = document.list(QStringLiteral("controls/LatestShows/Item"));
    m_latestShowsVisible = !latest.isEmpty();
    if (m_latestShowsVisible) {
        // The card's type is set before the records reach it.
        m_latestShowsType = QStringLiteral("Episode");
        m_latestShows.replace(latest);
    }

    fillBlock(m_blocks[0], document.list(QStringLiteral("controls/control1/Item")));
    fillBlock(m_blocks[1], document.list(QStringLiteral("controls/control2/Item")));

    // Set before the signal so that the view reads the new state. From here on a failed home
    // request no longer shows the fault line.
    m_answered = true;
    emit answerChanged();
    // Runs after each home answer, so a successful retry asks for the prayer times too.
    m_prayer->GetPrayerTime();
}

void HomeView::fillBlock(Block& block, const QList<FeedRecord>& records)
{
    // An empty list hides the block but keeps its earlier title, id and records, so the height
    // must be read together with the visible flag.
    block.visible = !records.isEmpty();
    if (!block.visible)
        return;
    // The heading and the category id come from the first record alone.
    block.title = records.first().text(QStringLiteral("CategoryTitle"));
    block.id = feedNumber(records.first().text(QStringLiteral("CategoryID")));
    block.list.replace(records);
}

double HomeView::block1Height() const
{
    // For example, 4 records at a ratio of 1.5 give 4 * 145 * 1.5 = 870.
    return m_blocks[0].list.count() * rowHeight * metrics()->ratio();
}

double HomeView::block2Height() const
{
    return m_blocks[1].list.count() * rowHeight * metrics()->ratio();
}

void HomeView::GoToPCat(int block)
{
    // A block number other than 1 or 2 gives 0, the same as a block that has not been filled, and
    // then no screen is pushed.
    const int id = block == 1 ? Ctrl1ID() : block == 2 ? Ctrl2ID() : 0;
    if (id != 0)
        navigator()->pushScreen(
            ScreenKind::ProgramCategory, QVariantMap { { QStringLiteral("CatID"), id } });
}

void HomeView::openCountriesPopupNew()
{
    auto* popup = PrayerCountriesPopup::open(metrics(), m_prayer->countries(), this);
    if (!popup)
        return;
    m_countriesPopup = popup;
    // Every click inside the popup, after the popup's own handling.
    connect(popup, &CountryPopupBase::clicked, this, [this, popup] {
        m_prayer->SetCountry(popup->imOk(), popup->selectedName(), popup->selectedValue());
    });
    connect(popup, &CountryPopupBase::removed, this, [this, popup] {
        // Compared with the popup this handler was made for, so the late removal of an earlier
        // popup does not clear a newer one.
        if (m_countriesPopup == popup) {
            m_countriesPopup = nullptr;
            emit countriesPopupChanged();
        }
    });
    emit countriesPopupChanged();
}
