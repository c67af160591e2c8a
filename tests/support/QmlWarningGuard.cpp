/*
 * Hooks Qt's process-wide message handler while a guard lives, keeps the messages that look like
 * QML warnings and passes every message on while an earlier handler is set. The handler is a plain
 * function with no object to reach, so the state is a static shared with the guard, under a mutex
 * because messages may come from any thread.
 */
#include "QmlWarningGuard.h"

#include <QMutex>
#include <QRegularExpression>

namespace {

struct State
{
    QMutex mutex;
    QtMessageHandler previous = nullptr;
    bool installed = false;
    QStringList warnings;
};

State& state()
{
    static State s;
    return s;
}

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    State& s = state();
    QtMessageHandler previous = nullptr;
    {
        QMutexLocker lock(&s.mutex);
        if (QmlWarningGuard::isQmlWarning(type, context.category, context.file, message)) {
            const QString file = QString::fromUtf8(context.file);
            s.warnings.append(file.isEmpty() || message.contains(file)
                    ? message
                    : QStringLiteral("%1:%2: %3").arg(file).arg(context.line).arg(message));
        }
        previous = s.previous;
    }
    // Called after the lock is released, so slow output does not hold up other threads.
    if (previous)
        previous(type, context, message);
}

bool endsWithScriptFile(const char* file)
{
    if (!file)
        return false;
    const QByteArrayView f(file);
    return f.endsWith(".qml") || f.endsWith(".js") || f.endsWith(".mjs");
}

} // namespace

QmlWarningGuard::QmlWarningGuard()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    if (s.installed)
        qFatal("QmlWarningGuard: only one guard at a time");
    s.installed = true;
    s.warnings.clear();
    // Still under the lock: a message arriving on another thread waits in handle() until
    // `previous` is set.
    s.previous = qInstallMessageHandler(handle);
}

QmlWarningGuard::~QmlWarningGuard()
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    qInstallMessageHandler(s.previous);
    s.previous = nullptr;
    s.installed = false;
}

QStringList QmlWarningGuard::warnings() const
{
    QMutexLocker lock(&state().mutex);
    return state().warnings;
}

QStringList QmlWarningGuard::take()
{
    QMutexLocker lock(&state().mutex);
    // Read and cleared under one lock, so no warning slips in between and gets lost.
    return std::exchange(state().warnings, {});
}

bool QmlWarningGuard::isQmlWarning(
    QtMsgType type, const char* category, const char* file, const QString& message)
{
    // Comes before the category test, so console.log() in a script does not count.
    if (type == QtDebugMsg || type == QtInfoMsg)
        return false;
    const QByteArrayView cat(category ? category : "");
    if (cat == "qml" || cat == "js" || cat.startsWith("qt.qml."))
        return true;
    if (endsWithScriptFile(file))
        return true;
    // Engine errors printed without a source file, or with the file only inside the text.
    static const QRegularExpression pattern(QStringLiteral(
        R"(\.(qml|js|mjs):\d+|Binding loop detected|TypeError|ReferenceError|SyntaxError|)"
        R"(Unable to assign|Cannot assign|is not a type|is not installed|Type \S+ unavailable|)"
        R"(Invalid property assignment|Cannot read property|non-existent property)"));
    // The last resort, whatever the category: "Main.qml:12" matches, "Main.qml" without a line
    // number does not.
    return pattern.match(message).hasMatch();
}
