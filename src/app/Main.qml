import QtQuick
import QtQuick.Window
import SorvanTv

// The application window: the start-up picture, then the header bar over the screen stack. The
// whole application slides sideways by App.header.menuOffset to bring the side menu in.
Window {
    id: window
    objectName: "SorvanTvMobileApp"
    width: 405
    height: 720
    // The narrowest phone the app is laid out for; a finger's touch targets fit from here on.
    minimumWidth: 320
    minimumHeight: 480
    visible: true
    title: "SorvanTV Is Loading"
    color: Theme.background

    onWidthChanged: reportSize()
    onHeightChanged: reportSize()
    Component.onCompleted: reportSize()

    function reportSize() {
        App.metrics.setStageSize(width, height)
        App.metrics.ResizeMe()
    }

    Item {
        id: root
        anchors.fill: parent
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        focus: true

        Keys.onBackPressed: (event) => { App.navigator.systemBack(); event.accepted = true }
        Keys.onEscapePressed: (event) => { App.navigator.systemBack(); event.accepted = true }

        Item {
            id: slide
            objectName: "appSlide"
            width: parent.width
            height: parent.height
            x: App.header.menuOffset

            CustomActionBarSkin {
                id: actionBar
                width: parent.width
                z: 2
                facesReady: firstFrame.shown
            }

            // The screens are built once the first frame, the start-up picture over the header,
            // is on the screen.
            Loader {
                id: stage
                objectName: "screenStack"
                anchors.top: actionBar.bottom
                width: parent.width
                height: parent.height - actionBar.height
                active: firstFrame.shown
                sourceComponent: ScreenStack {
                    actionBarHeight: actionBar.height
                }
            }
        }

        FirstFrame {
            id: firstFrame
            window: window
        }

        // The start-up picture, stretched over the window until the first screen is on. Once
        // faded out it lets its picture go (kept out of the shared picture cache for that): the
        // window-sized drawing is not needed again.
        Image {
            id: splash
            objectName: "startupPicture"
            anchors.fill: parent
            source: visible ? "qrc:/SorvanTv/assets/splash.svg" : ""
            cache: false
            sourceSize.width: width
            sourceSize.height: height
            fillMode: Image.Stretch
            z: 10
            visible: opacity > 0
            opacity: stage.status === Loader.Ready && App.navigator.depth > 0 ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 300 } }
        }
    }
}
