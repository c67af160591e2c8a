import QtQuick
import SorvanTv

// An empty page under the header.
Item {
    required property Screen screen
    required property real actionBarHeight
    objectName: screen ? screen.name : ""
}
