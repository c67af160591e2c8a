import QtQuick
import SorvanTv

// A rounded text button of the screens' boxes.
Rectangle {
    id: button
    property string text
    signal tapped()
    width: label.implicitWidth + 48 * Theme.ratio
    height: Theme.scaled(72, 48)
    radius: height / 2
    color: !enabled ? Theme.disabled : tap.pressed ? Theme.navy : Theme.blue
    Text {
        Accessible.ignored: true
        id: label
        anchors.centerIn: parent
        text: button.text
        textFormat: Text.PlainText
        color: Theme.white
        font.family: Theme.headingFont
        font.pixelSize: Theme.fontSize(24, 12)
    }
    TouchTarget {
        id: tap
        name: button.text
        onTapped: button.tapped()
    }
}
