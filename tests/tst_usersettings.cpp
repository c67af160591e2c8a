/*
 * Runs the built app as a child process and judges it from outside: by its exit code, its standard
 * error and the requests that reached a FeedStub in the test's own process. A data row says which
 * configuration folder applies, what stands at the settings path and which key the file lacks; the
 * test builds that in a temporary home and starts the app with an environment pointing there. The
 * stub's address reaches the app through the settings file alone, so a request for the home feed
 * shows that the file was found and used.
 */
#include "AppFixture.h"
#include "FeedStub.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The built app, started without --settings or --demo, looks for the user's settings file in the
// configuration folder, and runs on the demo feed server when there is none. Each row gives the
// app a home and a configuration folder of its own and lets it run to its home screen once.
class TestUserSettings : public QObject
{
    Q_OBJECT

    enum class Place { None, File, Folder, DanglingLink };

    static QByteArray settingsFile(const QUrl& base, const QString& skip = {})
    {
        QByteArray text = "[General]\n";
        const QMap<QString, QString> values = AppFixture::settingsFor(base);
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (it.key() != skip)
                text += it.key().toUtf8() + " = " + it.value().toUtf8() + "\n";
        }
        return text;
    }

private slots:
    // A missing file leads to the demo and exit code 0, but something unusable at the path must
    // end the app with code 2 instead of falling back. An empty `stderrHas` asks for the opposite
    // check: the demo server must not be mentioned.
    void settingsFileOrDemo_data()
    {
        QTest::addColumn<bool>("xdgConfigHome");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("skippedKey");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("stderrHas");
        QTest::addColumn<bool>("asksTheStub");

        const int file = int(Place::File);
        QTest::newRow("file in XDG_CONFIG_HOME")
            << true << file << QString() << 0 << QString() << true;
        QTest::newRow("file in ~/.config") << false << file << QString() << 0 << QString() << true;
        QTest::newRow("no file: demo")
            << true << int(Place::None) << QString() << 0
            << QStringLiteral("(or give --settings FILE); running on the built-in demo feed "
                              "server")
            << false;
        QTest::newRow("no file in ~/.config: demo")
            << false << int(Place::None) << QString() << 0
            << QStringLiteral("running on the built-in demo feed server") << false;
        QTest::newRow("a key missing")
            << true << file << QStringLiteral("ContactEmail") << 2
            << QStringLiteral("the key ContactEmail is missing") << false;
        QTest::newRow("a folder in its place") << true << int(Place::Folder) << QString() << 2
                                               << QStringLiteral("cannot be read") << false;
        // QFile::exists() is false for a link whose target is gone, so a plain existence check
        // would take this for a missing file and start the demo.
        QTest::newRow("a dangling link") << true << int(Place::DanglingLink) << QString() << 2
                                         << QStringLiteral("does not exist") << false;
    }

    void settingsFileOrDemo()
    {
        QFETCH(bool, xdgConfigHome);
        QFETCH(int, place);
        QFETCH(QString, skippedKey);
        QFETCH(int, exitCode);
        QFETCH(QString, stderrHas);
        QFETCH(bool, asksTheStub);

        // Declared before the process, the stub and the folder outlive it, even when a check
        // returns early.
        FeedStub stub;
        stub.setDefaultAnswer(FeedAnswer::xml(QByteArrayLiteral("<Root/>")));
        QTemporaryDir home;
        const QString config = xdgConfigHome ? home.filePath(QStringLiteral("xdg-config"))
                                             : home.filePath(QStringLiteral(".config"));
        const QString path = config + QStringLiteral("/sorvantv/settings.ini");
        // Made for Place::None too, so those rows lack just the file, not its folder.
        QVERIFY(QDir().mkpath(config + QStringLiteral("/sorvantv")));
        switch (Place(place)) {
        case Place::None:
            break;
        // The block ends the life of `out`, which closes and flushes the file before the app
        // starts.
        case Place::File: {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(settingsFile(stub.base(), skippedKey));
            break;
        }
        case Place::Folder:
            QVERIFY(QDir().mkpath(path));
            break;
        case Place::DanglingLink:
            QVERIFY(QFile::link(home.filePath(QStringLiteral("gone.ini")), path));
            break;
        }

        // A runtime folder of its own: another app of this user running meanwhile (a tour, a
        // window-system test) would otherwise take this start's hand-over, and it would end.
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        // The XDG specification asks for a runtime folder that its owner alone can access;
        // mkpath() leaves the mode to the umask.
        QVERIFY(
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(
            QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        // The environment is a copy of the tester's, whose own XDG_CONFIG_HOME would lead the app
        // away from ~/.config.
        if (xdgConfigHome)
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        else
            environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(
            QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
        QProcess app;
        app.setProcessEnvironment(environment);
        QSignalSpy finished(&app, &QProcess::finished);
        app.start(QStringLiteral(SORVANTV_APP), { QStringLiteral("--print-ready-time") });
        // The stub answers from this event loop while the app runs.
        QVERIFY(finished.wait(120'000));
        const QString errors = QString::fromUtf8(app.readAllStandardError());
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY2(app.exitCode() == exitCode, qPrintable(errors));
        if (stderrHas.isEmpty())
            QVERIFY2(!errors.contains(QLatin1String("demo feed server")), qPrintable(errors));
        else
            QVERIFY2(errors.contains(stderrHas), qPrintable(errors));
        // The home is new in each run, so the rows hold the fixed words of a message and the path
        // is looked for here. It also proves which of the two folders the app tried.
        if (exitCode != 0 || !stderrHas.isEmpty())
            QVERIFY2(errors.contains(path), qPrintable(errors));
        QCOMPARE(
            stub.requestCount(QStringLiteral("/SorvanTvFeeds/getHomeView.aspx")) > 0, asksTheStub);
    }
};

// The test needs an event loop for the stub and the process, but no display.
QTEST_GUILESS_MAIN(TestUserSettings)
#include "tst_usersettings.moc"
