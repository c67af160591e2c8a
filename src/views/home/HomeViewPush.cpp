// The home screen's part in push notifications and launch addresses: it sets up the handlers
// when it initialises, registers each push token with the feed server and opens what a
// notification or an address leads to.

#include "HomeView.h"
#include "app/Navigator.h"
#include "feeds/PushRouting.h"
#include "identity/FileSerializer.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"

void HomeView::init()
{
    Screen::init();
    setUpPushAndLaunch();
}

void HomeView::setUpPushAndLaunch()
{
    const Platform& platform = this->platform();
    if (LaunchEvents* launch = platform.launch; launch && !launch->hasHandler()) {
        launch->markHandled();
        connect(launch, &LaunchEvents::invoked, this, &HomeView::onBrowserInvoke);
        if (const auto pending = launch->takePending())
            onBrowserInvoke(*pending);
    }

    PushClient* push = platform.push;
    if (!push)
        return;
    try {
        if (!push->isSupported() || !push->areNotificationsAvailable())
            return;
        push->initialize(settings().PushSenderID, false);
        using Event = PushClient::Event;
        if (!push->hasHandler(Event::TokenRegistered)) {
            push->markHandled(Event::TokenRegistered);
            connect(push, &PushClient::tokenRegistered, this, &HomeView::OnPush);
        }
        if (!push->hasHandler(Event::ResumedFromNotification)) {
            push->markHandled(Event::ResumedFromNotification);
            connect(push, &PushClient::resumedFromNotification, this, &HomeView::onComming);
        }
        if (!push->hasHandler(Event::ForegroundNotification)) {
            push->markHandled(Event::ForegroundNotification);
            connect(push, &PushClient::foregroundNotification, this, &HomeView::onComming);
        }
        // A failed registration is not followed up.
        if (!push->hasHandler(Event::RegistrationFailed))
            push->markHandled(Event::RegistrationFailed);
    } catch (...) {
        // The app runs on without push.
    }
}

void HomeView::OnPush(const QString& token)
{
    const Storage* storage = platform().storage;
    if (!storage)
        return;
    const QString deviceId = obtainDeviceId(FileSerializer(storage->privateDirectory()));
    FeedClient* feeds = this->feeds();
    // Neither the answer nor a fault is acted upon.
    feeds->get(feeds->endpointUrl(Endpoint::DeviceForPush),
        PushRouting::registrationQuery(
            settings(), PushRouting::cleanToken(token), platform().isAndroid(), deviceId),
        this, [](const FeedDocument&) {});
}

void HomeView::onComming(const QVariantMap& payload)
{
    if (const auto route
        = PushRouting::routeForPushDetails(payload.value(QStringLiteral("PushDetails")).toString()))
        navigator()->pushScreen(route->kind, route->request);
}

void HomeView::onBrowserInvoke(const QStringList& arguments)
{
    if (request()) {
        const QVariant invoke = request()->value(QStringLiteral("Invoke"));
        if (!invoke.isValid() || invoke.toString() == QLatin1String("false"))
            return;
    }
    if (arguments.isEmpty())
        return;
    if (const auto route = PushRouting::routeForLaunchAddress(arguments.first()))
        navigator()->pushScreen(route->kind, route->request);
}
