import QtQuick
import QtWebEngine

// The player's page: the web engine's own view, which lets the player decide every navigation,
// filling the player's window. What it does is told to `guard`, which also says which
// navigations it may make: the address, whether a load runs, and the end of every load, whether
// it succeeded, failed or was stopped by the next one.
WebEngineView {
    id: view

    // Set by the player before the page is made.
    required property QtObject guard

    focus: true

    // A page opens no windows and reads no local files.
    settings.javascriptCanOpenWindows: false
    settings.localContentCanAccessFileUrls: false
    settings.localContentCanAccessRemoteUrls: false

    // A link or a form whose address is a "javascript:" one runs nothing: the engine runs such an
    // address inside the page without asking the view first. The page's own handlers of the same
    // tap still run (players often put their controls on "javascript:void(0)" links). The guard
    // lives in a world of its own, out of the page's reach, in every frame.
    Component.onCompleted: view.userScripts.collection = [{
            name: "refuseScriptAddresses",
            injectionPoint: WebEngineScript.DocumentCreation,
            worldId: WebEngineScript.ApplicationWorld,
            runsOnSubFrames: true,
            sourceCode: "(function () {"
                + "function scripted(url) {"
                + "  try { return new URL(url, document.baseURI).protocol === 'javascript:'; }"
                + "  catch (e) { return false; } }"
                + "function refuseLink(event) {"
                + "  var target = event.target;"
                + "  var link = target && target.closest ? target.closest('a[href], area[href]') : null;"
                + "  if (link && scripted(link.getAttribute('href'))) event.preventDefault(); }"
                + "addEventListener('click', refuseLink, true);"
                + "addEventListener('auxclick', refuseLink, true);"
                + "addEventListener('submit', function (event) {"
                + "  var form = event.target;"
                + "  var action = event.submitter && event.submitter.getAttribute('formaction');"
                + "  if (form && scripted(action || form.getAttribute('action') || ''))"
                + "    event.preventDefault(); }, true);"
                + "})();"
        }]

    onNavigationRequested: function (request) {
        if (!view.guard.mayNavigate(request.url, request.isMainFrame))
            request.reject()
    }

    // A request for a new window that nothing answers opens nothing.
    onNewWindowRequested: function (request) {}

    // What a page writes to its console is the page's business, not the app's log.
    onJavaScriptConsoleMessage: function (level, message, line, source) {}

    onUrlChanged: view.guard.addressChanged(view.url)

    onLoadingChanged: function (info) {
        view.guard.loadingChanged(view.loading)
        if (info.status === WebEngineView.LoadSucceededStatus)
            view.guard.loadFinished(true)
        else if (info.status !== WebEngineView.LoadStartedStatus)
            view.guard.loadFinished(false)
    }
}
