import QtQuick
import SorvanTv

// A control of a reminder's row: a small outlined pill with an icon and a word, at least 48
// pixels each way to the finger however small it is drawn. It takes its taps for itself, so the
// row under it does not open; Tab reaches it after its row, and Return, Enter or Space press it.
Item {
    id: control
    property string text
    // What a screen reader says: which row's reminder the control acts on.
    property string name
    property string icon
    signal tapped()

    implicitWidth: Math.max(Theme.touchTarget, pill.width)
    implicitHeight: Math.max(Theme.touchTarget, pill.height)

    Accessible.role: Accessible.Button
    Accessible.name: name
    function accessiblePressAction() { control.tapped() }
    activeFocusOnTab: true
    Keys.onPressed: (event) => {
        if (Theme.activates(event)) {
            event.accepted = true
            control.tapped()
        }
    }
    FocusRing { }

    Rectangle {
        id: pill
        anchors.centerIn: parent
        width: content.implicitWidth + 2 * Theme.scaled(18, 9)
        height: Theme.scaled(52, 26)
        radius: height / 2
        color: press.pressed ? Theme.pressedRow : Theme.white
        border.color: Theme.blue
        border.width: Math.max(1, Math.round(2 * Theme.ratio))

        Row {
            id: content
            anchors.centerIn: parent
            spacing: Theme.scaled(8, 4)

            Image {
                visible: control.icon !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.scaled(28, 14)
                height: width
                sourceSize.width: Math.round(width)
                sourceSize.height: Math.round(height)
                source: control.icon
            }
            Text {
                Accessible.ignored: true
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                textFormat: Text.PlainText
                font.family: Theme.headingFont
                font.pixelSize: Theme.fontSize(22, 10)
                font.bold: true
                color: Theme.blue
            }
        }
    }

    MouseArea {
        id: press
        anchors.fill: parent
        onClicked: control.tapped()
    }
}
