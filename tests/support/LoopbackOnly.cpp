#include "LoopbackOnly.h"

#include <QHostAddress>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>

namespace {

QMutex refusedLock;
QStringList refused;

bool isLoopback(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

class LoopbackOnlyFactory : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override
    {
        const QString host = query.peerHostName();
        // An empty query asks for the proxy of no connection in particular (the web engine's
        // configuration, for example); it reaches nothing by itself.
        if (host.isEmpty() || isLoopback(host))
            return { QNetworkProxy::NoProxy };
        qWarning("LoopbackOnly: a connection to %s refused", qPrintable(host));
        {
            QMutexLocker locker(&refusedLock);
            refused << host;
        }
        // Port 1 on the loopback interface: nothing of ours listens there, and nothing else may
        // without root.
        return { QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 1) };
    }
};

} // namespace

namespace LoopbackOnly {

void install()
{
    static const bool installed = [] {
        // Qt owns the factory from here on.
        QNetworkProxyFactory::setApplicationProxyFactory(new LoopbackOnlyFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void install(QNetworkAccessManager* network)
{
    install();
    // The manager owns its factory.
    network->setProxyFactory(new LoopbackOnlyFactory);
}

QStringList refusedHosts()
{
    QMutexLocker locker(&refusedLock);
    return refused;
}

} // namespace LoopbackOnly
