/*
 * Turns text that comes from outside into a screen to open, and builds the fields that register a
 * push token. The two public routing functions differ only in what they demand or strip first;
 * both then pass the rest to one shared parser, so the length, type and number checks hold on
 * either path. An empty result means there is no screen to open.
 */
#include "PushRouting.h"

#include "FeedDocument.h"
#include "settings/AppSettings.h"

#include <QRegularExpression>

namespace PushRouting {

namespace {

// "<type>-<identifier>[-...]", already without its prefix.
std::optional<Route> route(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (text.size() > maxTextLength)
        return std::nullopt;
    const QString type = text.section(u'-', 0, 0);
    // Only the second section counts: "Programs-12-x" gives "12", and "Programs--5" gives an empty
    // identifier, which the digit check below refuses.
    const QString id = withLatinDigits(text.section(u'-', 1, 1));
    if (type.isEmpty())
        return std::nullopt;
    if (type == QLatin1String("Programs")) {
        // A number no program number can be (past the largest integer) is no number either.
        bool fits = false;
        id.toInt(&fits);
        // Both tests are needed: toInt() alone takes "+5", and the pattern alone takes 2147483648.
        if (!digits.match(id).hasMatch() || !fits)
            return std::nullopt;
        return Route { ScreenKind::ProgramDetails,
            QVariantMap { { QStringLiteral("ProgID"), id } } };
    }
    return Route { ScreenKind::NotificationsListing, std::nullopt };
}

} // namespace

std::optional<Route> routeForPushDetails(const QString& details)
{
    if (!details.contains(u'-'))
        return std::nullopt;
    return route(details);
}

std::optional<Route> routeForLaunchAddress(const QString& address)
{
    // The length is measured here with the scheme included; route() measures only what is left
    // after it.
    if (address.size() > maxTextLength || !address.startsWith(launchScheme, Qt::CaseInsensitive))
        return std::nullopt;
    QString rest = address.mid(launchScheme.size());
    if (rest.endsWith(u'/'))
        rest.chop(1);
    return route(rest);
}

QString cleanToken(const QString& token)
{
    QString cleaned = token;
    cleaned.remove(u'<').remove(u'>').remove(u' ');
    return cleaned;
}

// The token is sent exactly as given, so it has to go through cleanToken() first.
FeedFields registrationQuery(const AppSettings& settings, const QString& cleanedToken,
    bool isAndroid, const QString& deviceId)
{
    return {
        { QStringLiteral("U"), settings.FeedUser },
        { QStringLiteral("P"), settings.FeedPassword },
        { QStringLiteral("deviceID"), cleanedToken },
        { QStringLiteral("devicetype"),
            isAndroid ? QStringLiteral("Android") : QStringLiteral("IOS") },
        { QStringLiteral("UDID"), deviceId },
    };
}

} // namespace PushRouting
