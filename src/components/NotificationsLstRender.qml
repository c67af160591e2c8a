import QtQuick
import SorvanTv

// One date group of the notifications list: the date as its heading, then one row per
// notification, a bell and one line. The inner list does not scroll by itself; its height and
// its rows' height (40 x Ratio, and never below a finger's touch target) come with the group.
Column {
    id: group
    objectName: "NotificationsLstRender"
    required property int index
    onParentChanged: Theme.keepListOrder(group, group.index)
    required property string dateSent
    required property var notifications
    required property real innerListHeight
    required property real rowHeight
    // A tap on the row at `row` of this group.
    signal rowTapped(int row)

    Text {
        Accessible.role: Accessible.Heading
        Accessible.name: text
        objectName: "lblDate"
        width: group.width
        topPadding: 24 * Theme.ratio
        bottomPadding: 12 * Theme.ratio
        leftPadding: 30 * Theme.ratio
        rightPadding: 30 * Theme.ratio
        text: group.dateSent
        textFormat: Text.PlainText
        // On the right like the rows, also a date without letters.
        horizontalAlignment: Text.AlignRight
        LayoutMirroring.enabled: false
        elide: Text.ElideRight
        color: Theme.blue
        font.family: Theme.headingFont
        font.bold: true
        font.pixelSize: Theme.fontSize(28, 13)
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
            height: group.rowHeight
            Accessible.role: Accessible.Button
            Accessible.name: lblName.text
            function accessiblePressAction() { group.rowTapped(index) }
            activeFocusOnTab: true
            Keys.onPressed: (event) => {
                if (Theme.listStep(event, row, index))
                    return
                if (Theme.activates(event)) {
                    event.accepted = true
                    group.rowTapped(index)
                }
            }
            FocusRing { }
            onClicked: group.rowTapped(index)

            Rectangle {
                anchors.fill: parent
                color: row.pressed ? Theme.pressedRow : Theme.white
            }
            Image {
                id: bell
                anchors.left: parent.left
                anchors.leftMargin: 30 * Theme.ratio
                anchors.verticalCenter: parent.verticalCenter
                width: 28 * Theme.ratio
                height: width
                sourceSize.width: Math.round(width)
                sourceSize.height: Math.round(height)
                source: "qrc:/SorvanTv/assets/icon_notification_menu.svg"
            }
            Text {
                Accessible.name: text
                id: lblName
                objectName: "lblName"
                anchors.left: bell.right
                anchors.leftMargin: 16 * Theme.ratio
                anchors.right: parent.right
                anchors.rightMargin: 30 * Theme.ratio
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.lblName ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.bodyText
                font.family: Theme.bodyFont
                font.pixelSize: Theme.fontSize(24, 11)
            }
            Rectangle {
                anchors.bottom: parent.bottom
                anchors.left: lblName.left
                anchors.right: parent.right
                height: 1
                color: Theme.lightSeparator
            }
        }
    }
}
