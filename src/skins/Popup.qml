import QtQuick
import SorvanTv

// The frame popups are drawn in: a rectangular drop shadow, the background and the content area,
// back to front. Background and content fill the frame edge to edge; there is no title bar and
// no close button of the frame, and the border is never shown. The frame itself takes no taps:
// only its content does.
//
// The top corners take `cornerRadius`; the bottom corners only in the states with a control bar.
Item {
    id: frame

    property color backgroundColor: Theme.white
    property real backgroundOpacity: 1
    property color borderColor: Theme.popupBorder
    property real borderOpacity: 1
    property real cornerRadius: 0
    property bool dropShadowVisible: false

    readonly property real minimumWidth: 76
    readonly property real minimumHeight: 76
    readonly property bool withControlBar: state.endsWith("WithControlBar")
    readonly property real bottomRadius: withControlBar ? cornerRadius : 0

    default property alias content: contentGroup.data
    property alias controlBarContent: controlBarGroup.data

    property real shadowOpacity: 0.32
    property real shadowDistance: 11

    implicitWidth: minimumWidth
    implicitHeight: minimumHeight
    state: "normal"

    // A rectangle whose bottom corners are square unless `squareBottom` is false.
    component TopRoundedRect: Item {
        id: shape
        property color color
        property real radius
        property bool squareBottom: true
        // Group opacity, so that the two parts do not darken where they overlap.
        layer.enabled: radius > 0 && opacity < 1
        Rectangle {
            anchors.fill: parent
            radius: shape.radius
            color: shape.color
        }
        Rectangle {
            visible: shape.squareBottom && shape.radius > 0
            anchors.bottom: parent.bottom
            width: parent.width
            height: Math.min(shape.radius, parent.height)
            color: shape.color
        }
    }

    TopRoundedRect {
        objectName: "dropShadow"
        visible: frame.dropShadowVisible
        width: parent.width
        height: parent.height
        y: frame.shadowDistance
        color: Theme.black
        opacity: frame.shadowOpacity
        radius: frame.cornerRadius
        squareBottom: frame.bottomRadius === 0
    }

    TopRoundedRect {
        objectName: "popupBackground"
        anchors.fill: parent
        color: frame.backgroundColor
        opacity: frame.backgroundOpacity
        radius: frame.cornerRadius
        squareBottom: frame.bottomRadius === 0
    }

    Rectangle {
        objectName: "popupBorder"
        visible: false
        anchors.fill: parent
        color: "transparent"
        radius: frame.cornerRadius
        border.color: frame.borderColor
        opacity: frame.borderOpacity
    }

    Item {
        id: contentGroup
        objectName: "contentGroup"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: controlBarGroup.visible ? controlBarGroup.top : parent.bottom
    }

    Item {
        id: controlBarGroup
        objectName: "controlBarGroup"
        visible: frame.withControlBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: childrenRect.height
    }

    states: [
        State { name: "normal" },
        State {
            name: "inactive"
            PropertyChanges { target: frame; shadowOpacity: 0.22; shadowDistance: 7 }
        },
        State {
            name: "disabled"
            PropertyChanges { target: frame; opacity: 0.5 }
        },
        State { name: "normalWithControlBar"; extend: "normal" },
        State { name: "inactiveWithControlBar"; extend: "inactive" },
        State { name: "disabledWithControlBar"; extend: "disabled" }
    ]
}
