// The frames of a web view's page on their way from its player to the app's window, at the
// desktop size (a window 1920 by 1080, device pixel ratio 1): a page that repaints its whole area
// on every animation frame, as a playing video does, served from a loopback server. For five
// seconds once the page shows, it counts the frames the page drew (it tells the server each
// second) against the frames the app's window drew with a new frame of the page, and the processor
// time the app and the player took for them.
//
//     bench_webframes
#include "app/SorvanTvMobileApp.h"
#include "platform/DesktopPlatform.h"
#include "platform/EngineProcesses.h"
#include "platform/PlayerWebViewHost.h"
#include "settings/AppSettings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QNetworkAccessManager>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QByteArray page = "<!doctype html><html><head><style>html,body{margin:0;height:100%;"
                        "overflow:hidden}canvas{display:block}</style></head><body>"
                        "<canvas id='c'></canvas><script>"
                        "var c=document.getElementById('c'),g=c.getContext('2d'),n=0;"
                        "c.width=innerWidth;c.height=innerHeight;"
                        "function draw(){n++;g.fillStyle='hsl('+(n*7%360)+',80%,50%)';"
                        "g.fillRect(0,0,c.width,c.height);requestAnimationFrame(draw)}"
                        "requestAnimationFrame(draw);"
                        "setInterval(function(){navigator.sendBeacon('/drawn',String(n))},250)"
                        "</script></body></html>";

// Processor time of a process, in milliseconds, from /proc/<pid>/stat.
double processorMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) * 1000.0 / ::sysconf(_SC_CLK_TCK);
}

double ownProcessorMs()
{
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1000.0 + usage.ru_utime.tv_usec / 1000.0
        + usage.ru_stime.tv_sec * 1000.0 + usage.ru_stime.tv_usec / 1000.0;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QGuiApplication application(argc, argv);

    int drawn = 0;
    QHttpServer server;
    server.route(QStringLiteral("/page.html"),
        [] { return QHttpServerResponse(QByteArrayLiteral("text/html; charset=utf-8"), page); });
    server.route(QStringLiteral("/drawn"), [&drawn](const QHttpServerRequest& request) {
        drawn = request.body().toInt();
        return QHttpServerResponse(QHttpServerResponder::StatusCode::NoContent);
    });
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    if (port == 0)
        return 1;

    // The view's item is made as the app makes it: by an engine set up as the app's, with the app
    // behind the theme it draws with.
    QMap<QString, QString> values;
    for (const QString& key : AppSettings::requiredKeys())
        values.insert(key, QStringLiteral("bench-") + key);
    values.insert(QStringLiteral("DomainName"), QStringLiteral("http://127.0.0.1:%1").arg(port));
    values.insert(QStringLiteral("GAAnalyticsAccount"), QStringLiteral("UA-1"));
    const std::optional<AppSettings> settings = AppSettings::fromValues(values, nullptr);
    if (!settings)
        return 1;
    QNetworkAccessManager network;
    DesktopPlatform desktop(&network, *settings);
    SorvanTvMobileApp app(*settings, desktop.platform(), &network);
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(1920, 1080);
    window.show();
    PlayerWebViewHost host(QStringLiteral(SORVANTV_PLAYER));
    host.setStage(&window, &engine);
    std::unique_ptr<NativeWebView> view = host.create();
    if (!view)
        return 1;
    int shown = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&shown] { ++shown; });
    view->setViewport(QRect(0, 0, 1920, 1080));
    view->load(QUrl(QStringLiteral("http://127.0.0.1:%1/page.html").arg(port)));

    // Once the page has drawn for a second, five seconds are measured.
    struct Mark
    {
        int drawn = 0;
        int shown = 0;
        double app = 0;
        double player = 0;
        qint64 at = 0;
    };
    QElapsedTimer clock;
    Mark start;
    const auto mark = [&] {
        double player = 0;
        for (const qint64 pid : EngineProcesses::running())
            player += processorMs(pid);
        return Mark { drawn, shown, ownProcessorMs(), player, clock.elapsed() };
    };
    QTimer waitForPage;
    QObject::connect(&waitForPage, &QTimer::timeout, [&] {
        if (drawn == 0)
            return;
        waitForPage.stop();
        QTimer::singleShot(1000, [&] {
            clock.start();
            start = mark();
            QTimer::singleShot(5000, [&] {
                const Mark end = mark();
                const double seconds = (end.at - start.at) / 1000.0;
                std::printf(
                    "web view frames at 1920x1080 (device pixels), a page repainting all of "
                    "it on each animation frame, over %.1f s:\n",
                    seconds);
                std::printf("  the page drew %.1f frames/s; the app's window drew %.1f frames/s\n",
                    (end.drawn - start.drawn) / seconds, (end.shown - start.shown) / seconds);
                std::printf("  processor time: the app %.0f ms/s, the player and the engine's "
                            "processes %.0f ms/s\n",
                    (end.app - start.app) / seconds, (end.player - start.player) / seconds);
                QCoreApplication::quit();
            });
        });
    });
    waitForPage.start(50);
    QTimer::singleShot(60'000, [] {
        std::fprintf(stderr, "the page did not draw within 60 s\n");
        QCoreApplication::exit(1);
    });
    return application.exec();
}
