import QtQuick
import SorvanTv

// The view both country pickers share: the list of countries below the close button. Every tap
// goes to the popup object, which handles it and then tells the opener.
PopupScaffold {
    id: view
    readonly property CountryPopupBase picker: popup as CountryPopupBase

    onDarkLayerClicked: picker.backgroundClicked()

    ListView {
        id: list
        objectName: "lstCountries"
        anchors.top: view.closeControl.bottom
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
        model: view.picker.CountriesCollection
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
            onClicked: view.picker.lstCountries_clickHandler(-1)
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
            function accessiblePressAction() { view.picker.lstCountries_clickHandler(index) }
            activeFocusOnTab: true
            Keys.onPressed: (event) => {
                if (Theme.listStep(event, row, index))
                    return
                if (Theme.activates(event)) {
                    event.accepted = true
                    view.picker.lstCountries_clickHandler(index)
                }
            }
            FocusRing { }
            onClicked: view.picker.lstCountries_clickHandler(index)

            Text {
                // The row says the country's name; the label is no object of its own.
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
