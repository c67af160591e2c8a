import QtQuick
import SorvanTv

// The view both country pickers share: the dark layer over the whole application, the close
// button and the list of countries, drawn in the popup frame. Every tap goes to the popup object,
// which handles it and then tells the opener. The dark layer takes every tap the close button and
// the rows do not, so the screen behind takes none.
Item {
    id: view
    required property CountryPopupBase popup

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
            if (focused && focused.cursorPosition !== undefined)
                focused.focus = false
            Qt.inputMethod.hide()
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
            onClicked: view.popup.backgroundClicked()
            onWheel: (wheel) => { wheel.accepted = true }
        }

        MouseArea {
            id: closeButton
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

        ListView {
            id: list
            objectName: "lstCountries"
            anchors.top: closeButton.bottom
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.topMargin: 10 * Theme.ratio
            anchors.bottomMargin: 40 * Theme.ratio
            width: 600 * Theme.ratio
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // Rows are made as they come into view, never in the background, so a row is there
            // to tap as soon as it is shown.
            cacheBuffer: 0
            model: view.popup.CountriesCollection
            Accessible.role: Accessible.List
            Accessible.name: "قائمة الدول"

            // The list's space between and below the rows: a tap there hits no row.
            MouseArea {
                objectName: "lstCountriesSpace"
                parent: list.contentItem
                z: -1
                width: list.width
                height: Math.max(list.height, list.contentHeight)
                Accessible.ignored: true
                onClicked: view.popup.lstCountries_clickHandler(-1)
            }

            delegate: MouseArea {
                id: row
                required property int index
                required property var record
                objectName: "countryRow" + index
                onParentChanged: Theme.keepListOrder(row, index)
                width: list.width
                height: Theme.scaled(100, 48)
                Accessible.role: Accessible.Button
                Accessible.name: label.text
                function accessiblePressAction() { view.popup.lstCountries_clickHandler(index) }
                activeFocusOnTab: true
                Keys.onPressed: (event) => {
                    if (Theme.listStep(event, row, index))
                        return
                    if (Theme.activates(event)) {
                        event.accepted = true
                        view.popup.lstCountries_clickHandler(index)
                    }
                }
                FocusRing { }
                onClicked: view.popup.lstCountries_clickHandler(index)

                Text {
                    Accessible.ignored: true
                    id: label
                    objectName: "lblCountry"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    text: row.record.Name ?? ""
                    textFormat: Text.PlainText
                    color: Theme.white
                    elide: Text.ElideRight
                    font.family: Theme.headingFont
                    font.pixelSize: Theme.fontSize(34, 16)
                }
            }
        }
    }
}
