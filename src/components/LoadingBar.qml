import QtQuick
import SorvanTv

// The loading animation every screen's top loader shows: a thin bar with a running highlight.
Item {
    id: loader
    width: 650 * Theme.ratio
    height: Theme.scaled(2, 1)
    clip: true
    property bool running: visible

    Rectangle {
        anchors.fill: parent
        color: Theme.loadingTrack
    }
    Rectangle {
        id: runner
        width: parent.width * 0.3
        height: parent.height
        color: Theme.blue
        NumberAnimation on x {
            from: -runner.width
            to: loader.width
            duration: 1200
            loops: Animation.Infinite
            running: loader.running
        }
    }
}
