#include "RedirectPolicy.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

int defaultPort(const QString& scheme)
{
    return scheme == QLatin1String("https") ? 443 : 80;
}

} // namespace

bool RedirectPolicy::mayFollow(const QUrl& from, const QUrl& to)
{
    const QString before = from.scheme().toLower();
    const QString after = to.scheme().toLower();
    const bool web = [](const QString& s) {
        return s == QLatin1String("http") || s == QLatin1String("https");
    }(before);
    if (!web || !to.isValid() || to.host().isEmpty() || !to.userInfo().isEmpty())
        return false;
    if (from.host().compare(to.host(), Qt::CaseInsensitive) != 0)
        return false;
    if (after == before)
        return from.port(defaultPort(before)) == to.port(defaultPort(after));
    // Raised to https: on its own port, or on the port the address had.
    return before == QLatin1String("http") && after == QLatin1String("https")
        && (to.port(443) == 443 || to.port() == from.port());
}

void RedirectPolicy::prepare(QNetworkRequest& request)
{
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
}

void RedirectPolicy::watch(QNetworkReply* reply)
{
    // Each hop is judged from the address before it; the reply's own address may already be the
    // target when it asks.
    QObject::connect(reply, &QNetworkReply::redirected, reply,
        [reply, from = reply->request().url()](const QUrl& target) mutable {
            const QUrl to = from.resolved(target);
            if (!mayFollow(from, to)) {
                reply->abort();
                return;
            }
            from = to;
            emit reply->redirectAllowed();
        });
}
