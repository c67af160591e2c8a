// The app under a real X server (Xvfb) and window manager (Openbox), as a desktop runs it: a
// launch address handed over by a later start brings the window up, minimised or behind another
// window; the window keeps its size and place between runs, and never opens larger than the
// screen, at any scale factor. The test speaks X11 itself and waits on the server's events, with
// a deadline.
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

constexpr int deadlineMs = 60'000;
constexpr uint32_t iconicState = 3;
constexpr uint32_t normalState = 1;

} // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
    xcb_connection_t* m_x = nullptr;
    xcb_window_t m_root = 0;
    // The server's time of the latest event seen: a user's action happens "now".
    xcb_timestamp_t m_now = 0;

    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_x, xcb_intern_atom(m_x, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    QList<uint32_t> cardinals(xcb_window_t window, const char* name)
    {
        QList<uint32_t> values;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(m_x,
            xcb_get_property(m_x, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        if (reply && reply->format == 32) {
            const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
            for (int k = 0; k < xcb_get_property_value_length(reply) / 4; ++k)
                values.append(data[k]);
        }
        std::free(reply);
        return values;
    }

    uint32_t cardinal(xcb_window_t window, const char* name)
    {
        const QList<uint32_t> values = cardinals(window, name);
        return values.isEmpty() ? 0 : values.first();
    }

    // Reads the server's events until `done` holds or the deadline passes; waits on the
    // connection in between, so each look follows a change.
    bool waitFor(const std::function<bool()>& done)
    {
        QDeadlineTimer deadline(deadlineMs);
        for (;;) {
            xcb_flush(m_x);
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_x)) {
                if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY)
                    m_now = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
                std::free(event);
            }
            if (done())
                return true;
            if (deadline.hasExpired() || xcb_connection_has_error(m_x))
                return false;
            pollfd connection { xcb_get_file_descriptor(m_x), POLLIN, 0 };
            ::poll(&connection, 1, int(std::max<qint64>(1, deadline.remainingTime())));
        }
    }

    void watch(xcb_window_t window)
    {
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_x);
    }

    void sendToRoot(xcb_window_t window, const char* type, QList<uint32_t> data)
    {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = atom(type);
        for (qsizetype k = 0; k < data.size() && k < 5; ++k)
            event.data.data32[k] = data.at(k);
        xcb_send_event(m_x, 0, m_root,
            XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
            reinterpret_cast<const char*>(&event));
        xcb_flush(m_x);
    }

    QProcessEnvironment appEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath("config"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath("cache"));
        environment.insert(QStringLiteral("SORVANTV_INSTANCE"), m_home.filePath("instance"));
        if (geteuid() == 0)
            environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"),
                environment.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"))
                    + QStringLiteral(" --no-sandbox"));
        return environment;
    }

    // Starts the app on the demo feed and waits until the window manager manages its window
    // and gives it the focus; the window, or 0.
    xcb_window_t startApp(QProcess& app, const QString& scaleFactor = {})
    {
        QProcessEnvironment environment = appEnvironment();
        if (!scaleFactor.isEmpty())
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(QStringLiteral(SORVANTV_APP), { QStringLiteral("--demo") });
        if (!app.waitForStarted())
            return 0;
        xcb_window_t window = 0;
        const bool managed = waitFor([&] {
            for (const uint32_t client : cardinals(m_root, "_NET_CLIENT_LIST")) {
                if (cardinal(client, "_NET_WM_PID") == uint32_t(app.processId()))
                    window = client;
            }
            return window != 0 && cardinal(m_root, "_NET_ACTIVE_WINDOW") == window;
        });
        if (managed)
            watch(window);
        return managed ? window : 0;
    }

    void endApp(QProcess& app, xcb_window_t window)
    {
        if (app.state() == QProcess::NotRunning)
            return;
        // Closed as the user closes it, through the window manager.
        sendToRoot(window, "_NET_CLOSE_WINDOW", { m_now, 2 });
        if (!app.waitForFinished(30'000)) {
            app.kill();
            app.waitForFinished();
        }
    }

    // The window's client area on the screen.
    QRect geometry(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* size
            = xcb_get_geometry_reply(m_x, xcb_get_geometry(m_x, window), nullptr);
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            m_x, xcb_translate_coordinates(m_x, window, m_root, 0, 0), nullptr);
        const QRect box
            = size && at ? QRect(at->dst_x, at->dst_y, size->width, size->height) : QRect();
        std::free(size);
        std::free(at);
        return box;
    }

    QString keptFile() const
    {
        return m_home.filePath(QStringLiteral("config/SorvanTV/SorvanTV/window.ini"));
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
            QSKIP("Xvfb and openbox are needed (scripts/bootstrap installs them)");
        QVERIFY(m_home.isValid());
        // The server writes its display number once it takes clients.
        m_server.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                QStringLiteral("tcp") });
        QVERIFY(m_server.waitForStarted());
        QDeadlineTimer deadline(deadlineMs);
        while (!m_server.canReadLine() && !deadline.hasExpired()
            && m_server.state() == QProcess::Running)
            m_server.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        const QByteArray number = m_server.readLine().trimmed();
        QVERIFY2(!number.isEmpty(), "Xvfb gave no display");
        m_display = QStringLiteral(":") + QString::fromLatin1(number);
        m_x = xcb_connect(m_display.toLatin1().constData(), nullptr);
        QVERIFY(m_x && !xcb_connection_has_error(m_x));
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root;
        watch(m_root);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath("config"));
        m_windowManager.setProcessEnvironment(environment);
        m_windowManager.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
        QVERIFY(m_windowManager.waitForStarted());
        QVERIFY2(waitFor([&] { return cardinal(m_root, "_NET_SUPPORTING_WM_CHECK") != 0; }),
            "openbox did not take the screen");
    }

    void cleanupTestCase()
    {
        if (m_x)
            xcb_disconnect(m_x);
        for (QProcess* process : { &m_windowManager, &m_server }) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(10'000))
                process->kill();
            process->waitForFinished();
        }
    }

    void cleanup() { QFile::remove(keptFile()); }

    // A later start with a launch address and the desktop's startup id: the running app's
    // window comes up and takes the focus, wherever it was.
    void handOverRaisesTheWindow_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::newRow("minimised") << true;
        QTest::newRow("behind another") << false;
    }

    void handOverRaisesTheWindow()
    {
        QFETCH(bool, minimised);
        QProcess app;
        const xcb_window_t window = startApp(app);
        QVERIFY2(window, "the app's window was not managed and focused");

        xcb_window_t other = 0;
        if (minimised) {
            sendToRoot(window, "WM_CHANGE_STATE", { iconicState });
            QVERIFY(waitFor([&] { return cardinal(window, "WM_STATE") == iconicState; }));
        } else {
            // Another application's window, made and brought to the front by the user.
            other = xcb_generate_id(m_x);
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data;
            xcb_create_window(m_x, XCB_COPY_FROM_PARENT, other, m_root, 0, 0, 1280, 800, 0,
                XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
            xcb_map_window(m_x, other);
            QVERIFY(waitFor([&] { return cardinal(other, "WM_STATE") == normalState; }));
            sendToRoot(other, "_NET_ACTIVE_WINDOW", { 2, m_now, 0 });
            QVERIFY(waitFor([&] { return cardinal(m_root, "_NET_ACTIVE_WINDOW") == other; }));
        }

        QProcess later;
        QProcessEnvironment environment = appEnvironment();
        environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"),
            QStringLiteral("sorvantv-test-%1_TIME%2").arg(QTest::currentDataTag()).arg(m_now));
        later.setProcessEnvironment(environment);
        later.start(QStringLiteral(SORVANTV_APP), { QStringLiteral("sorvantv://Programs-104") });
        QVERIFY(later.waitForFinished(30'000));
        QCOMPARE(later.exitCode(), 0);

        QVERIFY2(waitFor([&] {
            return cardinal(m_root, "_NET_ACTIVE_WINDOW") == window
                && cardinal(window, "WM_STATE") == normalState;
        }),
            "the window did not come up");
        // On top of the other window.
        if (other) {
            const QList<uint32_t> stacking = cardinals(m_root, "_NET_CLIENT_LIST_STACKING");
            QVERIFY(stacking.indexOf(window) > stacking.indexOf(other));
            xcb_destroy_window(m_x, other);
        }
        endApp(app, window);
        QCOMPARE(app.exitCode(), 0);
    }

    // Moved and resized, closed, started again: the same size at the same place.
    void placeKeptBetweenRuns()
    {
        QProcess first;
        const xcb_window_t window = startApp(first);
        QVERIFY(window);
        const QRect wanted(200, 60, 500, 600);
        // As a pager moves a window: gravity static, so the client area lands there.
        sendToRoot(window, "_NET_MOVERESIZE_WINDOW",
            { (2u << 12) | (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) | 10u,
                uint32_t(wanted.x()), uint32_t(wanted.y()), uint32_t(wanted.width()),
                uint32_t(wanted.height()) });
        QVERIFY(waitFor([&] { return geometry(window).size() == wanted.size(); }));
        const QRect moved = geometry(window);
        endApp(first, window);
        QVERIFY(QFile::exists(keptFile()));

        QProcess second;
        const xcb_window_t again = startApp(second);
        QVERIFY(again);
        QVERIFY(waitFor([&] { return geometry(again).size() == wanted.size(); }));
        const QRect back = geometry(again);
        // The window manager may shift a window by its frame; never by more.
        QVERIFY2((back.topLeft() - moved.topLeft()).manhattanLength() <= 40,
            qPrintable(QStringLiteral("moved to %1,%2, back at %3,%4")
                           .arg(moved.x())
                           .arg(moved.y())
                           .arg(back.x())
                           .arg(back.y())));
        endApp(second, again);
    }

    // A first run, with no place kept: the window opens at its own size of 405x720 where that
    // fits, and fitted to the screen where a scale factor makes it too tall for it.
    void firstRunFitsTheScreen_data()
    {
        QTest::addColumn<QString>("scaleFactor");
        QTest::addColumn<QSize>("own");
        QTest::newRow("scale 1") << QStringLiteral("1") << QSize(405, 720);
        QTest::newRow("scale 1.5") << QStringLiteral("1.5") << QSize();
        QTest::newRow("scale 2") << QStringLiteral("2") << QSize();
    }

    void firstRunFitsTheScreen()
    {
        QFETCH(QString, scaleFactor);
        QFETCH(QSize, own);
        QProcess app;
        const xcb_window_t window = startApp(app, scaleFactor);
        QVERIFY(window);
        const QRect box = geometry(window);
        const QString seen = QStringLiteral("%1x%2 at %3,%4")
                                 .arg(box.width())
                                 .arg(box.height())
                                 .arg(box.x())
                                 .arg(box.y());
        if (own.isValid())
            QCOMPARE(box.size(), own);
        QVERIFY2(QRect(0, 0, 1280, 800).contains(box), qPrintable(seen));
        endApp(app, window);
    }

    // A place kept on a larger screen: the window opens within this one.
    void neverLargerThanTheScreen()
    {
        QDir().mkpath(QFileInfo(keptFile()).absolutePath());
        {
            QSettings kept(keptFile(), QSettings::IniFormat);
            kept.setValue(QStringLiteral("window/geometry"), QRect(2400, 300, 2560, 1400));
        }
        QProcess app;
        const xcb_window_t window = startApp(app);
        QVERIFY(window);
        const QRect box = geometry(window);
        QVERIFY2(box.width() <= 1280 && box.height() <= 800,
            qPrintable(QStringLiteral("%1x%2").arg(box.width()).arg(box.height())));
        QVERIFY(QRect(0, 0, 1280, 800).intersects(box));
        endApp(app, window);
    }
};

QTEST_GUILESS_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
