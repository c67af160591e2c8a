#include "EngineNetwork.h"

#include "FeedClient.h"

#include <QNetworkAccessManager>

// Called by the engine on its loader threads: the manager it makes belongs to that thread.
QNetworkAccessManager* EngineNetwork::create(QObject* parent)
{
    auto* network = new QNetworkAccessManager(parent);
    network->setTransferTimeout(FeedClient::inactivityTimeoutMs);
    network->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    return network;
}
