import QtQuick
import SorvanTv

// The pull-to-refresh group: a double arrow that turns past the trigger, and its text; once
// released past the trigger, the loading text alone until the refresh has ended. The screen object
// says where and what.
Row {
    id: group
    objectName: "loadingGroup"
    required property Screen screen
    anchors.horizontalCenter: parent.horizontalCenter
    y: screen.loadGroupY + 10 * Theme.ratio
    z: 4
    spacing: 16 * Theme.ratio
    // While pulled, and while the refresh it started is on its way (its text then says so).
    visible: screen.loadingGroupVisible || screen.refreshTextVisible
    onHeightChanged: screen.loadingGroupHeight = height

    Image {
        objectName: "arrowImage"
        visible: group.screen.loadingGroupVisible
        anchors.verticalCenter: parent.verticalCenter
        width: 44 * Theme.ratio
        height: width
        sourceSize.width: Math.round(width)
        sourceSize.height: Math.round(height)
        source: "qrc:/SorvanTv/assets/double_arrow.svg"
        rotation: group.screen.arrowRotation
        Behavior on rotation { NumberAnimation { duration: 200 } }
    }
    Text {
        Accessible.name: text
        objectName: "loadText"
        anchors.verticalCenter: parent.verticalCenter
        text: group.screen.loadText
        textFormat: Text.PlainText
        font.family: Theme.bodyFont
        font.pixelSize: Theme.fontSize(26, 13)
        color: Theme.hintText
    }
}
