/*
 * Posts screen views as form data, through one tracker per property id. A tracker holds the screen
 * name and exception flag until sendScreenView() combines them with its owner's address and run
 * identifier, so both are set before sending. Replies delete themselves when finished.
 */
#include "HttpAnalytics.h"

#include "netrules/FormEncoding.h"
#include "netrules/RedirectPolicy.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUuid>

class HttpAnalytics::Tracker final : public AnalyticsTracker
{
public:
    Tracker(HttpAnalytics* owner, QString propertyId)
        : m_owner(owner)
        , m_propertyId(std::move(propertyId))
    { }

    void setExceptionReporting(bool on) override { m_exceptionReporting = on; }
    void setScreenName(const QString& name) override { m_screenName = name; }
    void sendScreenView() override
    {
        QNetworkRequest request(m_owner->m_address);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
            QByteArrayLiteral("application/x-www-form-urlencoded"));
        request.setTransferTimeout(inactivityTimeoutMs);
        const FormFields fields {
            { QStringLiteral("v"), 1 },
            { QStringLiteral("t"), QStringLiteral("screenview") },
            { QStringLiteral("tid"), m_propertyId },
            { QStringLiteral("cid"), m_owner->m_clientId },
            { QStringLiteral("cd"), m_screenName },
            { QStringLiteral("exceptions"), m_exceptionReporting },
        };
        // Must come before post(), which takes the request as it then stands; watch() needs the
        // reply that post() returns.
        RedirectPolicy::prepare(request);
        QNetworkReply* reply = m_owner->m_network->post(request, FormEncoding::encode(fields));
        RedirectPolicy::watch(reply);
        // Nothing is done with the answer, or with a failure.
        QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    }

private:
    // Not owned: the owner holds its trackers in m_trackers and hands out plain pointers, which
    // are valid only while it lives.
    HttpAnalytics* m_owner;
    QString m_propertyId;
    QString m_screenName;
    bool m_exceptionReporting = false;
};

HttpAnalytics::HttpAnalytics(QNetworkAccessManager* network, QUrl collectionAddress)
    : m_network(network)
    , m_address(std::move(collectionAddress))
    // Identifies this run only: the app keeps no state of its own for analytics.
    , m_clientId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{ }

HttpAnalytics::~HttpAnalytics() = default;

void HttpAnalytics::start()
{
    m_started = true;
}

bool HttpAnalytics::isAvailable() const
{
    // False until start() has been called, even with a usable address.
    return m_started && m_address.isValid() && !m_address.isEmpty();
}

AnalyticsTracker* HttpAnalytics::tracker(const QString& propertyId)
{
    // operator[] inserts an empty entry for a new id, filled just below; asking again returns the
    // same tracker with its screen name kept. The tracker lives on the heap, so its pointer
    // survives growth of the hash.
    auto& tracker = m_trackers[propertyId];
    if (!tracker)
        tracker = std::make_shared<Tracker>(this, propertyId);
    return tracker.get();
}
