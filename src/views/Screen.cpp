/*
 * Runs what screens share: activation, first load, message box and feed requests.
 * creationCompleteHandler() starts LoadData(), which calls the subclass's sendFirstRequests().
 * activate() and deactivate() connect and disconnect the header taps, so a covered screen does not
 * react to them. A covered screen still receives its answers; drop() ends that for good.
 */
#include "Screen.h"

#include "SorvanTvMobileApp.h"
#include "platform/Platform.h"

Screen::Screen(ScreenKind kind, const ScreenContext& context, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
    , m_context(context)
{
    m_loadGuard = m_context.platform->clock->createTimer(this);
    m_loadGuard->setSingleShot(true);
    m_messageTimer = m_context.platform->clock->createTimer(this);
    m_messageTimer->setSingleShot(true);
    connect(m_messageTimer, &Timer::timeout, this, [this] {
        m_messageVisible = false;
        emit messageChanged();
    });
}

Screen::~Screen()
{
    detachHeaderHandlers();
}

QString Screen::name() const
{
    return screenTraits(m_kind).name;
}

QString Screen::title() const
{
    return screenTraits(m_kind).title;
}

void Screen::setData(const QVariantMap& record)
{
    m_request = record;
}

void Screen::init()
{
    activate();
}

void Screen::addedToStageHandler()
{
    const ScreenTraits& traits = screenTraits(m_kind);
    app()->MenuSwitching(traits.menuSwitching[0], traits.menuSwitching[1],
                         traits.menuSwitching[2]);
    // The platform may come without an orientation service, hence the null test.
    if (traits.locksOrientation && m_context.platform->orientation) {
        m_context.platform->orientation->setAutoRotate(false);
        m_context.platform->orientation->setDefaultOrientation();
    }
}

void Screen::creationCompleteHandler()
{
    LoadData();
}

void Screen::removedFromStageHandler() { }

void Screen::activate()
{
    if (m_active)
        return;
    m_active = true;
    attachHeaderHandlers();
    emit activeChanged();
}

void Screen::deactivate()
{
    if (!m_active)
        return;
    m_active = false;
    detachHeaderHandlers();
    emit activeChanged();
    // Runs last, when the screen is already inactive, and once per activation: drop() on a covered
    // screen does not call it again.
    removedFromStageHandler();
}

void Screen::drop()
{
    deactivate();
    m_dropped = true;
}

void Screen::attachHeaderHandlers()
{
    // Detaching first keeps one connection per signal; with two, a single tap would be handled
    // twice.
    detachHeaderHandlers();
    m_headerConnections = {
        connect(app(), &SorvanTvMobileApp::headerGroupTapped, this, &Screen::ScrollUpOnclick),
        connect(app(), &SorvanTvMobileApp::logoGroupTapped, this, &Screen::GoToHomeView),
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
    // While the guard runs, for 60 seconds after a load, another call sends nothing and only sets
    // the state to normal. Once it has run out, a call sends the first requests again.
    if (m_loadGuard->isActive()) {
        setState(QStringLiteral("normal"));
        return;
    }
    setState(QStringLiteral("loading"));
    sendFirstRequests();
    m_loadGuard->start(loadGuardMs);
}

void Screen::setState(const QString& state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void Screen::Toask(const QString& text, bool automatic, bool fading)
{
    m_messageText = text;
    if (automatic) {
        m_messageVisible = true;
        m_messageTimer->start(messageShownMs);
    } else {
        // A message that is not automatic stays until another call changes it, and `fading` hides
        // the box. Stopping the timer keeps an earlier message's countdown from closing this one.
        m_messageVisible = !fading;
        m_messageTimer->stop();
    }
    emit messageChanged();
}

void Screen::ScrollUpOnclick()
{
    emit scrollToTopRequested();
}

void Screen::GoToHomeView()
{
    app()->pushScreen(ScreenKind::HomeView);
}

void Screen::request(Endpoint endpoint, const FeedFields& fields,
                     std::function<void(const FeedDocument&)> onAnswer)
{
    m_context.feeds->post(
        endpoint, fields, this,
        [this, onAnswer = std::move(onAnswer)](const FeedDocument& document) {
            // Tested when the answer arrives, not when the request is sent, because the screen can
            // be dropped in between while the object still exists.
            if (!m_dropped)
                onAnswer(document);
        },
        [this] {
            if (!m_dropped)
                Toask(QStringLiteral("Connetction error"));
        });
}
