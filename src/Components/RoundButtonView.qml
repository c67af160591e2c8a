import QtQuick
import SorvanTv

// A small round button with a sign on it.
Rectangle {
    id: button
    property string label
    property string accessibleName
    signal tapped()
    width: 64 * App.Ratio
    height: width
    radius: width / 2
    color: tap.pressed ? "#0d2a5c" : "#1a499a"
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Text {
        anchors.centerIn: parent
        text: button.label
        color: "#ffffff"
        font.pixelSize: Math.max(16, 36 * App.Ratio)
        font.bold: true
    }
    // The touch target is larger than the drawing.
    TapHandler {
        id: tap
        margin: Math.max(0, (48 - button.width) / 2)
        onTapped: button.tapped()
    }
}
