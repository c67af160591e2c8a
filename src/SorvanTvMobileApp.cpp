#include "SorvanTvMobileApp.h"

#include "Navigator.h"
#include "feeds/FeedClient.h"
#include "feeds/ScreenViews.h"
#include "pictures/PictureCache.h"
#include "pictures/PictureImageProvider.h"
#include "platform/CheckedPlatform.h"
#include "views/Screen.h"
#include "views/ScreenFactory.h"

namespace {
SorvanTvMobileApp* s_instance = nullptr;
}

SorvanTvMobileApp::SorvanTvMobileApp(
    AppSettings settings, Platform platform, QNetworkAccessManager* network, QObject* parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_checkedPlatform(std::make_unique<CheckedPlatform>(platform))
    , m_platform(m_checkedPlatform->platform())
{
    m_feeds = std::make_unique<FeedClient>(network, m_settings, m_platform.clock);
    m_pictures = std::make_unique<PictureCache>(network);
    m_screenViews
        = std::make_unique<ScreenViews>(m_platform.analytics, m_settings.GAAnalyticsAccount);
    m_screenContext = std::make_unique<ScreenContext>(
        ScreenContext { this, m_feeds.get(), &m_platform, &m_settings, m_screenViews.get() });
    m_navigator = std::make_unique<Navigator>([context = m_screenContext.get()](ScreenKind kind) {
        return createScreen(kind, *context);
    });

    for (QVariantAnimation* animation : { &m_menuSlide, &m_burgerFade })
        animation->setEasingCurve(QEasingCurve::Linear);
    m_menuSlide.setDuration(menuSlideMs);
    m_burgerFade.setDuration(burgerFadeMs);
    connect(&m_menuSlide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_menuOffset = value.toDouble();
        emit menuOffsetChanged();
    });
    connect(&m_burgerFade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_burgerOpacity = value.toDouble();
        emit burgerOpacityChanged();
    });

    if (!s_instance)
        s_instance = this;
}

SorvanTvMobileApp::~SorvanTvMobileApp()
{
    // Screens go first: they detach from this object as they are destroyed.
    m_navigator.reset();
    if (s_instance == this)
        s_instance = nullptr;
}

SorvanTvMobileApp* SorvanTvMobileApp::instance()
{
    return s_instance;
}

void SorvanTvMobileApp::start()
{
    try {
        if (m_platform.analytics)
            m_platform.analytics->start();
    } catch (...) {
        // The app runs on without analytics.
    }
    ResizeMe();
    m_navigator->push(ScreenKind::HomeView);
}

// The platform test: the runtime's version text begins with a platform code, and "AND" is the
// code of Android (builtRuntimeVersion()); every other platform is handled as iOS.
bool SorvanTvMobileApp::isAndroid() const
{
    return m_platform.runtimeVersion.contains(QLatin1String("AND"));
}

void SorvanTvMobileApp::setStageSize(double width, double height)
{
    m_stageWidth = width;
    m_stageHeight = height;
}

void SorvanTvMobileApp::ResizeMe()
{
    m_appWidth = m_stageWidth;
    m_appHeight = m_stageHeight;
    m_ratio = m_appWidth / m_settings.ValDesignWidth;
    m_menuWidth = m_appWidth;
    emit metricsChanged();
}

void SorvanTvMobileApp::MenuSwitching(
    const QString& first, const QString& second, const QString& third)
{
    if (first == QLatin1String("Menu"))
        m_menuGroupVisible = true;
    if (second == QLatin1String("Logo"))
        m_logoGroupVisible = true;
    if (third == QLatin1String("Live")) {
        m_liveVisible = true;
        m_backVisible = false;
    } else if (third == QLatin1String("Back")) {
        m_liveVisible = false;
        m_backVisible = true;
    }
    emit headerChanged();
}

QString SorvanTvMobileApp::actionBarState() const
{
    // The logo is the title content; the burger is the navigation part; live or back the action.
    const bool content = m_logoGroupVisible;
    const bool navigation = m_menuGroupVisible;
    const bool action = m_liveVisible || m_backVisible;
    QString state = content ? QStringLiteral("titleContent") : QStringLiteral("title");
    if (action && navigation)
        state += QStringLiteral("WithActionAndNavigation");
    else if (navigation)
        state += QStringLiteral("WithNavigation");
    else if (action)
        state += QStringLiteral("WithAction");
    return state;
}

void SorvanTvMobileApp::ClickMenu()
{
    if (m_menuOffset == 0) {
        fadeBurger(0);
        m_burgerVisible = false;
        emit headerChanged();
        // The menu waits past the right edge; the application slides left to bring it in.
        slideMenu(-m_menuWidth);
    } else {
        CloseMyMenu();
    }
}

void SorvanTvMobileApp::CloseMyMenu()
{
    fadeBurger(1);
    m_burgerVisible = true;
    emit headerChanged();
    slideMenu(0);
}

// A slide or fade already on its way to the same end goes on as it is: restarting it would
// stretch it each time, and the content's hover closes the menu again at every frame it moves.
void SorvanTvMobileApp::slideMenu(double to)
{
    if (m_menuSlide.state() == QAbstractAnimation::Running && m_menuSlide.endValue() == to)
        return;
    m_menuSlide.stop();
    m_menuSlide.setStartValue(m_menuOffset);
    m_menuSlide.setEndValue(to);
    m_menuSlide.start();
}

void SorvanTvMobileApp::fadeBurger(double to)
{
    if (m_burgerFade.state() == QAbstractAnimation::Running && m_burgerFade.endValue() == to)
        return;
    m_burgerFade.stop();
    m_burgerFade.setStartValue(m_burgerOpacity);
    m_burgerFade.setEndValue(to);
    m_burgerFade.start();
}

void SorvanTvMobileApp::GoLive()
{
    pushScreen(ScreenKind::Live);
}

void SorvanTvMobileApp::GoBack()
{
    m_navigator->pop();
}

void SorvanTvMobileApp::systemBack()
{
    if (menuOpen()) {
        CloseMyMenu();
        return;
    }
    if (Screen* screen = m_navigator->activeScreen(); screen && screen->handleSystemBack())
        return;
    GoBack();
}

QString SorvanTvMobileApp::trim(const QString& text)
{
    return text.trimmed();
}

QString SorvanTvMobileApp::getProgramUrl(const QString& id, const QString& slug) const
{
    return m_settings.DomainName + QLatin1String("/program/") + id + u'/' + slug;
}

QString SorvanTvMobileApp::cachedPictureSource(const QString& address) const
{
    return PictureImageProvider::sourceFor(address).toString(QUrl::FullyEncoded);
}

void SorvanTvMobileApp::pushScreen(ScreenKind kind, std::optional<QVariantMap> request)
{
    m_navigator->push(kind, std::move(request));
}
