#pragma once

#include "Analytics.h"
#include "Clock.h"
#include "DeviceServices.h"
#include "LaunchEvents.h"
#include "Notifier.h"
#include "PushClient.h"
#include "SaveDialog.h"
#include "SocialSharing.h"
#include "SystemOpener.h"
#include "WebViewHost.h"

// The platform services, as the composition root hands them to the app. The pointers are owned
// by whoever made the Platform and outlive every screen.
struct Platform
{
    Clock* clock = nullptr;
    PushClient* push = nullptr;
    LaunchEvents* launch = nullptr;
    Analytics* analytics = nullptr;
    SocialSharing* sharing = nullptr;
    SystemOpener* opener = nullptr;
    IdleMode* idle = nullptr;
    Orientation* orientation = nullptr;
    SoundControl* sound = nullptr;
    WebViewHost* webViews = nullptr;
    EmailCheck* email = nullptr;
    Storage* storage = nullptr;
    Notifier* notifier = nullptr;
    SaveDialog* saveDialog = nullptr;
    DocumentOpener* documents = nullptr;
    // The runtime's version text (builtRuntimeVersion()); "AND" in it marks Android.
    QString runtimeVersion;

    // The platform test: the version text begins with a platform code, and "AND" is the code of
    // Android builds; every platform that is not Android is taken for iOS.
    bool isAndroid() const { return runtimeVersion.contains(QLatin1String("AND")); }
};
