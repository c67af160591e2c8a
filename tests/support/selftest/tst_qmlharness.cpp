/*
 * Checks how QML warnings are told from other messages, that loading a faulty file records them,
 * that they fail a test, and that the harness can tap items and run animations. The classification
 * is called directly with made-up messages, while the other tests load real files or run a
 * separate probe program. initTestCase() makes the one virtual clock they share, and
 * drivesBehaviors() advances it.
 */
#include "tst_qmlharness.h"

#include "QmlHarness.h"
#include "QmlWarningGuard.h"
#include "VirtualClock.h"

#include <QProcess>
#include <QQuickItem>
#include <QTest>

namespace {

QUrl selftestFile(const char* name)
{
    return QUrl::fromLocalFile(QStringLiteral(SELFTEST_DIR "/") + QLatin1String(name));
}

} // namespace

TestQmlHarness::TestQmlHarness() = default;
// Defined here, where VirtualClock is a complete type, as deleting the clock through the
// unique_ptr requires.
TestQmlHarness::~TestQmlHarness() = default;

void TestQmlHarness::initTestCase()
{
    // Before the first window, so no render loop gets to install its own animation driver.
    m_clock = std::make_unique<VirtualClock>();
}

void TestQmlHarness::recordsQmlWarnings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("category");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("recorded");

    // Stands for a message without a source file; the test passes it on as nullptr.
    const QByteArray none;
    const QByteArray qmlFile = "qrc:/SorvanTv/Main.qml";
    QTest::newRow("console.warn") << int(QtWarningMsg) << QByteArray("qml") << qmlFile << "careful"
                                  << true;
    QTest::newRow("console.error")
        << int(QtCriticalMsg) << QByteArray("js") << none << "bad" << true;
    // Same category and file as console.warn, so the lower severity alone keeps it out.
    QTest::newRow("console.log") << int(QtDebugMsg) << QByteArray("qml") << qmlFile << "hello"
                                 << false;
    // Neither the category nor the text points to QML here; the file name has to be enough.
    QTest::newRow("from a qml file")
        << int(QtWarningMsg) << QByteArray("default") << qmlFile << "anything" << true;
    // With no file and the default category, the wording is the sole evidence left. The next three
    // rows work the same way.
    QTest::newRow("type error") << int(QtWarningMsg) << QByteArray("default") << none
                                << "TypeError: Cannot read property 'x' of null" << true;
    QTest::newRow("reference error") << int(QtWarningMsg) << QByteArray("default") << none
                                     << "ReferenceError: foo is not defined" << true;
    QTest::newRow("unable to assign") << int(QtWarningMsg) << QByteArray("default") << none
                                      << "Unable to assign [undefined] to QString" << true;
    QTest::newRow("location in text")
        << int(QtWarningMsg) << QByteArray("default") << none
        << "qrc:/SorvanTv/views/HomeView.qml:12:5: QML Item: Binding loop detected" << true;
    // A warning whose file, category and text all lack a sign of QML must be left alone.
    QTest::newRow("c++ warning") << int(QtWarningMsg) << QByteArray("default")
                                 << QByteArray("FeedClient.cpp") << "timeout" << false;
    QTest::newRow("qt warning") << int(QtWarningMsg) << QByteArray("qt.network.ssl") << none
                                << "no certificates" << false;
}

void TestQmlHarness::recordsQmlWarnings()
{
    QFETCH(int, type);
    QFETCH(QByteArray, category);
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    QFETCH(bool, recorded);

    QCOMPARE(QmlWarningGuard::isQmlWarning(QtMsgType(type), category.constData(),
                 file.isEmpty() ? nullptr : file.constData(), message),
        recorded);
}

void TestQmlHarness::catchesQmlWarnings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("expected");

    QTest::newRow("binding loop") << "BindingLoop.qml"
                                  << "Binding loop detected";
    QTest::newRow("type error") << "TypeError.qml"
                                << "TypeError";
    QTest::newRow("console") << "ConsoleWarn.qml"
                             << "careful";
    QTest::newRow("conversion") << "WrongType.qml"
                                << "Error: Cannot assign";
}

void TestQmlHarness::catchesQmlWarnings()
{
    QFETCH(QString, file);
    QFETCH(QString, expected);

    QmlHarness harness;
    // The faulty files still load and give a root object, so the recorded warnings are what
    // reveals the fault.
    QVERIFY(harness.load(QUrl::fromLocalFile(QStringLiteral(SELFTEST_DIR "/") + file)));
    const QString warnings = m_qml->take().join(u'\n');
    QVERIFY2(warnings.contains(expected), qPrintable(warnings));
    QVERIFY2(warnings.contains(file), qPrintable(warnings));
}

void TestQmlHarness::failsTheTestFunction()
{
    // The failure is provoked in a process of its own, since a failed check in this one would fail
    // the self-test too.
    QProcess probe;
    // Puts standard output and standard error into one stream, so readAll() finds the text
    // whichever way it was written.
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(QMLWARNING_PROBE), {});
    QVERIFY(probe.waitForFinished(30000));
    const QString output = QString::fromUtf8(probe.readAll());
    // Tells a crash from a test that failed in the ordinary way.
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    // Qt Test's exit code is the number of failures, so 1 means that the one probe function
    // failed.
    QVERIFY2(probe.exitCode() == 1, qPrintable(output));
    QVERIFY2(output.contains(u"FAIL!  : QmlWarningProbe::loadsBindingLoop()"), qPrintable(output));
    QVERIFY2(output.contains(u"Binding loop detected"), qPrintable(output));
}

void TestQmlHarness::tapsByObjectName()
{
    QmlHarness harness;
    QObject* root = harness.load(selftestFile("Tappable.qml"), { { "label", "زر" } });
    QVERIFY(root);
    QCOMPARE(root->property("label").toString(), "زر");
    QCOMPARE(harness.window()->size(), QSize(200, 100));

    // Two taps in a row must give a count of 2, so neither is lost or counted twice.
    QVERIFY(harness.tap(QStringLiteral("button")));
    QVERIFY(harness.tap(QStringLiteral("button")));
    QCOMPARE(root->property("taps").toInt(), 2);

    // Set before the tap, which must log exactly this warning as well as return false.
    QTest::ignoreMessage(QtWarningMsg, "QmlHarness: no item named nothing");
    QVERIFY(!harness.tap(QStringLiteral("nothing")));
}

void TestQmlHarness::drivesBehaviors()
{
    QmlHarness harness;
    QObject* root = harness.load(selftestFile("Tappable.qml"));
    QVERIFY(root);
    QQuickItem* slider = harness.findItem(QStringLiteral("slider"));
    QVERIFY(slider);

    // Changing the target starts the slider's animation, but x moves only as the clock advances.
    // The values checked below fit 0.5 per millisecond: 50 after 100 ms, 99.5 after 199 ms and 100
    // after 200 ms.
    root->setProperty("target", 100);
    m_clock->advance(100);
    QCOMPARE(slider->x(), 50.0);
    m_clock->advance(99);
    QCOMPARE(slider->x(), 99.5);
    m_clock->advance(1);
    QCOMPARE(slider->x(), 100.0);
}
