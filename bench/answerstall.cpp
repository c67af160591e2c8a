// How long the interface thread is held while the app takes in a hostile home answer under the
// 4 MiB answer cap, in the app's own window, offscreen: what a user sees as a frozen window.
//
//   bench_answerstall [rounds]      (default: 5 rounds)
//
// `bench_answerstall --serve` is the feed: a server of its own process whose home answer
// (getHomeView.aspx under /<shape>/SorvanTvFeeds/) has the shape named in its path, built before
// it starts listening. Every other endpoint answers an empty document.
//
// For each shape and round, a new app on that shape's feed starts with the home screen in its
// window; the server holds the home answer 1.5 s, and the bench runs the event loop until the
// answer has been handled and the window drawn after it, and records the longest turn of the
// event loop (the longest the interface thread was busy at once) from 1 s after the start, when
// the window is drawn and waits for the answer. Against it stands the time a bare
// QXmlStreamReader pass over the same bytes takes on the interface thread: the least any reader
// that reads the answer there, as the app once did, holds it. Prints the median of each and how
// the home took the answer (shown, or its fault line).

#include "app/AppWindow.h"
#include "app/Navigator.h"
#include "app/SorvanTvMobileApp.h"
#include "feeds/EngineNetwork.h"
#include "feeds/FeedClient.h"
#include "platform/DesktopPlatform.h"
#include "settings/AppSettings.h"
#include "views/home/HomeView.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QTimer>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(SorvanTvPlugin)

namespace {

constexpr qsizetype cap = 4 * 1024 * 1024;

QByteArray homeRecord(int id)
{
    return QStringLiteral("<Item><ID>%1</ID><Title>برنامج رقم %1</Title><Thumbnail>p%1.jpg"
                          "</Thumbnail><LastEpisodeID>5</LastEpisodeID><CategoryTitle>برامج"
                          "</CategoryTitle><CategoryID>4</CategoryID></Item>")
        .arg(id)
        .toUtf8();
}

// One record repeated to just under the cap, in `list` of the home answer.
QByteArray repeatedHome(const char* list)
{
    const QByteArray head = QByteArray("<HomeView><controls><") + list + ">";
    const QByteArray tail = QByteArray("</") + list + "></controls></HomeView>";
    const QByteArray record = homeRecord(101);
    return head + record.repeated((cap - 1024 - head.size() - tail.size()) / record.size()) + tail;
}

struct Shape
{
    const char* name;
    std::function<QByteArray()> body;
};

const QList<Shape>& shapes()
{
    static const QList<Shape> all = {
        { "200000-attributes",
            [] {
                QByteArray root = "<HomeView";
                for (int i = 0; i < 200'000; ++i)
                    root += " a" + QByteArray::number(i) + "=\"\"";
                return root + "><controls/></HomeView>";
            } },
        { "one-record-to-the-cap-in-a-block", [] { return repeatedHome("control1"); } },
        { "one-record-to-the-cap-in-the-slider", [] { return repeatedHome("controlPres1"); } },
        { "100000-levels",
            [] {
                return QByteArray("<a>").repeated(100'000) + QByteArray("</a>").repeated(100'000);
            } },
        { "text-to-the-cap",
            [] {
                return "<HomeView><controls><control1>" + homeRecord(1) + "</control1></controls>"
                    + "<Filler>" + QByteArray(cap - 2048, 'x') + "</Filler></HomeView>";
            } },
        { "20-records-in-each-list",
            [] {
                QByteArray xml = "<HomeView><controls>";
                for (const char* list : { "controlPres1", "LatestShows", "control1", "control2" }) {
                    xml += QByteArray("<") + list + ">";
                    for (int i = 0; i < 20; ++i)
                        xml += homeRecord(100 + i);
                    xml += QByteArray("</") + list + ">";
                }
                return xml + "</controls></HomeView>";
            } },
    };
    return all;
}

int serve()
{
    QHash<QString, QByteArray> bodies;
    for (const Shape& shape : shapes())
        bodies.insert(QString::fromLatin1(shape.name), shape.body());
    QHttpServer server;
    // The home answer comes 1.5 s after its request, once the window has been drawn and the
    // screens made, so that the app's own start is no part of the time measured.
    server.route(QStringLiteral("/<arg>/SorvanTvFeeds/<arg>"),
        [&bodies](const QString& shape, const QString& endpoint, QHttpServerResponder&& responder) {
            const QByteArray type = QByteArrayLiteral("text/xml; charset=utf-8");
            if (endpoint != QLatin1String("getHomeView.aspx") || !bodies.contains(shape)) {
                responder.write(QByteArrayLiteral("<Root/>"), type);
                return;
            }
            auto later = std::make_shared<QHttpServerResponder>(std::move(responder));
            const QByteArray body = bodies.value(shape);
            QTimer::singleShot(1500, [later, body, type] { later->write(body, type); });
        });
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    if (port == 0)
        return 1;
    std::printf("feed http://127.0.0.1:%d/\n", port);
    std::fflush(stdout);
    return QCoreApplication::exec();
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// Runs the event loop until `done`, returning the longest turn in ms after the first `skipMs`,
// or -1 past 300 s.
double longestTurnUntil(const std::function<bool()>& done, qint64 skipMs)
{
    QElapsedTimer total;
    total.start();
    double longest = 0;
    QElapsedTimer turn;
    turn.start();
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (total.elapsed() > skipMs)
            longest = std::max(longest, turn.nsecsElapsed() / 1e6);
        turn.restart();
    });
    tick.start();
    while (!done()) {
        if (total.elapsed() > 300'000)
            return -1;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return std::max(longest, turn.nsecsElapsed() / 1e6);
}

double bareReaderMs(const QByteArray& body)
{
    QElapsedTimer timer;
    timer.start();
    QXmlStreamReader reader(body);
    while (!reader.atEnd())
        reader.readNext();
    return timer.nsecsElapsed() / 1e6;
}

int measure(int rounds)
{
    AppWindow::prepareApplication();
    QProcess server;
    server.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--serve") });
    if (!server.waitForReadyRead(60'000))
        return 2;
    const QString base = QString::fromLatin1(server.readLine().trimmed()).section(u' ', 1);

    std::printf("home answers under the 4 MiB cap, offscreen, %d rounds each: the longest turn of "
                "the interface thread from the request to the window drawn after its handling, "
                "against a bare QXmlStreamReader pass over the same bytes on that thread\n",
        rounds);
    std::printf("%-38s %9s %16s %18s  %s\n", "shape", "bytes", "longest turn ms", "bare reader ms",
        "home shows");
    for (const Shape& shape : shapes()) {
        const QByteArray body = shape.body();
        QList<double> turns;
        // Once: over 200,000 attributes it takes minutes.
        const double bare = bareReaderMs(body);
        QString shows;
        for (int round = 0; round < rounds; ++round) {
            QMap<QString, QString> values;
            for (const QString& key : AppSettings::requiredKeys())
                values.insert(key, QStringLiteral("bench-") + key);
            values.insert(QStringLiteral("DomainName"), base);
            values.insert(QStringLiteral("FeedsLocation"),
                base + QLatin1String(shape.name) + QStringLiteral("/SorvanTvFeeds/"));
            values.insert(QStringLiteral("GAAnalyticsAccount"), QStringLiteral("UA-1"));
            const std::optional<AppSettings> settings = AppSettings::fromValues(values, nullptr);
            if (!settings)
                return 2;
            QNetworkAccessManager network;
            DesktopPlatform desktop(&network, *settings);
            SorvanTvMobileApp app(*settings, desktop.platform(), &network);
            EngineNetwork engineNetwork;
            QQmlApplicationEngine engine;
            QQuickWindow* window = AppWindow::load(engine, engineNetwork, app);
            if (!window)
                return 2;
            desktop.setStage(window, &engine);
            app.start();
            HomeView* home = nullptr;
            const double longest = longestTurnUntil(
                [&] {
                    home = qobject_cast<HomeView*>(app.navigator()->activeScreen());
                    if (!home || !(home->answered() || home->faultVisible())
                        || app.feeds()->pendingCount() > 0)
                        return false;
                    window->grabWindow();
                    return true;
                },
                1000);
            if (longest < 0) {
                std::fprintf(stderr, "bench_answerstall: %s was not handled\n", shape.name);
                return 1;
            }
            turns.append(longest);
            shows = home->faultVisible() ? QStringLiteral("fault line") : QStringLiteral("answer");
        }
        std::printf("%-38s %9lld %16.1f %18.1f  %s\n", shape.name, qlonglong(body.size()),
            median(turns), bare, qPrintable(shows));
        std::fflush(stdout);
    }
    server.kill();
    server.waitForFinished();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--serve") {
        QCoreApplication core(argc, argv);
        return serve();
    }
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication gui(argc, argv);
    return measure(rounds);
}
