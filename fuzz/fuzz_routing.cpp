// Where a launch address or a push notification leads. The input is what a later start hands
// the running app over its local socket; each of its lines is taken as a launch address and as
// a push payload's "PushDetails", and as a push token. Beyond not crashing, a route to a program
// carries an identifier of digits only.

#include "FuzzSupport.h"
#include "feeds/PushRouting.h"
#include "platform/SingleInstance.h"

namespace {

void checkRoute(const std::optional<PushRouting::Route>& route)
{
    if (!route)
        return;
    if (route->kind == ScreenKind::ProgramDetails) {
        Fuzz::check(route->request.has_value(), "a program route names its program");
        const QString id = route->request->value(QStringLiteral("ProgID")).toString();
        Fuzz::check(!id.isEmpty(), "a program identifier is not empty");
        for (const QChar c : id)
            Fuzz::check(c >= u'0' && c <= u'9', "a program identifier is digits");
    } else {
        Fuzz::check(route->kind == ScreenKind::NotificationsListing,
            "any other route is the notifications list");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray message = Fuzz::bytes(data, size);
    QStringList lines;
    if (const auto arguments = SingleInstance::argumentsOf(message))
        lines = *arguments;
    else // what the running app would refuse, still read as lines, as many as it would take
        lines = QString::fromUtf8(message).split(u'\n').mid(0, 8);
    for (const QString& line : std::as_const(lines)) {
        checkRoute(PushRouting::routeForLaunchAddress(line));
        checkRoute(PushRouting::routeForPushDetails(line));
        const QString token = PushRouting::cleanToken(line);
        Fuzz::check(!token.contains(u' ') && !token.contains(u'<'), "a token has no brackets");
    }
    return 0;
}
