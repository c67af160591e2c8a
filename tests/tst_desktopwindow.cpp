/*
 * Checks window geometry and start-token handling through the static functions of WindowPlacement
 * and WindowActivation, and through placement objects that share an INI file. Qt Test calls each
 * test slot once per row of the slot with the same name plus _data, where there is one. The
 * geometry rows are plain arithmetic on rectangles, while the tests that restore a window depend
 * on the screen the run has. The token tests go from the environment, through an argument list and
 * back, to the time inside a startup id.
 */
#include "app/WindowPlacement.h"
#include "platform/WindowActivation.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

// The window's place between runs, and the token a later start hands over to bring it up.
class TestDesktopWindow : public QObject
{
    Q_OBJECT

private slots:
    void fittedToTheScreen_data()
    {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("fitted");

        const QRect fullHd(0, 0, 1920, 1050);
        QTest::newRow("inside") << QRect(100, 80, 405, 720) << fullHd << QRect(100, 80, 405, 720);
        QTest::newRow("too large")
            << QRect(50, 40, 2400, 1400) << fullHd << QRect(0, 0, 1920, 1050);
        // The size fits, so only the position moves: 1920 - 405 = 1515 and 1050 - 720 = 330 are
        // the furthest left and top edges that keep the whole window visible.
        QTest::newRow("off the right")
            << QRect(1800, 500, 405, 720) << fullHd << QRect(1515, 330, 405, 720);
        QTest::newRow("off the top left")
            << QRect(-300, -50, 405, 720) << fullHd << QRect(0, 0, 405, 720);
        // The available area need not start at zero. This one spans x from 1920 to 3200, so a
        // window at 2000 must stay there and not be pulled back towards the first screen.
        QTest::newRow("second screen") << QRect(2000, 100, 405, 720) << QRect(1920, 0, 1280, 1024)
                                       << QRect(2000, 100, 405, 720);
        QTest::newRow("under the minimum")
            << QRect(10, 10, 100, 100) << fullHd << QRect(10, 10, 320, 480);
        // Size is settled before position: 720 is cut to 600, which leaves 0 as the only top that
        // fits, while x stays 5 because 5 + 405 is within 800.
        QTest::newRow("small screen")
            << QRect(5, 5, 405, 720) << QRect(0, 0, 800, 600) << QRect(5, 0, 405, 600);
        // No place kept: the middle of the screen.
        QTest::newRow("centred") << QRect(QPoint(), QSize(400, 600)) << fullHd
                                 << QRect(760, 225, 400, 600);
    }

    void fittedToTheScreen()
    {
        QFETCH(QRect, wanted);
        QFETCH(QRect, available);
        QFETCH(QRect, fitted);
        QCOMPARE(WindowPlacement::fitted(wanted, available, QSize(320, 480)), fitted);
    }

    // The window's own 405 x 720 on screens of these logical sizes: a scale factor of 2 makes a
    // 1920 x 1080 screen 960 x 540 logical pixels.
    void ownSizeFitsTheScreen_data()
    {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("size");

        QTest::newRow("1080p") << QSize(1920, 1050) << QSize(405, 720);
        // Nine tenths of 510 is 459, less than the minimum height of 480, so the minimum size is
        // expected.
        QTest::newRow("1080p at 2") << QSize(960, 510) << QSize(320, 480);
        // Here the height shrinks and the shape is kept: 693 is nine tenths of 770, and 405 * 693
        // / 720 = 389.8, cut to 389.
        QTest::newRow("1200p at 1.5") << QSize(1280, 770) << QSize(389, 693);
        QTest::newRow("4k at 2") << QSize(1920, 1050) << QSize(405, 720);
    }

    void ownSizeFitsTheScreen()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, size);
        const QSize fitted
            = WindowPlacement::fittedSize(QSize(405, 720), available, QSize(320, 480));
        QCOMPARE(fitted, size);
    }

    // Kept on the way out, given back at the next start; a maximised window keeps the size it
    // had before, and comes back maximised.
    void keptBetweenRuns()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("window.ini"));
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QRect available = screen->availableGeometry();
        // Differs from the 405 x 720 given to the second window below, so a restore that did
        // nothing would fail. It is also above the minimum size, so no fitting changes it on a
        // screen with room for it.
        const QRect place(available.topLeft() + QPoint(30, 20), QSize(360, 500));
        {
            QWindow window;
            window.setMinimumSize(QSize(320, 480));
            window.setGeometry(place);
            WindowPlacement placement(file);
            // keep() takes the geometry from the window and save() writes it out, so they must run
            // in this order. The block then ends, leaving the file as the only link to the next
            // placement.
            placement.keep(&window);
            QVERIFY(placement.save());
        }
        QWindow window;
        window.setMinimumSize(QSize(320, 480));
        window.resize(405, 720);
        WindowPlacement(file).restore(&window);
        QCOMPARE(window.geometry(), place);
        QCOMPARE(window.windowStates(), Qt::WindowNoState);

        // The temporary QSettings is destroyed at the end of this statement, which writes the
        // value out before the restore below reads the file.
        QSettings(file, QSettings::IniFormat).setValue(QStringLiteral("window/maximised"), true);
        QWindow maximised;
        WindowPlacement(file).restore(&maximised);
        QVERIFY(maximised.windowStates() & Qt::WindowMaximized);
    }

    void noKeptPlaceGivesTheOwnSize()
    {
        QTemporaryDir folder;
        QWindow window;
        window.setMinimumSize(QSize(320, 480));
        window.resize(405, 720);
        WindowPlacement(folder.filePath(QStringLiteral("none.ini"))).restore(&window);
        const QSize available = window.screen()->availableGeometry().size();
        // The expected size is computed, not fixed, because it depends on the screen of the
        // machine running the test.
        QCOMPARE(window.size(),
            WindowPlacement::fittedSize(QSize(405, 720), available, QSize(320, 480)));
        QVERIFY(window.width() <= available.width());
        QVERIFY(window.height() <= available.height());
    }

    void tokenOfTheStart_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("token");
        QTest::newRow("wayland") << "wayland"
                                 << "wayland-token";
        QTest::newRow("wayland-egl") << "wayland-egl"
                                     << "wayland-token";
        QTest::newRow("x11") << "xcb"
                             << "launcher-42_TIME1234";
        QTest::newRow("offscreen") << "offscreen" << QString();
    }

    void tokenOfTheStart()
    {
        QFETCH(QString, platform);
        QFETCH(QString, token);
        // Both variables are set for every row, so the result shows which one the platform name
        // selects, and that offscreen takes neither.
        qputenv("XDG_ACTIVATION_TOKEN", "wayland-token");
        qputenv("DESKTOP_STARTUP_ID", "launcher-42_TIME1234");
        QCOMPARE(WindowActivation::startToken(platform), token);
        // Clearing them shows that the token is read anew on each call, and keeps the values from
        // later tests in this process.
        qunsetenv("XDG_ACTIVATION_TOKEN");
        qunsetenv("DESKTOP_STARTUP_ID");
        QCOMPARE(WindowActivation::startToken(platform), QString());
    }

    // The token rides ahead of the address and is taken out again; an address is never taken
    // for one, and a token too long or with a line break is not sent.
    void tokenRidesTheHandOver_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("received");

        const QStringList address { QStringLiteral("sorvantv://Programs-25") };
        QTest::newRow("address") << address << "t-1_TIME99"
                                 << "t-1_TIME99";
        QTest::newRow("no address") << QStringList() << "t-2"
                                    << "t-2";
        QTest::newRow("no token") << address << QString() << QString();
        QTest::newRow("line break") << address << "a\nb" << QString();
        QTest::newRow("too long") << address << QString(600, u'x') << QString();
    }

    void tokenRidesTheHandOver()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, token);
        QFETCH(QString, received);
        QStringList sent = WindowActivation::withToken(arguments, token);
        QCOMPARE(WindowActivation::takeToken(&sent), received);
        // Holds for refused tokens too: the list must come back unchanged, with no trace of the
        // token left among the arguments.
        QCOMPARE(sent, arguments);
    }

    void timeOfTheClick_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<quint32>("time");
        // The casts matter: Qt Test requires the type of each value to match its column, and a
        // bare 0 would be an int.
        QTest::newRow("launcher") << "kwin-1234-5-host_TIME987654" << quint32(987654);
        QTest::newRow("none") << "gnome-shell-42" << quint32(0);
        // 99999999999 exceeds 4294967295, the largest quint32, and must give 0, the same as no
        // time, not a wrapped number.
        QTest::newRow("too big") << "x_TIME99999999999" << quint32(0);
        QTest::newRow("empty") << QString() << quint32(0);
    }

    void timeOfTheClick()
    {
        QFETCH(QString, id);
        QFETCH(quint32, time);
        QCOMPARE(WindowActivation::startupTime(id), time);
    }
};

// QScreen and QWindow need a QGuiApplication, which this macro creates before running the slots
// when Qt GUI is in the build.
QTEST_MAIN(TestDesktopWindow)
#include "tst_desktopwindow.moc"
