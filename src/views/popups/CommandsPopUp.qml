import QtQuick
import SorvanTv

// The notification reader: a bell, the heading and the message below the close control. The
// message is plain text, so markup in it is shown as written; a long one scrolls.
PopupScaffold {
    id: view
    objectName: "CommandsPopUp"
    readonly property CommandsPopUp reader: popup as CommandsPopUp

    Column {
        id: heading
        anchors.top: view.closeControl.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 80 * Theme.ratio
        spacing: 16 * Theme.ratio

        Image {
            objectName: "bell"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.scaled(96, 40)
            height: width
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
            source: "qrc:/SorvanTv/assets/icon_notification_white.svg"
        }
        Text {
            objectName: "lblHeading"
            Accessible.role: Accessible.Heading
            Accessible.name: text
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "إشعار من القناة"
            textFormat: Text.PlainText
            color: Theme.white
            font.family: Theme.headingFont
            font.bold: true
            font.pixelSize: Theme.fontSize(36, 16)
        }
    }

    Flickable {
        id: messageArea
        objectName: "messageArea"
        anchors.top: heading.bottom
        anchors.topMargin: 30 * Theme.ratio
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 60 * Theme.ratio
        anchors.horizontalCenter: parent.horizontalCenter
        width: heading.width
        clip: true
        contentHeight: lblMessage.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        Text {
            id: lblMessage
            objectName: "lblMessage"
            Accessible.name: text
            width: messageArea.width
            text: view.reader.lblMessage
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.white
            lineHeight: 1.2
            font.family: Theme.bodyFont
            font.pixelSize: Theme.fontSize(32, 15)
        }
    }
}
