/*
 * Declares the harness tests on top of the base class QmlCheckedTest, with the clock they share.
 */
#pragma once

#include "QmlCheckedTest.h"

#include <memory>

class VirtualClock;

class TestQmlHarness : public QmlCheckedTest
{
    Q_OBJECT
public:
    TestQmlHarness();
    ~TestQmlHarness() override;

private slots:
    void initTestCase();

    void recordsQmlWarnings_data();
    void recordsQmlWarnings();
    void catchesQmlWarnings_data();
    void catchesQmlWarnings();
    void failsTheTestFunction();
    void tapsByObjectName();
    void drivesBehaviors();

private:
    /* Null until initTestCase() runs, then kept until this object is destroyed. */
    std::unique_ptr<VirtualClock> m_clock;
};
