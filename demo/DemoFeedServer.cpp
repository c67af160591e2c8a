/*
 * Ties the routes to an HTTP server and keeps the address and port it was reached on. Routes are
 * installed at construction; listen() or serveOn() then opens the server and sets the port, which
 * origin() and settingsValues() need.
 */
#include "DemoFeedServer.h"

#include "DemoRoutes.h"
#include "DemoSettings.h"

#include <QHttpServer>
#include <QTcpServer>

// Routes get a function for the origin, not its text, because the port is unknown until the server
// listens.
DemoFeedServer::DemoFeedServer(DemoCredentials credentials, QObject* parent)
    : QObject(parent)
    , m_credentials(std::move(credentials))
    , m_routes(std::make_unique<DemoRoutes>(m_credentials, [this] { return origin().toString(); }))
    , m_http(std::make_unique<QHttpServer>())
{
    m_routes->install(*m_http);
}

DemoFeedServer::~DemoFeedServer() = default;

bool DemoFeedServer::listen(const QHostAddress& address, quint16 port)
{
    const quint16 chosen = m_http->listen(address, port);
    if (chosen == 0)
        return false;
    m_address = address;
    m_port = chosen;
    return true;
}

bool DemoFeedServer::serveOn(qintptr listeningSocket)
{
    // A child of the HTTP server, so it must be deleted by hand when the socket is refused.
    auto* server = new QTcpServer(m_http.get());
    if (!server->setSocketDescriptor(listeningSocket) || !server->isListening()) {
        delete server;
        return false;
    }
    m_address = server->serverAddress();
    m_port = server->serverPort();
    m_http->bind(server);
    return true;
}

// The closed servers stay in the list, and the saved address and port let acceptConnections()
// reopen them.
void DemoFeedServer::refuseConnections()
{
    for (QTcpServer* server : m_http->servers())
        server->close();
}

bool DemoFeedServer::acceptConnections()
{
    for (QTcpServer* server : m_http->servers()) {
        if (!server->isListening() && !server->listen(m_address, m_port))
            return false;
    }
    return true;
}

QUrl DemoFeedServer::origin() const
{
    if (m_port == 0)
        return {};
    // A server listening on every interface is reached on the loopback.
    QHostAddress host = m_address;
    // "Any" addresses cannot serve as a destination for clients.
    if (host == QHostAddress::Any || host == QHostAddress::AnyIPv4)
        host = QHostAddress::LocalHost;
    else if (host == QHostAddress::AnyIPv6)
        host = QHostAddress::LocalHostIPv6;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.toString());
    url.setPort(m_port);
    return url;
}

QMap<QString, QString> DemoFeedServer::settingsValues() const
{
    return DemoSettings::values(origin(), m_credentials);
}
