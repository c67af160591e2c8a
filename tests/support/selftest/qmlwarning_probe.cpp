// A test that must fail: tst_support runs it and checks that a QML warning failed it.
#include "QmlHarness.h"
#include "QmlWarningGuard.h"

#include <QTest>
#include <optional>

class QmlWarningProbe : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_guard.emplace(); }
    void cleanup()
    {
        QVERIFY_NO_QML_WARNINGS(*m_guard);
        m_guard.reset();
    }

    void loadsBindingLoop()
    {
        QmlHarness harness;
        QVERIFY(harness.load(QUrl::fromLocalFile(QStringLiteral(SELFTEST_DIR "/BindingLoop.qml"))));
    }

private:
    std::optional<QmlWarningGuard> m_guard;
};

QTEST_MAIN(QmlWarningProbe)
#include "qmlwarning_probe.moc"
