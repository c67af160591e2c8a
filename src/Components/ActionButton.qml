import QtQuick
import SorvanTv

// A rounded text button of the screens' boxes.
Rectangle {
    id: button
    property string text
    signal tapped()
    width: label.implicitWidth + 48 * App.Ratio
    height: Math.max(48, 72 * App.Ratio)
    radius: height / 2
    color: !enabled ? "#c9ced8" : tap.pressed ? "#0d2a5c" : "#1a499a"
    Accessible.role: Accessible.Button
    Accessible.name: text
    Text {
        id: label
        anchors.centerIn: parent
        text: button.text
        color: "#ffffff"
        font.family: "Noto Kufi Arabic"
        font.pixelSize: Math.max(12, 24 * App.Ratio)
    }
    TapHandler {
        id: tap
        onTapped: button.tapped()
    }
}
