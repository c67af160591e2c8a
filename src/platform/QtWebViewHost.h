#pragma once

#include "DesktopSound.h"
#include "WebViewHost.h"

#include <QList>
#include <QPointer>

class QQmlComponent;
class QQmlEngine;
class QQuickWindow;
class QtStageWebView;

// Web views on QtWebView's QML WebView (on the desktop, the web engine's own view), each an item
// over the stage's content, above every other item (popups included). Viewports are in the window's
// device pixels. The app reaches these views through CheckedPlatform; this host applies the same
// web view policy itself as well, since QtWebView has no navigation hook of its own: a refused
// address is reported as a failed load. Where the web engine's view is used, a page also stays on
// the scheme, host and port its view was sent to, runs no "javascript:" link and opens no window;
// a navigation refused there ends as a failed load too.
class QtWebViewHost final : public WebViewHost, public SoundSource
{
public:
    QtWebViewHost();
    ~QtWebViewHost() override;

    // QtWebView's set-up; must run before the QGuiApplication is made. It loads no web engine.
    static void initialize();

    // The window the views go on, and the engine that makes their items; set once the QML has
    // loaded. Until then isAvailable() is false and create() gives null. The views' own QML is
    // loaded on the first isAvailable() or create().
    void setStage(QQuickWindow* window, QQmlEngine* engine);

    // False too when the web view's QML cannot be made (its module is missing at run time).
    bool isAvailable() const override;
    std::unique_ptr<NativeWebView> create() override;

    // Every open view drops its page, and with it whatever the page was playing.
    void silence() override;

    int openCount() const;

private:
    QQmlComponent* component() const;
    // Whether a page's item is still on the stage (one that is going is taken off at once).
    static bool stageHasPage(QQuickWindow* window);
    static void releaseEngine(QQuickWindow* window);

    QPointer<QQuickWindow> m_window;
    QPointer<QQmlEngine> m_engine;
    mutable QPointer<QQmlComponent> m_component;
    QList<QPointer<QtStageWebView>> m_views;
};
