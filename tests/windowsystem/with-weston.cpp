// Runs a command under a headless Weston of its own:
//
//     with-weston [weston options...] -- COMMAND [ARGS...]
//
// Weston runs with the headless back end, on a socket of its own in a runtime folder of its own,
// and says when it is ready through the service manager's notification protocol (its
// systemd-notify module writes READY=1 to the datagram socket NOTIFY_SOCKET names), so that the
// command starts once clients can connect. The command runs with WAYLAND_DISPLAY set to that
// socket and QT_QPA_PLATFORM=wayland; its exit code is this program's. Weston is ended after it.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int readyMs = 60'000;

int fail(const char* reason)
{
    std::fprintf(stderr, "with-weston: %s\n", reason);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QStringList westonOptions;
    QStringList command = QCoreApplication::arguments().mid(1);
    const qsizetype separator = command.indexOf(QStringLiteral("--"));
    if (separator < 0 || separator + 1 >= command.size())
        return fail("usage: with-weston [weston options...] -- COMMAND [ARGS...]");
    westonOptions = command.mid(0, separator);
    command = command.mid(separator + 1);

    QTemporaryDir runtime;
    if (!runtime.isValid())
        return fail("cannot make a runtime folder");
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The datagram socket Weston reports its readiness to.
    const QByteArray notifyPath = QFile::encodeName(runtime.filePath(QStringLiteral("notify")));
    const int notify = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (notify < 0 || size_t(notifyPath.size()) >= sizeof(address.sun_path))
        return fail("cannot make the notification socket");
    std::memcpy(address.sun_path, notifyPath.constData(), size_t(notifyPath.size()));
    if (bind(notify, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        return fail("cannot bind the notification socket");

    const QString socketName = QStringLiteral("wayland-tests");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    QProcess weston;
    QProcessEnvironment westonEnvironment = environment;
    westonEnvironment.insert(QStringLiteral("NOTIFY_SOCKET"), QString::fromLocal8Bit(notifyPath));
    westonEnvironment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    westonEnvironment.remove(QStringLiteral("DISPLAY"));
    weston.setProcessEnvironment(westonEnvironment);
    weston.setProcessChannelMode(QProcess::ForwardedChannels);
    weston.start(QStringLiteral("weston"),
        QStringList { QStringLiteral("--backend=headless-backend.so"),
            QStringLiteral("--socket=") + socketName, QStringLiteral("--idle-time=0"),
            QStringLiteral("--modules=systemd-notify.so") }
            + westonOptions);
    if (!weston.waitForStarted())
        return fail("weston does not start");

    int exitCode = 2;
    bool clientEnded = false;
    QProcess client;
    QSocketNotifier ready(notify, QSocketNotifier::Read);
    QObject::connect(&ready, &QSocketNotifier::activated, &application, [&] {
        char message[512] = {};
        const ssize_t length = recv(notify, message, sizeof(message) - 1, 0);
        if (length <= 0 || !QByteArray(message, int(length)).split('\n').contains("READY=1"))
            return;
        ready.setEnabled(false);
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socketName);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        environment.remove(QStringLiteral("DISPLAY"));
        client.setProcessEnvironment(environment);
        client.setProcessChannelMode(QProcess::ForwardedChannels);
        client.start(command.first(), command.mid(1));
    });
    QObject::connect(
        &client, &QProcess::finished, &application, [&](int code, QProcess::ExitStatus status) {
            exitCode = status == QProcess::NormalExit ? code : 3;
            clientEnded = true;
            application.quit();
        });
    QObject::connect(
        &client, &QProcess::errorOccurred, &application, [&](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                std::fprintf(
                    stderr, "with-weston: %s does not start\n", qPrintable(command.first()));
                application.quit();
            }
        });
    QObject::connect(&weston, &QProcess::finished, &application, [&] {
        if (!clientEnded && client.state() == QProcess::NotRunning) {
            std::fprintf(stderr, "with-weston: weston ended before it was ready\n");
            application.quit();
        }
    });
    QTimer::singleShot(readyMs, &application, [&] {
        if (client.state() == QProcess::NotRunning && exitCode == 2) {
            std::fprintf(stderr, "with-weston: weston was not ready in %d s\n", readyMs / 1000);
            application.quit();
        }
    });
    application.exec();

    weston.terminate();
    if (!weston.waitForFinished(10'000))
        weston.kill();
    close(notify);
    return exitCode;
}
