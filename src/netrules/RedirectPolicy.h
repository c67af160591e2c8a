#pragma once

class QNetworkReply;
class QNetworkRequest;
class QUrl;

// Which redirects the app follows, for the feed client, the analytics, the picture cache and the
// QML engine's own loads: one on the same host that keeps the scheme (and the port) or raises
// "http" to "https". Any other is refused and the request fails, so form fields never travel to
// another host.
namespace RedirectPolicy {

constexpr int maxRedirects = 5;

bool mayFollow(const QUrl& from, const QUrl& to);

// Makes `request` ask before each redirect; watch() answers for its reply.
void prepare(QNetworkRequest& request);
void watch(QNetworkReply* reply);

} // namespace RedirectPolicy
