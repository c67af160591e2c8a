import QtQuick
import SorvanTv

// The view every popup is drawn in: the dark layer over the whole application and the close
// control, in the popup frame, sized and faded as its popup object says. The content a popup
// view declares goes into the frame after them; it lays out below `closeControl`. The dark
// layer takes every tap the close control and the content do not, so the screen behind takes
// none; it tells darkLayerClicked().
Item {
    id: view
    required property PopupBase popup
    readonly property Item closeControl: closeControl
    default property alias content: frame.content

    signal darkLayerClicked()

    // The soft keyboard; Qt 6.4's QML types know it only as a QObject.
    readonly property var inputMethod: Qt.inputMethod

    width: Math.max(frame.minimumWidth, popup.width)
    height: Math.max(frame.minimumHeight, popup.height)
    opacity: popup.opacity

    onWidthChanged: layoutPassed()
    onHeightChanged: layoutPassed()
    Component.onCompleted: layoutPassed()

    function layoutPassed() {
        popup.ResizeMe()
        popup.updateCompleteHandler()
    }

    Connections {
        target: view.popup
        function onClearFocusRequested() {
            // Only an editor holds the soft keyboard; the window's own focus chain stays as is.
            const focused = view.Window.activeFocusItem
            if ((focused as TextInput) || (focused as TextEdit))
                focused.focus = false
            view.inputMethod.hide()
        }
    }

    Popup {
        id: frame
        anchors.fill: parent
        backgroundColor: Theme.darkPopup
        backgroundOpacity: 0.9

        MouseArea {
            objectName: "darkLayer"
            anchors.fill: parent
            hoverEnabled: true
            // It only keeps the taps from the screen behind: no control of a screen reader's.
            Accessible.ignored: true
            onClicked: view.darkLayerClicked()
            onWheel: (wheel) => { wheel.accepted = true }
        }

        MouseArea {
            id: closeControl
            objectName: "ion_close"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: 20 * Theme.ratio
            width: Theme.scaled(80, 48)
            height: width
            Accessible.role: Accessible.Button
            Accessible.name: "إغلاق"
            function accessiblePressAction() { view.popup.closeMe() }
            activeFocusOnTab: true
            Keys.onPressed: (event) => {
                if (Theme.activates(event)) {
                    event.accepted = true
                    view.popup.closeMe()
                }
            }
            FocusRing { }
            onClicked: view.popup.closeMe()

            Image {
                anchors.centerIn: parent
                width: parent.width * 0.6
                height: width
                source: "qrc:/SorvanTv/assets/ion_close.svg"
                sourceSize.width: width
                sourceSize.height: height
            }
        }
    }
}
