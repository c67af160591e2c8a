#pragma once

#include "AppHeader.h"
#include "AppMetrics.h"
#include "DemoNotice.h"
#include "Navigator.h"
#include "ScreenContext.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>
#include <memory>

class CheckedPlatform;
class FeedClient;
class KeptAnswers;
class PictureCache;
Q_MOC_INCLUDE("pictures/PictureCache.h")
class QJSEngine;
class QNetworkAccessManager;
class QQmlEngine;
class Reminders;
class CalendarSaver;
class ScreenAnalytics;

// The application object: it owns the settings, the services and the parts that screens and
// components are built with (the metrics, the header with the menu slide, the navigator), and
// builds them. One per process; QML reaches it as the singleton App, and the parts as its
// constant properties. Registered as the singleton itself, not through a foreign wrapper, so that
// the QML compiler knows its properties and compiles every App lookup.
class SorvanTvMobileApp : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON

    Q_PROPERTY(AppMetrics* metrics READ metrics CONSTANT FINAL)
    Q_PROPERTY(AppHeader* header READ header CONSTANT FINAL)
    Q_PROPERTY(Navigator* navigator READ navigator CONSTANT FINAL)
    Q_PROPERTY(PictureCache* pictures READ pictures CONSTANT FINAL)
    Q_PROPERTY(ScreenContext screenContext READ screenContext CONSTANT FINAL)
    Q_PROPERTY(bool IsAndroid READ isAndroid CONSTANT FINAL)
    Q_PROPERTY(AppSettings settings READ settings CONSTANT FINAL)
    Q_PROPERTY(DemoNotice* demoNotice READ demoNotice CONSTANT FINAL)

public:
    // `platform` services and `network` must outlive the application object.
    SorvanTvMobileApp(AppSettings settings, Platform platform, QNetworkAccessManager* network,
        QObject* parent = nullptr);
    ~SorvanTvMobileApp() override;

    // Start-up: analytics (a failure is ignored), metrics, then the first home screen.
    void start();

    AppMetrics* metrics() const { return m_metrics.get(); }
    AppHeader* header() const { return m_header.get(); }
    Navigator* navigator() const { return m_navigator.get(); }
    // The line that says the app runs on demo data; hidden unless main shows it.
    DemoNotice* demoNotice() const { return m_demoNotice.get(); }
    FeedClient* feeds() const { return m_feeds.get(); }
    // Keeps the last good answers of the feed in `folder`, so that screens show them when the
    // network is gone. False, with a reason in `problem`, when the folder is refused.
    bool keepAnswersIn(const QString& folder, QString* problem = nullptr);
    // The app's picture cache, myCache.
    PictureCache* pictures() const { return m_pictures.get(); }
    // The schedule's reminders, read from their file when the app is made.
    Reminders* reminders() const { return m_reminders.get(); }
    // Saves reminders as a calendar file.
    CalendarSaver* calendar() const { return m_calendar.get(); }
    const AppSettings& settings() const { return m_settings; }
    const Platform& platform() const { return m_platform; }
    bool isAndroid() const { return m_platform.isAndroid(); }
    // What every screen and component is built with.
    const ScreenContext& screenContext() const { return m_screenContext; }

    Q_INVOKABLE static QString trim(const QString& text);
    Q_INVOKABLE QString getProgramUrl(const QString& id, const QString& slug) const;

    // The instance QML sees as App.
    static SorvanTvMobileApp* instance();
    // The factory of the singleton App: the instance that main made, which stays main's.
    static SorvanTvMobileApp* create(QQmlEngine*, QJSEngine* engine);

private:
    // Lets go of what the views that have gone alone held.
    void releaseUnused();

    AppSettings m_settings;
    // The services as given, with every address that leaves the app checked.
    std::unique_ptr<CheckedPlatform> m_checkedPlatform;
    Platform m_platform;
    std::unique_ptr<FeedClient> m_feeds;
    std::unique_ptr<KeptAnswers> m_keptAnswers;
    std::unique_ptr<PictureCache> m_pictures;
    std::unique_ptr<ScreenAnalytics> m_analytics;
    std::unique_ptr<Reminders> m_reminders;
    std::unique_ptr<CalendarSaver> m_calendar;
    std::unique_ptr<AppMetrics> m_metrics;
    std::unique_ptr<AppHeader> m_header;
    std::unique_ptr<Navigator> m_navigator;
    std::unique_ptr<DemoNotice> m_demoNotice = std::make_unique<DemoNotice>();
    ScreenContext m_screenContext;
    // The engine that shows the screens' views.
    QPointer<QQmlEngine> m_engine;
};
