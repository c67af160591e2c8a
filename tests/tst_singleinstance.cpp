/*
 * Checks how a later start passes its arguments to the running instance over a local socket, and
 * what happens when the socket's place, the message or the connections are not as they should be.
 * Most tests let one SingleInstance listen, watch its received signal with a QSignalSpy and call
 * handOver() on a second one with the same name, which answers Taken, NoneRunning or TooLong.
 * Others start the real program as a child process and judge it by its exit code and standard
 * error. Each row works in a temporary folder of its own, so its socket never meets that of
 * another row or of an app in use.
 */
#include "VirtualClock.h"
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The child keeps the tester's environment apart from three values: the socket to use, a Qt
// platform that needs no display, and a flag without which Chromium does not start as root, the
// user that some rows here need.
QProcessEnvironment appEnvironment(const QString& socket)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SORVANTV_INSTANCE"), socket);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(
        QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
    return environment;
}

} // namespace

// One app per user on the desktop, over a real local socket in a folder of the test's own.
class TestSingleInstance : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

    // A full path, so the socket lands in the test's folder and not in the runtime folder.
    // QTemporaryDir creates that folder for its owner alone, which is the kind of place the
    // instance accepts.
    QString socketName() const { return folder->filePath(QStringLiteral("instance")); }

private slots:
    void init() { folder = std::make_unique<QTemporaryDir>(); }
    // Removes the folder with whatever a test has left in it. The instances are locals of the test
    // functions, so they have gone by then.
    void cleanup() { folder.reset(); }

    void secondStartHandsItsAddressToTheFirst_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("address") << QStringList { "sorvantv://Programs-25" };
        // Letters outside ASCII and a second argument: the text has to survive the way through the
        // socket, and the list must not be joined into one.
        QTest::newRow("arabic and more") << QStringList { "sorvantv://أخبار-3", "second" };
        // A start without arguments is still a message: the running instance has to hear of it and
        // gets an empty list.
        QTest::newRow("nothing") << QStringList {};
    }

    void secondStartHandsItsAddressToTheFirst()
    {
        QFETCH(QStringList, arguments);
        SingleInstance first(socketName());
        QVERIFY(first.listen());
        QSignalSpy received(&first, &SingleInstance::received);
        SingleInstance second(socketName());
        QCOMPARE(second.handOver(arguments), SingleInstance::HandOver::Taken);
        // Both ends live in this thread. wait() counts just the signals that come while it waits,
        // so the message is expected to be read once the event loop runs here, not already during
        // handOver().
        QVERIFY(received.wait(5000));
        QCOMPARE(received.first().first().toStringList(), arguments);
    }

    void withoutARunningInstanceNothingIsHandedOver()
    {
        SingleInstance alone(socketName());
        // NoneRunning is the answer that leaves a start free to become the running instance
        // itself, which the listen() below then does.
        QCOMPARE(alone.handOver({ QStringLiteral("sorvantv://Programs-25") }),
            SingleInstance::HandOver::NoneRunning);
        QVERIFY(alone.listen());
    }

    // An instance that has gone left its socket behind.
    void staleSocketIsReplaced()
    {
        // A plain file plays the leftover: it has the socket's name, but nobody answers there. It
        // has to be treated as no running instance and make way for a real socket.
        QFile stale(socketName());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        SingleInstance next(socketName());
        QCOMPARE(next.handOver({}), SingleInstance::HandOver::NoneRunning);
        QVERIFY(next.listen());
        // That listen() returned true is not enough: a message has to arrive to show that the new
        // socket is the one behind the name.
        QSignalSpy received(&next, &SingleInstance::received);
        QCOMPARE(SingleInstance(socketName()).handOver({ QStringLiteral("sorvantv://News-1") }),
            SingleInstance::HandOver::Taken);
        QVERIFY(received.wait(5000));
    }

    void oversizedMessageIsDropped()
    {
        SingleInstance first(socketName());
        QVERIFY(first.listen());
        QSignalSpy received(&first, &SingleInstance::received);
        // A raw socket is used because handOver() refuses a long message on its own side, and then
        // the listening side's limit would never be tried.
        QLocalSocket sender;
        QSignalSpy gone(&sender, &QLocalSocket::disconnected);
        sender.connectToServer(socketName());
        QVERIFY(sender.waitForConnected(5000));
        // 64 KiB is four times the 16 KiB that a message may hold. The listener has to end the
        // connection instead of collecting the rest.
        sender.write(QByteArray(64 * 1024, 'x') + '\n');
        QVERIFY(gone.wait(5000));
        // Gives a received signal that was still on its way the chance to show up before the count
        // is taken.
        QCoreApplication::processEvents();
        QCOMPARE(received.size(), 0);
    }

    // The socket goes only into a folder that is the user's alone: in any other, another user
    // could take its name first and receive the user's addresses.
    void unfitFolderMeansNoSingleInstance_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("shared") << QStringLiteral("shared");
        QTest::newRow("group may write") << QStringLiteral("group");
        QTest::newRow("link to a private folder") << QStringLiteral("link");
        QTest::newRow("another user's") << QStringLiteral("other");
        QTest::newRow("missing") << QStringLiteral("missing");
    }

    void unfitFolderMeansNoSingleInstance()
    {
        QFETCH(QString, kind);
        const QString place = folder->filePath(QStringLiteral("place"));
        const QString privateOne = folder->filePath(QStringLiteral("private"));
        QVERIFY(QDir().mkpath(privateOne));
        if (kind == u"link") {
            QVERIFY(QFile::link(privateOne, place));
        } else if (kind != u"missing") {
            QVERIFY(QDir().mkpath(place));
            const QByteArray native = QFile::encodeName(place);
            // The mode is set with chmod() because the one mkpath() leaves depends on the umask.
            // The row with another user's folder gets 0700, so there the owner is what makes it
            // unfit and not the mode.
            QCOMPARE(::chmod(native.constData(),
                         kind == u"shared"      ? 01777
                             : kind == u"group" ? 0770
                                                : 0700),
                0);
            if (kind == u"other") {
                if (geteuid() != 0)
                    QSKIP("only root makes a folder of another user");
                QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
            }
        }
        SingleInstance instance(place + QStringLiteral("/instance"));
        QVERIFY(!instance.usable());
        // An instance that is not usable has no name, gives a reason on one line that names the
        // folder, and refuses to listen. handOver() still answers NoneRunning, so such a start
        // goes on by itself instead of failing.
        QVERIFY(instance.name().isEmpty());
        QVERIFY2(instance.problem().contains(place), qPrintable(instance.problem()));
        QVERIFY(!instance.problem().contains(u'\n'));
        QVERIFY(!instance.listen());
        QCOMPARE(instance.handOver({}), SingleInstance::HandOver::NoneRunning);
        // Nothing may have been created at the end of the link either.
        QVERIFY(!QFile::exists(privateOne + QStringLiteral("/instance")));
        QVERIFY(!QFile::exists(place + QStringLiteral("/instance")));
    }

    // A bare name goes into the runtime folder, never into the current folder or $TMPDIR; without
    // a runtime folder of the user's own there is no single instance.
    void bareNameGoesIntoTheRuntimeFolder()
    {
        const QString runtime = folder->filePath(QStringLiteral("runtime"));
        QVERIFY(QDir().mkpath(runtime));
        QCOMPARE(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
        const QByteArray was = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        // The runtime folder is looked up when the instance is built, so the variable has to be
        // set before this.
        SingleInstance named(QStringLiteral("other.instance"));
        QCOMPARE(named.name(), runtime + QStringLiteral("/other.instance"));
        QVERIFY(named.listen());
        QVERIFY(QFileInfo(runtime + QStringLiteral("/other.instance")).exists());
        if (geteuid() == 0) {
            // The runtime folder of another user is no folder of ours: Qt's own fallback, if
            // any, is the user's alone, or there is no single instance.
            QCOMPARE(::chown(QFile::encodeName(runtime).constData(), 65534, 65534), 0);
            SingleInstance other(QStringLiteral("third.instance"));
            QVERIFY(!other.name().startsWith(runtime));
            if (other.usable()) {
                struct stat status;
                const QString place = QFileInfo(other.name()).path();
                // lstat() does not follow a link, so a link to a folder would fail the next check
                // even if its target were fit.
                QCOMPARE(::lstat(QFile::encodeName(place).constData(), &status), 0);
                QVERIFY(S_ISDIR(status.st_mode));
                QCOMPARE(status.st_uid, ::geteuid());
                // Masks out all but the rights of group and others: 0700 gives 0 and passes, while
                // 0750 would leave 050.
                QCOMPARE(status.st_mode & 077, mode_t(0));
            } else {
                QVERIFY(!other.listen());
            }
        }
        qputenv("XDG_RUNTIME_DIR", was);
    }

    // A folder in the socket's place is no leftover of ours: it stays, and the instance says why
    // it does not listen.
    void folderInTheSocketsPlace()
    {
        QVERIFY(QDir().mkpath(socketName()));
        SingleInstance instance(socketName());
        QCOMPARE(instance.handOver({}), SingleInstance::HandOver::NoneRunning);
        QVERIFY(!instance.listen());
        // Read after listen() has failed, since it has to explain that failure: the text must name
        // the path and say that a folder is there.
        QVERIFY2(
            instance.problem().contains(QLatin1String("folder")), qPrintable(instance.problem()));
        QVERIFY(instance.problem().contains(socketName()));
        QVERIFY(QFileInfo(socketName()).isDir());
    }

    // An address over the 16 KiB a message may hold is not sent cut short: the second start is
    // told, and the running app opens nothing.
    void tooLongAddressIsNotHandedOver()
    {
        SingleInstance first(socketName());
        QVERIFY(first.listen());
        QSignalSpy received(&first, &SingleInstance::received);
        // The part before the digits has 20 characters, so this makes 16404 bytes against the
        // 16384 allowed.
        const QString address = QStringLiteral("sorvantv://Programs-") + QString(16 * 1024, u'1');
        QCOMPARE(
            SingleInstance(socketName()).handOver({ address }), SingleInstance::HandOver::TooLong);
        // Just under the bound, with its line end, still goes.
        const QString longest = QStringLiteral("sorvantv://Programs-")
            + QString(16 * 1024 - 1 - int(strlen("sorvantv://Programs-")), u'1');
        QCOMPARE(
            SingleInstance(socketName()).handOver({ longest }), SingleInstance::HandOver::Taken);
        QVERIFY(received.wait(5000));
        // One message for two attempts: the address that was too long has left nothing behind, not
        // even its beginning.
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toStringList(), QStringList { longest });
    }

    void appWithTooLongAddressExitsWithALine()
    {
        SingleInstance running(socketName());
        QVERIFY(running.listen());
        QSignalSpy received(&running, &SingleInstance::received);
        QProcess app;
        app.setProcessEnvironment(appEnvironment(socketName()));
        // SORVANTV_APP is a macro holding the program's path as a string literal, as
        // QStringLiteral() takes nothing else.
        app.start(QStringLiteral(SORVANTV_APP),
            { QStringLiteral("sorvantv://Programs-") + QString(20'000, u'2') });
        QVERIFY(app.waitForFinished(60'000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QVERIFY(app.exitCode() != 0);
        const QByteArray error = app.readAllStandardError();
        QVERIFY2(error.contains("longer than"), error.constData());
        // Counts the program's own prefix, so the problem is reported once and not repeated by a
        // later step.
        QCOMPARE(error.count("sorvantv: "), 1);
        // waitForFinished() does not run this thread's event loop, so anything the child had sent
        // would still be unread. This call would bring it in before the count.
        QCoreApplication::processEvents();
        QCOMPARE(received.size(), 0);
    }

    // Idle connections are held at most 8 at once and 3 s each: a later start is still heard,
    // and after the 3 s none is left.
    void idleConnectionsAreBounded()
    {
        // Time is moved by hand, so the 3 s limit is reached without waiting for it.
        VirtualClock clock;
        SingleInstance first(socketName(), nullptr, &clock);
        QVERIFY(first.listen());
        QSignalSpy received(&first, &SingleInstance::received);
        // Keeps the client sockets open to the end of the test. They send nothing and do not
        // close, so it is the listener that has to let them go.
        std::vector<std::unique_ptr<QLocalSocket>> idle;
        for (int i = 0; i < 200; ++i) {
            idle.push_back(std::make_unique<QLocalSocket>());
            idle.back()->connectToServer(socketName());
            QVERIFY(idle.back()->waitForConnected(5000));
            // Lets the listener take each connection as it comes. Without this the 200 would pile
            // up in the system's queue, and a later one might not get in.
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        QVERIFY(first.heldCount() <= 8);
        QCOMPARE(SingleInstance(socketName()).handOver({ QStringLiteral("sorvantv://News-1") }),
            SingleInstance::HandOver::Taken);
        QVERIFY(received.wait(5000));
        // By now each connection has been idle for its full 3000 ms on this clock. The socket
        // itself must stay, as the last check shows.
        clock.advance(3000);
        QCOMPARE(first.heldCount(), 0);
        QVERIFY(QFileInfo(socketName()).exists());
    }

    // With every file descriptor taken, a connection is turned away, and the socket goes on
    // listening: the next start is heard.
    void keepsListeningWhenDescriptorsRunOut()
    {
        SingleInstance first(socketName());
        QVERIFY(first.listen());
        QSignalSpy received(&first, &SingleInstance::received);

        rlimit was {};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &was), 0);
        QLocalSocket turnedAway;
        QSignalSpy gone(&turnedAway, &QLocalSocket::disconnected);
        std::vector<int> taken;
        {
            rlimit few = was;
            // Lowers the limit so that the loop below stays short, and never raises it: 1048576
            // becomes 4096, while 1024 stays as it is.
            few.rlim_cur = std::min<rlim_t>(was.rlim_cur, 4096);
            QCOMPARE(::setrlimit(RLIMIT_NOFILE, &few), 0);
            // Connected before the descriptors run out, because the client needs one for itself.
            // The listener takes its side when the event loop next runs, which is in gone.wait(),
            // and by then none is free.
            turnedAway.connectToServer(socketName());
            QVERIFY(turnedAway.waitForConnected(5000));
            for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
                taken.push_back(fd);
            // Has to follow the loop directly, before another call can change errno. It proves
            // that the loop ended for want of descriptors and not because the file would not open.
            QCOMPARE(errno, EMFILE);
            QVERIFY(gone.wait(5000));
            // Given back before the second half, as the next start needs descriptors to connect
            // and the listener needs one to accept it.
            for (int fd : taken)
                ::close(fd);
            QCOMPARE(::setrlimit(RLIMIT_NOFILE, &was), 0);
        }
        QVERIFY(QFileInfo(socketName()).exists());
        QCOMPARE(SingleInstance(socketName()).handOver({ QStringLiteral("sorvantv://News-2") }),
            SingleInstance::HandOver::Taken);
        QVERIFY(received.wait(5000));
        QCOMPARE(received.last().first().toStringList(),
            QStringList { QStringLiteral("sorvantv://News-2") });
    }

    // The app itself, without a place of its own for the socket: it says so in one line and runs
    // on its own, without touching what is there.
    void appWithoutItsOwnFolderRunsAloneAndSaysSo_data()
    {
        QTest::addColumn<QString>("kind");
        // The words that standard error must contain, so that each row fails for its own reason
        // and not for the other's.
        QTest::addColumn<QString>("mustSay");
        QTest::newRow("shared folder") << QStringLiteral("shared") << QStringLiteral("mode 0700");
        QTest::newRow("folder in the socket's place")
            << QStringLiteral("folder") << QStringLiteral("a folder is in the place");
    }

    void appWithoutItsOwnFolderRunsAloneAndSaysSo()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mustSay);
        QString socket = socketName();
        if (kind == u"shared") {
            const QString shared = folder->filePath(QStringLiteral("shared"));
            QVERIFY(QDir().mkpath(shared));
            QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
            socket = shared + QStringLiteral("/instance");
        } else {
            QVERIFY(QDir().mkpath(socket));
        }
        QProcess app;
        QProcessEnvironment environment = appEnvironment(socket);
        // The child's settings, cache and data go into the test's folder, so a run neither reads
        // nor changes those of the user.
        environment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), folder->filePath(QStringLiteral("config")));
        environment.insert(
            QStringLiteral("XDG_CACHE_HOME"), folder->filePath(QStringLiteral("cache")));
        environment.insert(
            QStringLiteral("XDG_DATA_HOME"), folder->filePath(QStringLiteral("data")));
        app.setProcessEnvironment(environment);
        // Makes waitForReadyRead() below wake for standard error, where the message is expected,
        // instead of standard output.
        app.setReadChannel(QProcess::StandardError);
        app.start(QStringLiteral(SORVANTV_APP), { QStringLiteral("--demo") });
        QByteArray error;
        // Ends when the message has come, or when the child ends or stays silent for 60 s; in the
        // latter cases the checks after it fail and show what was read.
        while (!error.contains("single instance") && app.waitForReadyRead(60'000))
            error += app.readAllStandardError();
        error += app.readAllStandardError();
        QVERIFY2(error.contains(mustSay.toUtf8()), error.constData());
        QVERIFY(error.contains(QFile::encodeName(QFileInfo(socket).path())));
        QVERIFY(error.contains("runs without the single instance"));
        // The point of the test: an unfit place costs the app its single instance but does not
        // stop it from running. That is also why it has to be killed.
        QCOMPARE(app.state(), QProcess::Running);
        app.kill();
        QVERIFY(app.waitForFinished(60'000));
        // A folder in the socket's place must still be a folder, and in the shared one no socket
        // may have appeared.
        if (kind == u"folder")
            QVERIFY(QFileInfo(socket).isDir());
        else
            QVERIFY(!QFileInfo::exists(socket));
    }

    // The app itself: started while one runs, it hands its address over and ends with 0.
    void appStartedAgainExitsWithZero()
    {
        SingleInstance running(socketName());
        QVERIFY(running.listen());
        QSignalSpy received(&running, &SingleInstance::received);
        QProcess app;
        app.setProcessEnvironment(appEnvironment(socketName()));
        app.start(QStringLiteral(SORVANTV_APP), { QStringLiteral("sorvantv://Programs-25") });
        // Must come before waitForFinished(): the running instance is in this process and reads
        // the child's message while this wait runs the event loop.
        QVERIFY(received.wait(60'000));
        QCOMPARE(received.first().first().toStringList(),
            QStringList { QStringLiteral("sorvantv://Programs-25") });
        QVERIFY(app.waitForFinished(60'000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }
};

// An application without a GUI is enough here, as sockets and child processes need just an event
// loop. The windows belong to the programs started.
QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
