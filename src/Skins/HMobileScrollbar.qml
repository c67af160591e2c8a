import QtQuick
import QtQuick.Controls.Basic
import SorvanTv

// The scroll bar of the horizontal strips: a track and a thumb, nothing else.
ScrollBar {
    id: bar
    orientation: Qt.Horizontal
    policy: ScrollBar.AsNeeded
    height: 4
    padding: 0
    background: Rectangle {
        implicitHeight: 4
        color: Theme.scrollTrack
        radius: 2
    }
    contentItem: Rectangle {
        implicitHeight: 4
        radius: 2
        color: Theme.scrollHandle
        opacity: bar.active ? 1 : 0.4
    }
}
