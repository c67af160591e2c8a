import QtQuick
import QtWebView

// The page of a native web view, laid over the stage by QtWebViewHost. `loadFinished` reports the
// end of every load, whether it succeeded, failed or was stopped by the next one.
WebView {
    id: view

    signal loadFinished(bool ok)

    objectName: "stageWebView"
    Accessible.name: qsTr("صفحة الفيديو")

    onLoadingChanged: function (request) {
        if (request.status === WebView.LoadSucceededStatus)
            view.loadFinished(true)
        else if (request.status !== WebView.LoadStartedStatus)
            view.loadFinished(false)
    }
}
