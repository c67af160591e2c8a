import QtQuick
import SorvanTv

// An entry of the contact block: its caption and the value a tap opens.
MouseArea {
    id: link
    property string caption
    property string value
    signal tapped()
    readonly property real r: App.metrics.Ratio

    height: Math.max(48, 80 * r)
    onClicked: link.tapped()
    Accessible.role: Accessible.Link
    Accessible.name: caption + " " + value

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16 * link.r
        Text {
            text: link.caption + ":"
            textFormat: Text.PlainText
            color: "#5b6270"
            font.family: "Noto Naskh Arabic"
            font.pixelSize: Math.max(13, 28 * link.r)
        }
        Text {
            text: link.value
            textFormat: Text.PlainText
            color: link.pressed ? "#0d2a5c" : "#1a499a"
            font.underline: true
            font.family: "Noto Naskh Arabic"
            font.pixelSize: Math.max(13, 28 * link.r)
        }
    }
}
