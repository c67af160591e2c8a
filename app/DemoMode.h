#pragma once

#include <QMap>
#include <QString>
#include <memory>

class DemoFeedServer;
class QTemporaryDir;

// The demo feed server, started in this process on the loopback with a free port.
class DemoMode
{
public:
    DemoMode();
    ~DemoMode();

    bool start(QString* error);
    bool running() const { return m_server != nullptr; }
    // The settings that point the app at the server.
    QMap<QString, QString> settingsValues() const;
    // The server refuses every connection while `online` is false, as a network that is gone.
    void setOnline(bool online);
    // A folder for the pictures' disk cache that lasts as long as this run: the server's port,
    // and so every picture's address, changes from run to run.
    QString pictureCacheFolder();
    // The same for the feed's kept answers.
    QString keptAnswersFolder();

private:
    std::unique_ptr<DemoFeedServer> m_server;
    std::unique_ptr<QTemporaryDir> m_pictureCache;
    std::unique_ptr<QTemporaryDir> m_keptAnswers;
};
