import QtQuick
import SorvanTv

// The footer bar: four tabs that open the programs, the TV grid, the notifications and the
// contact screens. FooterMenuRules marks the tab of the screen that holds the footer and decides
// what a tap opens.
Rectangle {
    id: footer
    objectName: "FooterMenu"
    height: Theme.scaled(120, 56)
    color: rules.background

    onWidthChanged: rules.ResizeMe()

    FooterMenuRules {
        id: rules
        context: App.screenContext
    }

    // One tab: its container takes the marked look when the footer marks it.
    component Tab: Rectangle {
        id: tab
        required property footerTab look
        property alias text: label.text
        property url icon
        property url whiteIcon
        signal tapped()

        width: footer.width / 4
        height: footer.height
        color: look.background
        Accessible.role: Accessible.PageTab
        Accessible.name: label.text
        Accessible.checked: look.marked
        Accessible.focusable: false
        Accessible.onPressAction: tab.tapped()

        Column {
            anchors.centerIn: parent
            spacing: 4 * Theme.ratio

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: tab.look.normalIconVisible
                width: Theme.scaled(46, 22)
                height: width
                sourceSize.width: Math.round(width)
                sourceSize.height: Math.round(height)
                source: tab.icon
            }
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: tab.look.whiteIconVisible
                width: Theme.scaled(46, 22)
                height: width
                sourceSize.width: Math.round(width)
                sourceSize.height: Math.round(height)
                source: tab.whiteIcon
            }
            Text {
                Accessible.ignored: true
                id: label
                anchors.horizontalCenter: parent.horizontalCenter
                color: tab.look.labelColor
                font.family: Theme.headingFont
                font.pixelSize: Theme.fontSize(22, 11)
            }
        }
        TapHandler { onTapped: tab.tapped() }
        FocusHandle { onActivated: tab.tapped() }
    }

    Row {
        anchors.fill: parent
        // The arrows go from tab to tab.
        Keys.onPressed: (event) => Theme.arrowStep(event, this, true)

        Tab {
            objectName: "goPrograms"
            look: rules.programsTab
            text: "البرامج"
            icon: "qrc:/SorvanTv/assets/icon_programs.svg"
            whiteIcon: "qrc:/SorvanTv/assets/icon_programs_white.svg"
            onTapped: rules.goPrograms()
        }
        Tab {
            objectName: "goTVGrid"
            look: rules.tvGridTab
            text: "جدول البث"
            icon: "qrc:/SorvanTv/assets/icon_schedule.svg"
            whiteIcon: "qrc:/SorvanTv/assets/icon_schedule_white.svg"
            onTapped: rules.goTVGrid()
        }
        Tab {
            objectName: "goNotifications"
            look: rules.notificationsTab
            text: "الإشعارات"
            icon: "qrc:/SorvanTv/assets/icon_notification.svg"
            whiteIcon: "qrc:/SorvanTv/assets/icon_notification_white.svg"
            onTapped: rules.goNotifications()
        }
        Tab {
            objectName: "goContact"
            look: rules.contactTab
            text: "اتصل بنا"
            icon: "qrc:/SorvanTv/assets/icon_contact.svg"
            whiteIcon: "qrc:/SorvanTv/assets/icon_contact_white.svg"
            onTapped: rules.goContact()
        }
    }
}
