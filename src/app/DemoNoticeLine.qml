import QtQuick
import SorvanTv

// The line under the header while the app runs on the demo feed: what it runs on, where the
// settings file goes, and a close control. It takes no room once dismissed.
Rectangle {
    id: line
    objectName: "demoNotice"
    required property DemoNotice notice
    visible: notice.shown
    height: visible ? Math.max(label.implicitHeight + 16 * Theme.ratio, Theme.touchTarget) : 0
    color: Theme.paleBlue

    Text {
        id: label
        objectName: "lblDemoNotice"
        anchors.left: parent.left
        anchors.leftMargin: 20 * Theme.ratio
        anchors.right: close.left
        anchors.verticalCenter: parent.verticalCenter
        text: line.notice.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Theme.navy
        font.family: Theme.bodyFont
        font.pixelSize: Theme.fontSize(24, 12)
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Item {
        id: close
        objectName: "demoNoticeClose"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.touchTarget
        height: Theme.touchTarget
        activeFocusOnTab: true
        Keys.onReturnPressed: line.notice.dismiss()
        Keys.onEnterPressed: line.notice.dismiss()
        Keys.onSpacePressed: line.notice.dismiss()

        Image {
            anchors.centerIn: parent
            width: Theme.scaled(36, 18)
            height: width
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
            source: "qrc:/SorvanTv/assets/ion_close.svg"
        }
        Rectangle {
            anchors.fill: parent
            visible: close.activeFocus
            color: "transparent"
            border.color: Theme.blue
            border.width: 2
            radius: 4
        }
        TouchTarget {
            name: "إخفاء التنبيه"
            onTapped: line.notice.dismiss()
        }
    }
}
