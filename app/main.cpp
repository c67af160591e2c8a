#include "DemoMode.h"
#include "UserSettings.h"
#include "app/AppWindow.h"
#include "app/Navigator.h"
#include "app/SorvanTvMobileApp.h"
#include "app/WindowPlacement.h"
#include "feeds/EngineNetwork.h"
#include "feeds/FeedClient.h"
#include "feeds/KeptAnswers.h"
#include "pictures/PictureCache.h"
#include "platform/DesktopPlatform.h"
#include "platform/MemoryRelease.h"
#include "platform/ResidentMemory.h"
#include "platform/SingleInstance.h"
#include "platform/WindowActivation.h"
#include "settings/AppSettings.h"
#include "tour/MemoryTour.h"
#include "tour/Tour.h"
#include "tour/TourSaveDialog.h"
#include "tour/WindowProbe.h"
#include "views/home/HomeView.h"
#include "views/scaffold/Screen.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>

Q_IMPORT_QML_PLUGIN(SorvanTvPlugin)

namespace {

int s_qmlWarnings = 0;
QtMessageHandler s_defaultHandler = nullptr;

// Counts the warnings of the QML engine, so that a tour fails on any of them.
void countQmlWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const bool fromQml = (context.file && QByteArray(context.file).endsWith(".qml"))
        || message.contains(QLatin1String(".qml:"))
        || QByteArray(context.category ? context.category : "").startsWith("qml")
        || QByteArray(context.category ? context.category : "") == "js";
    if (type >= QtWarningMsg && fromQml)
        ++s_qmlWarnings;
    s_defaultHandler(type, context, message);
}

void printMoment(const char* word)
{
    std::printf("%s %lld\n", word, QDateTime::currentMSecsSinceEpoch());
    std::fflush(stdout);
}

// For the start-up benchmark: prints "first <ms since the epoch>" at the first frame; "wait",
// "fade" and "faded" when the home's first layout pass starts its wait before the fade-in, when
// its content begins to fade in and when it is at opacity 1; then "ready <ms> <resident MiB>"
// once the home screen is fully shown: its answer in, no request pending, the start-up picture
// gone, the content faded in to opacity 1 and every picture in view arrived and drawn in a grab
// of the window, after "pictures <fetches> <bytes read> <pictures in view> <their bytes>".
// Quits then, or after 30 s with the reason.
void printWhenReady(SorvanTvMobileApp* app, QQuickWindow* window)
{
    if (Screen* home = app->navigator()->activeScreen()) {
        QObject::connect(
            home, &Screen::mainViewScheduled, window, [] { printMoment("wait"); },
            Qt::SingleShotConnection);
        auto fading = std::make_shared<bool>(false);
        auto faded = std::make_shared<QMetaObject::Connection>();
        *faded = QObject::connect(home, &Screen::fadesChanged, window, [home, fading, faded] {
            if (!*fading && home->contentOpacity() > 0) {
                *fading = true;
                printMoment("fade");
            }
            if (home->contentOpacity() >= 1) {
                printMoment("faded");
                QObject::disconnect(*faded);
            }
        });
    }
    // Taken where the frame is swapped, on whichever thread renders, ahead of what the GUI
    // thread does once it hears of it.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            std::printf("first %lld\n", QDateTime::currentMSecsSinceEpoch());
            std::fflush(stdout);
        },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    auto* poll = new QTimer(window);
    poll->setInterval(2);
    // Shared by the two timers' handlers, and freed with the last of them.
    auto lastReason = std::make_shared<QString>();
    QObject::connect(poll, &QTimer::timeout, window, [app, window, poll, lastReason] {
        auto* home = qobject_cast<HomeView*>(app->navigator()->activeScreen());
        if (!home || !home->answered())
            return void(*lastReason = QStringLiteral("no home answer"));
        if (app->feeds()->pendingCount() > 0)
            return void(*lastReason = QStringLiteral("requests pending"));
        if (home->contentOpacity() < 1)
            return void(*lastReason = QStringLiteral("content not faded in"));
        if (WindowProbe::shownItem(window->contentItem(), QStringLiteral("startupPicture")))
            return void(*lastReason = QStringLiteral("start-up picture shown"));
        if (!WindowProbe::visiblePicturesLoaded(window))
            return void(*lastReason = QStringLiteral("pictures loading"));
        if (!WindowProbe::picturesShown(window, window->grabWindow(), lastReason.get()))
            return;
        poll->stop();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        // The pictures read so far against those in view, by their answers' bytes.
        const QList<QUrl> inView = WindowProbe::picturesInView(window);
        qint64 inViewBytes = 0;
        for (const QUrl& address : inView)
            inViewBytes += app->pictures()->answerBytes(address);
        std::printf("pictures %d %lld %lld %lld\n", app->pictures()->fetchCount(),
            static_cast<long long>(app->pictures()->fetchedBytes()),
            static_cast<long long>(inView.size()), static_cast<long long>(inViewBytes));
        std::printf("ready %lld %.1f\n", now, residentMegabytes());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    QTimer::singleShot(30'000, window, [lastReason] {
        std::fprintf(
            stderr, "sorvantv: the home was not shown in 30 s: %s\n", qPrintable(*lastReason));
        QCoreApplication::exit(3);
    });
    poll->start();
}

int fail(const QString& reason)
{
    std::fprintf(stderr, "sorvantv: %s\n", qPrintable(reason));
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    MemoryRelease::useOneHeap();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("SorvanTV"));
    QGuiApplication::setOrganizationName(QStringLiteral("SorvanTV"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The SorvanTV companion app."));
    parser.addHelpOption();
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
        QStringLiteral("Read the deployment settings from the INI <file>."),
        QStringLiteral("file"));
    const QCommandLineOption demoOption(QStringLiteral("demo"),
        QStringLiteral("Run on the built-in demo feed server, on the loopback."));
    const QCommandLineOption tourOption(QStringLiteral("tour"),
        QStringLiteral("Write a picture of every screen into <dir>, then quit."),
        QStringLiteral("dir"));
    const QCommandLineOption readyOption(QStringLiteral("print-ready-time"),
        QStringLiteral("Print the times (ms since the epoch) of the first frame and of the "
                       "home fully shown with its pictures, and the resident memory, then "
                       "quit."));
    const QCommandLineOption sizeOption(QStringLiteral("size"),
        QStringLiteral("Start with a window of <WxH> logical pixels (e.g. 360x640)."),
        QStringLiteral("WxH"));
    const QCommandLineOption memoryTourOption(QStringLiteral("print-memory-tour"),
        QStringLiteral("Once the home is shown, visit every screen once through the window, "
                       "video included, come back home, print the memory at each end, then "
                       "quit."));
    parser.addOptions(
        { settingsOption, demoOption, tourOption, readyOption, memoryTourOption, sizeOption });
    parser.addPositionalArgument(QStringLiteral("address"),
        QStringLiteral("A launch address such as sorvantv://Programs-25."),
        QStringLiteral("[address]"));
    parser.process(application);
    const QStringList launchArguments = parser.positionalArguments();
    const QSize windowSize = AppWindow::parseSize(parser.value(sizeOption));
    if (parser.isSet(sizeOption) && !windowSize.isValid())
        return fail(QStringLiteral("--size takes WxH, such as 360x640"));

    // One app per user: a later start hands its address to the running one and ends. A tour or
    // a timing run is a world of its own; a timing run still looks for a running app first, as
    // every start does.
    const bool oneShot
        = parser.isSet(tourOption) || parser.isSet(readyOption) || parser.isSet(memoryTourOption);
    SingleInstance instance(qEnvironmentVariable("SORVANTV_INSTANCE"));
    if (!parser.isSet(tourOption)) {
        const QString token = WindowActivation::startToken(QGuiApplication::platformName());
        switch (instance.usable()
                ? instance.handOver(WindowActivation::withToken(launchArguments, token))
                : SingleInstance::HandOver::NoneRunning) {
        case SingleInstance::HandOver::Taken:
            return 0;
        case SingleInstance::HandOver::TooLong:
            std::fprintf(stderr,
                "sorvantv: the address is longer than the %lld bytes the running app takes; "
                "it was not opened\n",
                static_cast<long long>(SingleInstance::maxMessageBytes));
            return 1;
        case SingleInstance::HandOver::Failed:
            std::fprintf(stderr, "sorvantv: the running app did not take the address\n");
            return 1;
        case SingleInstance::HandOver::NoneRunning:
            if (!instance.usable() || !instance.listen())
                std::fprintf(stderr, "sorvantv: %s; this app runs without the single instance\n",
                    qPrintable(instance.problem()));
            break;
        }
    }

    DemoMode demo;
    std::optional<AppSettings> settings;
    // The user's settings file, when there is none and the app runs on the demo feed instead.
    QString noSettingsFile;
    QString error;
    const auto runOnDemo = [&]() -> bool {
        if (!demo.start(&error))
            return false;
        QString key;
        QString reason;
        settings = AppSettings::fromValues(demo.settingsValues(), &key, &reason);
        if (!settings)
            error = QStringLiteral("the demo setting %1 %2").arg(key, reason);
        return settings.has_value();
    };
    if (parser.isSet(demoOption)) {
        if (!runOnDemo())
            return fail(error);
    } else if (parser.isSet(settingsOption)) {
        settings = AppSettings::load(parser.value(settingsOption), &error);
        if (!settings)
            return fail(error);
    } else if (const QString file = userSettingsFile(); userSettingsPresent(file)) {
        // Started from the menu or for an address: the user's own settings.
        settings = AppSettings::load(file, &error);
        if (!settings)
            return fail(error);
    } else {
        noSettingsFile = file;
        std::fprintf(stderr,
            "sorvantv: no settings file at %s (or give --settings FILE); running on the built-in "
            "demo feed server\n",
            qPrintable(file));
        if (!runOnDemo())
            return fail(error);
    }

    const bool touring = parser.isSet(tourOption);
    if (touring)
        s_defaultHandler = qInstallMessageHandler(countQmlWarnings);

    AppWindow::prepareApplication();

    QNetworkAccessManager network;
    DesktopPlatform desktop(&network, *settings);
    // A tour sets reminders of its own: what it keeps goes into a folder of its own that goes
    // with it, so that the user's reminders are neither shown nor changed, and tours run side by
    // side never see each other's.
    std::optional<QTemporaryDir> tourStorage;
    if (touring) {
        tourStorage.emplace();
        if (!tourStorage->isValid())
            return fail(QStringLiteral("the tour cannot make a private folder"));
        desktop.usePrivateDirectory(tourStorage->path());
    }
    // A tour's save dialog answers with the calendar file beside its pictures.
    Platform platform = desktop.platform();
    std::optional<TourSaveDialog> tourSaveDialog;
    if (touring) {
        tourSaveDialog.emplace(
            QDir(parser.value(tourOption)), QString::fromLatin1(Tour::calendarFile));
        platform.saveDialog = &*tourSaveDialog;
    }
    SorvanTvMobileApp app(*settings, platform, &network);
    QString pictureFolderProblem;
    if (!app.pictures()->useDiskCache(
            demo.running() ? demo.pictureCacheFolder() : PictureCache::userCacheFolder(),
            &pictureFolderProblem)
        && !pictureFolderProblem.isEmpty())
        std::fprintf(stderr, "sorvantv: %s; pictures are not kept between runs\n",
            qPrintable(pictureFolderProblem));
    QString keptFolderProblem;
    if (!app.keepAnswersIn(
            demo.running() ? demo.keptAnswersFolder() : KeptAnswers::userCacheFolder(),
            &keptFolderProblem))
        std::fprintf(
            stderr, "sorvantv: %s; nothing is shown offline\n", qPrintable(keptFolderProblem));
    if (!noSettingsFile.isEmpty())
        app.demoNotice()->show(noSettingsFile);
    // The home screen's first requests leave now, so that their answers travel while the
    // interface loads (the window reports its size to the metrics as it loads); its view is built
    // after the window's first frame.
    app.start();

    EngineNetwork engineNetwork;
    QQmlApplicationEngine engine;
    // The window opens where it was left, unless --size asks for a size; a tour or a timing run
    // neither reads nor keeps the place.
    WindowPlacement placement(WindowPlacement::defaultFile());
    const auto place = [&placement](QQuickWindow* window) { placement.restore(window); };
    QQuickWindow* window = AppWindow::load(engine, engineNetwork, app, windowSize,
        oneShot || windowSize.isValid() ? std::function<void(QQuickWindow*)>() : place);
    if (!window)
        return fail(QStringLiteral("the interface could not be loaded"));
    desktop.setStage(window, &engine);

    LaunchEvents* launch = desktop.platform().launch;
    if (!launchArguments.isEmpty() && !touring)
        launch->deliver(launchArguments);
    QObject::connect(
        &instance, &SingleInstance::received, window, [window, launch](QStringList arguments) {
            WindowActivation::activate(window, WindowActivation::takeToken(&arguments));
            if (!arguments.isEmpty())
                launch->deliver(arguments);
        });

    if (!oneShot) {
        const auto keep = [&placement, window] { placement.keep(window); };
        keep();
        QObject::connect(window, &QWindow::xChanged, window, keep);
        QObject::connect(window, &QWindow::yChanged, window, keep);
        QObject::connect(window, &QWindow::widthChanged, window, keep);
        QObject::connect(window, &QWindow::heightChanged, window, keep);
        QObject::connect(window, &QWindow::windowStateChanged, window, keep);
        QObject::connect(&application, &QCoreApplication::aboutToQuit, window,
            [&placement] { placement.save(); });
    }

    std::unique_ptr<Tour> tour;
    if (touring) {
        tour = std::make_unique<Tour>(&app, window, QDir(parser.value(tourOption)));
        // The tour opens the address itself, once it has shown the other screens.
        if (!launchArguments.isEmpty())
            tour->openLaunchAddressAtTheEnd(launch, launchArguments);
        if (demo.running()) {
            tour->showOfflineAtTheEnd([&demo, &network](bool online) {
                demo.setOnline(online);
                // Connections kept open from before would still reach the server.
                if (!online)
                    network.clearConnectionCache();
            });
        }
        QObject::connect(tour.get(), &Tour::finished, &application, [&app](bool ok) {
            if (const KeptAnswers* kept = app.feeds()->keptAnswers())
                std::fprintf(stderr, "sorvantv: the tour kept %d answers, %lld bytes in all\n",
                    kept->count(), static_cast<long long>(kept->totalBytes()));
            if (s_qmlWarnings > 0)
                std::fprintf(
                    stderr, "sorvantv: %d QML warning(s) during the tour\n", s_qmlWarnings);
            QCoreApplication::exit(ok && s_qmlWarnings == 0 ? 0 : 1);
        });
        tour->start();
    }
    if (parser.isSet(readyOption))
        printWhenReady(&app, window);
    std::unique_ptr<MemoryTour> memoryTour;
    if (parser.isSet(memoryTourOption)) {
        memoryTour = std::make_unique<MemoryTour>(&app, window);
        memoryTour->start();
    }
    return application.exec();
}
