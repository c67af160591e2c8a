#include "DesktopSharing.h"

#include "SystemOpener.h"
#include "netrules/FormEncoding.h"

namespace {

// `page` with a query of the given fields, each value percent-encoded in full. QUrlQuery is not
// used because it leaves '+' as it is, which the networks' servers read as a space.
QUrl withQuery(const char* page, const FormFields& fields)
{
    return FormEncoding::withQuery(QUrl(QString::fromLatin1(page)), fields);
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
        { { QStringLiteral("u"), link.toString(QUrl::FullyEncoded) },
            { QStringLiteral("quote"), text } }));
}

void DesktopSharing::shareOnTwitter(const QString& text, const QUrl& link)
{
    m_opener->open(withQuery("https://twitter.com/intent/tweet",
        { { QStringLiteral("text"), text },
            { QStringLiteral("url"), link.toString(QUrl::FullyEncoded) } }));
}
