import QtQuick

// Each size follows the other: the engine reports a binding loop while it creates this.
Rectangle {
    width: height + 1
    height: width + 1
}
