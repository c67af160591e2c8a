import QtQuick

// Reads a property of null when it completes.
Item {
    property var missing: null
    Component.onCompleted: width = missing.size
}
