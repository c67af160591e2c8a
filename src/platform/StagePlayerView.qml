import QtQuick
import SorvanTv

// A web view's page on the stage, drawn by its player: laid over the stage by PlayerWebViewHost.
// Tab reaches it, and while it has the focus the keys go to the page. The pane lies beside the
// app's own content, not in it: a finger or a mouse on it ends the keyboard's turn here, as it
// does there.
PlayerFrame {
    id: pane
    objectName: "stageWebView"
    activeFocusOnTab: true
    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("صفحة الفيديو")
    Accessible.focusable: true

    PointHandler {
        onActiveChanged: if (active) Theme.keyboardMode = false
    }

    FocusRing { }
}
