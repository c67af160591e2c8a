// An empty Qt Quick window built like the app: prints the time of its first frame, then quits.
// The start-up benchmark compares the app against it.

#include <QDateTime>
#include <QGuiApplication>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    QQuickWindow window;
    window.resize(405, 720);
    window.setColor(QColor(0xf2, 0xf2, 0xf2));
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [] {
        std::printf("ready %lld\n", QDateTime::currentMSecsSinceEpoch());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    window.show();
    return application.exec();
}
