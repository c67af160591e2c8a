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
    readonly property Item input: multiLine ? areaEditor : lineInput
    // The message box's editor while its area is made; it goes with the area.
    property Item areaEditor: null

    // A one-line box is never lower than a finger's touch target.
    height: multiLine ? 230 * Theme.ratio : Math.max(96 * Theme.ratio, Theme.touchTarget)

    // The box: to a screen reader an editable text named by the field's label from the start (the
    // country's, a button that opens the picker). Tab stops on it while the field is not edited;
    // the focus then goes on into the field's input, which Shift+Tab leaves for the field before.
    MouseArea {
        id: boxArea
        objectName: "BC" + box.part
        anchors.fill: parent
        Accessible.role: box.chooser ? Accessible.Button : Accessible.EditableText
        Accessible.name: box.accessibleName
        // What the field holds, and its fault after a refused send.
        Accessible.description: (box.field.showingPlaceholder ? "" : box.field.label)
            + (box.field.valid ? "" : " (مطلوب أو غير صالح)")
        Accessible.ignored: !box.chooser && box.field.inputShown
        onClicked: activate()
        activeFocusOnTab: box.chooser || !box.field.inputShown || activeFocus
        onActiveFocusChanged: if (activeFocus && !box.chooser) activate()
        Keys.onPressed: (event) => {
            if (box.chooser && Theme.activates(event)) {
                event.accepted = true
                activate()
            }
        }
        function accessiblePressAction() { activate() }
        FocusRing { }

        function activate() {
            if (box.chooser)
                box.screen.openCountriesPopupNew()
            else if (box.multiLine)
                box.screen.BCTextAreaClick(box.field)
            else
                box.screen.BCTextBoxClick(box.field)
        }
    }

    // While the field is not edited: what was typed, or the placeholder. The message's label
    // keeps to the box above the underline, its last line ending in "…" when the text is longer.
    Text {
        id: label
        // The whole of what the label shows, also where it is cut.
        Accessible.name: box.multiLine ? box.field.label : text
        objectName: "lbl" + box.part
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: box.chooser ? 50 * Theme.ratio : 0
        anchors.top: parent.top
        anchors.topMargin: (box.multiLine ? 24 : 30) * Theme.ratio
        height: box.multiLine ? line.y - 10 * Theme.ratio - y : implicitHeight
        readonly property int shownLines: box.multiLine
            ? Math.max(1, Math.floor(height / labelMetrics.height)) : 1
        visible: !box.field.inputShown
        text: box.multiLine ? Theme.elidedLines(box.field.label, font, width, shownLines)
                            : box.field.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        wrapMode: box.multiLine ? Text.Wrap : Text.NoWrap
        maximumLineCount: shownLines
        clip: box.multiLine
        horizontalAlignment: Text.AlignLeft
        color: box.field.showingPlaceholder ? Theme.placeholderText : Theme.fieldText
        font.family: Theme.bodyFont
        font.pixelSize: Theme.fontSize(30, 14)
    }
    FontMetrics {
        id: labelMetrics
        font: label.font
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
        font.pixelSize: Theme.fontSize(30, 14)
        Accessible.role: Accessible.EditableText
        Accessible.name: box.accessibleName
        activeFocusOnTab: true
        // Return goes on to the next field.
        onAccepted: {
            const next = lineInput.nextItemInFocusChain(true)
            if (next)
                next.forceActiveFocus(Qt.TabFocusReason)
        }
        FocusRing { }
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
        // The message scrolls inside its box, following the cursor, however many lines it has.
        sourceComponent: Component {
            Flickable {
                id: area
                Component.onCompleted: box.areaEditor = edit
                visible: box.field.inputShown
                clip: true
                contentWidth: width
                contentHeight: edit.height
                boundsBehavior: Flickable.StopAtBounds
                flickableDirection: Flickable.VerticalFlick
                interactive: contentHeight > height

                function follow(cursor) {
                    if (cursor.y < contentY)
                        contentY = cursor.y
                    else if (cursor.y + cursor.height > contentY + height)
                        contentY = cursor.y + cursor.height - height
                }

                TextEdit {
                    id: edit
                    objectName: "txt" + box.part
                    width: area.width
                    height: Math.max(contentHeight, area.height)
                    text: box.field.text
                    onTextChanged: box.field.text = text
                    onActiveFocusChanged: if (!activeFocus) box.screen.TextAreaLoseFocus(box.field)
                    onCursorRectangleChanged: area.follow(cursorRectangle)
                    wrapMode: TextEdit.Wrap
                    horizontalAlignment: TextEdit.AlignLeft
                    color: Theme.fieldText
                    selectByMouse: true
                    font.family: Theme.bodyFont
                    font.pixelSize: Theme.fontSize(30, 14)
                    Accessible.role: Accessible.EditableText
                    Accessible.name: box.accessibleName
                    activeFocusOnTab: true
                    // Tab leaves the message for the next control; it types no tab.
                    Keys.onPressed: (event) => {
                        if (event.key !== Qt.Key_Tab && event.key !== Qt.Key_Backtab)
                            return
                        const forward = event.key === Qt.Key_Tab
                            && !(event.modifiers & Qt.ShiftModifier)
                        const next = nextItemInFocusChain(forward)
                        if (next)
                            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                        event.accepted = true
                    }
                }
                // Around the whole box, whatever part of the message is scrolled into it.
                FocusRing {
                    parent: area
                    control: edit
                }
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
        sourceSize.width: Math.round(width)
        sourceSize.height: Math.round(height)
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
