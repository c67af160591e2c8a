import QtQuick
import SorvanTv

// The line under the header while the app runs on the demo feed: what it runs on, where the
// settings file goes, and a close control. It takes no room once dismissed.
Rectangle {
    id: line
    objectName: "demoNotice"
    required property DemoNotice notice
    // While a popup, the side menu or a playing video covers the window, the line keeps its place
    // but is out of the focus chain and of a screen reader's tree.
    property bool covered: false
    visible: notice.shown && !covered
    height: notice.shown ? Math.max(label.implicitHeight + 16 * Theme.ratio, Theme.touchTarget) : 0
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

        Image {
            anchors.centerIn: parent
            width: Theme.scaled(36, 18)
            height: width
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
            source: "qrc:/SorvanTv/assets/ion_close.svg"
        }
        TouchTarget {
            name: "إخفاء التنبيه"
            onTapped: line.notice.dismiss()
        }
    }
}
