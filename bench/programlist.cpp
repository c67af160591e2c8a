// The program list grown page after page as a user scrolls it, in the app's own window, offscreen.
//
// `bench_programlist --serve-pages` is the feed: a server of its own process that answers the
// program categories with one category, and its programs with pages of ten programs whose
// thumbnails are all distinct pictures drawn by the demo feed server's pictures (800 x 450 PNG),
// drawn before it starts listening, so that the times hold none of the drawing.
//
// `bench_programlist --settings FILE` is the app (the settings point the feeds and the program
// pictures at the page server): the program categories screen in the window of Main.qml,
// scrolled as a user scrolls it, 40 pixels every 16 ms frame, from its top through every row of
// its 1,000 (100 pages of ten, each asked for as the end of the list comes near). Each frame is
// the scroll step and the window drawn in a grab; between frames the event loop runs in turns of
// its own, each timed. Prints the percentiles of the frame time, the count of turns of the GUI
// thread over 16 and over 33 ms, the frames that showed a picture in view not yet arrived, the
// picture fetches and the memory. The picture cache keeps its answers on disk in a folder of the
// run, as the app does in the user's cache folder.
//
// `bench_programlist --settings FILE --episodes` scrolls a program's episodes the same way: the
// page server also answers the program's details with its first ten episodes, and its further
// episodes in pages of ten, each with a picture of its own, 1,000 in all. The program details
// screen is opened on its episodes tab as the program categories screen opens it, and its list
// is scrolled from its top through every episode.

#include "DeliveryTiming.h"
#include "DemoPictures.h"
#include "app/AppWindow.h"
#include "app/Navigator.h"
#include "app/SorvanTvMobileApp.h"
#include "feeds/EngineNetwork.h"
#include "pictures/FittedPicture.h"
#include "pictures/PictureCache.h"
#include "platform/DesktopPlatform.h"
#include "platform/ResidentMemory.h"
#include "settings/AppSettings.h"
#include "tour/WindowProbe.h"
#include "views/details/ProgramDetails.h"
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
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(SorvanTvPlugin)

namespace {

constexpr int pageCount = 100;
// The list ends after its hundredth page: the next page asked for is empty.
constexpr int servedPages = pageCount;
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

constexpr int programId = 1;

// Episodes numbered from `first` + 1, each with the picture of the same number.
QString episodeItems(int first, int size)
{
    QString xml;
    for (int id = first + 1; id <= first + size; ++id) {
        xml += QStringLiteral("<Item><ID>%1</ID><ProgramId>%2</ProgramId>"
                              "<ProgramName>برنامج رقم %2</ProgramName><Title>الحلقة %1</Title>"
                              "<PublishingDate>01/02/2026</PublishingDate>"
                              "<Thumbnail>%3</Thumbnail></Item>")
                   .arg(id)
                   .arg(programId)
                   .arg(thumbnailOf(id));
    }
    return xml;
}

QByteArray programDetails(int episodes)
{
    return QStringLiteral("<ProgramDetails><Program><HeaderInfo><Item><ID>%1</ID>"
                          "<ProgramName>برنامج رقم %1</ProgramName><Thumbnail>%2</Thumbnail>"
                          "<LastEpisodeID>1</LastEpisodeID></Item></HeaderInfo><AllEpisodes>%3"
                          "</AllEpisodes></Program></ProgramDetails>")
        .arg(programId)
        .arg(thumbnailOf(0))
        .arg(episodeItems(0, episodes))
        .toUtf8();
}

QByteArray episodesPage(int first, int size)
{
    return QStringLiteral("<ProgramEpisodes><Program><AllEpisodes>%1</AllEpisodes></Program>"
                          "</ProgramEpisodes>")
        .arg(episodeItems(first, size))
        .toUtf8();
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
    // A page of the list from its first record ("li") on, of at most "top" records, up to the
    // end of the served pages.
    const auto pages = [](QByteArray (*page)(int first, int size)) {
        return [page](const QHttpServerRequest& request) {
            const QUrlQuery form(QString::fromUtf8(request.body()));
            const int first = qMax(0, form.queryItemValue(QStringLiteral("li")).toInt());
            const int size = qBound(0, form.queryItemValue(QStringLiteral("top")).toInt(), 100);
            const int count = qMax(0, qMin(size, servedPages * pageSize - first));
            return QHttpServerResponse(
                QByteArrayLiteral("text/xml; charset=utf-8"), page(first, count));
        };
    };
    server.route(QStringLiteral("/SorvanTvFeeds/getProgramsFromCat.aspx"), pages(&programsPage));
    server.route(
        QStringLiteral("/SorvanTvFeeds/getProgram.aspx"), [](const QHttpServerRequest& request) {
            const QUrlQuery form(QString::fromUtf8(request.body()));
            const int size = qBound(0, form.queryItemValue(QStringLiteral("top")).toInt(), 100);
            return QHttpServerResponse(
                QByteArrayLiteral("text/xml; charset=utf-8"), programDetails(size));
        });
    server.route(QStringLiteral("/SorvanTvFeeds/getProgramLoadMore.aspx"), pages(&episodesPage));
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

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype at = qBound(
        qsizetype(0), qsizetype(std::ceil(p / 100 * values.size())) - 1, values.size() - 1);
    return values.at(at);
}

// A finger's drag moves the content by `pixels` in a frame: the list's position moves on by that
// much, up to the end of its rows, as the drag of a Flickable moves it.
void scrollBy(QQuickItem* list, int pixels)
{
    const double end = list->property("originY").toDouble()
        + list->property("contentHeight").toDouble() - list->height();
    const double y = list->property("contentY").toDouble();
    list->setProperty("contentY", std::max(y, std::min(y + pixels, end)));
}

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What the scroll saw of one row: when it was first seen made, when its picture's size and its
// Image were first seen ready (ns on the monotonic clock), where it lies in the list's content,
// and the frames in which it showed its placeholder inside the list's view.
struct RowSeen
{
    int index = -1;
    QUrl address;
    double y = 0;
    qint64 made = 0;
    qint64 sized = 0;
    qint64 shown = 0;
    int placeholderFrames = 0;
    double firstPlaceholderLead = 0;
};

// The rows of the list's content, by their index in the model.
QList<QQuickItem*> rowsOf(QQuickItem* list)
{
    auto* content = list->property("contentItem").value<QQuickItem*>();
    QList<QQuickItem*> rows;
    for (QQuickItem* row : content ? content->childItems() : QList<QQuickItem*>()) {
        if (row->objectName() == QLatin1String("HorizontalArticleLstRender"))
            rows.append(row);
    }
    return rows;
}

// Whether a row shows its placeholder: its picture not arrived, or its Image not yet ready.
bool showsPlaceholder(QQuickItem* row)
{
    for (auto* picture : row->findChildren<FittedPicture*>()) {
        if (!picture->source().isEmpty() && !picture->isReady())
            return true;
    }
    for (auto* image : row->findChildren<QQuickItem*>(QStringLiteral("ImgNews"))) {
        if (image->property("status").toInt() != 1) // Image.Ready
            return true;
    }
    return false;
}

// Looks at every row after a frame: notes what is new of each, and whether a row inside the
// list's own box (the part of the window it shows, between the header and the footer) shows its
// placeholder, which it returns.
bool lookAtRows(QQuickItem* list, QHash<int, RowSeen>& seen, qint64 at)
{
    const QRectF view = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    const double viewBottom = list->property("contentY").toDouble() + list->height();
    bool placeholder = false;
    for (QQuickItem* row : rowsOf(list)) {
        const int index = row->property("index").toInt();
        RowSeen& rowSeen = seen[index];
        if (rowSeen.index < 0) {
            rowSeen.index = index;
            rowSeen.made = at;
        }
        rowSeen.y = row->y();
        const auto pictures = row->findChildren<FittedPicture*>();
        if (!pictures.isEmpty()) {
            rowSeen.address = pictures.first()->source();
            if (!rowSeen.sized && pictures.first()->isReady())
                rowSeen.sized = at;
        }
        const bool waiting = showsPlaceholder(row);
        if (!rowSeen.shown && !waiting)
            rowSeen.shown = at;
        if (!row->isVisible()
            || !row->mapRectToScene(QRectF(0, 0, row->width(), row->height())).intersects(view))
            continue;
        if (waiting) {
            if (rowSeen.placeholderFrames++ == 0)
                rowSeen.firstPlaceholderLead = row->y() - viewBottom;
            placeholder = true;
        }
    }
    return placeholder;
}

int measure(const QString& settingsFile, bool episodes)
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
    app.pictures()->recordSteps();
    EngineNetwork engineNetwork;
    QQmlApplicationEngine engine;
    QQuickWindow* window = AppWindow::load(engine, engineNetwork, app);
    if (!window)
        return 2;
    desktop.setStage(window, &engine);

    Screen* screen = nullptr;
    // The rows of the scrolled list so far, and how many there are once every page is in: the
    // first program of the first page heads the program list; the rest are rows.
    std::function<int()> rowCount;
    int allRows = 0;
    if (episodes) {
        // As the program categories screen opens a program on its episodes.
        app.navigator()->pushScreen(ScreenKind::ProgramDetails,
            QVariantMap {
                { QStringLiteral("ProgID"), programId }, { QStringLiteral("EpisodesOpen"), 1 } });
        auto* details = qobject_cast<ProgramDetails*>(app.navigator()->activeScreen());
        screen = details;
        rowCount = [details] {
            return details->episodesTabVisible() ? int(details->episodes()->count()) : 0;
        };
        allRows = pageCount * pageSize;
    } else {
        app.navigator()->pushScreen(
            ScreenKind::ProgramCategory, QVariantMap { { QStringLiteral("CatID"), categoryId } });
        auto* programs = qobject_cast<ProgramCategory*>(app.navigator()->activeScreen());
        screen = programs;
        rowCount = [programs] { return int(programs->programs()->count()); };
        allRows = pageCount * pageSize - 1;
    }
    QQuickItem* list = nullptr;
    QString missing;
    auto shown = [&] { return WindowProbe::picturesShown(window, window->grabWindow(), &missing); };
    if (!screen || !runUntil([&] {
            list = WindowProbe::shownItem(window->contentItem(), QStringLiteral("MainScroller"));
            return screen->contentOpacity() >= 1 && list && rowCount() > 0
                && !rowsOf(list).isEmpty() && app.feeds()->pendingCount() == 0 && shown();
        })) {
        std::fprintf(stderr, "bench_programlist: the first page was not shown\n");
        return 1;
    }

    // The user's own flick first: the list leaves its top, as it does under a finger, and stops
    // keeping to its top.
    QMetaObject::invokeMethod(list, "flick", Q_ARG(qreal, 0), Q_ARG(qreal, -1500));
    runUntil([&] { return list->property("moving").toBool(); });
    runUntil([&] { return !list->property("moving").toBool(); });

    // Every 16 ms the finger moves the list 40 pixels on, and the frame is drawn; between the
    // frames the event loop runs as it does for the app (answers, pictures, timers), in turns
    // that are timed one by one. Through every row: until the last of the list's rows is at the
    // bottom of the view and no page is left to come.
    constexpr int frameMs = 16;
    constexpr int stepPixels = 40;
    QList<double> frames;
    QList<double> turns;
    // The turns over 16 ms between the frames, with the longest event delivery each held.
    struct LongTurn
    {
        double ms;
        double atS;
        DeliveryTimingApplication::Delivery longest;
    };
    QList<LongTurn> longTurns;
    auto* timing = static_cast<DeliveryTimingApplication*>(QCoreApplication::instance());
    int placeholderFrames = 0;
    int waitingFrames = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 nextFrame = 0;
    double lastY = list->property("contentY").toDouble();
    // Where the view's bottom edge was in the list's content at each frame, to tell how far ahead
    // of the view a row was when its picture was asked for.
    QList<std::pair<qint64, double>> viewBottoms;
    QHash<int, RowSeen> seen;
    const auto viewBottomAt = [&](qint64 at) {
        if (viewBottoms.isEmpty())
            return 0.0;
        auto after = std::lower_bound(viewBottoms.cbegin(), viewBottoms.cend(), at,
            [](const std::pair<qint64, double>& frame, qint64 t) { return frame.first < t; });
        if (after == viewBottoms.cbegin())
            return after->second;
        if (after == viewBottoms.cend())
            return viewBottoms.last().second;
        const auto before = after - 1;
        return before->second
            + (after->second - before->second) * double(at - before->first)
            / double(std::max<qint64>(1, after->first - before->first));
    };
    const auto atEnd = [&] {
        return rowCount() >= allRows && list->property("atYEnd").toBool()
            && app.feeds()->pendingCount() == 0;
    };
    while (!atEnd()) {
        if (clock.elapsed() > 300'000) {
            std::fprintf(stderr,
                "bench_programlist: the scroll did not reach the end in 5 min (%d rows, at %.0f "
                "px)\n",
                rowCount(), list->property("contentY").toDouble());
            return 1;
        }
        if (clock.nsecsElapsed() / 1'000'000 >= nextFrame) {
            nextFrame += frameMs;
            QElapsedTimer frame;
            frame.start();
            scrollBy(list, stepPixels);
            (void)window->grabWindow(); // the frame, drawn and read back
            const double ms = frame.nsecsElapsed() / 1e6;
            frames.append(ms);
            turns.append(ms);
            const double y = list->property("contentY").toDouble();
            if (y == lastY)
                ++waitingFrames; // at the end of the rows so far, the next page not yet in
            lastY = y;
            const qint64 at = nowNs();
            viewBottoms.append({ at, y + list->height() });
            if (lookAtRows(list, seen, at))
                ++placeholderFrames;
            // A late frame is not made up for: the next one is 16 ms after this one.
            nextFrame = std::max(nextFrame, clock.nsecsElapsed() / 1'000'000);
            continue;
        }
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        QElapsedTimer turn;
        turn.start();
        timing->take();
        loop.exec();
        const double ms = std::max(0.0, turn.nsecsElapsed() / 1e6 - 1);
        turns.append(ms);
        if (ms > frameMs) {
            longTurns.append({ ms, clock.elapsed() / 1000.0, timing->take() });
            // For a profiler's samples of the same run: the turn on the monotonic clock.
            std::fprintf(stderr, "long turn from %lld ns, %.1f ms\n",
                static_cast<long long>(turn.msecsSinceReference()) * 1'000'000, ms);
        }
    }
    // What a frame costs without the app: an empty Qt Quick window of the same size, drawn and
    // read back the same way.
    QList<double> emptyFrames;
    {
        QQuickWindow empty;
        empty.resize(window->size());
        empty.setColor(Qt::white);
        empty.show();
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer frame;
            frame.start();
            empty.contentItem()->update();
            (void)empty.grabWindow();
            emptyFrames.append(frame.nsecsElapsed() / 1e6);
        }
    }
    const auto over = [&](double ms) {
        return std::count_if(turns.cbegin(), turns.cend(), [ms](double t) { return t > ms; });
    };
    std::printf("a user's scroll through %s, offscreen, release build: %d px per "
                "%d ms frame through %d rows (%lld frames, %.1f s)\n",
        episodes ? "a program's episodes (the program details screen, its episodes tab; pages "
                   "and pictures from the page server)"
                 : "the program list",
        stepPixels, frameMs, rowCount(), qsizetype(frames.size()), clock.elapsed() / 1000.0);
    std::printf("frame time (the scroll step, layout, rows made, drawn and read back in a grab of "
                "the window), ms: median %.2f, 95th %.2f, 99th %.2f, longest %.2f\n",
        percentile(frames, 50), percentile(frames, 95), percentile(frames, 99),
        percentile(frames, 100));
    std::printf("frame time of an empty Qt Quick window of the same size, drawn and read back the "
                "same way, ms: median %.2f, 99th %.2f; the frame's budget at 60 Hz: 16 ms\n",
        percentile(emptyFrames, 50), percentile(emptyFrames, 99));
    std::printf("turns of the GUI thread (frames and the work between them): %lld; over 16 ms: "
                "%lld; over 33 ms: %lld; longest %.2f ms\n",
        qsizetype(turns.size()), qsizetype(over(16)), qsizetype(over(33)), percentile(turns, 100));
    std::sort(longTurns.begin(), longTurns.end(),
        [](const LongTurn& a, const LongTurn& b) { return a.ms > b.ms; });
    for (qsizetype i = 0; i < std::min<qsizetype>(longTurns.size(), 10); ++i) {
        const LongTurn& turn = longTurns.at(i);
        std::printf("  turn of %.1f ms at %.1f s; its longest event delivery %.1f ms: %s\n",
            turn.ms, turn.atS, turn.longest.ms, qPrintable(turn.longest.what));
    }
    std::printf("frames with a row in the list's view showing its placeholder: %d; frames at the "
                "end of the rows "
                "waiting for the next page: %d\n",
        placeholderFrames, waitingFrames);
    // Each row's picture on its way: how far below the view's bottom edge its row was when the
    // download was asked for, and how long each step took.
    {
        QList<double> leads, fetchMs, readMs, requestMs, decodeMs, handMs, totalMs;
        const auto ms = [](qint64 from, qint64 to) {
            return from && to ? std::max(0.0, (to - from) / 1e6) : -1.0;
        };
        // A step not reached is left out.
        const auto add = [](QList<double>& values, double value) {
            if (value >= 0)
                values.append(value);
        };
        QList<RowSeen> late;
        for (const RowSeen& row : std::as_const(seen)) {
            const PictureCache::Steps steps = app.pictures()->stepsOf(row.address);
            if (row.placeholderFrames > 0)
                late.append(row);
            if (!steps.asked || viewBottoms.isEmpty() || steps.asked < viewBottoms.first().first)
                continue; // asked for before the scroll
            leads.append(row.y - viewBottomAt(steps.asked));
            add(fetchMs, ms(steps.asked, steps.downloaded));
            add(readMs, ms(steps.downloaded, steps.read));
            add(requestMs, ms(steps.read, steps.decodeAsked));
            add(decodeMs, ms(steps.decodeAsked, steps.decoded));
            add(handMs, ms(steps.decoded, row.shown));
            add(totalMs, ms(steps.asked, row.shown));
        }
        // The worst of a distance ahead is the least, of a time the most.
        const auto line = [](const char* what, const QList<double>& values, bool leastIsWorst) {
            std::printf("  %-52s median %7.1f, 5th %7.1f, 95th %7.1f, worst %7.1f\n", what,
                percentile(values, 50), percentile(values, 5), percentile(values, 95),
                leastIsWorst ? percentile(values, 0) : percentile(values, 100));
        };
        std::printf("each picture asked for during the scroll (%lld), from its download asked for "
                    "to its Image ready:\n",
            qsizetype(leads.size()));
        line("how far below the view its row was then, px", leads, true);
        line("download (asked to answer in), ms", fetchMs, false);
        line("reading its size on a worker, ms", readMs, false);
        line("size read to its Image's picture asked for, ms", requestMs, false);
        line("decoding that picture on a worker, ms", decodeMs, false);
        line("decoded to its Image seen ready after a frame, ms", handMs, false);
        line("all of it, ms", totalMs, false);
        std::sort(late.begin(), late.end(),
            [](const RowSeen& a, const RowSeen& b) { return a.index < b.index; });
        std::printf(
            "rows that showed their placeholder in the view: %lld\n", qsizetype(late.size()));
        for (const RowSeen& row : std::as_const(late)) {
            const PictureCache::Steps steps = app.pictures()->stepsOf(row.address);
            std::printf("  row %d: %d frames, from %.0f px into the view; asked %.0f px below the "
                        "view, %.0f ms after the row was made; download %.1f, read %.1f, to the "
                        "Image's ask %.1f, decode %.1f, to ready %.1f ms\n",
                row.index, row.placeholderFrames, -row.firstPlaceholderLead - 0.0,
                row.y - viewBottomAt(steps.asked), ms(row.made, steps.asked),
                ms(steps.asked, steps.downloaded), ms(steps.downloaded, steps.read),
                ms(steps.read, steps.decodeAsked), ms(steps.decodeAsked, steps.decoded),
                ms(steps.decoded, row.shown));
        }
    }
    std::printf("picture fetches: %d for %d rows; decoded pictures held: %.1f MiB (cap %.1f); "
                "resident memory: %.1f MiB\n",
        app.pictures()->fetchCount(), rowCount(), app.pictures()->cachedBytes() / (1024.0 * 1024.0),
        app.pictures()->budgetBytes() / (1024.0 * 1024.0), residentMegabytes());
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
        std::fprintf(
            stderr, "usage: bench_programlist --serve-pages | --settings FILE [--episodes]\n");
        return 2;
    }
    qputenv("QSG_RENDER_LOOP", "basic");
    DeliveryTimingApplication application(argc, argv);
    return measure(arguments.at(settingsAt + 1), arguments.contains(QStringLiteral("--episodes")));
}
