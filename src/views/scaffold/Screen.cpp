/*
 * Carries out what screens of every kind share: loading, fades, the toast, the header taps and the
 * offline line. LoadData() sends the first requests through request(), which counts them and
 * brings the answers back. Separately, a layout pass starts a timer that ends in ShowMainView(),
 * where the content fades in. Each Tween is given the address of the member it moves, and its
 * signal tells the view to read it again. The traits of the screen's kind choose which steps run.
 */
#include "Screen.h"

#include "FrameTicker.h"
#include "Tween.h"
#include "app/AppHeader.h"
#include "app/AppMetrics.h"
#include "app/Navigator.h"
#include "feeds/FeedHtml.h"
#include "platform/Platform.h"
#include "platform/SystemOpener.h"
#include "settings/AppSettings.h"

#include <QVariantAnimation>

Screen::Screen(ScreenKind kind, const ScreenContext& context, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
    , m_context(context)
{
    Clock* clock = platform().clock;
    m_loadGuard = clock->createTimer(this);
    m_loadGuard->setSingleShot(true);
    m_showMainView = clock->createTimer(this);
    m_showMainView->setSingleShot(true);
    connect(m_showMainView, &Timer::timeout, this, &Screen::ShowMainView);

    // A screen that does not fade its loader in shows it from the start.
    if (!traits().fadesInTopLoaderAtInit || !traits().preloaderTogglesTopLoader)
        m_topLoaderVisible = true;
    // init() will not raise the opacity from 0 for such a kind, so the loader starts opaque.
    if (!traits().fadesInTopLoaderAtInit)
        m_topLoaderOpacity = 1;

    m_fadeInAllView = new Tween(&m_contentOpacity, fadeMs, this);
    m_topLoaderFade = new Tween(&m_topLoaderOpacity, fadeMs, this);
    m_tabsLoaderFade = new Tween(&m_tabsLoaderOpacity, fadeMs, this);
    for (Tween* fade : { m_fadeInAllView, m_topLoaderFade, m_tabsLoaderFade })
        connect(fade, &Tween::valueChanged, this, &Screen::fadesChanged);
    m_messageFade = new Tween(&m_messageOpacity, messageFadeMs, this);
    connect(m_messageFade, &Tween::valueChanged, this, &Screen::messageChanged);
    m_showingNowSlide = new Tween(&m_showingNowOffset, slideMs, this);
    connect(m_showingNowSlide, &Tween::valueChanged, this, &Screen::showingNowChanged);

    // The animation does not move m_scrollY: it only asks the view to scroll, step by step.
    m_scrollToTop = new QVariantAnimation(this);
    m_scrollToTop->setDuration(scrollToTopMs);
    m_scrollToTop->setEasingCurve(QEasingCurve::Linear);
    connect(m_scrollToTop, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& y) { emit scrollToRequested(y.toDouble()); });
    m_frames = new FrameTicker([this] { onEnterFrame(); }, this);
    m_loadText = settings().strPullText;

    // Another screen's request had its answer: the network is back, so what this screen shows
    // from before is asked for again.
    connect(feeds(), &FeedClient::answeredFresh, this, [this](QObject* context) {
        // This screen's own answers are dealt with in answerCame(). While a retry is under way,
        // further fresh answers from other screens start no second one.
        if (context != this && offlineVisible() && !m_offlineRetrying && !m_dropped)
            retryOnline();
    });
}

Screen::~Screen()
{
    detachHeaderHandlers();
}

const ScreenTraits& Screen::traits() const
{
    return screenTraits(m_kind);
}

QString Screen::name() const
{
    return traits().name;
}

QString Screen::title() const
{
    return traits().title;
}

QString Screen::spokenName() const
{
    return traits().spokenName;
}

void Screen::setCovered(bool covered)
{
    if (covered == m_covered)
        return;
    m_covered = covered;
    emit coveredChanged();
}

void Screen::setData(const QVariantMap& record)
{
    m_request = record;
}

void Screen::init()
{
    activate();
    if (traits().fadesInTopLoaderAtInit)
        FadeInTopLoader();
}

// It runs again when a covered screen comes back to the top, so the menu switches and the
// orientation lock are set anew after another screen may have changed them.
void Screen::addedToStageHandler()
{
    const ScreenTraits& t = traits();
    header()->MenuSwitching(t.menuSwitching[0], t.menuSwitching[1], t.menuSwitching[2]);
    if (Orientation* orientation = platform().orientation; orientation && t.locksOrientation) {
        orientation->setAutoRotate(false);
        orientation->setDefaultOrientation();
    }
}

void Screen::creationCompleteHandler()
{
    if (traits().resizesBeforeLoad)
        ResizeMe();
    LoadData();
    // The fade-out does not wait for the answers: LoadData() has only sent the requests.
    if (traits().fadesOutTopLoaderAtCreation)
        FadeOutTopLoader();
}

void Screen::removedFromStageHandler()
{ }

void Screen::activate()
{
    if (m_active)
        return;
    m_active = true;
    attachHeaderHandlers();
    emit activeChanged();
}

// The early return makes removedFromStageHandler() run once for each activation. A screen that is
// covered and then dropped gets it when covered, and not again from drop().
void Screen::deactivate()
{
    if (!m_active)
        return;
    m_active = false;
    detachHeaderHandlers();
    emit activeChanged();
    removedFromStageHandler();
}

// Requests already sent still come back and are counted down, but request() then skips their
// handlers and the toast.
void Screen::drop()
{
    deactivate();
    m_dropped = true;
}

void Screen::attachHeaderHandlers()
{
    // Old connections go first, so that attaching twice does not make one tap act twice.
    detachHeaderHandlers();
    m_headerConnections = {
        connect(header(), &AppHeader::headerGroupTapped, this, &Screen::ScrollUpOnclick),
        connect(header(), &AppHeader::logoGroupTapped, this, &Screen::GoToHomeView),
    };
}

void Screen::detachHeaderHandlers()
{
    for (const auto& connection : std::as_const(m_headerConnections))
        disconnect(connection);
    m_headerConnections.clear();
}

void Screen::LoadData()
{
    // Within 60 seconds of the last load nothing is sent and the state goes back to normal. After
    // that a call loads again. A fault does not stop the guard.
    if (m_loadGuard->isActive()) {
        setState(State::Normal);
        return;
    }
    // The state is set before the requests go out, so a handler that sets it to normal has the
    // last word.
    setState(State::Loading);
    sendFirstRequests();
    m_loadGuard->start(loadGuardMs);
}

bool Screen::isLoadGuardRunning() const
{
    return m_loadGuard->isActive();
}

QString Screen::state() const
{
    switch (m_state) {
    case State::Pulled:
        return QStringLiteral("pulled");
    case State::Loading:
        return QStringLiteral("loading");
    case State::Normal:
        break;
    }
    return QStringLiteral("normal");
}

void Screen::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    // Leaving the loading state ends a refresh begun by a pull. The pull properties are computed
    // from the state, hence the second signal below.
    if (state != State::Loading)
        m_refreshing = false;
    emit stateChanged();
    emit pullChanged();
}

void Screen::updateCompleteHandler(double actionBarHeight)
{
    // The menu reaches the top of the screen over the header; on iOS below the status bar.
    const double y = -actionBarHeight + (platform().isAndroid() ? 0 : 25);
    // With an action bar 50 high, y is -50 on Android and -25 elsewhere. This runs after each
    // layout pass, so an unchanged value is not announced.
    if (m_menuY != y) {
        m_menuY = y;
        emit menuYChanged();
    }
    // Every pass asks for the fade 600 ms later; one that is already due covers the passes that
    // follow, so the loader goes 600 ms after the first pass.
    if (!m_showMainView->isActive()) {
        m_showMainView->start(showMainViewDelayMs);
        emit mainViewScheduled();
    }
}

bool Screen::mainViewDue() const
{
    return m_showMainView->isActive();
}

void Screen::ShowMainView()
{
    m_fadeInAllView->play(1);
    // The content fades in for every kind; only the loaders differ. With LoaderAfterContent the
    // loader starts to go after 300 ms, when the content's fade of 120 ms is over.
    switch (traits().mainViewFade) {
    case MainViewFade::ContentAndLoader:
        FadeOutTopLoader();
        break;
    case MainViewFade::LoaderAfterContent:
        platform().clock->callLater(homeLoaderDelayMs, this, [this] { FadeOutTopLoader(); });
        break;
    case MainViewFade::ContentAndBothLoaders:
        m_tabsLoaderFade->play(0);
        FadeOutTopLoader();
        break;
    case MainViewFade::ContentOnly:
        break;
    }
    emit mainViewShown();
}

void Screen::FadeInTopLoader()
{
    const bool toggles = traits().preloaderTogglesTopLoader;
    // The loader is made visible as the fade starts, since a rising opacity would not be seen on a
    // hidden item. FadeOutTopLoader() hides it only at the end, for the same reason.
    m_topLoaderFade->play(1, [this, toggles] {
        if (toggles)
            PreloaderOn();
    });
}

void Screen::FadeOutTopLoader()
{
    // A loader that is already hidden is not faded again. Kinds that do not toggle its visibility
    // have no such sign, so their fade is played at each call.
    if (traits().preloaderTogglesTopLoader && !m_topLoaderVisible)
        return;
    const bool toggles = traits().preloaderTogglesTopLoader;
    m_topLoaderFade->play(0, {}, [this, toggles] {
        if (toggles)
            PreloaderOff();
    });
}

void Screen::PreloaderOn()
{
    m_topLoaderVisible = true;
    emit fadesChanged();
}

void Screen::PreloaderOff()
{
    m_topLoaderVisible = false;
    emit fadesChanged();
}

void Screen::ResizeMe()
{
    metrics()->ResizeMe();
}

// An automatic message comes and goes by itself, and `fading` is then ignored. Otherwise `fading`
// takes the message away, and without it the message fades in and stays until a later call. The
// new text replaces the old at once, even in the middle of a fade.
void Screen::Toask(const QString& text, bool automatic, bool fading)
{
    m_messageText = text;
    emit messageChanged();
    // The tween runs these after Toask() has returned, so they are captured by value where one
    // needs another.
    auto show = [this] {
        m_messageVisible = true;
        emit messageChanged();
    };
    auto hide = [this] {
        m_messageVisible = false;
        emit messageChanged();
    };
    if (automatic) {
        // AutoFadeInMsg, whose end plays AutoFadeOutMsg: in, a while on screen, then out.
        auto fadeOut = [this, hide] { m_messageFade->play(0, {}, hide, messageShownMs); };
        // A message standing at full opacity skips the fade-in. One that starts from nothing takes
        // 300 ms to come, stays 2000 ms and takes 300 ms to go, 2.6 seconds in all.
        if (!m_messageFade->isPlaying() && m_messageOpacity == 1) {
            show();
            fadeOut();
        } else {
            m_messageFade->play(1, show, fadeOut);
        }
    } else if (fading) {
        m_messageFade->play(0, {}, hide);
    } else {
        m_messageFade->play(1, show);
    }
}

void Screen::ScrollUpOnclick()
{
    // A second tap during the scroll starts again from the position last reported by the view.
    m_scrollToTop->stop();
    m_scrollToTop->setStartValue(m_scrollY);
    m_scrollToTop->setEndValue(0.0);
    m_scrollToTop->start();
}

void Screen::GoToHomeView()
{
    navigator()->pushScreen(ScreenKind::HomeView);
}

QString Screen::fitHtmlImages(const QString& html, double labelWidth) const
{
    return FeedHtml(settings()).forLabel(html, pictureFolder(), labelWidth, metrics()->appHeight());
}

void Screen::openLink(const QString& link)
{
    // An absolute link stays as it is; a relative one is joined to DomainName. Blanks around the
    // link are cut first so that they do not become part of the address.
    const QUrl address = QUrl(settings().DomainName).resolved(QUrl(link.trimmed()));
    // A failure of the system opener is ignored.
    if (SystemOpener* opener = platform().opener)
        opener->open(address);
}

QString Screen::pictureFolder() const
{
    return settings().ProgramsImagesLocation;
}

QString Screen::offlineText() const
{
    if (!m_offlineSince.isValid())
        return {};
    const QDateTime at = m_offlineSince.toLocalTime();
    const QString time = at.toString(QStringLiteral("HH:mm"));
    // Both dates are taken in local time, so the day changes at the user's midnight. Answers kept
    // from today are given by the hour alone, older ones with their date.
    if (at.date() == platform().clock->currentDateTime().toLocalTime().date())
        return QStringLiteral("لا اتصال بالشبكة: المعروض كما كان الساعة %1").arg(time);
    return QStringLiteral("لا اتصال بالشبكة: المعروض كما كان يوم %1 الساعة %2")
        .arg(at.toString(QStringLiteral("d/M/yyyy")), time);
}

void Screen::retryOnline()
{
    if (m_offlineRetrying)
        return;
    // The flag goes up before anything is sent, because the end of a request looks at it to finish
    // the retry.
    m_offlineRetrying = true;
    emit offlineChanged();
    reloadFresh();
    // Nothing was sent: nothing to wait for.
    if (m_pendingRequests == 0) {
        m_offlineRetrying = false;
        emit offlineChanged();
    }
}

void Screen::reloadFresh()
{
    sendFirstRequests();
}

void Screen::answerCame(const FeedDocument& document)
{
    // A fresh answer clears the time, and a kept one can only move it back. Answers kept at 10:00
    // and then at 9:30 give 9:30; a fresh one after them takes the line away.
    const QDateTime since = !document.isKept() ? QDateTime()
        : m_offlineSince.isValid()             ? std::min(m_offlineSince, document.keptAt())
                                               : document.keptAt();
    if (since != m_offlineSince) {
        m_offlineSince = since;
        emit offlineChanged();
    }
}

void Screen::request(Endpoint endpoint, const FeedFields& fields,
    std::function<void(const FeedDocument&)> onAnswer, std::function<void()> onFault)
{
    ++m_pendingRequests;
    emit pullChanged();
    auto ended = [this] {
        --m_pendingRequests;
        emit pullChanged();
        // The retry is over when the last open request ends, whether answered or failed. With
        // three open, the count goes 2, 1, 0 and only the third clears the flag.
        if (m_pendingRequests == 0 && m_offlineRetrying) {
            m_offlineRetrying = false;
            emit offlineChanged();
            // A screen whose requests bring the top loader back takes it away once they end: no
            // layout pass may come to do it.
            FadeOutTopLoader();
        }
    };
    feeds()->post(
        endpoint, fields, this,
        [this, ended, onAnswer = std::move(onAnswer)](const FeedDocument& document) {
            // The count goes down before the dropped check, so it stays right for a dropped screen
            // too. It also goes down before onAnswer, so a request sent from there does not
            // prolong a retry that has just ended.
            ended();
            if (m_dropped)
                return;
            // The offline time is brought up to date first, so onAnswer already finds the right
            // state.
            answerCame(document);
            onAnswer(document);
        },
        [this, ended, onFault = std::move(onFault)] {
            ended();
            if (m_dropped)
                return;
            // The toast comes before onFault, so a message set there replaces this one.
            Toask(QStringLiteral("Connetction error"));
            if (onFault)
                onFault();
        });
}
