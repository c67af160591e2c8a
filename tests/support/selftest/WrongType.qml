import QtQuick

// Assigns a string to an int property: the engine cannot convert it.
Item {
    property int count
    Component.onCompleted: count = "many"
}
