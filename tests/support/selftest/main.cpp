#include "tst_feedstub.h"
#include "tst_qmlharness.h"
#include "tst_virtualclock.h"

#include <QGuiApplication>
#include <QTest>
#include <memory>

namespace {

// Whether `test` should run: always, unless the command line names test functions, in which
// case only a class that has one of them runs.
bool selected(const QObject& test, const QStringList& arguments)
{
    bool named = false;
    for (const QString& argument : arguments.mid(1)) {
        if (argument.startsWith(u'-'))
            return true;
        named = true;
        const QByteArray function = argument.section(u':', 0, 0).toLatin1() + "()";
        if (test.metaObject()->indexOfMethod(function) >= 0)
            return true;
    }
    return !named;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    std::unique_ptr<QObject> tests[] = { std::make_unique<TestVirtualClock>(),
        std::make_unique<TestFeedStub>(), std::make_unique<TestQmlHarness>() };
    int failed = 0;
    for (const auto& test : tests) {
        if (selected(*test, app.arguments()))
            failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
