#pragma once

#include <QStringList>
#include <QtGlobal>

// Records the QML warnings of a test run: messages of the "qml" and "js" categories, messages
// whose source is a .qml or .js file, and engine errors such as binding loops, TypeError,
// ReferenceError and "Unable to assign". Every message still reaches the handler that was there
// before (QtTest's log). One guard at a time; make it inside the running test (initTestCase() or
// init()), after QtTest has installed its own handler, and check it in cleanup(), as a test
// object derived from QmlCheckedTest does for each of its test functions.
class QmlWarningGuard
{
public:
    QmlWarningGuard();
    ~QmlWarningGuard();
    QmlWarningGuard(const QmlWarningGuard&) = delete;
    QmlWarningGuard& operator=(const QmlWarningGuard&) = delete;

    QStringList warnings() const;
    // Returns the warnings and forgets them, for a test that expects some.
    QStringList take();

    static bool isQmlWarning(
        QtMsgType type, const char* category, const char* file, const QString& message);
};

// Fails the running test function with the recorded QML warnings, and forgets them.
#define QVERIFY_NO_QML_WARNINGS(guard)                                                             \
    do {                                                                                           \
        const QStringList qmlWarnings_ = (guard).take();                                           \
        QVERIFY2(qmlWarnings_.isEmpty(),                                                           \
            qPrintable(QStringLiteral("QML warnings:\n") + qmlWarnings_.join(u'\n')));             \
    } while (false)
