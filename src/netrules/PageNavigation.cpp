/*
 * Judges one navigation at a time from the target, the kind of frame and the address the view was
 * sent to, and keeps no state.
 */
#include "PageNavigation.h"

#include "AddressPolicy.h"

#include <QUrl>

namespace {

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    const auto port = [](const QUrl& url) {
        // A missing port becomes the scheme's default, so an https address without a port matches
        // one that names 443.
        return url.port(url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80);
    };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && port(a) == port(b);
}

} // namespace

bool PageNavigation::mayNavigate(const QUrl& address, bool mainFrame, const QUrl& sentTo)
{
    const QUrl blankPage(QStringLiteral("about:blank"));
    if (address == blankPage)
        return !mainFrame || sentTo == blankPage;
    // Inner frames may still use other "about:" addresses, such as "about:srcdoc".
    if (!AddressPolicy::mayShowInWebView(address))
        return !mainFrame && address.scheme() == u"about";
    return !mainFrame || sameOrigin(address, sentTo);
}
