#pragma once

#include <QObject>
#include <memory>
#include <optional>

class QmlWarningGuard;
class VirtualClock;

class TestQmlHarness : public QObject
{
    Q_OBJECT
public:
    TestQmlHarness();
    ~TestQmlHarness() override;

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void recordsQmlWarnings_data();
    void recordsQmlWarnings();
    void catchesQmlWarnings_data();
    void catchesQmlWarnings();
    void failsTheTestFunction();
    void tapsByObjectName();
    void drivesBehaviors();

private:
    std::unique_ptr<VirtualClock> m_clock;
    std::unique_ptr<QmlWarningGuard> m_qml;
};
