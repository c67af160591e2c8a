// Runs the demo feed server alone and prints the settings that point an app at it; or, for the
// app that starts it, serves on the listening socket the app hands over and takes the app's
// commands on standard input.

#include "DemoFeedServer.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>

namespace {

// One command a line: "offline" stops listening, "online" listens again; each is answered with
// its own word once done ("failed" when the port cannot be had again). The server ends when its
// input closes: the app that started it is gone.
void takeCommands(DemoFeedServer* server)
{
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, server);
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(input, &QSocketNotifier::activated, server, [server, input, pending] {
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            input->setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending->append(buffer, got);
        for (qsizetype end; (end = pending->indexOf('\n')) >= 0;) {
            const QByteArray command = pending->left(end).trimmed();
            pending->remove(0, end + 1);
            QByteArray answer = "unknown";
            if (command == "offline") {
                server->refuseConnections();
                answer = command;
            } else if (command == "online") {
                answer = server->acceptConnections() ? command : QByteArray("failed");
            }
            answer += '\n';
            if (::write(STDOUT_FILENO, answer.constData(), size_t(answer.size())) < 0)
                QCoreApplication::quit();
        }
    });
}

} // namespace

int main(int argc, char* argv[])
{
    // Pictures carry text, which needs a GUI application; it needs no display offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sorvantv-demo-server"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The SorvanTV demo feed server."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
        QStringLiteral("Port to listen on (default: a free one)."), QStringLiteral("N"),
        QStringLiteral("0"));
    const QCommandLineOption socketOption(QStringLiteral("listen-fd"),
        QStringLiteral("Serve on the listening socket open as descriptor <fd>, and print no "
                       "settings (for the app that starts the server)."),
        QStringLiteral("fd"));
    const QCommandLineOption commandsOption(QStringLiteral("commands"),
        QStringLiteral("Take the commands offline and online on standard input, one a line, "
                       "answering each once done; end when standard input closes."));
    parser.addOptions({ portOption, socketOption, commandsOption });
    parser.process(app);

    QTextStream err(stderr);
    DemoFeedServer server;
    if (parser.isSet(socketOption)) {
        bool ok = false;
        const int fd = parser.value(socketOption).toInt(&ok);
        if (!ok || fd < 0 || !server.serveOn(fd)) {
            err << "sorvantv-demo-server: descriptor " << parser.value(socketOption)
                << " is not a listening socket\n";
            return 1;
        }
    } else {
        bool ok = false;
        const uint port = parser.value(portOption).toUInt(&ok);
        if (!ok || port > 65535) {
            err << "sorvantv-demo-server: --port needs a number from 0 to 65535\n";
            return 2;
        }
        if (!server.listen(QHostAddress::LocalHost, quint16(port))) {
            err << "sorvantv-demo-server: cannot listen on port " << port << "\n";
            return 1;
        }
        QTextStream out(stdout);
        out << "Demo feed server at " << server.origin().toString() << "\n";
        out << "; Settings for the app (--settings FILE). The passwords are demo values, not "
               "secrets.\n";
        out << "[General]\n";
        const QMap<QString, QString> values = server.settingsValues();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            out << it.key() << " = " << it.value() << "\n";
        out.flush();
    }
    if (parser.isSet(commandsOption))
        takeCommands(&server);
    return app.exec();
}
