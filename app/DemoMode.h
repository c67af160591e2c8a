#pragma once

#include <QMap>
#include <QString>
#include <memory>

class DemoFeedServer;

// The demo feed server, started in this process on the loopback with a free port.
class DemoMode
{
public:
    DemoMode();
    ~DemoMode();

    bool start(QString* error);
    // The settings that point the app at the server.
    QMap<QString, QString> settingsValues() const;

private:
    std::unique_ptr<DemoFeedServer> m_server;
};
