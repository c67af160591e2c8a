import QtQuick
import QtQuick.Window

// The floor of the start-up benchmark: a window with one rectangle, nothing else.
Window {
    width: 405
    height: 720
    visible: true
    color: "#f2f2f2"

    Rectangle {
        anchors.fill: parent
        anchors.margins: 40
        color: "#1f4e79"
    }
}
