import QtQuick
import SorvanTv

// The side menu: the channel's site, the close area, the six entries and the social pages, over
// the whole application. SideMenuRules decides what each tap does and how the entries look.
Rectangle {
    id: menu
    objectName: "Menu"
    width: rules.width
    height: rules.height
    color: Theme.white

    // How far the menu runs past the bottom of the window; the entries scroll above it.
    property real bottomInset: 0

    readonly property real rowHeight: Theme.scaled(100, 48)
    readonly property real iconSize: Theme.scaled(46, 22)
    readonly property real inset: 40 * Theme.ratio
    readonly property real textInset: inset + iconSize + 24 * Theme.ratio

    onWidthChanged: rules.ResizeMe()
    onHeightChanged: rules.ResizeMe()

    // Once the menu has slid in, the keyboard's focus goes to its first entry, and Tab goes round
    // its entries alone (the screen behind is hidden, ScreenScaffold); when it has slid out, the
    // focus goes back where it was, unless a screen was chosen.
    readonly property bool slidIn: App.header.menuOffset !== 0
        && Math.abs(App.header.menuOffset) >= App.metrics.MenuWidth
    property Item focusBefore: null
    property bool heldFocus: false
    onSlidInChanged: {
        if (slidIn && menu.visible) {
            focusBefore = menu.Window.activeFocusItem
            heldFocus = true
            website.forceActiveFocus()
        }
    }
    Connections {
        target: App.header
        function onMenuOffsetChanged() {
            if (App.header.menuOffset === 0 && menu.heldFocus) {
                // Qt 6.4's qmllint takes Qt.callLater for a property that may not be callable.
                const later = Qt.callLater
                later(menu.giveFocusBack)
            }
        }
    }
    // Once the closed menu is hidden: the focus it held, or lost with it, goes back.
    function giveFocusBack() {
        if (!menu.heldFocus || App.header.menuOffset !== 0)
            return
        menu.heldFocus = false
        const before = menu.focusBefore
        menu.focusBefore = null
        let focused = menu.Window.activeFocusItem
        let inMenu = false
        for (let at = focused; at; at = at.parent)
            inMenu = inMenu || at === menu
        if (before && before.visible && (!focused || inMenu || !focused.visible
                                         || focused === menu.Window.contentItem
                                         || focused.activeFocusOnTab === false))
            before.forceActiveFocus()
    }

    SideMenuRules {
        id: rules
        context: App.screenContext
    }

    // An entry's label with its icon; it takes the tap itself unless its row does.
    component EntryLabel: Text {
        id: label
        property url icon
        property bool tappable: true
        property bool chosen: false
        signal tapped()

        width: parent.width
        height: menu.rowHeight
        verticalAlignment: Text.AlignVCenter
        leftPadding: menu.textInset
        rightPadding: menu.textInset
        color: rules.labelColor
        font.family: Theme.headingFont
        font.pixelSize: Theme.fontSize(32, 15)
        Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
        Accessible.name: text
        function accessiblePressAction() { label.tapped() }
        activeFocusOnTab: tappable
        Keys.onPressed: (event) => {
            if (Theme.activates(event)) {
                event.accepted = true
                label.tapped()
            }
        }
        FocusRing { }

        Image {
            id: entryIcon
            anchors.left: parent.left
            anchors.leftMargin: menu.inset
            anchors.verticalCenter: parent.verticalCenter
            width: menu.iconSize
            height: width
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
            source: label.icon
        }
        Rectangle {
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.leftMargin: menu.inset
            anchors.right: parent.right
            anchors.rightMargin: menu.inset
            height: 1
            color: Theme.menuSeparator
        }
        TapHandler {
            enabled: label.tappable
            onTapped: label.tapped()
        }
    }

    // A link to one of the channel's social pages.
    component SocialIcon: Item {
        id: social
        property url icon
        signal tapped()
        width: Theme.scaled(96, 48)
        height: width
        Accessible.role: Accessible.Link
        function accessiblePressAction() { social.tapped() }
        activeFocusOnTab: true
        Keys.onPressed: (event) => {
            if (Theme.activates(event)) {
                event.accepted = true
                social.tapped()
            }
        }
        FocusRing { }
        Image {
            anchors.centerIn: parent
            width: Theme.scaled(72, 34)
            height: width
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
            source: social.icon
        }
        TapHandler { onTapped: social.tapped() }
    }

    // The entries scroll when the window is lower than they are, by wheel or drag.
    Flickable {
        id: menuScroller
        objectName: "menuScroller"
        anchors.fill: parent
        anchors.bottomMargin: menu.bottomInset
        contentWidth: width
        contentHeight: entries.height
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: interactive

        Column {
            id: entries
            width: menuScroller.width

            Item {
                id: website
                objectName: "HGSorvanWebsite"
                width: parent.width
                height: Theme.scaled(120, 56)
                Accessible.role: Accessible.Link
                Accessible.name: "موقع القناة على الإنترنت"
                function accessiblePressAction() { rules.GoToSorvanWebsite() }
                activeFocusOnTab: true
                Keys.onPressed: (event) => {
                    if (Theme.activates(event)) {
                        event.accepted = true
                        rules.GoToSorvanWebsite()
                    }
                }
                FocusRing { }

                Image {
                    id: websiteIcon
                    anchors.left: parent.left
                    anchors.leftMargin: menu.inset
                    anchors.verticalCenter: parent.verticalCenter
                    width: menu.iconSize
                    height: width
                    sourceSize.width: Math.round(width)
                    sourceSize.height: Math.round(height)
                    source: "qrc:/SorvanTv/assets/icon_website.svg"
                }
                Text {
                    Accessible.name: text
                    anchors.left: websiteIcon.right
                    anchors.leftMargin: 24 * Theme.ratio
                    anchors.right: parent.right
                    anchors.rightMargin: menu.inset
                    anchors.verticalCenter: parent.verticalCenter
                    text: "زوروا موقع القناة"
                    color: Theme.blue
                    font.family: Theme.headingFont
                    font.pixelSize: Theme.fontSize(28, 14)
                }
                TapHandler { onTapped: rules.GoToSorvanWebsite() }
            }

            // A tap, a touch that starts here or one that moves here closes the menu.
            MouseArea {
                objectName: "HGMenuClose"
                width: parent.width
                height: Theme.scaled(90, 48)
                Accessible.role: Accessible.Button
                Accessible.name: "إغلاق القائمة"
                function accessiblePressAction() { rules.CloseMyMenu() }
                activeFocusOnTab: true
                Keys.onPressed: (event) => {
                    if (Theme.activates(event)) {
                        event.accepted = true
                        rules.CloseMyMenu()
                    }
                }
                FocusRing { }
                onPressed: rules.CloseMyMenu()
                onPositionChanged: rules.CloseMyMenu()
                onClicked: rules.CloseMyMenu()

                Image {
                    objectName: "BurgerMenuClose"
                    anchors.right: parent.right
                    anchors.rightMargin: menu.inset
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.scaled(56, 28)
                    height: width
                    sourceSize.width: Math.round(width)
                    sourceSize.height: Math.round(height)
                    source: "qrc:/SorvanTv/assets/menu_close.svg"
                }
            }

            EntryLabel {
                objectName: "lblMenuHome"
                text: "الرئيسية"
                icon: "qrc:/SorvanTv/assets/icon_home.svg"
                color: rules.homeLabelColor
                chosen: rules.homeChosen
                onTapped: rules.GotoHome()
            }
            EntryLabel {
                objectName: "lblMenuPrograms"
                text: "البرامج"
                icon: "qrc:/SorvanTv/assets/icon_programs_menu.svg"
                onTapped: rules.GotoPrograms()
            }
            EntryLabel {
                objectName: "lblMenuTvGrid"
                text: "جدول البث"
                icon: "qrc:/SorvanTv/assets/icon_schedule_menu.svg"
                onTapped: rules.GotoSchedule()
            }
            EntryLabel {
                objectName: "lblMenuReminders"
                text: "تذكيراتي"
                icon: "qrc:/SorvanTv/assets/icon_reminders_menu.svg"
                onTapped: rules.GotoReminders()
            }
            Item {
                objectName: "hgroup1"
                width: parent.width
                height: menu.rowHeight
                Accessible.role: Accessible.Button
                Accessible.name: "الإشعارات"
                function accessiblePressAction() { rules.hgroup1_clickHandler() }
                activeFocusOnTab: true
                Keys.onPressed: (event) => {
                    if (Theme.activates(event)) {
                        event.accepted = true
                        rules.hgroup1_clickHandler()
                    }
                }
                FocusRing { }

                EntryLabel {
                    objectName: "lblMenuNotifications"
                    text: "الإشعارات"
                    icon: "qrc:/SorvanTv/assets/icon_notification_menu.svg"
                    tappable: false
                    color: rules.notificationsLabelColor
                    chosen: rules.notificationsChosen
                }
                TapHandler { onTapped: rules.hgroup1_clickHandler() }
            }
            EntryLabel {
                objectName: "lblMenuContactUs"
                text: "اتصل بنا"
                icon: "qrc:/SorvanTv/assets/icon_contact_menu.svg"
                onTapped: rules.GotoContactUs()
            }
            EntryLabel {
                objectName: "lblMenuAboutUs"
                text: "من نحن"
                icon: "qrc:/SorvanTv/assets/icon_about.svg"
                onTapped: rules.GotoAboutUs()
            }

            Item {
                width: parent.width
                height: 40 * Theme.ratio
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 30 * Theme.ratio
                Keys.onPressed: (event) => Theme.arrowStep(event, this, true)

                SocialIcon {
                    objectName: "ImgInstagram"
                    Accessible.name: "إنستغرام"
                    icon: "qrc:/SorvanTv/assets/social_instagram.svg"
                    onTapped: rules.GotoInstagramL()
                }
                SocialIcon {
                    objectName: "ImgYoutube"
                    Accessible.name: "يوتيوب"
                    icon: "qrc:/SorvanTv/assets/social_youtube.svg"
                    onTapped: rules.GotoYoutubeL()
                }
                SocialIcon {
                    objectName: "ImgTwitter"
                    Accessible.name: "تويتر"
                    icon: "qrc:/SorvanTv/assets/social_twitter.svg"
                    onTapped: rules.GotoTwitterL()
                }
                SocialIcon {
                    objectName: "ImgFacebook"
                    Accessible.name: "فيسبوك"
                    icon: "qrc:/SorvanTv/assets/social_facebook.svg"
                    onTapped: rules.GotoFacebookL()
                }
            }
        }
    }
}
