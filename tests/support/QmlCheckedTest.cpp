/*
 * Ends a running test's QML check and drops its guard.
 */
#include "QmlCheckedTest.h"

#include <QTest>

void QmlCheckedTest::finishQmlCheck()
{
    QVERIFY(m_qml);
    QVERIFY_NO_QML_WARNINGS(*m_qml);
    m_qml.reset();
}
