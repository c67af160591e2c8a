import QtQuick
import SorvanTv

// The scroll bar of the horizontal strips: a track and a thumb, nothing else, along the foot of
// `flickable`. It shows only when the strip is wider than its view, where the view is and how
// much of the strip it holds; the thumb brightens while the strip moves. A finger moves the strip,
// not the bar. Drawn with Qt Quick alone, so that no strip loads the controls library for it.
Item {
    id: bar
    required property Flickable flickable

    parent: flickable
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    height: 4
    z: 1
    visible: flickable.visibleArea.widthRatio < 1

    Rectangle {
        anchors.fill: parent
        color: Theme.scrollTrack
        radius: 2
    }
    Rectangle {
        x: Math.max(0, bar.flickable.visibleArea.xPosition) * bar.width
        width: Math.min(1, bar.flickable.visibleArea.widthRatio) * bar.width
        height: parent.height
        radius: 2
        color: Theme.scrollHandle
        opacity: bar.flickable.moving ? 1 : 0.4
    }
}
