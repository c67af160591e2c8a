import QtQuick
import SorvanTv

// An entry of the contact block: its caption and the value a tap opens.
MouseArea {
    id: link
    property string caption
    property string value
    signal tapped()

    height: Theme.scaled(80, 48)
    onClicked: link.tapped()
    Accessible.role: Accessible.Link
    Accessible.name: caption + " " + value
    function accessiblePressAction() { link.tapped() }
    activeFocusOnTab: true
    Keys.onPressed: (event) => {
        if (Theme.activates(event)) {
            event.accepted = true
            link.tapped()
        }
    }
    FocusRing { }

    // At the entry's start: on the right, under the block's heading.
    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16 * Theme.ratio
        Text {
            Accessible.ignored: true
            text: link.caption + ":"
            textFormat: Text.PlainText
            color: Theme.hintText
            font.family: Theme.bodyFont
            font.pixelSize: Theme.fontSize(28, 13)
        }
        Text {
            Accessible.ignored: true
            text: link.value
            textFormat: Text.PlainText
            color: link.pressed ? Theme.navy : Theme.blue
            font.underline: true
            font.family: Theme.bodyFont
            font.pixelSize: Theme.fontSize(28, 13)
        }
    }
}
