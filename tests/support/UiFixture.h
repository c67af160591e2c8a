#pragma once

#include "AppFixture.h"
#include "QmlHarness.h"
#include "QmlWarningGuard.h"

#include <QQmlEngine>
#include <QSize>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class PictureCache;
class QQuickItem;

namespace detail {
// Made before the app fixture and dropped after it: see UiFixture.
struct QmlWarningsFirst
{
    QmlWarningGuard qmlWarnings;
};
} // namespace detail

// What a UI test makes in init() and drops in cleanup(), in the order its parts need: the QML
// warning guard first, so that it sees every message; the application on its fakes (AppFixture);
// then, once the test loads QML, an engine set up as the app's own (the module's import path, the
// picture provider) and a harness over it. tearDown() drops them the other way round (the harness,
// the engine, the app) and reads the guard last, so that a warning printed while the views go
// away fails the test too.
//
//     std::optional<UiFixture> f;
//     void init() { f.emplace(); }
//     void cleanup() { QVERIFY_UI_TORN_DOWN(f); }
//     void aTest() { QVERIFY(f->loadAppWindow(QSize(360, 640))); QVERIFY(f->ui->tap("...")); }
class UiFixture : private detail::QmlWarningsFirst, public AppFixture
{
public:
    UiFixture();
    ~UiFixture();
    UiFixture(const UiFixture&) = delete;
    UiFixture& operator=(const UiFixture&) = delete;

    // Made by makeUi() and its loaders; the harness goes before the engine.
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QmlHarness> ui;

    // A new harness, over the engine made on first use, whose picture provider reads `pictures`
    // (the app's cache when none is given; ignored once the engine exists). Drops the harness
    // before, with what it loaded.
    QmlHarness& makeUi(PictureCache* pictures = nullptr);
    // The app's real window, Main.qml, at `size`. False on failure, with the QML errors recorded.
    bool loadAppWindow(QSize size);
    // The component `name` of the app's QML module (e.g. "components/SideMenu"), made with
    // `properties`. Null on failure.
    QObject* loadModule(const QString& name, const QVariantMap& properties = {});
    // A QML file of the tests' data folder (e.g. "CardList.qml"). Null on failure.
    QObject* loadTestData(const QString& fileName, const QVariantMap& properties = {});

    // Moves the virtual time as AppFixture::settle() does, then draws the window once, as the
    // screen would have been drawn by then: views lay out (list rows, positioners) when a frame is
    // drawn, and the window draws on real-time timers that a test on virtual time does not wait
    // for.
    void settle(qint64 ms = 50);

    // How a thumb scrolls a list down to its end: drags that each start `fromBottom` pixels
    // above the list's bottom edge and move the finger `step` pixels up every 16 ms frame for
    // `steps` frames; the finger then rests `rest` ms before it lets go, and the frames go on
    // while the list still moves, `coastFrames` at most.
    struct ThumbScroll
    {
        int step = 25;
        int steps = 12;
        int fromBottom = 40;
        int rest = 0;
        int coastFrames = 30;
        int maxDrags = 40;
    };
    // Scrolls `list` (a Flickable) as `thumb` says until it is at its end, with `afterFrame`
    // looked at after every frame: the first text it returns ends the scroll and is returned.
    // An empty text once the list is at its end or the drags are done.
    QString scrollToEnd(
        QQuickItem* list, const ThumbScroll& thumb, const std::function<QString()>& afterFrame);

    // Drops the harness and the engine, and what they loaded.
    void dropUi();
    // Drops the harness, the engine and the app, and returns the QML warnings of the test.
    QStringList tearDown();
    // The warnings so far, forgotten, for a test that expects some.
    QStringList takeQmlWarnings() { return qmlWarnings.take(); }
};

// Tears `fixture` (a std::optional<UiFixture>) down and fails the running test function with the
// QML warnings it recorded.
#define QVERIFY_UI_TORN_DOWN(fixture)                                                              \
    do {                                                                                           \
        const QStringList uiWarnings_ = (fixture)->tearDown();                                     \
        (fixture).reset();                                                                         \
        QVERIFY2(uiWarnings_.isEmpty(),                                                            \
            qPrintable(QStringLiteral("QML warnings:\n") + uiWarnings_.join(u'\n')));              \
    } while (false)
