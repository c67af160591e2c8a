import QtQuick
import SorvanTv

// The TV schedule: the day strip over the chosen day's programs, the showing-now box that slides
// in once the screen is scrolled, and the footer. The whole screen scrolls; the list does not.
ScreenScaffold {
    id: view
    objectName: "Schedule"
    readonly property Schedule schedule: screen as Schedule
    scroller: mainScroller

    Flickable {
        id: mainScroller
        objectName: "MainScroller"
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        contentWidth: width
        contentHeight: content.height
        flickableDirection: Flickable.VerticalFlick
        clip: true

        Column {
            id: content
            width: mainScroller.width
            spacing: 20 * Theme.ratio
            bottomPadding: 30 * Theme.ratio

            ScheduleDaysStrip {
                width: parent.width
                screen: view.schedule
            }
            ActionButton {
                objectName: "btnReminderLead"
                visible: view.schedule.reminderLeadVisible
                anchors.horizontalCenter: parent.horizontalCenter
                text: view.schedule.reminderLeadText
                onTapped: view.schedule.nextReminderLead()
            }
            ScheduleProgramsBlock {
                width: parent.width
                screen: view.schedule
                nearFrom: view.nearTop - y
                nearTo: view.nearBottom - y
            }
        }
    }

    // The badge floats over the top of the list, as a way to the program on air: drawn above
    // the list, read after it, before the footer.
    ShowingNowBox {
        screen: view.schedule
        y: 20 * Theme.ratio
        z: 1
    }

    FooterMenu {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
