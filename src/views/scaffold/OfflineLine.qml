import QtQuick
import SorvanTv

// The line at the top of a screen that shows answers kept from before because the network
// failed: since when, and a retry control. Hidden while every answer shown is fresh.
Rectangle {
    id: line
    objectName: "offlineLine"
    required property Screen screen
    // While a popup, the side menu or a playing video covers the screen, the line keeps its place
    // but is out of the focus chain and of a screen reader's tree.
    property bool covered: false
    visible: screen.offlineVisible && !covered
    height: Math.max(column.implicitHeight + 20 * Theme.ratio, Theme.touchTarget)
    color: Theme.paleBlue

    Row {
        id: column
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 20 * Theme.ratio
        anchors.rightMargin: 20 * Theme.ratio
        spacing: 16 * Theme.ratio

        Text {
            id: label
            objectName: "lblOffline"
            width: parent.width - retry.width - parent.spacing
            anchors.verticalCenter: parent.verticalCenter
            text: line.screen.offlineText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.navy
            font.family: Theme.bodyFont
            font.pixelSize: Theme.fontSize(24, 12)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        ActionButton {
            id: retry
            objectName: "btnOfflineRetry"
            anchors.verticalCenter: parent.verticalCenter
            text: "إعادة المحاولة"
            // Greyed while the retry is on its way.
            enabled: !line.screen.offlineRetrying
            onTapped: line.screen.retryOnline()
        }
    }
}
