import QtQuick
import SorvanTv

// One field of the contact form: the box with its label and input, and the underline. While the
// field is not edited the label stands in the input's place. The country's box opens the country
// picker instead of its input.
Item {
    id: box
    required property ContactUs screen
    required property ContactField field
    // The names of the box's parts: "Name" gives BCName, txtName, lblName and NameLine.
    required property string part
    property bool multiLine: false
    property bool chooser: false
    property string accessibleName
    readonly property Item input: multiLine ? areaLoader.item : lineInput

    // A one-line box is never lower than a finger's touch target.
    height: multiLine ? 230 * Theme.ratio : Math.max(96 * Theme.ratio, Theme.touchTarget)

    MouseArea {
        objectName: "BC" + box.part
        anchors.fill: parent
        Accessible.role: Accessible.Button
        Accessible.name: box.accessibleName
        Accessible.onPressAction: activate()
        onClicked: activate()

        function activate() {
            if (box.chooser)
                box.screen.openCountriesPopupNew()
            else if (box.multiLine)
                box.screen.BCTextAreaClick(box.field)
            else
                box.screen.BCTextBoxClick(box.field)
        }
    }

    Text {
        objectName: "lbl" + box.part
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: box.chooser ? 50 * Theme.ratio : 0
        anchors.top: parent.top
        anchors.topMargin: (box.multiLine ? 24 : 30) * Theme.ratio
        visible: !box.field.inputShown
        text: box.field.label
        textFormat: Text.PlainText
        elide: box.multiLine ? Text.ElideNone : Text.ElideRight
        wrapMode: box.multiLine ? Text.Wrap : Text.NoWrap
        maximumLineCount: box.multiLine ? 5 : 1
        horizontalAlignment: Text.AlignLeft
        color: box.field.showingPlaceholder ? Theme.placeholderText : Theme.fieldText
        font.family: Theme.bodyFont
        font.pixelSize: Math.floor(Theme.scaled(30, 14))
    }

    TextInput {
        id: lineInput
        objectName: "txt" + box.part
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 26 * Theme.ratio
        visible: !box.multiLine && box.field.inputShown
        enabled: !box.chooser
        readOnly: box.chooser
        text: box.field.text
        onTextChanged: box.field.text = text
        onActiveFocusChanged: if (!activeFocus && !box.multiLine) box.screen.TextBoxLoseFocus(box.field)
        // Mirrored with the layout: every field starts at the right, also a number or an address.
        horizontalAlignment: TextInput.AlignLeft
        inputMethodHints: box.part === "Phone" ? Qt.ImhDialableCharactersOnly
                        : box.part === "Email" ? Qt.ImhEmailCharactersOnly : Qt.ImhNone
        color: Theme.fieldText
        selectByMouse: true
        font.family: Theme.bodyFont
        font.pixelSize: Math.floor(Theme.scaled(30, 14))
        Accessible.role: Accessible.EditableText
        Accessible.name: box.accessibleName
    }

    Loader {
        id: areaLoader
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: line.top
        anchors.topMargin: 20 * Theme.ratio
        anchors.bottomMargin: 10 * Theme.ratio
        active: box.multiLine
        sourceComponent: Component {
            TextEdit {
                objectName: "txt" + box.part
                visible: box.field.inputShown
                text: box.field.text
                onTextChanged: box.field.text = text
                onActiveFocusChanged: if (!activeFocus) box.screen.TextAreaLoseFocus(box.field)
                wrapMode: TextEdit.Wrap
                horizontalAlignment: TextEdit.AlignLeft
                color: Theme.fieldText
                selectByMouse: true
                font.family: Theme.bodyFont
                font.pixelSize: Theme.fontSize(30, 14)
                Accessible.role: Accessible.EditableText
                Accessible.name: box.accessibleName
            }
        }
    }

    Connections {
        target: box.field
        function onFocusRequested() {
            if (box.input)
                box.input.forceActiveFocus()
        }
    }

    Image {
        objectName: "arrow" + box.part
        visible: box.chooser
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 30 * Theme.ratio
        height: width
        sourceSize: Qt.size(width, height)
        source: "qrc:/SorvanTv/assets/arrow_prayer.svg"
    }

    Rectangle {
        id: line
        objectName: box.part + "Line"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Theme.scaled(3, 1)
        color: box.field.lineColor
    }
}
