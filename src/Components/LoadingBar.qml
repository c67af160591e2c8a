import QtQuick
import SorvanTv

// The loading animation every screen's top loader shows: a thin bar with a running highlight.
Item {
    id: loader
    width: 650 * App.Ratio
    height: Math.max(1, 2 * App.Ratio)
    clip: true
    property bool running: visible

    Rectangle {
        anchors.fill: parent
        color: "#331a499a"
    }
    Rectangle {
        id: runner
        width: parent.width * 0.3
        height: parent.height
        color: "#1a499a"
        NumberAnimation on x {
            from: -runner.width
            to: loader.width
            duration: 1200
            loops: Animation.Infinite
            running: loader.running
        }
    }
}
