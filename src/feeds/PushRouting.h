#pragma once

#include "FeedClient.h"
#include "settings/ScreenKind.h"

#include <QString>
#include <QVariantMap>
#include <optional>

struct AppSettings;

// Where a push notification or a launch address leads, and how a push token is registered.
//
// Both carry "<type>-<identifier>": the type "Programs" opens that program's details, any other
// type the notifications list (the type is only compared, so it may be any text: "أخبار",
// "News.Sport"). What comes from outside is checked before it acts: a text over 2 KB, an empty
// type, or a "Programs" identifier that is not all digits or is past the largest integer leads
// nowhere. Arabic-Indic digits of an identifier are the same number: the program's request
// carries its Latin digits.
namespace PushRouting {

struct Route
{
    ScreenKind kind;
    std::optional<QVariantMap> request;
};

inline constexpr qsizetype maxTextLength = 2048;
inline const QString launchScheme = QStringLiteral("sorvantv://");

// The "PushDetails" text of a notification's payload; nothing without a "-" in it.
std::optional<Route> routeForPushDetails(const QString& details);
// A launch address: "sorvantv://" (in any letter case) followed by the same form. One slash at
// the end, which some openers add, is ignored.
std::optional<Route> routeForLaunchAddress(const QString& address);

// The token without its angle brackets and spaces.
QString cleanToken(const QString& token);
// The query of the registration GET, in the order the feed server reads it. It carries the feed
// credentials: the address it makes is never logged.
FeedFields registrationQuery(const AppSettings& settings, const QString& cleanedToken,
    bool isAndroid, const QString& deviceId);

} // namespace PushRouting
