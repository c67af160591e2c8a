import QtQuick
import SorvanTv

// The keyboard focus ring of a control: two bands drawn just inside the control's box, a dark
// one outside and a light one within, so that it shows on every background of the app. It is
// shown while the control holds the keyboard focus and the keyboard is in use (Theme), and a
// control that takes the focus is scrolled into view. It takes no taps and is nothing to a screen reader.
Rectangle {
    id: ring
    objectName: "focusRing"
    // The item whose focus the ring shows; its parent unless told.
    property Item control: parent
    readonly property bool shown: control !== null && control.activeFocus && Theme.keyboardMode

    anchors.fill: parent
    visible: shown
    z: 100

    onShownChanged: if (shown) Theme.reveal(control)

    // The ring is its own outer band, which costs each control one item less.
    color: "transparent"
    border.width: Theme.focusRingBand
    border.color: Theme.focusRingDark
    Rectangle {
        anchors.fill: parent
        anchors.margins: Theme.focusRingBand
        color: "transparent"
        radius: Math.max(0, ring.radius - Theme.focusRingBand)
        border.width: Theme.focusRingBand
        border.color: Theme.focusRingLight
    }
}
