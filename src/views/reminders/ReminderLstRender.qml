import QtQuick
import SorvanTv

// One reminder of the list: a bell, the program's title (the feed's, as plain text) and when it
// starts, and at the end edge the row's controls, the one that takes the reminder back first. A
// tap on the row opens the schedule on its day.
MouseArea {
    id: row
    objectName: "ReminderLstRender"
    required property int index
    required property string title
    required property string whenText
    required property string spokenName
    required property string takeBackName
    required property string calendarName
    // Whether the row has its calendar control.
    property bool calendar: false
    signal opened()
    signal takenBack(bool fromKeyboard)
    signal savedToCalendar()

    readonly property real inset: 30 * Theme.ratio
    height: Math.max(Theme.scaled(145, 64), texts.implicitHeight + 2 * Theme.scaled(20, 10))

    Accessible.role: Accessible.Button
    Accessible.name: spokenName
    Accessible.description: "فتح جدول البث على يوم البرنامج"
    function accessiblePressAction() { row.opened() }
    activeFocusOnTab: true
    Keys.onPressed: (event) => {
        if (Theme.activates(event)) {
            event.accepted = true
            row.opened()
        }
    }
    FocusRing { }
    onClicked: row.opened()

    // The focus goes to the take-back control of this row (after the one before it went).
    function focusTakeBack() { takeBack.forceActiveFocus(Qt.TabFocusReason) }

    Rectangle {
        anchors.fill: parent
        color: row.pressed ? Theme.pressedRow : Theme.white
    }
    Image {
        id: bell
        anchors.left: parent.left
        anchors.leftMargin: row.inset
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.scaled(40, 20)
        height: width
        sourceSize.width: Math.round(width)
        sourceSize.height: Math.round(height)
        source: "qrc:/SorvanTv/assets/reminder.svg"
    }
    Column {
        id: texts
        anchors.left: bell.right
        anchors.leftMargin: Theme.scaled(20, 10)
        anchors.right: controlRow.left
        anchors.rightMargin: Theme.scaled(16, 8)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.scaled(6, 3)

        Text {
            Accessible.ignored: true
            objectName: "lblTitle"
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            LayoutMirroring.enabled: false
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.darkText
            font.family: Theme.headingFont
            font.bold: true
            font.pixelSize: Theme.fontSize(28, 13)
        }
        Text {
            Accessible.ignored: true
            objectName: "lblWhen"
            width: parent.width
            text: row.whenText
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignRight
            LayoutMirroring.enabled: false
            elide: Text.ElideRight
            color: Theme.dateText
            font.family: Theme.bodyFont
            font.pixelSize: Theme.fontSize(24, 12)
        }
    }
    // The row's controls at its end edge, in reading order after the title.
    Row {
        id: controlRow
        anchors.right: parent.right
        anchors.rightMargin: row.inset - Theme.scaled(8, 4)
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.scaled(8, 4)

        ReminderRowButton {
            id: takeBack
            objectName: "btnTakeBack"
            text: "إلغاء"
            name: row.takeBackName
            onTapped: row.takenBack(takeBack.activeFocus)
        }
        ReminderRowButton {
            objectName: "btnCalendar"
            visible: row.calendar
            text: "تقويم"
            icon: "qrc:/SorvanTv/assets/calendar.svg"
            name: row.calendarName
            onTapped: row.savedToCalendar()
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: texts.left
        anchors.right: parent.right
        height: 1
        color: Theme.lightSeparator
    }
}
