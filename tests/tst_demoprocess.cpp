#include "AppFixture.h"
#include "FeedStub.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/syscall.h>
#include <unistd.h>

// The built app runs the demo feed server as a process of its own, which it starts only to run
// on the demo: the app maps none of the server's libraries, and the server ends with the app,
// however the app ends. Each row starts the app in a home of its own.
class TestDemoProcess : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    std::unique_ptr<QProcess> m_app;
    QList<qint64> m_servers;

    // Starts the app with `arguments` and returns once it has drawn its first frame.
    bool startApp(const QStringList& arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        environment.insert(
            QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        environment.insert(
            QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        environment.insert(
            QStringLiteral("SORVANTV_INSTANCE"), m_home.filePath(QStringLiteral("run/sorvantv")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(
            QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
        if (!QDir().mkpath(m_home.filePath(QStringLiteral("run")))
            || !QFile::setPermissions(m_home.filePath(QStringLiteral("run")),
                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return false;
        m_app = std::make_unique<QProcess>();
        m_app->setProcessEnvironment(environment);
        m_app->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_app->start(QStringLiteral(SORVANTV_APP),
            QStringList(arguments) << QStringLiteral("--print-ready-time"));
        QSignalSpy output(m_app.get(), &QProcess::readyReadStandardOutput);
        QByteArray seen;
        while (!seen.contains("first ")) {
            if (!output.wait(120'000))
                return false;
            seen += m_app->peek(m_app->bytesAvailable());
        }
        return true;
    }

    // The processes whose parent is `parent`.
    static QList<qint64> children(qint64 parent)
    {
        QList<qint64> found;
        const QString tasks = QStringLiteral("/proc/%1/task").arg(parent);
        for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile list(tasks + u'/' + task + QStringLiteral("/children"));
            if (!list.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray& pid : list.readAll().split(' ')) {
                if (!pid.trimmed().isEmpty())
                    found << pid.trimmed().toLongLong();
            }
        }
        return found;
    }

    // Waits for the process `pid`, not a child of the test, to end, by a descriptor of it.
    static bool ended(qint64 pid, int timeoutMs)
    {
        const int fd = int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
        if (fd < 0)
            return errno == ESRCH;
        QSocketNotifier gone(fd, QSocketNotifier::Read);
        QSignalSpy spy(&gone, &QSocketNotifier::activated);
        const bool done = spy.wait(timeoutMs);
        ::close(fd);
        return done;
    }

private slots:
    void cleanup()
    {
        // Nothing is left running, whatever the row found.
        if (m_app && m_app->state() != QProcess::NotRunning) {
            m_app->kill();
            m_app->waitForFinished();
        }
        for (qint64 server : std::as_const(m_servers))
            ::kill(pid_t(server), SIGKILL);
        m_servers.clear();
        m_app.reset();
    }

    // Without the demo the app has no child, and on the demo its one child is the server; the
    // app maps neither the HTTP server's library nor the web sockets' it brings in.
    void serverLibrariesStayOutOfTheApp_data()
    {
        QTest::addColumn<bool>("demo");

        QTest::newRow("own settings") << false;
        QTest::newRow("demo") << true;
    }

    void serverLibrariesStayOutOfTheApp()
    {
        QFETCH(bool, demo);

        FeedStub stub;
        stub.setDefaultAnswer(FeedAnswer::xml(QByteArrayLiteral("<Root/>")));
        QFile settings(m_home.filePath(QStringLiteral("settings.ini")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\n");
        const QMap<QString, QString> values = AppFixture::settingsFor(stub.base());
        for (auto it = values.begin(); it != values.end(); ++it)
            settings.write(it.key().toUtf8() + " = " + it.value().toUtf8() + "\n");
        settings.close();

        QVERIFY(startApp(demo ? QStringList { QStringLiteral("--demo") }
                              : QStringList { QStringLiteral("--settings"), settings.fileName() }));
        m_servers = children(m_app->processId());
        QCOMPARE(m_servers.size(), demo ? 1 : 0);
        QFile maps(QStringLiteral("/proc/%1/maps").arg(m_app->processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QByteArray mapped = maps.readAll();
        QVERIFY(mapped.contains("libQt6Quick"));
        QVERIFY(!mapped.contains("libQt6HttpServer"));
        QVERIFY(!mapped.contains("libQt6WebSockets"));
    }

    // The app that quits once its home is shown (served by the demo server), or is killed, or
    // ends on a signal it does not handle, as a crash ends it, leaves no server behind.
    void serverEndsWithTheApp_data()
    {
        QTest::addColumn<int>("signal");

        QTest::newRow("app quits") << 0;
        QTest::newRow("app killed") << int(SIGKILL);
        QTest::newRow("app terminated") << int(SIGTERM);
    }

    void serverEndsWithTheApp()
    {
        QFETCH(int, signal);

        QVERIFY(startApp({ QStringLiteral("--demo") }));
        m_servers = children(m_app->processId());
        QCOMPARE(m_servers.size(), 1);
        if (signal != 0)
            QCOMPARE(::kill(pid_t(m_app->processId()), signal), 0);
        QVERIFY(m_app->waitForFinished(120'000));
        if (signal == 0) {
            QCOMPARE(m_app->exitStatus(), QProcess::NormalExit);
            QCOMPARE(m_app->exitCode(), 0);
            QVERIFY(m_app->readAllStandardOutput().contains("\nready "));
        }
        QVERIFY(ended(m_servers.first(), 60'000));
    }
};

QTEST_GUILESS_MAIN(TestDemoProcess)
#include "tst_demoprocess.moc"
