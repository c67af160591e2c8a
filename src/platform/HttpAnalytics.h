#pragma once

#include "Analytics.h"

#include <QHash>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;

// The desktop analytics client: each screen view is posted as a form to a collection address.
// Without an address the service is unavailable and sends nothing.
class HttpAnalytics final : public Analytics
{
public:
    // A screen view without any bytes for this long is given up.
    static constexpr int inactivityTimeoutMs = 30'000;

    HttpAnalytics(QNetworkAccessManager* network, QUrl collectionAddress);
    ~HttpAnalytics() override;

    void start() override;
    bool isAvailable() const override;
    AnalyticsTracker* tracker(const QString& propertyId) override;

private:
    class Tracker;
    QNetworkAccessManager* m_network;
    QUrl m_address;
    QString m_clientId;
    bool m_started = false;
    QHash<QString, std::shared_ptr<Tracker>> m_trackers;
};
