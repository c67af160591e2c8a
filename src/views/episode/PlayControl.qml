import QtQuick
import SorvanTv

// The play control in the middle of a video screen's picture: the play mark, pressed in under
// the finger. The screen names it for a screen reader (Accessible.name) and plays on tapped().
Item {
    id: control
    objectName: "btnPlayVideo"
    anchors.centerIn: parent
    width: Theme.scaled(150, 64)
    height: width
    Accessible.role: Accessible.Button
    // The button's own press action, listed once and first.
    function accessiblePressAction() { control.tapped() }
    activeFocusOnTab: true
    Keys.onPressed: (event) => {
        if (Theme.activates(event)) {
            event.accepted = true
            control.tapped()
        }
    }

    signal tapped()

    FocusRing { }

    Image {
        anchors.fill: parent
        source: "qrc:/SorvanTv/assets/play.svg"
        sourceSize.width: Math.round(width)
        sourceSize.height: Math.round(height)
        scale: playTap.pressed ? 0.92 : 1
        Behavior on scale { NumberAnimation { duration: 100 } }
    }
    TapHandler {
        id: playTap
        onTapped: control.tapped()
    }
}
