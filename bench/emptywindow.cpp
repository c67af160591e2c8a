// An empty Qt Quick window built like the app: a Window with one Rectangle from a compiled QML
// module, loaded by QQmlApplicationEngine. Prints "first <ms since the epoch> <resident MiB>" at
// its first frame, then quits. The start-up benchmark compares the app against it.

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
            std::printf(
                "first %lld %.1f\n", QDateTime::currentMSecsSinceEpoch(), residentMegabytes());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        },
        Qt::SingleShotConnection);
    return application.exec();
}
