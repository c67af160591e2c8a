import QtQuick
import SorvanTv

// The notification reader: the dark layer over the whole application with the close control,
// a bell, the heading and the message, drawn in the popup frame. The message is plain text, so
// markup in it is shown as written; a long one scrolls. The dark layer takes every tap the close
// control does not, so the screen behind takes none.
Item {
    id: view
    objectName: "CommandsPopUp"
    required property CommandsPopUp popup

    width: Math.max(frame.minimumWidth, popup.width)
    height: Math.max(frame.minimumHeight, popup.height)
    opacity: popup.opacity

    onWidthChanged: layoutPassed()
    onHeightChanged: layoutPassed()
    Component.onCompleted: layoutPassed()

    function layoutPassed() {
        popup.ResizeMe()
        popup.updateCompleteHandler()
    }

    Connections {
        target: view.popup
        function onClearFocusRequested() {
            // Only an editor holds the soft keyboard; the window's own focus chain stays as is.
            const focused = view.Window.activeFocusItem
            if (focused && focused.cursorPosition !== undefined)
                focused.focus = false
            Qt.inputMethod.hide()
        }
    }

    Popup {
        id: frame
        anchors.fill: parent
        backgroundColor: "#363636"
        backgroundOpacity: 0.9

        MouseArea {
            objectName: "darkLayer"
            anchors.fill: parent
            hoverEnabled: true
            Accessible.role: Accessible.Pane
            Accessible.name: "خلفية نافذة الإشعار"
            onWheel: (wheel) => { wheel.accepted = true }
        }

        MouseArea {
            id: closeControl
            objectName: "ion_close"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: 20 * App.Ratio
            width: Math.max(48, 80 * App.Ratio)
            height: width
            Accessible.role: Accessible.Button
            Accessible.name: "إغلاق"
            onClicked: view.popup.closeMe()

            Image {
                anchors.centerIn: parent
                width: parent.width * 0.6
                height: width
                source: "qrc:/SorvanTv/assets/ion_close.svg"
                sourceSize.width: width
                sourceSize.height: height
            }
        }

        Column {
            id: heading
            anchors.top: closeControl.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 80 * App.Ratio
            spacing: 16 * App.Ratio

            Image {
                objectName: "bell"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.max(40, 96 * App.Ratio)
                height: width
                sourceSize: Qt.size(width, height)
                source: "qrc:/SorvanTv/assets/icon_notification_white.svg"
            }
            Text {
                objectName: "lblHeading"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "إشعار من القناة"
                textFormat: Text.PlainText
                color: "#ffffff"
                font.family: "Noto Kufi Arabic"
                font.bold: true
                font.pixelSize: Math.max(16, 36 * App.Ratio)
            }
        }

        Flickable {
            id: messageArea
            objectName: "messageArea"
            anchors.top: heading.bottom
            anchors.topMargin: 30 * App.Ratio
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 60 * App.Ratio
            anchors.horizontalCenter: parent.horizontalCenter
            width: heading.width
            clip: true
            contentHeight: lblMessage.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            Text {
                id: lblMessage
                objectName: "lblMessage"
                width: messageArea.width
                text: view.popup.lblMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: "#ffffff"
                lineHeight: 1.2
                font.family: "Noto Naskh Arabic"
                font.pixelSize: Math.max(15, 32 * App.Ratio)
            }
        }
    }
}
