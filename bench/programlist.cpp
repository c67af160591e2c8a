// The program list grown page after page as a user scrolls it, in the app's own window, offscreen.
//
// `bench_programlist --serve-pages` is the feed: a server of its own process that answers the
// program categories with one category, and its programs with pages of ten programs whose
// thumbnails are all distinct pictures drawn by the demo feed server's pictures (800 x 450 PNG),
// drawn before it starts listening, so that the times hold none of the drawing.
//
// `bench_programlist --settings FILE` is the app (the settings point the feeds and the program
// pictures at the page server): the program categories screen in the window of Main.qml, flicked
// once off its top, then taken to the end of its list after each page. For each page it times,
// from the scroll to the end (which brings the rows of the page before into view and asks for
// the next page) to the next page's rows in the list, no request pending and every picture in
// view arrived and drawn in a grab of the window. Prints
// the time of pages 1, 10 and 100 with the resident memory, the decoded pictures held (and
// their cap), the picture downloads and the longest turn of the event loop while the page came
// (the longest the interface thread was busy at once), and the medians of pages 2-11 and
// 91-100. The picture cache keeps its answers on disk in a folder of the run, as the app does in
// the user's cache folder.

#include "DemoPictures.h"
#include "app/AppWindow.h"
#include "app/Navigator.h"
#include "app/SorvanTvMobileApp.h"
#include "feeds/EngineNetwork.h"
#include "pictures/PictureCache.h"
#include "platform/DesktopPlatform.h"
#include "platform/ResidentMemory.h"
#include "settings/AppSettings.h"
#include "tour/WindowProbe.h"
#include "views/programs/ProgramCategory.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(SorvanTvPlugin)

namespace {

constexpr int pageCount = 100;
// The list asks for the next page whenever its end is near, so a scroll to the end may bring more
// than one page: the server has pages to spare.
constexpr int servedPages = 110;
constexpr int pageSize = 10;
constexpr int categoryId = 4;

QString thumbnailOf(int id)
{
    return QStringLiteral("bench-%1-800x450.png").arg(id);
}

QByteArray programsPage(int first, int size)
{
    QString xml = QStringLiteral("<ProgramsFromCategory><Programs>");
    for (int id = first + 1; id <= first + size; ++id) {
        xml += QStringLiteral("<Item><ID>%1</ID><Title>برنامج رقم %1</Title>"
                              "<ProgramName>برنامج رقم %1</ProgramName>"
                              "<EpisodeTitle>الحلقة الأخيرة من البرنامج %1</EpisodeTitle>"
                              "<PublishingDate>01/02/2026</PublishingDate>"
                              "<Thumbnail>%2</Thumbnail><LastEpisodeID>%3</LastEpisodeID>"
                              "<CatID>%4</CatID><CatTitle>برامج</CatTitle></Item>")
                   .arg(id)
                   .arg(thumbnailOf(id))
                   .arg(id * 10)
                   .arg(categoryId);
    }
    return (xml + QStringLiteral("</Programs></ProgramsFromCategory>")).toUtf8();
}

int servePages()
{
    QHash<QString, QByteArray> pictures;
    for (int id = 0; id <= servedPages * pageSize; ++id) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        DemoPictures::draw(QStringLiteral("bench-%1").arg(id), QSize(800, 450))
            .save(&buffer, "PNG");
        pictures.insert(thumbnailOf(id), bytes);
    }
    QHttpServer server;
    server.route(
        QStringLiteral("/uploadImages/ProgramsImages/<arg>"), [&pictures](const QString& fileName) {
            const auto picture = pictures.constFind(fileName);
            if (picture == pictures.constEnd())
                return QHttpServerResponse(QHttpServerResponder::StatusCode::NotFound);
            return QHttpServerResponse(QByteArrayLiteral("image/png"), *picture);
        });
    server.route(QStringLiteral("/SorvanTvFeeds/getProgramsCat.aspx"), [] {
        return QHttpServerResponse(QByteArrayLiteral("text/xml; charset=utf-8"),
            QStringLiteral("<ProgramsCategories><Categories><Item><ID>%1</ID><IndexID>1</IndexID>"
                           "<Title>برامج</Title></Item></Categories><LiveShow><ID>7</ID>"
                           "<Title>على الهواء</Title><Thumbnail>%2</Thumbnail></LiveShow>"
                           "</ProgramsCategories>")
                .arg(categoryId)
                .arg(thumbnailOf(0))
                .toUtf8());
    });
    server.route(QStringLiteral("/SorvanTvFeeds/getProgramsFromCat.aspx"),
        [](const QHttpServerRequest& request) {
            const QUrlQuery form(QString::fromUtf8(request.body()));
            const int first = qMax(0, form.queryItemValue(QStringLiteral("li")).toInt());
            const int size = qBound(0, form.queryItemValue(QStringLiteral("top")).toInt(), 100);
            const int count = qMax(0, qMin(size, servedPages * pageSize - first));
            return QHttpServerResponse(
                QByteArrayLiteral("text/xml; charset=utf-8"), programsPage(first, count));
        });
    const quint16 port = server.listen(QHostAddress::LocalHost, 0);
    if (port == 0)
        return 1;
    std::printf("pages http://127.0.0.1:%d/\n", port);
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// The longest turn of the event loop in runUntil(), in ms: how long the interface thread was
// busy at once, beyond the 1 ms wait.
double longestTurnMs = 0;

// Runs the event loop until `done` holds, looking every millisecond; false after 20 s.
bool runUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 20'000)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        QElapsedTimer turn;
        turn.start();
        loop.exec();
        longestTurnMs = std::max(longestTurnMs, turn.nsecsElapsed() / 1e6 - 1);
    }
    return true;
}

int measure(const QString& settingsFile)
{
    QString error;
    const std::optional<AppSettings> settings = AppSettings::load(settingsFile, &error);
    if (!settings) {
        std::fprintf(stderr, "bench_programlist: %s\n", qPrintable(error));
        return 2;
    }
    AppWindow::prepareApplication();

    QNetworkAccessManager network;
    DesktopPlatform desktop(&network, *settings);
    SorvanTvMobileApp app(*settings, desktop.platform(), &network);
    QTemporaryDir pictureCache;
    app.pictures()->useDiskCache(pictureCache.path());
    EngineNetwork engineNetwork;
    QQmlApplicationEngine engine;
    QQuickWindow* window = AppWindow::load(engine, engineNetwork, app);
    if (!window)
        return 2;
    desktop.setStage(window, &engine);

    app.navigator()->pushScreen(
        ScreenKind::ProgramCategory, QVariantMap { { QStringLiteral("CatID"), categoryId } });
    auto* screen = qobject_cast<ProgramCategory*>(app.navigator()->activeScreen());
    QQuickItem* list = nullptr;
    QString missing;
    auto shown = [&] { return WindowProbe::picturesShown(window, window->grabWindow(), &missing); };
    if (!runUntil([&] {
            list = WindowProbe::shownItem(window->contentItem(), QStringLiteral("MainScroller"));
            return screen->contentOpacity() >= 1 && list && screen->programs()->count() > 0
                && app.feeds()->pendingCount() == 0 && shown();
        })) {
        std::fprintf(stderr, "bench_programlist: the first page was not shown\n");
        return 1;
    }
    // The user's own flick: the list leaves its top, as it does under a finger.
    QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -1500));
    runUntil([&] { return list->property("moving").toBool(); });
    runUntil([&] { return !list->property("moving").toBool(); });

    auto toEnd = [&] {
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QMetaObject::invokeMethod(list, "forceLayout");
    };
    // The time of each page: that of the scroll that brought it, shared by the pages it brought.
    QList<double> times;
    std::printf("page  rows  ms      resident MiB  decoded pictures MiB (cap %.1f)  picture fetches"
                "  longest turn ms\n",
        app.pictures()->budgetBytes() / (1024.0 * 1024.0));
    while (times.size() < pageCount) {
        const int rows = screen->programs()->count();
        QElapsedTimer timer;
        timer.start();
        longestTurnMs = 0;
        // To the end, where the rows of the page before come into view and the next is asked.
        toEnd();
        toEnd();
        const bool drawn = runUntil([&] {
            return screen->programs()->count() > rows && app.feeds()->pendingCount() == 0
                && app.pictures()->pendingCount() == 0 && shown();
        });
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!drawn) {
            std::fprintf(stderr,
                "bench_programlist: page %d was not shown (%d rows, pending %d, at end %d, %s)\n",
                int(times.size()) + 1, screen->programs()->count(), app.feeds()->pendingCount(),
                list->property("atYEnd").toBool(), qPrintable(missing));
            return 1;
        }
        const int pages = (screen->programs()->count() - rows + pageSize - 1) / pageSize;
        for (int i = 0; i < pages && times.size() < pageCount; ++i) {
            times.append(ms / pages);
            const int p = int(times.size());
            if (p == 1 || p == 10 || p == 100)
                std::printf("%4d  %4d  %6.2f  %12.1f  %31.1f  %15d  %15.2f\n", p,
                    screen->programs()->count(), ms / pages, residentMegabytes(),
                    app.pictures()->cachedBytes() / (1024.0 * 1024.0), app.pictures()->fetchCount(),
                    longestTurnMs);
        }
    }
    auto median = [&](int from, int to) {
        QList<double> part = times.mid(from - 1, to - from + 1);
        std::sort(part.begin(), part.end());
        return part.at(part.size() / 2);
    };
    std::printf(
        "median ms, pages 2-11: %.2f; pages 91-100: %.2f; ratio %.2f (target at most 1.2)\n",
        median(2, 11), median(91, 100), median(91, 100) / median(2, 11));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    const QStringList arguments = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (arguments.contains(QStringLiteral("--serve-pages"))) {
        // The pictures carry text, which needs a GUI application.
        QGuiApplication application(argc, argv);
        return servePages();
    }
    const int settingsAt = arguments.indexOf(QStringLiteral("--settings"));
    if (settingsAt < 0 || settingsAt + 1 >= arguments.size()) {
        std::fprintf(stderr, "usage: bench_programlist --serve-pages | --settings FILE\n");
        return 2;
    }
    qputenv("QSG_RENDER_LOOP", "basic");
    DesktopPlatform::prepareApplication();
    QGuiApplication application(argc, argv);
    return measure(arguments.at(settingsAt + 1));
}
