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
        backgroundColor: Theme.darkPopup
        backgroundOpacity: 0.9

        MouseArea {
            objectName: "darkLayer"
            anchors.fill: parent
            hoverEnabled: true
            // It only keeps the taps from the screen behind: no control of a screen reader's.
            Accessible.ignored: true
            onWheel: (wheel) => { wheel.accepted = true }
        }

        MouseArea {
            id: closeControl
            objectName: "ion_close"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: 20 * Theme.ratio
            width: Theme.scaled(80, 48)
            height: width
            Accessible.role: Accessible.Button
            Accessible.name: "إغلاق"
            function accessiblePressAction() { view.popup.closeMe() }
            activeFocusOnTab: true
            Keys.onPressed: (event) => {
                if (Theme.activates(event)) {
                    event.accepted = true
                    view.popup.closeMe()
                }
            }
            FocusRing { }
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
            width: parent.width - 80 * Theme.ratio
            spacing: 16 * Theme.ratio

            Image {
                objectName: "bell"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.scaled(96, 40)
                height: width
                sourceSize: Qt.size(width, height)
                source: "qrc:/SorvanTv/assets/icon_notification_white.svg"
            }
            Text {
                Accessible.name: text
                objectName: "lblHeading"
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
                Accessible.name: text
                id: lblMessage
                objectName: "lblMessage"
                width: messageArea.width
                text: view.popup.lblMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Theme.white
                lineHeight: 1.2
                font.family: Theme.bodyFont
                font.pixelSize: Theme.fontSize(32, 15)
            }
        }
    }
}
