import QtQuick
import SorvanTv

Item {
    id: view
    required property HomeView screen
    required property real actionBarHeight
    objectName: "HomeView"

    Flickable {
        id: scroller
        objectName: "HomeViewScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: content.height
        Connections {
            target: view.screen
            function onScrollToRequested(y) { scroller.contentY = y }
        }

        Column {
            id: content
            objectName: "BcView"
            width: scroller.width
            padding: 24 * App.Ratio
            spacing: 16 * App.Ratio

            Text {
                width: parent.width - 2 * parent.padding
                text: view.screen.answered ? "مرحباً بكم في سورفان تي في" : ""
                font.family: "Noto Kufi Arabic"
                font.pixelSize: Math.max(16, 40 * App.Ratio)
                color: "#1a1a1a"
            }
        }
    }

    LoadingBar {
        objectName: "TopLoader"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !view.screen.answered
    }
}
