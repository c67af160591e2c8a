#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AppHeader;
class AppMetrics;
class CalendarSaver;
class FeedClient;
class Navigator;
class PictureCache;
class Reminders;
class ScreenAnalytics;
struct AppSettings;
struct Platform;

// What a screen or a component is built with: the parts of the application it may use, never
// the application object itself. The application owns every part; they outlive the screens and
// the components. QML hands it on as App.screenContext.
struct ScreenContext
{
    Q_GADGET
    QML_VALUE_TYPE(screenContext)
    QML_UNCREATABLE("The application hands out its parts")

public:
    AppMetrics* metrics = nullptr;
    AppHeader* header = nullptr;
    Navigator* navigator = nullptr;
    FeedClient* feeds = nullptr;
    PictureCache* pictures = nullptr;
    const Platform* platform = nullptr;
    const AppSettings* settings = nullptr;
    const ScreenAnalytics* analytics = nullptr;
    Reminders* reminders = nullptr;
    CalendarSaver* calendar = nullptr;

    bool operator==(const ScreenContext&) const = default;
};
