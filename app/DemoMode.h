#pragma once

#include <QMap>
#include <QString>
#include <QUrl>
#include <memory>

class QProcess;
class QTemporaryDir;

// The demo feed server, run as a process of its own (sorvantv-demo-server) on the loopback with a
// free port, so that the app maps none of the server's libraries. The app opens the listening
// socket and hands it to the server: the server's address is known at once, and the app does not
// wait for the server to start (the first connections wait in the socket's queue). The server
// ends with the app however the app ends, killed or crashed too: it ends when its standard input,
// a pipe from the app, closes, and on Linux it is also sent SIGTERM when the app goes.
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
    // Returns once the server has done it.
    void setOnline(bool online);
    // A folder for the pictures' disk cache that lasts as long as this run: the server's port,
    // and so every picture's address, changes from run to run.
    QString pictureCacheFolder();
    // The same for the feed's kept answers.
    QString keptAnswersFolder();

    // The server's program: beside the app as built, or where the app is installed.
    static QString serverProgram();

private:
    std::unique_ptr<QProcess> m_server;
    QUrl m_origin;
    std::unique_ptr<QTemporaryDir> m_pictureCache;
    std::unique_ptr<QTemporaryDir> m_keptAnswers;
};
