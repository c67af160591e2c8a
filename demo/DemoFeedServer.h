#pragma once

#include "DemoCredentials.h"

#include <QHostAddress>
#include <QMap>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class DemoRoutes;
class QHttpServer;

// The demo feed server: the channel's feed endpoints, the streaming provider's feeds, picture
// folders and stand-in video pages, all on one loopback HTTP server with a generated catalogue.
// Answers are the same on every run, apart from what follows today's date (schedule days and
// prayer times).
class DemoFeedServer : public QObject
{
    Q_OBJECT

public:
    explicit DemoFeedServer(DemoCredentials credentials = {}, QObject* parent = nullptr);
    ~DemoFeedServer() override;

    // Starts listening; port 0 takes a free port. False when the port cannot be had.
    bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    // Serves on a socket that already listens (one handed over by the process that started this
    // server); false when `listeningSocket` is not one.
    bool serveOn(qintptr listeningSocket);
    // 0 until listening.
    quint16 port() const { return m_port; }
    // Where clients reach the server, e.g. http://127.0.0.1:PORT; empty until listening.
    QUrl origin() const;
    // Stops listening, as a server gone from the network: a client's next connection is refused
    // (connections already open are the client's to drop), until acceptConnections().
    void refuseConnections();
    // Listens again on the same port; false when the port has been taken meanwhile.
    bool acceptConnections();
    // The app's settings keys, pointing at this server.
    QMap<QString, QString> settingsValues() const;

private:
    DemoCredentials m_credentials;
    QHostAddress m_address;
    quint16 m_port = 0;
    // Declared before the server so that the server, whose handlers use the routes, goes first.
    std::unique_ptr<DemoRoutes> m_routes;
    std::unique_ptr<QHttpServer> m_http;
};
