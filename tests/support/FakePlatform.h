#pragma once

#include "FakeAnalytics.h"
#include "FakeDeviceServices.h"
#include "FakeNotifier.h"
#include "FakePushClient.h"
#include "FakeSaveDialog.h"
#include "FakeSocialSharing.h"
#include "FakeSystemOpener.h"
#include "FakeWebViewHost.h"
#include "VirtualClock.h"
#include "platform/LaunchEvents.h"
#include "platform/Platform.h"

// Every platform service as a recording fake, with the virtual clock. Make one per test (in
// init()), after the QGuiApplication; see VirtualClock for when the first one must be made.
struct FakePlatform
{
    VirtualClock clock;
    FakePushClient push;
    LaunchEvents launch;
    FakeAnalytics analytics;
    FakeSocialSharing sharing;
    FakeSystemOpener opener;
    FakeIdleMode idle;
    FakeOrientation orientation;
    FakeSoundControl sound;
    FakeWebViewHost webViews;
    FakeEmailCheck email;
    FakeStorage storage;
    FakeNotifier notifier;
    FakeSaveDialog saveDialog;
    FakeDocumentOpener documents;
    QString runtimeVersion = QStringLiteral("Linux test");

    Platform platform();
};
