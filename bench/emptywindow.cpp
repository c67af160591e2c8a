// An empty Qt Quick window built like the app: a Window with one Rectangle from a compiled QML
// module, loaded by QQmlApplicationEngine. Prints "first <ms since the epoch> <resident MiB>
// <proportional MiB> <unique MiB>" at its first frame, then quits. The start-up and memory
// benchmarks compare the app against it.

#include "platform/ResidentMemory.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/BenchEmptyWindow/EmptyWindow.qml")));
    if (engine.rootObjects().isEmpty())
        return 2;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            const MemoryFigures figures = memoryFigures();
            const auto mib = [](qint64 bytes) { return double(bytes) / (1024.0 * 1024.0); };
            std::printf("first %lld %.1f %.1f %.1f\n", QDateTime::currentMSecsSinceEpoch(),
                residentMegabytes(), mib(figures.proportional), mib(figures.unique));
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
    return application.exec();
}
