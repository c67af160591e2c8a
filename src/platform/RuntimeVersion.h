#pragma once

#include <QString>

// The runtime's version text for Platform::runtimeVersion: a platform code and the Qt version,
// "AND 6.4.2" in an Android build, "IOS 6.4.2" in an iOS build, and "LNX", "MAC" or "WIN" on the
// desktops. The code is that of the platform the app was built for, not read from the device
// (whose product name would say "Android 14", in which "AND" does not occur), so the app's
// platform test, "AND" in the text, holds exactly in the Android build.
QString builtRuntimeVersion();
