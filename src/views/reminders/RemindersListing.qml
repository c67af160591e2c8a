import QtQuick
import SorvanTv

// The reminders still to come, soonest first, over the footer bar: the screen's title, the lead
// control, then a row per reminder, or one line when there is none. The whole screen scrolls.
ScreenScaffold {
    id: view
    objectName: "RemindersListing"
    readonly property RemindersListing listing: screen as RemindersListing
    scroller: mainScroller

    // The reminder of `index` taken back: a keyboard user's focus goes on to the row that takes
    // its place, or the one before it, or back to the screen once the list is empty.
    function takeBack(index: int, fromKeyboard: bool) {
        view.listing.takeBack(index)
        if (!fromKeyboard)
            return
        const count = rows.count
        if (count === 0) {
            view.takeFocus()
            return
        }
        const next = rows.itemAt(Math.min(index, count - 1)) as ReminderLstRender
        if (next)
            next.focusTakeBack()
    }

    Flickable {
        id: mainScroller
        objectName: "MainScroller"
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        contentWidth: width
        contentHeight: content.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: content
            width: mainScroller.width
            topPadding: 30 * Theme.ratio
            bottomPadding: 30 * Theme.ratio
            spacing: 24 * Theme.ratio

            Text {
                Accessible.role: Accessible.Heading
                Accessible.name: text
                objectName: "lblRemindersTitle"
                x: 30 * Theme.ratio
                width: parent.width - 60 * Theme.ratio
                text: "تذكيراتي"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                LayoutMirroring.enabled: false
                elide: Text.ElideRight
                color: Theme.blue
                font.family: Theme.headingFont
                font.bold: true
                font.pixelSize: Theme.fontSize(34, 16)
            }
            ActionButton {
                objectName: "btnReminderLead"
                visible: view.listing.reminderLeadVisible
                anchors.horizontalCenter: parent.horizontalCenter
                text: view.listing.reminderLeadText
                onTapped: view.listing.nextReminderLead()
            }
            ActionButton {
                objectName: "btnSaveCalendar"
                visible: view.listing.saveAllVisible
                anchors.horizontalCenter: parent.horizontalCenter
                text: view.listing.saveAllText
                onTapped: view.listing.saveAllToCalendar()
            }
            Column {
                objectName: "lstReminders"
                width: parent.width
                Repeater {
                    id: rows
                    model: view.listing.lstReminders
                    delegate: ReminderLstRender {
                        width: content.width
                        onOpened: view.listing.openDay(index)
                        onTakenBack: (fromKeyboard) => view.takeBack(index, fromKeyboard)
                        calendar: view.listing.calendarVisible
                        onSavedToCalendar: view.listing.saveToCalendar(index)
                    }
                }
            }
            Text {
                Accessible.name: text
                objectName: "lblNoReminders"
                visible: view.listing.noReminders
                x: 30 * Theme.ratio
                width: parent.width - 60 * Theme.ratio
                topPadding: 60 * Theme.ratio
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: view.listing.emptyText
                textFormat: Text.PlainText
                color: Theme.placeholderText
                font.family: Theme.headingFont
                font.pixelSize: Theme.fontSize(30, 14)
            }
        }
    }

    FooterMenu {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
