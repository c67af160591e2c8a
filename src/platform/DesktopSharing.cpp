#include "DesktopSharing.h"

#include "SystemOpener.h"

#include <initializer_list>
#include <utility>

namespace {

// `page` with a query of the given fields, each value percent-encoded in full. QUrlQuery is not
// used because it leaves '+' as it is, which the networks' servers read as a space.
QUrl withQuery(const char* page, std::initializer_list<std::pair<const char*, QString>> fields)
{
    QByteArray query;
    for (const auto& [name, value] : fields) {
        if (!query.isEmpty())
            query += '&';
        query += name;
        query += '=';
        query += QUrl::toPercentEncoding(value);
    }
    QUrl url(QString::fromLatin1(page));
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

} // namespace

DesktopSharing::DesktopSharing(SystemOpener* opener)
    : m_opener(opener)
{ }

void DesktopSharing::setup(const QString& facebookAppId, const QString&)
{
    m_facebookAppId = facebookAppId;
}

void DesktopSharing::shareOnFacebook(const QString& text, const QUrl& link)
{
    m_opener->open(withQuery("https://www.facebook.com/sharer/sharer.php",
        { { "u", link.toString(QUrl::FullyEncoded) }, { "quote", text } }));
}

void DesktopSharing::shareOnTwitter(const QString& text, const QUrl& link)
{
    m_opener->open(withQuery("https://twitter.com/intent/tweet",
        { { "text", text }, { "url", link.toString(QUrl::FullyEncoded) } }));
}
