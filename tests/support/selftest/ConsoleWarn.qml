import QtQuick

Item {
    Component.onCompleted: console.warn("careful")
}
