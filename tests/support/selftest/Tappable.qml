import QtQuick

Item {
    id: root
    width: 200
    height: 100

    property string label
    property int taps: 0
    property real target: 0

    Rectangle {
        objectName: "button"
        x: 50
        y: 20
        width: 100
        height: 40
        Text { text: root.label }
        MouseArea {
            anchors.fill: parent
            onClicked: root.taps++
        }
    }

    Rectangle {
        objectName: "slider"
        width: 10
        height: 10
        x: root.target
        Behavior on x { NumberAnimation { duration: 200 } }
    }
}
