#include "SorvanTvMobileApp.h"

#include "AppHeader.h"
#include "AppMetrics.h"
#include "Navigator.h"
#include "feeds/FeedClient.h"
#include "feeds/KeptAnswers.h"
#include "feeds/ScreenAnalytics.h"
#include "pictures/PictureCache.h"
#include "platform/CheckedPlatform.h"
#include "reminders/CalendarSaver.h"
#include "reminders/ProgramStart.h"
#include "reminders/Reminders.h"
#include "views/scaffold/ScreenFactory.h"

#include <QDir>
#include <QGuiApplication>
#include <QJSEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>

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
    // Pictures download on a network of their own, so that feed requests never wait behind them.
    m_pictures = std::make_unique<PictureCache>();
    m_analytics
        = std::make_unique<ScreenAnalytics>(m_platform.analytics, m_settings.GAAnalyticsAccount);
    std::optional<ReminderFile> reminderFile;
    if (m_platform.storage)
        reminderFile.emplace(m_platform.storage->privateDirectory());
    m_reminders = std::make_unique<Reminders>(
        std::move(reminderFile), m_platform.clock, m_platform.notifier);
    // Where no save dialog is, the calendar application takes the file from the user's cache.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    m_calendar = std::make_unique<CalendarSaver>(m_platform.saveDialog, m_platform.documents,
        m_platform.clock, m_settings.channelZone(),
        cache.isEmpty() ? QString() : QDir(cache).filePath(QStringLiteral("calendar")));
    m_metrics = std::make_unique<AppMetrics>(m_settings.ValDesignWidth);
    m_header = std::make_unique<AppHeader>(m_metrics.get());
    m_navigator = std::make_unique<Navigator>(
        [this](ScreenKind kind) { return createScreen(kind, m_screenContext); }, m_header.get(),
        m_platform.clock);
    // Once a screen's content is in, what only the views of the screens before it held is let go:
    // their script objects, the pictures they showed, their compiled types. A screen shown again
    // has its types compiled and its pictures decoded anew during the wait before its content
    // shows.
    connect(m_navigator.get(), &Navigator::contentSettled, this, &SorvanTvMobileApp::releaseUnused);
    m_screenContext
        = { m_metrics.get(), m_header.get(), m_navigator.get(), m_feeds.get(), m_pictures.get(),
              &m_platform, &m_settings, m_analytics.get(), m_reminders.get(), m_calendar.get() };
    // A click on a reminder's notice: the live screen once the program has begun, else the
    // schedule on the day whose list holds the program.
    connect(m_reminders.get(), &Reminders::noticeActivated, this, [this](const Reminder& reminder) {
        const QDateTime now = m_platform.clock->currentDateTime();
        if (now >= reminder.start) {
            m_navigator->GoLive();
            return;
        }
        const QTimeZone zone = m_settings.channelZone();
        const qint64 day = channelToday(now, zone).daysTo(reminder.scheduleDay(zone));
        m_navigator->pushScreen(
            ScreenKind::Schedule, QVariantMap { { QStringLiteral("Day"), day } });
    });

    if (!s_instance)
        s_instance = this;
}

SorvanTvMobileApp::~SorvanTvMobileApp()
{
    // Screens go first: they detach from the parts as they are destroyed.
    m_navigator.reset();
    if (s_instance == this)
        s_instance = nullptr;
}

bool SorvanTvMobileApp::keepAnswersIn(const QString& folder, QString* problem)
{
    auto store = std::make_unique<KeptAnswers>();
    if (!store->setFolder(folder, problem))
        return false;
    m_feeds->keepAnswersIn(store.get());
    m_keptAnswers = std::move(store);
    return true;
}

SorvanTvMobileApp* SorvanTvMobileApp::instance()
{
    return s_instance;
}

SorvanTvMobileApp* SorvanTvMobileApp::create(QQmlEngine* qmlEngine, QJSEngine* engine)
{
    Q_ASSERT(s_instance);
    s_instance->m_engine = qmlEngine;
    // The engine must not take it over.
    engine->setObjectOwnership(s_instance, QJSEngine::CppOwnership);
    return s_instance;
}

void SorvanTvMobileApp::releaseUnused()
{
    if (m_engine)
        m_engine->collectGarbage();
    // The pictures that no item shows any more, which Qt Quick keeps for a while beside the
    // picture cache. Where the window draws in software this is all that releasing the window's
    // resources does; a graphics device's renderer would also drop its compiled pipelines and
    // make them again for the next frame, a stutter, so it is left alone there.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (quick && quick->rendererInterface()
            && quick->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
            quick->releaseResources();
    }
    if (m_engine)
        m_engine->trimComponentCache();
    m_pictures->dropUnshown();
}

void SorvanTvMobileApp::start()
{
    try {
        if (m_platform.analytics)
            m_platform.analytics->start();
    } catch (...) {
        // The app runs on without analytics.
    }
    m_metrics->ResizeMe();
    m_navigator->pushScreen(ScreenKind::HomeView);
}

QString SorvanTvMobileApp::trim(const QString& text)
{
    return text.trimmed();
}

QString SorvanTvMobileApp::getProgramUrl(const QString& id, const QString& slug) const
{
    return m_settings.programUrl(id, slug);
}
