import QtQuick
import SorvanTv

// One date group of the notifications list: the date as its heading, then one row per
// notification, a bell and one line. The inner list does not scroll by itself; its height,
// (count + 1) x 40 x Ratio, comes with the group.
Column {
    id: group
    objectName: "NotificationsLstRender"
    required property int index
    required property string dateSent
    required property var notifications
    required property real innerListHeight
    // A tap on the row at `row` of this group.
    signal rowTapped(int row)

    Text {
        objectName: "lblDate"
        width: group.width
        topPadding: 24 * App.Ratio
        bottomPadding: 12 * App.Ratio
        leftPadding: 30 * App.Ratio
        rightPadding: 30 * App.Ratio
        text: group.dateSent
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: "#1a499a"
        font.family: "Noto Kufi Arabic"
        font.bold: true
        font.pixelSize: Math.max(13, 28 * App.Ratio)
    }

    ListView {
        id: inner
        objectName: "lstNotifications"
        width: group.width
        height: group.innerListHeight
        interactive: false
        model: group.notifications

        delegate: MouseArea {
            id: row
            required property int index
            required property var modelData
            objectName: "notificationRow" + index
            width: inner.width
            height: 40 * App.Ratio
            Accessible.role: Accessible.Button
            Accessible.name: lblName.text
            onClicked: group.rowTapped(index)

            Rectangle {
                anchors.fill: parent
                color: row.pressed ? "#e8edf6" : "#ffffff"
            }
            Image {
                id: bell
                anchors.left: parent.left
                anchors.leftMargin: 30 * App.Ratio
                anchors.verticalCenter: parent.verticalCenter
                width: 28 * App.Ratio
                height: width
                sourceSize: Qt.size(width, height)
                source: "qrc:/SorvanTv/assets/icon_notification_menu.svg"
            }
            Text {
                id: lblName
                objectName: "lblName"
                anchors.left: bell.right
                anchors.leftMargin: 16 * App.Ratio
                anchors.right: parent.right
                anchors.rightMargin: 30 * App.Ratio
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.lblName ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: "#333333"
                font.family: "Noto Naskh Arabic"
                font.pixelSize: Math.max(11, 24 * App.Ratio)
            }
            Rectangle {
                anchors.bottom: parent.bottom
                anchors.left: lblName.left
                anchors.right: parent.right
                height: 1
                color: "#ececec"
            }
        }
    }
}
