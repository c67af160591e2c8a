#include "EventWait.h"
#include "FeedStub.h"
#include "UiFixture.h"
#include "platform/DesktopSound.h"
#include "platform/EngineProcesses.h"
#include "platform/PlayerChannel.h"
#include "platform/PlayerWebViewHost.h"
#include "views/episode/EpisodeView.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <optional>
#include <unistd.h>

namespace {

// Chromium's first start (its processes, its GPU fallback) takes seconds on a loaded machine.
constexpr int loadTimeout = 60'000;

const QColor pageColour(0, 160, 0);
const QColor appColour(200, 0, 0);

QByteArray page(const QByteArray& goneBeacon = {})
{
    QByteArray html
        = "<!doctype html><html><head><meta charset='utf-8'>"
          "<style>html,body{margin:0;height:100%;overflow:hidden;background:rgb(0,160,0)}</style>";
    // Tells the server when the page goes away, which is when its sound would stop.
    if (!goneBeacon.isEmpty())
        html += "<script>addEventListener('pagehide',function(){navigator.sendBeacon('" + goneBeacon
            + "','x')})</script>";
    return html + "</head><body><p>صفحة</p></body></html>";
}

bool near(QRgb pixel, const QColor& colour)
{
    return qAbs(qRed(pixel) - colour.red()) < 24 && qAbs(qGreen(pixel) - colour.green()) < 24
        && qAbs(qBlue(pixel) - colour.blue()) < 24;
}

QList<QQuickItem*> stageItems(QQuickWindow& window)
{
    QList<QQuickItem*> items = window.contentItem()->childItems();
    items.removeIf([](QQuickItem* item) { return item->objectName() != u"stageWebView"; });
    return items;
}

QQuickItem* stageItem(QQuickWindow& window)
{
    const QList<QQuickItem*> items = stageItems(window);
    return items.isEmpty() ? nullptr : items.constFirst();
}

bool showsBlank(QQuickItem* item)
{
    return item->property("url").toUrl() == QUrl(QStringLiteral("about:blank"))
        && !item->property("loading").toBool();
}

const QString player(QStringLiteral(SORVANTV_PLAYER));

// Whether the web engine's library is in the process.
bool webEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

} // namespace

// The web views of the desktop build, their pages in real players (Qt WebEngine in a process of
// their own), shown in an offscreen window of device pixel ratio 2, loading pages from a loopback
// server. The views' items are made as the app makes them: by an engine set up as the app's, with
// the app (on its test fakes) behind the theme they draw with.
class TestDesktopWebView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_window.resize(360, 480);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
        QCOMPARE(m_window.devicePixelRatio(), 2.0);
        m_stub.answer(QStringLiteral("/page.html"), page(), 200, "text/html; charset=utf-8");
    }

    void init()
    {
        f.emplace();
        // The app shows its videos in real players too, from the same loopback server.
        m_appViews.emplace(player);
        QMap<QString, QString> values = AppFixture::settingsFor(f->stub.base());
        values.insert(QStringLiteral("YouTubeEmbedLocation"), f->stub.url("/embed/").toString());
        Platform platform = f->fakes.platform();
        platform.webViews = &*m_appViews;
        f->app.reset();
        f->app = std::make_unique<SorvanTvMobileApp>(
            *AppSettings::fromValues(values, nullptr), platform, &f->network);
        QQmlEngine* engine = f->makeUi().engine();
        // The app's own content on the stage, high in its stacking order, for the view to cover.
        QQmlComponent cover(engine);
        cover.setData("import QtQuick\nRectangle { z: 1000; width: 360; height: 480; color: '"
                + appColour.name().toLatin1() + "' }",
            QUrl());
        m_cover = qobject_cast<QQuickItem*>(cover.create());
        QVERIFY2(m_cover, qPrintable(cover.errorString()));
        m_cover->setParentItem(m_window.contentItem());
        m_host.emplace(player);
        m_host->setStage(&m_window, engine);
    }

    void cleanup()
    {
        m_host.reset();
        QVERIFY_EVENTUALLY(!stageItem(m_window));
        delete m_cover;
        // The app and its own views go before the players they started are waited for.
        const QStringList warnings = f->tearDown();
        f.reset();
        m_appViews.reset();
        QVERIFY2(warnings.isEmpty(),
            qPrintable(QStringLiteral("QML warnings:\n") + warnings.join(u'\n')));
    }

    // The web engine runs in the players only: the app never loads it, not even while a page is
    // shown.
    void appNeverLoadsTheEngine()
    {
        QVERIFY(!webEngineLoaded());
        std::unique_ptr<NativeWebView> view = m_host->create();
        QVERIFY(view);
        QSignalSpy finished(view.get(), &NativeWebView::loadFinished);
        view->setViewport(QRect(0, 0, 720, 840));
        m_stub.answer(QStringLiteral("/first.html"), page(), 200, "text/html; charset=utf-8");
        view->load(m_stub.url(QStringLiteral("/first.html")));
        QVERIFY(finished.wait(loadTimeout));
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QVERIFY(!webEngineLoaded());
    }

    void unavailableWithoutStageOrPlayer()
    {
        PlayerWebViewHost host(player);
        QVERIFY(!host.isAvailable());
        QVERIFY(!host.create());
        PlayerWebViewHost noPlayer { QString() };
        noPlayer.setStage(&m_window, f->engine.get());
        QVERIFY(!noPlayer.isAvailable());
        QVERIFY(!noPlayer.create());
        QVERIFY(m_host->isAvailable());
    }

    void viewportInDevicePixels_data()
    {
        QTest::addColumn<QRect>("viewport");
        QTest::addColumn<QRectF>("item");
        QTest::newRow("full width") << QRect(0, 0, 720, 840) << QRectF(0, 0, 360, 420);
        QTest::newRow("inset") << QRect(100, 60, 400, 300) << QRectF(50, 30, 200, 150);
        QTest::newRow("odd") << QRect(1, 3, 5, 7) << QRectF(0.5, 1.5, 2.5, 3.5);
        QTest::newRow("cleared") << QRect() << QRectF(0, 0, 0, 0);
    }

    void viewportInDevicePixels()
    {
        QFETCH(QRect, viewport);
        QFETCH(QRectF, item);
        std::unique_ptr<NativeWebView> view = m_host->create();
        QVERIFY(view);
        QQuickItem* shown = stageItem(m_window);
        QVERIFY(shown);
        QVERIFY(shown->z() > m_cover->z());
        view->setViewport(viewport);
        QCOMPARE(view->viewport(), viewport);
        QCOMPARE(QRectF(shown->position(), shown->size()), item);
    }

    void showsThePage()
    {
        std::unique_ptr<NativeWebView> view = m_host->create();
        QVERIFY(view);
        QSignalSpy finished(view.get(), &NativeWebView::loadFinished);
        view->setViewport(QRect(0, 0, 720, 840));
        const QUrl address = m_stub.url(QStringLiteral("/page.html"));

        QElapsedTimer clock;
        clock.start();
        view->load(address);
        QVERIFY(finished.wait(loadTimeout));
        qInfo("page loaded in %lld ms", clock.elapsed());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(view->address(), address);
        QCOMPARE(m_stub.requestCount(QStringLiteral("/page.html")), 1);
        QCOMPARE(stageItem(m_window)->property("url").toUrl(), address);

        // The page covers the viewport, above the app's content, which shows in the strip below.
        QImage grabbed;
        QVERIFY_EVENTUALLY_WITHIN(
            (grabbed = m_window.grabWindow(), near(grabbed.pixel(360, 400), pageColour)),
            loadTimeout);
        qInfo("page drawn after %lld ms", clock.elapsed());
        QCOMPARE(grabbed.size(), QSize(720, 960));
        QVERIFY(near(grabbed.pixel(5, 5), pageColour));
        QVERIFY(near(grabbed.pixel(715, 835), pageColour));
        QVERIFY(near(grabbed.pixel(360, 900), appColour));
    }

    // The page goes on drawing into a viewport that grows while its frame is shown: the frames
    // shown come from a buffer that grows with the viewport, and the player goes on with the
    // larger one.
    void pageFollowsAGrowingViewport()
    {
        std::unique_ptr<NativeWebView> view = m_host->create();
        QSignalSpy finished(view.get(), &NativeWebView::loadFinished);
        view->setViewport(QRect(0, 0, 200, 200));
        view->load(m_stub.url(QStringLiteral("/page.html")));
        QVERIFY(finished.wait(loadTimeout));
        QVERIFY_EVENTUALLY_WITHIN(
            near(m_window.grabWindow().pixel(100, 100), pageColour), loadTimeout);
        QVERIFY(near(m_window.grabWindow().pixel(400, 600), appColour));

        view->setViewport(QRect(0, 0, 720, 840));
        QVERIFY_EVENTUALLY_WITHIN(
            near(m_window.grabWindow().pixel(400, 600), pageColour), loadTimeout);
        const QImage grabbed = m_window.grabWindow();
        QVERIFY(near(grabbed.pixel(715, 835), pageColour));
        QVERIFY(near(grabbed.pixel(360, 900), appColour));
    }

    void unreachableServerFails()
    {
        std::unique_ptr<NativeWebView> view = m_host->create();
        QSignalSpy finished(view.get(), &NativeWebView::loadFinished);
        view->load(QUrl(QStringLiteral("http://127.0.0.1:1/page.html")));
        QVERIFY(finished.wait(loadTimeout));
        QCOMPARE(finished.at(0).at(0).toBool(), false);
    }

    void refusesAddresses_data()
    {
        QTest::addColumn<QUrl>("address");
        QTest::newRow("javascript") << QUrl(QStringLiteral("javascript:alert(1)"));
        QTest::newRow("file") << QUrl(QStringLiteral("file:///etc/passwd"));
        QTest::newRow("data") << QUrl(QStringLiteral("data:text/html,<b>x</b>"));
        QTest::newRow("empty") << QUrl();
        QTest::newRow("blank") << QUrl(QStringLiteral("about:blank"));
        QTest::newRow("relative") << QUrl(QStringLiteral("page.html"));
        QTest::newRow("no host") << QUrl(QStringLiteral("http:/page.html"));
        QTest::newRow("ftp") << QUrl(QStringLiteral("ftp://127.0.0.1/page.html"));
    }

    void refusesAddresses()
    {
        QFETCH(QUrl, address);
        std::unique_ptr<NativeWebView> view = m_host->create();
        QSignalSpy finished(view.get(), &NativeWebView::loadFinished);
        view->load(address);
        // Reported like a load, after the call has returned.
        QCOMPARE(finished.count(), 0);
        QVERIFY(finished.wait(loadTimeout));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QCOMPARE(view->address(), QUrl());
        QQuickItem* item = stageItem(m_window);
        QCOMPARE(item->property("url").toUrl(), QUrl());
        QCOMPARE(item->property("loading").toBool(), false);
    }

    // A page shown in a view stays on the host the view was sent to: whatever it tries, it
    // neither leaves it nor opens another window. The other host is this same server under
    // another name, so a navigation that got through would show as a request.
    void pageStaysWhereItWasSent_data()
    {
        QTest::addColumn<QByteArray>("attempt");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("script to another host") << QByteArray("location.href=OTHER") << false;
        QTest::newRow("replace by another host") << QByteArray("location.replace(OTHER)") << false;
        QTest::newRow("form to another host")
            << QByteArray("var f=document.createElement('form');f.method='post';f.action=OTHER;"
                          "document.body.appendChild(f);f.submit()")
            << false;
        QTest::newRow("redirect to another host") << QByteArray("location.href='/bounce'") << false;
        QTest::newRow("another port") << QByteArray("location.href=PORT") << false;
        QTest::newRow("another scheme") << QByteArray("location.href=SCHEME") << false;
        QTest::newRow("same host") << QByteArray("location.href='/landed'") << true;
    }

    void pageStaysWhereItWasSent()
    {
        QFETCH(QByteArray, attempt);
        QFETCH(bool, leaves);
        const QByteArray other
            = "'http://localhost:" + QByteArray::number(m_stub.base().port()) + "/landed'";
        attempt.replace("OTHER", other);
        // The same host on the other server's port, and on a scheme the view was not sent to.
        attempt.replace("PORT",
            "'http://127.0.0.1:" + QByteArray::number(m_otherPort.base().port()) + "/landed'");
        attempt.replace("SCHEME",
            "'https://127.0.0.1:" + QByteArray::number(m_stub.base().port()) + "/landed'");
        const int landedBefore = m_stub.requestCount(QStringLiteral("/landed"));
        const int landedElsewhere = m_otherPort.requestCount(QStringLiteral("/landed"));
        m_stub.answer(QStringLiteral("/landed"), page(), 200, "text/html; charset=utf-8");
        m_otherPort.answer(QStringLiteral("/landed"), page(), 200, "text/html; charset=utf-8");
        m_stub.answer(
            QStringLiteral("/bounce"), FeedAnswer::redirect(other.mid(1, other.size() - 2)));
        m_stub.answer(QStringLiteral("/go.html"),
            "<!doctype html><html><body><script>onload=function(){setTimeout(function(){" + attempt
                + "},0)}</script></body></html>",
            200, "text/html; charset=utf-8");
        std::unique_ptr<NativeWebView> view = m_host->create();
        QSignalSpy finished(view.get(), &NativeWebView::loadFinished);
        const QUrl address = m_stub.url(QStringLiteral("/go.html"));
        view->load(address);
        QVERIFY(finished.wait(loadTimeout));
        QCOMPARE(finished.at(0).at(0).toBool(), true);

        // The attempt ends as a load of its own: one that was stopped, or the next page.
        QVERIFY(finished.count() > 1 || finished.wait(loadTimeout));
        QQuickItem* item = stageItem(m_window);
        QCOMPARE(finished.at(1).at(0).toBool(), leaves);
        QCOMPARE(m_stub.requestCount(QStringLiteral("/landed")) - landedBefore, leaves ? 1 : 0);
        QCOMPARE(m_otherPort.requestCount(QStringLiteral("/landed")), landedElsewhere);
        QCOMPARE(item->property("url").toUrl(),
            leaves ? m_stub.url(QStringLiteral("/landed")) : address);
    }

    // The frames inside the page may come from anywhere on the web, as the provider's player
    // does: only the main frame is held to its origin.
    void framesMayComeFromAnotherOrigin()
    {
        const int framedBefore = m_otherPort.requestCount(QStringLiteral("/framed"));
        m_otherPort.answer(QStringLiteral("/framed"), page(), 200, "text/html; charset=utf-8");
        m_stub.answer(QStringLiteral("/frames.html"),
            "<!doctype html><html><body><iframe src='http://127.0.0.1:"
                + QByteArray::number(m_otherPort.base().port())
                + "/framed'></iframe></body></html>",
            200, "text/html; charset=utf-8");
        std::unique_ptr<NativeWebView> view = m_host->create();
        QSignalSpy finished(view.get(), &NativeWebView::loadFinished);
        view->load(m_stub.url(QStringLiteral("/frames.html")));
        QVERIFY(finished.wait(loadTimeout));
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QVERIFY_EVENTUALLY_WITHIN(
            m_otherPort.requestCount(QStringLiteral("/framed")) > framedBefore, loadTimeout);
    }

    // A "javascript:" link or form runs nothing, however the page follows it; the page's own
    // handler of the same tap still runs. The page tells the server what ran, then, a moment
    // later, that it has looked.
    void scriptAddressesRunNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("clicked");
        const QByteArray ran = "javascript:navigator.sendBeacon('/ran','x')";
        QTest::newRow("link") << "<a id=\"go\" href=\"" + ran + "\">x</a>" << true;
        QTest::newRow("tab in the scheme") << QByteArray(
            "<a id=\"go\" href=\"java&#9;script:navigator.sendBeacon('/ran','x')\">x</a>")
                                           << true;
        QTest::newRow("picture map")
            << QByteArray("<img usemap=\"#m\" width=\"9\" height=\"9\"><map name=\"m\">"
                          "<area id=\"go\" shape=\"rect\" coords=\"0,0,9,9\" href=\"")
                + ran + "\"></map>"
            << true;
        QTest::newRow("form") << "<form id=\"go\" action=\"" + ran + "\"><input name=\"a\"></form>"
                              << false;
    }

    void scriptAddressesRunNothing()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, clicked);
        const QStringList told { QStringLiteral("/ran"), QStringLiteral("/clicked"),
            QStringLiteral("/looked") };
        QHash<QString, int> before;
        for (const QString& path : told) {
            m_stub.answer(path, QByteArray(), 204, "text/plain");
            before.insert(path, m_stub.requestCount(path));
        }
        const QByteArray follow = clicked
            ? "var go=document.getElementById('go');"
              "go.addEventListener('click',function(){navigator.sendBeacon('/clicked','x')});"
              "go.click();"
            : "document.getElementById('go').requestSubmit();";
        m_stub.answer(QStringLiteral("/scripted.html"),
            "<!doctype html><html><body>" + body + "<script>onload=function(){" + follow
                + "setTimeout(function(){navigator.sendBeacon('/looked','x')},500)}"
                  "</script></body></html>",
            200, "text/html; charset=utf-8");
        std::unique_ptr<NativeWebView> view = m_host->create();
        view->load(m_stub.url(QStringLiteral("/scripted.html")));
        QVERIFY_EVENTUALLY_WITHIN(
            m_stub.requestCount(QStringLiteral("/looked")) > before.value("/looked"), loadTimeout);
        QCOMPARE(m_stub.requestCount(QStringLiteral("/ran")), before.value("/ran"));
        if (clicked)
            QCOMPARE(m_stub.requestCount(QStringLiteral("/clicked")), before.value("/clicked") + 1);
    }

    // A page reads no local file, however it asks.
    void pageReadsNoLocalFile_data()
    {
        QTest::addColumn<QByteArray>("attempt");
        QTest::newRow("fetch") << QByteArray(
            "fetch('file:///etc/hostname').then(function(r){return r.text()})"
            ".then(function(){tell('/read')},function(){tell('/denied')})");
        QTest::newRow("request") << QByteArray(
            "var r=new XMLHttpRequest();r.onload=function(){tell('/read')};"
            "r.onerror=function(){tell('/denied')};"
            "try{r.open('GET','file:///etc/hostname');r.send()}catch(e){tell('/denied')}");
    }

    void pageReadsNoLocalFile()
    {
        QFETCH(QByteArray, attempt);
        const int told = m_stub.requestCount(QStringLiteral("/read"))
            + m_stub.requestCount(QStringLiteral("/denied"));
        m_stub.answer(QStringLiteral("/read"), QByteArray(), 204, "text/plain");
        m_stub.answer(QStringLiteral("/denied"), QByteArray(), 204, "text/plain");
        m_stub.answer(QStringLiteral("/file.html"),
            "<!doctype html><html><body><script>function tell(p){navigator.sendBeacon(p,'x')}"
            "onload=function(){"
                + attempt + "}</script></body></html>",
            200, "text/html; charset=utf-8");
        std::unique_ptr<NativeWebView> view = m_host->create();
        view->load(m_stub.url(QStringLiteral("/file.html")));
        QVERIFY_EVENTUALLY_WITHIN(m_stub.requestCount(QStringLiteral("/read"))
                    + m_stub.requestCount(QStringLiteral("/denied"))
                > told,
            loadTimeout);
        QCOMPARE(m_stub.requestCount(QStringLiteral("/read")), 0);
    }

    // window.open gives the page nothing, and nothing is loaded.
    void pageOpensNoWindow()
    {
        const int landedBefore = m_stub.requestCount(QStringLiteral("/landed"));
        m_stub.answer(QStringLiteral("/landed"), page(), 200, "text/html; charset=utf-8");
        m_stub.answer(QStringLiteral("/opened"), QByteArray(), 204, "text/plain");
        m_stub.answer(QStringLiteral("/refused"), QByteArray(), 204, "text/plain");
        m_stub.answer(QStringLiteral("/open.html"),
            "<!doctype html><html><body><script>onload=function(){"
            "var w=window.open('/landed');navigator.sendBeacon(w?'/opened':'/refused','x')}"
            "</script></body></html>",
            200, "text/html; charset=utf-8");
        std::unique_ptr<NativeWebView> view = m_host->create();
        view->load(m_stub.url(QStringLiteral("/open.html")));
        QVERIFY_EVENTUALLY_WITHIN(m_stub.requestCount(QStringLiteral("/opened"))
                + m_stub.requestCount(QStringLiteral("/refused")),
            loadTimeout);
        QCOMPARE(m_stub.requestCount(QStringLiteral("/refused")), 1);
        QCOMPARE(m_stub.requestCount(QStringLiteral("/landed")), landedBefore);
        QCOMPARE(stageItems(m_window).size(), 1);
    }

    void destroyingRemovesTheItem()
    {
        std::unique_ptr<NativeWebView> first = m_host->create();
        std::unique_ptr<NativeWebView> second = m_host->create();
        QCOMPARE(m_host->openCount(), 2);
        QPointer<QQuickItem> item = stageItem(m_window);
        QVERIFY(item);

        first.reset();
        second.reset();
        QCOMPARE(m_host->openCount(), 0);
        QVERIFY(!stageItem(m_window));
        QVERIFY_EVENTUALLY(item.isNull());
    }

    void soundStopUnloadsOpenPages()
    {
        m_stub.answer(QStringLiteral("/a.html"), page("/gone-a"), 200, "text/html; charset=utf-8");
        m_stub.answer(QStringLiteral("/b.html"), page("/gone-b"), 200, "text/html; charset=utf-8");
        m_stub.answer(QStringLiteral("/gone-a"), QByteArray(), 204, "text/plain");
        m_stub.answer(QStringLiteral("/gone-b"), QByteArray(), 204, "text/plain");
        DesktopSound sound;
        sound.addSource(&*m_host);

        std::unique_ptr<NativeWebView> a = m_host->create();
        std::unique_ptr<NativeWebView> b = m_host->create();
        std::unique_ptr<NativeWebView> closed = m_host->create();
        QSignalSpy aFinished(a.get(), &NativeWebView::loadFinished);
        QSignalSpy bFinished(b.get(), &NativeWebView::loadFinished);
        a->load(m_stub.url(QStringLiteral("/a.html")));
        b->load(m_stub.url(QStringLiteral("/b.html")));
        QCOMPARE_EVENTUALLY_WITHIN(aFinished.count() + bFinished.count(), 2, loadTimeout);
        closed.reset();

        sound.stopAll();
        QCOMPARE_EVENTUALLY_WITHIN(m_stub.requestCount(QStringLiteral("/gone-a")), 1, loadTimeout);
        QCOMPARE_EVENTUALLY_WITHIN(m_stub.requestCount(QStringLiteral("/gone-b")), 1, loadTimeout);
        const QUrl blank(QStringLiteral("about:blank"));
        QCOMPARE(a->address(), blank);
        QCOMPARE(b->address(), blank);
        // The blank page is not the owners' load: they hear of nothing.
        const QList<QQuickItem*> items = stageItems(m_window);
        QCOMPARE(items.size(), 2);
        QVERIFY_EVENTUALLY_WITHIN(showsBlank(items[0]) && showsBlank(items[1]), loadTimeout);
        QCOMPARE(aFinished.count(), 1);
        QCOMPARE(bFinished.count(), 1);

        // A silenced view plays again when told to.
        a->load(m_stub.url(QStringLiteral("/page.html")));
        QVERIFY(aFinished.wait(loadTimeout));
        QCOMPARE(aFinished.at(1).at(0).toBool(), true);
    }

    // Once the last view has gone, its player and every one of the web engine's processes end:
    // nothing of the engine is left running beside the app, with the sandbox on or off.
    void closingTheLastViewEndsTheEnginesProcesses()
    {
        std::unique_ptr<NativeWebView> view = m_host->create();
        QSignalSpy finished(view.get(), &NativeWebView::loadFinished);
        view->load(m_stub.url(QStringLiteral("/page.html")));
        QVERIFY(finished.wait(loadTimeout));
        const QList<qint64> players = m_host->players();
        QCOMPARE(players.size(), 1);
        const QList<qint64> running = EngineProcesses::running();
        QVERIFY(running.contains(players.constFirst()));
        QVERIFY(running.size() > 1);
        QPointer<QQuickItem> item = stageItem(m_window);

        view.reset();
        QVERIFY_EVENTUALLY(item.isNull());
        ProcessEnds ends(running);
        QVERIFY_EVENTUALLY_WITHIN(ends.allEnded(), loadTimeout);
        QCOMPARE(EngineProcesses::running(), QList<qint64>());
        QCOMPARE_EVENTUALLY_WITHIN(m_host->players(), QList<qint64>(), loadTimeout);
    }

    // A player ends with the app however the app ends, a crash too, and the engine's processes
    // with it. The app here is this test program run again, holding a page, then killed.
    void appsDeathEndsThePlayer()
    {
        QProcess app;
        app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.start(QCoreApplication::applicationFilePath(),
            { QStringLiteral("--hold-a-page"),
                m_stub.url(QStringLiteral("/page.html")).toString() });
        QVERIFY_EVENTUALLY_WITHIN(app.canReadLine(), loadTimeout);
        const QByteArray line = app.readLine().trimmed();
        QVERIFY2(line.startsWith("holding "), line.constData());
        const qint64 heldPlayer = line.mid(8).toLongLong();
        const QList<qint64> running = EngineProcesses::running();
        QVERIFY(running.contains(heldPlayer));
        QVERIFY(running.size() > 1);

        app.kill();
        QVERIFY(app.waitForFinished(loadTimeout));
        ProcessEnds ends(running);
        QVERIFY_EVENTUALLY_WITHIN(ends.allEnded(), loadTimeout);
        QCOMPARE(EngineProcesses::running(), QList<qint64>());
    }

    // What a player says is outside input: a message out of form ends the player, and the view's
    // load fails, as it does when the player ends on its own. Each player here is a script that
    // says one thing and then waits for its input to close.
    void faultyPlayerEndsAndFailsTheLoad_data()
    {
        using PlayerChannel::encode;
        using PlayerChannel::Kind;
        QTest::addColumn<QByteArray>("says");
        QTest::addColumn<bool>("waits");
        const auto length
            = [](quint32 value) { return QByteArray(reinterpret_cast<const char*>(&value), 4); };
        QTest::newRow("longer than allowed") << length(100'000) + QByteArray(64, 'x') << true;
        QTest::newRow("shorter than its head") << length(1) + QByteArray(8, 'x') << true;
        QTest::newRow("more numbers than sent")
            << length(6) + QByteArray("\x43\x05", 2) + QByteArray(4, '\0') << true;
        QTest::newRow("too many numbers")
            << length(200) + QByteArray("\x43\xc8", 2) + QByteArray(198, '\0') << true;
        QTest::newRow("unknown kind") << encode(Kind(200), {}) << true;
        QTest::newRow("app's own kind") << encode(Kind::Load, {}, "http://127.0.0.1/") << true;
        QTest::newRow("frame beyond the buffer") << encode(Kind::Frame, { 0, 0, 400, 400 }) << true;
        QTest::newRow("frame over the end") << encode(Kind::Frame, { 1, 39'000, 100, 100 }) << true;
        QTest::newRow("frame at a negative place") << encode(Kind::Frame, { 0, -4, 1, 1 }) << true;
        QTest::newRow("frame in a third slot") << encode(Kind::Frame, { 2, 0, 1, 1 }) << true;
        QTest::newRow("frame of no size") << encode(Kind::Frame, { 0, 0, 0, 10 }) << true;
        QTest::newRow("address too long")
            << encode(Kind::Address, {}, "http://127.0.0.1/" + QByteArray(5000, 'a')) << true;
        QTest::newRow("load ends twice over") << encode(Kind::Loaded, { 2 }) << true;
        QTest::newRow("ends at once") << QByteArray() << false;
        QTest::newRow("ends in a message") << length(40) + QByteArray(10, 'x') << false;
    }

    void faultyPlayerEndsAndFailsTheLoad()
    {
        QFETCH(QByteArray, says);
        QFETCH(bool, waits);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile said(folder.filePath(QStringLiteral("said")));
        QVERIFY(said.open(QIODevice::WriteOnly));
        said.write(says);
        said.close();
        QFile script(folder.filePath(QStringLiteral("player")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ncat '" + said.fileName().toUtf8() + "'\n"
            + (waits ? "exec cat >/dev/null\n" : ""));
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        PlayerWebViewHost host(script.fileName());
        host.setStage(&m_window, f->engine.get());
        std::unique_ptr<NativeWebView> view = host.create();
        QVERIFY(view);
        const QList<qint64> players = host.players();
        QCOMPARE(players.size(), 1);
        ProcessEnds ends(players);
        QSignalSpy finished(view.get(), &NativeWebView::loadFinished);
        // Room for two frames of 100 by 50 device pixels.
        view->setViewport(QRect(0, 0, 100, 50));
        view->load(m_stub.url(QStringLiteral("/page.html")));
        QVERIFY(finished.wait(loadTimeout));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY_EVENTUALLY_WITHIN(ends.allEnded(), loadTimeout);

        // Every later load fails too, as a load, after the call has returned.
        view->load(m_stub.url(QStringLiteral("/page.html")));
        QCOMPARE(finished.count(), 1);
        QVERIFY(finished.wait(loadTimeout));
        QCOMPARE(finished.at(1).at(0).toBool(), false);
        QCOMPARE(stageItem(m_window)->property("loading").toBool(), false);
    }

    // The user's input on the view reaches the page, which shows what it did in its next frame:
    // a tap, or a key once Tab has brought the focus to the view.
    void inputReachesThePage_data()
    {
        QTest::addColumn<QByteArray>("event");
        QTest::addColumn<bool>("tab");
        QTest::newRow("tap") << QByteArray("click") << false;
        QTest::newRow("double tap") << QByteArray("dblclick") << false;
        QTest::newRow("key") << QByteArray("keydown") << true;
    }

    void inputReachesThePage()
    {
        QFETCH(QByteArray, event);
        QFETCH(bool, tab);
        m_stub.answer(QStringLiteral("/input.html"),
            "<!doctype html><html><head><style>html,body{margin:0;height:100%;"
            "overflow:hidden;background:rgb(0,160,0)}</style></head><body><script>"
            "addEventListener('"
                + event
                + "',function(){document.body.style.background='rgb(0,0,200)'})"
                  "</script></body></html>",
            200, "text/html; charset=utf-8");
        std::unique_ptr<NativeWebView> view = m_host->create();
        QSignalSpy finished(view.get(), &NativeWebView::loadFinished);
        view->setViewport(QRect(0, 0, 720, 840));
        view->load(m_stub.url(QStringLiteral("/input.html")));
        QVERIFY(finished.wait(loadTimeout));
        QVERIFY_EVENTUALLY_WITHIN(
            near(m_window.grabWindow().pixel(360, 400), pageColour), loadTimeout);

        const QPoint inside(180, 200);
        if (tab) {
            QTest::keyClick(&m_window, Qt::Key_Tab);
            QVERIFY(stageItem(m_window)->hasActiveFocus());
        }
        const auto act = [&] {
            if (tab)
                QTest::keyClick(&m_window, Qt::Key_A);
            else if (event == "dblclick")
                QTest::mouseDClick(&m_window, Qt::LeftButton, {}, inside);
            else
                QTest::mouseClick(&m_window, Qt::LeftButton, {}, inside);
        };
        // The engine drops the input that comes in the first moments after the page's first frame,
        // which nothing outside the page can see: the user tries again, as a user would, until
        // the page answers.
        const QColor changed(0, 0, 200);
        bool answered = false;
        for (int attempt = 0; attempt < 60 && !answered; ++attempt) {
            act();
            answered
                = waitForEvent([&] { return near(m_window.grabWindow().pixel(360, 400), changed); },
                    nullptr, 1000);
        }
        QVERIFY(answered);
    }

    // The app's own window, an episode's video playing in a real player: the video's pane, which
    // Tab reaches as it reaches every control, shows the focus ring while it has the keyboard's
    // focus, and the ring goes with the focus, or with a tap on the pane, which keeps the focus
    // and ends the keyboard's turn as a tap anywhere in the app does.
    void paneShowsTheFocusRing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("tapAfter");
        QTest::newRow("tab") << int(Qt::Key_Tab) << false;
        QTest::newRow("shift tab") << int(Qt::Key_Backtab) << false;
        QTest::newRow("tap on the pane") << int(Qt::Key_Tab) << true;
    }

    void paneShowsTheFocusRing()
    {
        QFETCH(int, key);
        QFETCH(bool, tapAfter);
        f->stub.answerFile(
            QStringLiteral("/SorvanTvFeeds/getEpisode.aspx"), QStringLiteral("episode_345.xml"));
        f->stub.answer(QStringLiteral("/embed/yt345"), page(), 200, "text/html; charset=utf-8");
        QVERIFY(f->loadAppWindow(QSize(360, 640)));
        QQuickWindow* window = f->ui->window();
        m_appViews->setStage(window, f->engine.get());
        QVERIFY(f->startApp());
        f->settle(400);
        f->app->navigator()->pushScreen(
            ScreenKind::EpisodeView, QVariantMap { { "EpisodeID", 345 }, { "ProgID", 12 } });
        auto* episode = qobject_cast<EpisodeView*>(f->app->navigator()->activeScreen());
        QVERIFY(episode && f->waitFor([&] { return episode->answered(); }));
        f->settle(1200);
        QVERIFY(f->ui->tap("btnPlayVideo"));
        f->settle(50);
        QQuickItem* pane = stageItem(*window);
        QVERIFY(pane);
        QQuickItem* ring = pane->findChild<QQuickItem*>(QStringLiteral("focusRing"));
        QVERIFY(ring);
        // The page's colour at the pane's corner, where the ring draws when it shows.
        const QPoint corner(2, 2);
        const QPoint inside(pane->width(), pane->height() / 2);
        QVERIFY_EVENTUALLY_WITHIN(
            near(window->grabWindow().pixel(inside), pageColour), loadTimeout);
        QVERIFY(near(window->grabWindow().pixel(corner), pageColour));
        QVERIFY(!ring->isVisible());

        const Qt::KeyboardModifiers modifiers
            = key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
        const auto press = [&] {
            QTest::keyClick(window, Qt::Key(key), modifiers);
            f->settle(50);
        };
        for (int stops = 0; stops < 40 && !pane->hasActiveFocus(); ++stops)
            press();
        QVERIFY(pane->hasActiveFocus());
        QVERIFY(ring->isVisible());
        QVERIFY(!near(window->grabWindow().pixel(corner), pageColour));
        QVERIFY(near(window->grabWindow().pixel(inside), pageColour));

        if (tapAfter) {
            QTest::mouseClick(window, Qt::LeftButton, {}, inside / 2);
            f->settle(50);
            QVERIFY(pane->hasActiveFocus());
        } else {
            press();
            QVERIFY(!pane->hasActiveFocus());
            QVERIFY(window->activeFocusItem());
        }
        QVERIFY(!ring->isVisible());
        QVERIFY(near(window->grabWindow().pixel(corner), pageColour));
    }

private:
    QQuickWindow m_window;
    FeedStub m_stub;
    // Another server on the same host, under another port.
    FeedStub m_otherPort;
    // The app's web views, for a test of the app's own window.
    std::optional<PlayerWebViewHost> m_appViews;
    std::optional<UiFixture> f;
    QPointer<QQuickItem> m_cover;
    std::optional<PlayerWebViewHost> m_host;
};

// The app that holds a page until it is killed: a window, a view on it showing the page at
// `address`, and, once the page has loaded, "holding <the player's process id>" on the standard
// output.
int holdAPage(const QUrl& address)
{
    UiFixture app;
    QQuickWindow window;
    window.resize(360, 480);
    window.show();
    PlayerWebViewHost host(player);
    host.setStage(&window, app.makeUi().engine());
    std::unique_ptr<NativeWebView> view = host.create();
    if (!view)
        return 1;
    QObject::connect(view.get(), &NativeWebView::loadFinished, [&host] {
        const QList<qint64> players = host.players();
        QFile out;
        if (players.size() == 1 && out.open(stdout, QIODevice::WriteOnly))
            out.write("holding " + QByteArray::number(players.constFirst()) + "\n");
    });
    view->setViewport(QRect(0, 0, 720, 840));
    view->load(address);
    return QCoreApplication::exec();
}

int main(int argc, char* argv[])
{
    // Device pixels differ from the items' logical pixels, so the viewport's mapping shows.
    qputenv("QT_SCALE_FACTOR", "2");
    // Chromium ends the whole process when run as root with its sandbox on (CTest sets this too).
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    QGuiApplication application(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--hold-a-page") == 0)
        return holdAPage(QUrl(QString::fromLocal8Bit(argv[2])));
    TestDesktopWebView test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopwebview.moc"
