import QtQuick
import SorvanTv

// A small round button with a sign on it.
Rectangle {
    id: button
    property string label
    property string accessibleName
    signal tapped()
    width: 64 * Theme.ratio
    height: width
    radius: width / 2
    color: tap.pressed ? Theme.navy : Theme.blue
    Text {
        Accessible.ignored: true
        anchors.centerIn: parent
        text: button.label
        textFormat: Text.PlainText
        color: Theme.white
        font.pixelSize: Theme.fontSize(36, 16)
        font.bold: true
    }
    TouchTarget {
        id: tap
        name: button.accessibleName
        onTapped: button.tapped()
    }
}
