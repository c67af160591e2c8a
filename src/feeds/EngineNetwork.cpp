#include "EngineNetwork.h"

#include "FeedClient.h"
#include "netrules/RedirectPolicy.h"

#include <QNetworkAccessManager>

namespace {

// Every request the engine makes gets the app's redirect policy.
class PolicedNetwork final : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(
        Operation op, const QNetworkRequest& original, QIODevice* data) override
    {
        QNetworkRequest request = original;
        RedirectPolicy::prepare(request);
        QNetworkReply* reply = QNetworkAccessManager::createRequest(op, request, data);
        RedirectPolicy::watch(reply);
        return reply;
    }
};

} // namespace

// Called by the engine on its loader threads: the manager it makes belongs to that thread.
QNetworkAccessManager* EngineNetwork::create(QObject* parent)
{
    auto* network = new PolicedNetwork(parent);
    network->setTransferTimeout(FeedClient::inactivityTimeoutMs);
    return network;
}
