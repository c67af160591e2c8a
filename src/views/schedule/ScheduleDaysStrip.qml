import QtQuick
import SorvanTv

// The fifteen days of the schedule in one row at a pitch of 200 units, the earliest day at the
// right edge. The strip's position, counted from its right edge, comes from the screen; the view
// keeps it inside the row.
Rectangle {
    id: box
    objectName: "BGScheduleDatesSlider"
    required property Schedule screen
    readonly property real pitch: 200 * Theme.ratio
    visible: screen.BGScheduleDatesSliderVisible
    height: 150 * Theme.ratio
    color: Theme.white

    Flickable {
        id: strip
        objectName: "VideosScroller"
        anchors.fill: parent
        contentWidth: box.screen.dayCount * box.pitch
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        // Laid out by hand from the right edge: the strip does not mirror.
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        clip: true

        readonly property real range: Math.max(0, contentWidth - width)
        function fromPosition(p) { return range - Math.max(0, Math.min(p, range)) }
        contentX: fromPosition(box.screen.stripPosition)
        onContentXChanged: if (dragging || flicking) box.screen.stripDragged(range - contentX)
        // The arrows go from day to day.
        Keys.onPressed: (event) => Theme.arrowStep(event, this, true)
        // The mouse wheel moves the strip as a finger does (PointerFeedback).
        function wheelBy(pixels) {
            box.screen.stripDragged(range - Math.max(0, Math.min(contentX + pixels, range)))
        }

        // One cell per day for the screen's life; a day change repaints them, so the cell
        // being tapped outlives its tap.
        Repeater {
            model: box.screen.dayCount
            delegate: Rectangle {
                id: cell
                required property int index
                readonly property var modelData: box.screen.dayCells[index]
                objectName: modelData.box
                x: strip.contentWidth - (index + 1) * box.pitch + 6 * Theme.ratio
                y: 14 * Theme.ratio
                width: box.pitch - 12 * Theme.ratio
                height: box.height - 28 * Theme.ratio
                radius: 10 * Theme.ratio
                color: modelData.background
                border.width: modelData.selected ? 0 : Theme.scaled(2, 1)
                border.color: Theme.dayBorder
                Accessible.role: Accessible.Button
                Accessible.name: modelData.name + " " + modelData.date
                function accessiblePressAction() { box.screen.getMyScheduleTimes(modelData.offset) }
                activeFocusOnTab: true
                Keys.onPressed: (event) => {
                    if (Theme.activates(event)) {
                        event.accepted = true
                        box.screen.getMyScheduleTimes(modelData.offset)
                    }
                }
                FocusRing { }

                // A long name or date is cut within the cell, never into the next one.
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 16 * Theme.ratio
                    spacing: 4 * Theme.ratio
                    Text {
                        Accessible.name: text
                        objectName: cell.modelData.nameLabel
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: cell.modelData.textColor
                        font.family: Theme.headingFont
                        font.bold: true
                        font.pixelSize: Theme.fontSize(28, 11)
                    }
                    Text {
                        Accessible.name: text
                        objectName: cell.modelData.dateLabel
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: cell.modelData.date
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: cell.modelData.textColor
                        font.family: Theme.bodyFont
                        font.pixelSize: Theme.fontSize(24, 10)
                    }
                }
                TapHandler {
                    onTapped: box.screen.getMyScheduleTimes(cell.modelData.offset)
                }
            }
        }
    }
}
