#include "platform/SingleInstance.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// One app per user on the desktop, over a real local socket in a folder of the test's own.
class TestSingleInstance : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

    QString socketName() const { return folder->filePath(QStringLiteral("instance")); }

private slots:
    void init() { folder = std::make_unique<QTemporaryDir>(); }
    void cleanup() { folder.reset(); }

    void secondStartHandsItsAddressToTheFirst_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("address") << QStringList { "sorvantv://Programs-25" };
        QTest::newRow("arabic and more") << QStringList { "sorvantv://أخبار-3", "second" };
        QTest::newRow("nothing") << QStringList {};
    }

    void secondStartHandsItsAddressToTheFirst()
    {
        QFETCH(QStringList, arguments);
        SingleInstance first(socketName());
        QVERIFY(first.listen());
        QSignalSpy received(&first, &SingleInstance::received);
        SingleInstance second(socketName());
        QVERIFY(second.handOver(arguments));
        QVERIFY(received.wait(5000));
        QCOMPARE(received.first().first().toStringList(), arguments);
    }

    void withoutARunningInstanceNothingIsHandedOver()
    {
        SingleInstance alone(socketName());
        QVERIFY(!alone.handOver({ QStringLiteral("sorvantv://Programs-25") }));
        QVERIFY(alone.listen());
    }

    // An instance that has gone left its socket behind.
    void staleSocketIsReplaced()
    {
        QFile stale(socketName());
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        SingleInstance next(socketName());
        QVERIFY(!next.handOver({}));
        QVERIFY(next.listen());
        QSignalSpy received(&next, &SingleInstance::received);
        QVERIFY(SingleInstance(socketName()).handOver({ QStringLiteral("sorvantv://News-1") }));
        QVERIFY(received.wait(5000));
    }

    void oversizedMessageIsDropped()
    {
        SingleInstance first(socketName());
        QVERIFY(first.listen());
        QSignalSpy received(&first, &SingleInstance::received);
        QLocalSocket sender;
        QSignalSpy gone(&sender, &QLocalSocket::disconnected);
        sender.connectToServer(socketName());
        QVERIFY(sender.waitForConnected(5000));
        sender.write(QByteArray(64 * 1024, 'x') + '\n');
        QVERIFY(gone.wait(5000));
        QCoreApplication::processEvents();
        QCOMPARE(received.size(), 0);
    }

    // The app itself: started while one runs, it hands its address over and ends with 0.
    void appStartedAgainExitsWithZero()
    {
        SingleInstance running(socketName());
        QVERIFY(running.listen());
        QSignalSpy received(&running, &SingleInstance::received);
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("SORVANTV_INSTANCE"), socketName());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(
            QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(SORVANTV_APP), { QStringLiteral("sorvantv://Programs-25") });
        QVERIFY(received.wait(60'000));
        QCOMPARE(received.first().first().toStringList(),
            QStringList { QStringLiteral("sorvantv://Programs-25") });
        QVERIFY(app.waitForFinished(60'000));
        QCOMPARE(app.exitStatus(), QProcess::NormalExit);
        QCOMPARE(app.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
