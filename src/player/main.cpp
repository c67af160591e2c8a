// sorvantv-player: hosts one web page for the app, outside the app's own process, so that the web
// engine and everything it keeps end with the page. Started by the app for each web view, with
// the channel on its standard input and output and the shared frame buffer's descriptor:
//
//     sorvantv-player --frames FD
//
// It ends when the app closes the channel or dies.
#include "Player.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Whether the web engine runs without its sandbox: told so by its flags or by its own variable.
bool sandboxOff(const QByteArray& flags)
{
    return flags.split(' ').contains("--no-sandbox")
        || qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 0;
}

} // namespace

int main(int argc, char* argv[])
{
    int frames = -1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--frames") == 0) {
            bool number = false;
            frames = QByteArray(argv[i + 1]).toInt(&number);
            if (!number)
                frames = -1;
        }
    }
    if (frames < 3 || ::fcntl(frames, F_GETFD) < 0) {
        ::write(2, "sorvantv-player: started by the app only\n", 41);
        return 2;
    }
    ::fcntl(frames, F_SETFD, FD_CLOEXEC);

    // The channel keeps the standard output to itself: whatever the libraries print goes to the
    // standard error.
    const int output = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
    ::dup2(2, 1);
    ::signal(SIGPIPE, SIG_IGN);

    // The page is drawn by the software renderer into the offscreen window, from where each frame
    // is copied: the same on every platform the app runs on.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QSG_RENDER_LOOP", "basic");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Chromium forks its page processes from zygote processes that it starts with the engine. The
    // sandbox needs them; without it each page process is started on its own, so that fewer
    // processes run.
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (sandboxOff(flags) && !flags.split(' ').contains("--no-zygote"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed() + " --no-zygote");
    QtWebEngineQuick::initialize();
    QGuiApplication application(argc, argv);
    Player player(0, output, frames);
    return application.exec();
}
