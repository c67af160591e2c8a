#pragma once

#include "QmlWarningGuard.h"

#include <QObject>
#include <optional>

// The base of a test object each of whose test functions fails on a QML warning it causes: the
// guard is made before the function and checked after it. A test object with an init() or a
// cleanup() of its own calls startQmlCheck() and finishQmlCheck() from them.
class QmlCheckedTest : public QObject
{
    Q_OBJECT

protected:
    void startQmlCheck() { m_qml.emplace(); }
    // Fails the running test function with the QML warnings recorded since startQmlCheck().
    void finishQmlCheck();

    std::optional<QmlWarningGuard> m_qml;

private slots:
    void init() { startQmlCheck(); }
    void cleanup() { finishQmlCheck(); }
};
