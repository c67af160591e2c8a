import QtQuick
import SorvanTv

// The reminder control of a schedule card: a pill with a bell, outlined while no reminder is set
// and filled while one is. Shown only while the broadcast is still to come. It is at least 48
// pixels each way to the finger, however small the pill is drawn.
Item {
    id: control
    objectName: "btnReminder"
    required property var record
    required property string day
    // The schedule day whose list holds the card.
    property string listingDay
    readonly property bool isSet: rules.isSet

    visible: rules.available
    implicitWidth: Math.max(48, pill.width)
    implicitHeight: Math.max(48, pill.height)

    // A toggle button: its press comes first, as on every control.
    Accessible.role: Accessible.Button
    Accessible.name: rules.accessibleName
    Accessible.checkable: true
    Accessible.checked: rules.isSet
    function accessiblePressAction() { rules.toggle() }
    activeFocusOnTab: true
    Keys.onPressed: (event) => {
        if (Theme.activates(event)) {
            event.accepted = true
            rules.toggle()
        }
    }
    FocusRing { }
    Accessible.onToggleAction: rules.toggle()

    ScheduleReminder {
        id: rules
        context: App.screenContext
        record: control.record
        day: control.day
        listingDay: control.listingDay
    }

    Rectangle {
        id: pill
        anchors.centerIn: parent
        width: content.implicitWidth + 2 * Theme.scaled(18, 9)
        height: Theme.scaled(52, 26)
        radius: height / 2
        color: rules.isSet ? Theme.blue : Theme.white
        border.color: Theme.blue
        border.width: Math.max(1, Math.round(2 * Theme.ratio))

        Row {
            id: content
            anchors.centerIn: parent
            spacing: Theme.scaled(8, 4)

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.scaled(28, 14)
                height: width
                sourceSize.width: Math.round(width)
                sourceSize.height: Math.round(height)
                source: rules.isSet ? "qrc:/SorvanTv/assets/reminder_set.svg"
                                    : "qrc:/SorvanTv/assets/reminder.svg"
            }
            Text {
                Accessible.ignored: true
                objectName: "lblReminder"
                anchors.verticalCenter: parent.verticalCenter
                text: rules.label
                textFormat: Text.PlainText
                font.family: Theme.headingFont
                font.pixelSize: Theme.fontSize(22, 10)
                font.bold: true
                color: rules.isSet ? Theme.white : Theme.blue
            }
        }
    }

    // Takes the tap for itself: the card under it opens the program.
    MouseArea {
        anchors.fill: parent
        onClicked: rules.toggle()
    }
}
