import QtQuick
import SorvanTv

// A web view's page on the stage, drawn by its player: laid over the stage by PlayerWebViewHost.
// Tab reaches it, and while it has the focus the keys go to the page.
PlayerFrame {
    objectName: "stageWebView"
    activeFocusOnTab: true
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("صفحة الفيديو")
    Accessible.focusable: true
}
