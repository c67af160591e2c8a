#pragma once

#include <QQmlNetworkAccessManagerFactory>

// The network the QML engine loads with by itself: pictures given to an Image straight from the
// server, and pictures inside rich-text descriptions. They get the feed client's policy: a
// transfer time-out, and the redirect policy (RedirectPolicy.h).
class EngineNetwork final : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager* create(QObject* parent) override;
};
