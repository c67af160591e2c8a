import QtQuick
import SorvanTv

// A category tab of the strip. It draws no highlight of its own: the screen gives it its look.
Item {
    id: tab
    required property var record
    required property int index
    required property ProgramCategory screen
    readonly property bool selected: screen.tabSelected[index] === true

    objectName: "ProgramCategoryInnerClass0_" + index
    width: titleBox.width
    // The tab is a finger's height even where its drawing is lower.
    height: Math.max(84 * Theme.ratio, Theme.touchTarget)
    onWidthChanged: screen.tabLaidOut(index, width)
    Component.onCompleted: screen.tabLaidOut(index, width)

    // The category's identifier and its position in the strip, as the tab keeps them.
    Text { textFormat: Text.PlainText; visible: false; text: tab.record.ID ?? "" }
    Text { textFormat: Text.PlainText; visible: false; text: tab.record.IndexID ?? "" }

    Rectangle {
        id: titleBox
        anchors.verticalCenter: parent.verticalCenter
        width: catTitle.implicitWidth + 56 * Theme.ratio
        height: 64 * Theme.ratio
        radius: height / 2
        color: Theme.withAlpha(Theme.blue, tab.selected ? 1 : 0)
        Text {
            id: catTitle
            // The tab says its title.
            Accessible.ignored: true
            objectName: "CatTitle"
            anchors.centerIn: parent
            text: tab.record.Title ?? tab.record.CatTitle ?? ""
            textFormat: Text.PlainText
            color: tab.selected ? Theme.white : Theme.dimText
            font.family: Theme.headingFont
            font.bold: tab.selected
            font.pixelSize: Theme.fontSize(28, 13)
        }
    }
    TouchTarget {
        id: target
        role: Accessible.PageTab
        name: catTitle.text
        Accessible.checked: tab.selected
        onTapped: tab.screen.lstProgramCat_clickHandler(tab.index)
        FocusHandle { onActivated: target.tapped() }
    }
}
