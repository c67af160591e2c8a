import QtQuick
import SorvanTv

// The about and episodes tabs, each a label over a bar in the look the screen gives it, and the
// tabs loader under them. Without episodes the about tab fills the row.
Column {
    id: tabs
    required property ProgramDetails screen
    readonly property int shown: screen.VGEpisodesTabVisible ? 2 : 1

    // One tab: a tappable label over its bar.
    component Tab: Item {
        id: tab
        property alias text: label.text
        property alias labelName: label.objectName
        property alias barName: bar.objectName
        property color labelColor
        property color barColor
        property bool selected
        signal tapped()
        width: tabs.width / tabs.shown
        height: Theme.scaled(96, 48)
        Accessible.role: Accessible.PageTab
        Accessible.name: label.text
        Accessible.checked: selected
        Accessible.focusable: false
        Accessible.onPressAction: tab.tapped()

        Text {
            id: label
            anchors.centerIn: parent
            color: tab.labelColor
            font.family: Theme.headingFont
            font.bold: tab.selected
            font.pixelSize: Theme.fontSize(30, 13)
            // The tab says its label; the label is no object of its own.
            Accessible.ignored: true
        }
        Rectangle {
            id: bar
            anchors.bottom: parent.bottom
            width: parent.width
            height: Theme.scaled(8, 3)
            color: tab.barColor
        }
        // The whole tab takes the label's taps.
        TapHandler { onTapped: tab.tapped() }
        FocusHandle { onActivated: tab.tapped() }
    }

    Row {
        width: tabs.width
        Keys.onPressed: (event) => Theme.arrowStep(event, this, true)

        Tab {
            objectName: "VGAboutTab"
            labelName: "lblAbout"
            barName: "AboutInfoBar"
            text: "عن البرنامج"
            selected: !tabs.screen.EpisodesTabVisible
            labelColor: tabs.screen.lblAboutColor
            barColor: tabs.screen.AboutInfoBarColor
            onTapped: tabs.screen.lblAbout_clickHandler()
        }
        Tab {
            objectName: "VGEpisodesTab"
            labelName: "lblEpisodes"
            barName: "EpisodesBar"
            visible: tabs.screen.VGEpisodesTabVisible
            text: "الحلقات"
            selected: tabs.screen.EpisodesTabVisible
            labelColor: tabs.screen.lblEpisodesColor
            barColor: tabs.screen.EpisodesBarColor
            onTapped: tabs.screen.lblEpisodes_clickHandler()
        }
    }

    Item {
        width: tabs.width
        height: Theme.scaled(10, 4)
        LoadingBar {
            objectName: "TopTabsLoader"
            anchors.centerIn: parent
            opacity: tabs.screen.topTabsLoaderOpacity
            running: opacity > 0
        }
    }
}
