import QtQuick
import SorvanTv

// The header bar, the demo line and the screen stack under them: what the window shows once its
// first frame, the start-up picture alone, is on the screen.
Item {
    id: shell
    // Beside a wide window's column, the band that runs the header's colour on to the window's
    // edges: it takes the header's height.
    property Item headerBand: null

    Binding {
        target: shell.headerBand
        when: shell.headerBand !== null
        property: "height"
        value: actionBar.height
    }
    CustomActionBarSkin {
        id: actionBar
        width: parent.width
        z: 2
        // Under a popup, the side menu or a playing video, the header is out of the focus chain
        // and of a screen reader's tree; it keeps its place.
        visible: !covered
        readonly property bool covered: (App.navigator.activeScreen !== null
                                         && App.navigator.activeScreen.covered)
            || (App.header.menuOffset !== 0
                && Math.abs(App.header.menuOffset) >= App.metrics.MenuWidth)
    }

    DemoNoticeLine {
        id: demoLine
        anchors.top: actionBar.bottom
        width: parent.width
        z: 2
        notice: App.demoNotice
        covered: actionBar.covered
    }

    // The screens take what the header and the demo line leave; the side menu covers both.
    Loader {
        objectName: "screenStack"
        anchors.top: demoLine.bottom
        width: parent.width
        height: parent.height - actionBar.height - demoLine.height
        sourceComponent: ScreenStack {
            actionBarHeight: actionBar.height + demoLine.height
        }
    }
}
