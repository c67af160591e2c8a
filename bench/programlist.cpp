// Appends 100 pages of ten programs to the program categories list, in the real window with the
// real cards, offscreen. Prints the time each page takes from its answer to the drawn list, and
// the resident memory, after pages 1, 10 and 100.

#include "UiFixture.h"
#include "app/Navigator.h"
#include "views/ProgramCategory.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

const QString programsPath = QStringLiteral("/SorvanTvFeeds/getProgramsFromCat.aspx");

QByteArray page(int number)
{
    QString xml = QStringLiteral("<R><Programs>");
    for (int i = 0; i < 10; ++i) {
        const int id = number * 10 + i;
        xml += QStringLiteral("<Item><ID>%1</ID><Title>برنامج رقم %1</Title>"
                              "<EpisodeTitle>برنامج رقم %1</EpisodeTitle>"
                              "<PublishingDate>01/02/2026</PublishingDate>"
                              "<Thumbnail>none.png</Thumbnail><CatID>4</CatID></Item>")
                   .arg(id);
    }
    return (xml + QStringLiteral("</Programs></R>")).toUtf8();
}

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("QSG_RENDER_LOOP", "basic");
    QGuiApplication application(argc, argv);

    UiFixture f;
    f.stub.answer(QStringLiteral("/SorvanTvFeeds/getProgramsCat.aspx"),
        FeedAnswer::xml(QByteArray("<R><Categories><Item><ID>4</ID><IndexID>1</IndexID>"
                                   "<Title>برامج</Title></Item></Categories></R>")));
    for (int p = 0; p <= 100; ++p)
        f.stub.enqueue(programsPath, FeedAnswer::xml(page(p)));

    if (!f.loadAppWindow(QSize(405, 720)))
        return 1;
    QQuickWindow* window = f.ui->window();
    f.app->start();
    f.app->navigator()->pushScreen(
        ScreenKind::ProgramCategory, QVariantMap { { QStringLiteral("CatID"), 4 } });
    auto* screen = qobject_cast<ProgramCategory*>(f.app->navigator()->activeScreen());
    f.waitFor([&] { return screen->firstVisible(); });
    f.settle(1000);
    window->grabWindow();

    QList<double> times;
    std::printf("page  rows  ms     resident MB\n");
    for (int p = 1; p <= 100; ++p) {
        const int rows = screen->programs()->count();
        QElapsedTimer timer;
        timer.start();
        // Near the end of the list: the screen asks for the next page.
        screen->scrollPositionChanged(100000 + p, 100000 + p + 600 + 100, 600);
        // Waits on the list itself: the page is in when the list has grown.
        QEventLoop loop;
        QObject::connect(
            screen->programs(), &FeedListModel::countChanged, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        if (screen->programs()->count() == rows)
            loop.exec();
        window->grabWindow();
        const double ms = timer.nsecsElapsed() / 1e6;
        times.append(ms);
        if (p == 1 || p == 10 || p == 100)
            std::printf("%4d  %4d  %5.2f  %6.1f\n", p, screen->programs()->count(), ms,
                residentMegabytes());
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
