// Runs the demo feed server alone and prints the settings that point an app at it.

#include "DemoFeedServer.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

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
    parser.addOption(portOption);
    parser.process(app);

    QTextStream err(stderr);
    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        err << "sorvantv-demo-server: --port needs a number from 0 to 65535\n";
        return 2;
    }

    DemoFeedServer server;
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
    return app.exec();
}
