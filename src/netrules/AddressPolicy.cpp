#include "AddressPolicy.h"

#include <QUrl>

namespace {

bool isWellFormed(const QUrl& address)
{
    return address.isValid() && !address.isRelative()
        && address.toEncoded().size() <= AddressPolicy::maxLength;
}

// A web page on a named host. A user name or password in the address is refused: it serves
// only to make a foreign host look like a known one.
bool isWebPage(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !address.host().isEmpty() && address.userInfo().isEmpty();
}

bool isDialOrMail(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    return (scheme == QLatin1String("tel") || scheme == QLatin1String("mailto"))
        && !address.path().isEmpty() && address.host().isEmpty();
}

bool isWhatsAppShare(const QUrl& address)
{
    return address.scheme().toLower() == QLatin1String("whatsapp")
        && address.host() == QLatin1String("send") && address.path().isEmpty()
        && address.userInfo().isEmpty() && address.port() == -1;
}

} // namespace

bool AddressPolicy::mayOpenOutside(const QUrl& address)
{
    return isWellFormed(address)
        && (isWebPage(address) || isDialOrMail(address) || isWhatsAppShare(address));
}

bool AddressPolicy::mayShowInWebView(const QUrl& address)
{
    return isWellFormed(address) && isWebPage(address);
}
