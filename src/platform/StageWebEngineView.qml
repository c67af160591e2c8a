import QtQuick
import QtWebEngine

// The desktop's page of a web view, on the web engine's own view, which (unlike QtWebView) lets
// the app decide every navigation. Laid over the stage by QtWebViewHost. `loadFinished` reports
// the end of every load, whether it succeeded, failed or was stopped by the next one.
WebEngineView {
    id: view

    signal loadFinished(bool ok)

    // Set by the host: says which navigations the page may make.
    property QtObject guard: null

    objectName: "stageWebView"
    Accessible.name: qsTr("صفحة الفيديو")

    // A page opens no windows and reads no local files.
    settings.javascriptCanOpenWindows: false
    settings.localContentCanAccessFileUrls: false
    settings.localContentCanAccessRemoteUrls: false

    onNavigationRequested: function (request) {
        if (!view.guard || !view.guard.mayNavigate(request.url, request.isMainFrame))
            request.reject()
    }

    // A request for a new window that nothing answers opens nothing.
    onNewWindowRequested: function (request) {}

    // What a page writes to its console is the page's business, not the app's log.
    onJavaScriptConsoleMessage: function (level, message, line, source) {}

    onLoadingChanged: function (info) {
        if (info.status === WebEngineView.LoadSucceededStatus)
            view.loadFinished(true)
        else if (info.status !== WebEngineView.LoadStartedStatus)
            view.loadFinished(false)
    }
}
