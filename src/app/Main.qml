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
    // The start-up title while the start-up picture is up; then the app's name and the screen in
    // view, which a desktop shows in the window's title bar and its task bar and a screen reader
    // says as the window's name.
    title: !splash.given ? "SorvanTV Is Loading"
        : App.navigator.activeScreen ? "SorvanTV - " + App.navigator.activeScreen.spokenName
        : "SorvanTV"
    // The start-up picture covers the window until the screens are made; so does its colour.
    color: shell.status === Loader.Ready ? Theme.background : Theme.navy

    onWidthChanged: reportSize()
    onHeightChanged: reportSize()
    Component.onCompleted: reportSize()

    function reportSize() {
        App.metrics.setStageSize(width, height)
        App.metrics.ResizeMe()
    }

    // A focus scope: when the focused control goes away, the focus falls back here, where the
    // app's keys are handled.
    FocusScope {
        id: root
        anchors.fill: parent
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
        focus: true

        Keys.onBackPressed: (event) => { App.navigator.systemBack(); event.accepted = true }
        Keys.onEscapePressed: (event) => { App.navigator.systemBack(); event.accepted = true }
        // The desktop's keys: Alt+Left, and Backspace outside a text field, go back as the
        // system back key does; F5 and Ctrl+R refresh a screen that pulls to refresh; Ctrl+Q
        // quits. Tab and Shift+Tab that no control took go round the focus chain.
        // A finger or a mouse ends the keyboard's turn: the focus ring goes (Theme.keyboardMode).
        PointHandler {
            onActiveChanged: if (active) Theme.keyboardMode = false
        }

        Keys.onPressed: (event) => {
            Theme.keyboardMode = true
            const focused = window.activeFocusItem
            const editing = focused && focused.cursorPosition !== undefined && !focused.readOnly
            const modifiers = event.modifiers & ~Qt.KeypadModifier
            if ((event.key === Qt.Key_Left && modifiers === Qt.AltModifier)
                || (event.key === Qt.Key_Backspace && modifiers === Qt.NoModifier && !editing)) {
                App.navigator.systemBack()
                event.accepted = true
            } else if (event.key === Qt.Key_F5
                       || (event.key === Qt.Key_R && modifiers === Qt.ControlModifier)) {
                const screen = App.navigator.activeScreen
                event.accepted = screen !== null && screen.refreshFromKeyboard()
            } else if (event.key === Qt.Key_Q && modifiers === Qt.ControlModifier) {
                Qt.quit()
                event.accepted = true
            }
        }

        // Beside a wide window's column, the header's colour runs on to the window's edges at
        // the header's height, and the page's colour under it.
        Rectangle {
            id: headerBand
            objectName: "headerBand"
            visible: App.metrics.wide && shell.status === Loader.Ready
            width: parent.width
            // The header's, once the shell is made (below).
            height: 0
            color: Theme.navy
        }

        // The application's column: the whole window up to a tablet's width, a centred column
        // in a wider window, whose sides show none of the menu waiting beside it.
        Item {
            id: column
            objectName: "appColumn"
            x: App.metrics.columnX
            width: App.metrics.AppWidth
            height: parent.height
            clip: App.metrics.wide

            Item {
                id: slide
                objectName: "appSlide"
                width: parent.width
                height: parent.height
                x: App.header.menuOffset

                // The first frame is the start-up picture alone: the header bar and the screens
                // under it are built once it is on the screen, with the faces registered. They
                // are loaded by address, so that the types they are made of are read then too,
                // not with this file.
                Loader {
                    id: shell
                    anchors.fill: parent
                    active: firstFrame.shown
                    source: "qrc:/SorvanTv/AppShell.qml"
                }
                Binding {
                    target: shell.item
                    when: shell.status === Loader.Ready
                    property: "headerBand"
                    value: headerBand
                }
            }
        }

        // The pointing hand over what a click reaches, the veil over it, and the wheel over the
        // strips.
        PointerFeedback {
            id: pointer
        }
        Rectangle {
            objectName: "hoverVeil"
            parent: pointer.hovered ? pointer.hovered : root
            visible: pointer.hovered !== null
            anchors.fill: parent
            z: 100
            color: Theme.hoverVeil
        }

        FirstFrame {
            id: firstFrame
            window: window
        }

        // The start-up picture over the window until the first screen's content begins to fade
        // in: the navy with the channel's emblem in its middle, sized to the app's column as
        // designed. It goes with that fade, so that the header never stands over an empty
        // screen. It is drawn without any picture to decode: the emblem's pixels were prepared
        // at build time.
        Rectangle {
            id: splash
            objectName: "startupPicture"
            anchors.fill: parent
            color: Theme.navy
            z: 10
            visible: opacity > 0
            // Fades out as the first screen's content fades in under it, step for step, so
            // that the two end together. Given up once the content is shown: a later screen's
            // fade does not bring the picture back.
            property bool given: false
            readonly property real contentOpacity: shell.status === Loader.Ready
                && App.navigator.activeScreen !== null
                ? App.navigator.activeScreen.contentOpacity : 0
            onContentOpacityChanged: if (contentOpacity >= 1) given = true
            opacity: given ? 0 : 1 - contentOpacity

            // 310 x 260 units of the 750-unit design, in whole pixels.
            StartupEmblem {
                objectName: "startupEmblem"
                x: Math.round((parent.width - width) / 2)
                y: Math.round((parent.height - height) / 2)
                width: Math.round(App.metrics.AppWidth * 310 / 750)
                height: Math.round(width * 260 / 310)
            }
        }
    }
}
