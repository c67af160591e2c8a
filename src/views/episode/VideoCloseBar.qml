import QtQuick
import QtQuick.Window
import SorvanTv

// The strip at the bottom of the stage that the video's web view leaves free: the close control.
// Hidden, and out of the layout, while no video is open.
Rectangle {
    id: bottomCloseButton
    objectName: "bottomCloseButton"
    required property VideoPlayback video
    height: video.closeStripHeight
    visible: video.bottomCloseButtonVisible
    color: Theme.navy
    z: 8
    Accessible.role: Accessible.Button
    Accessible.name: "إغلاق الفيديو"
    function accessiblePressAction() { bottomCloseButton.closed() }
    activeFocusOnTab: true
    Keys.onPressed: (event) => {
        if (Theme.activates(event)) {
            event.accepted = true
            bottomCloseButton.closed()
        }
    }
    FocusRing { }

    signal closed()

    // In a wide window the video covers the whole window, and the strip under it runs on to the
    // window's edges in its colour, as the header's colour does; beside the app's column it is
    // only colour, under the column's content.
    Rectangle {
        objectName: "closeStripBand"
        parent: bottomCloseButton.Window.contentItem
        visible: bottomCloseButton.visible && App.metrics.wide
        z: -1
        y: parent ? parent.height - height : 0
        width: parent ? parent.width : 0
        height: bottomCloseButton.height
        color: Theme.navy
        Accessible.ignored: true
    }

    // A media control: left to right, the sign before its caption, in the right-to-left layout
    // too.
    Row {
        anchors.centerIn: parent
        spacing: 14 * Theme.ratio
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true

        Image {
            objectName: "btnBottomCloseVideo"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(bottomCloseButton.height * 0.6, Theme.scaled(52, 24))
            height: width
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
            source: "qrc:/SorvanTv/assets/ion_close.svg"
        }
        Text {
            // The strip says its caption; the caption is no object of its own.
            Accessible.ignored: true
            anchors.verticalCenter: parent.verticalCenter
            text: "إغلاق الفيديو"
            color: Theme.white
            font.family: Theme.headingFont
            font.bold: true
            font.pixelSize: Theme.textSize(Math.max(13, Math.min(bottomCloseButton.height * 0.3, 30 * Theme.ratio)))
        }
    }

    // A mouse area, not a tap handler: the strip lies over the footer, and a tap on it must end
    // here rather than reach the tab below as well.
    MouseArea {
        anchors.fill: parent
        onClicked: bottomCloseButton.closed()
    }
}
