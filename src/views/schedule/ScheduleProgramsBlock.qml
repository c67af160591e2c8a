import QtQuick
import SorvanTv

// The chosen day's programs, one schedule card each, as tall as all of them; or the line that
// says the day has none, or that they could not be loaded, with a retry. The cards' pictures are
// fetched once a card comes within `nearFrom` to `nearTo` (the block's own coordinates), the
// part of the block near the view.
Column {
    id: block
    objectName: "BcSchedulePrograms"
    required property Schedule screen
    property real nearFrom: -Infinity
    property real nearTo: Infinity
    visible: screen.BcScheduleProgramsVisible

    Column {
        id: programs
        objectName: "lstSchedulePrograms"
        width: block.width
        height: block.screen.listHeight
        Repeater {
            model: block.screen.lstSchedulePrograms
            delegate: VerticalArticleLstRender {
                pictureWanted: programs.y + y + height >= block.nearFrom
                    && programs.y + y <= block.nearTo
                reminderDay: block.screen.programDays[index] ?? ""
                reminderListingDay: block.screen.programsDate
            }
        }
    }

    Column {
        visible: block.screen.dayMessage !== ""
        width: block.width
        topPadding: 80 * Theme.ratio
        bottomPadding: 80 * Theme.ratio
        spacing: 30 * Theme.ratio

        Text {
            Accessible.name: text
            objectName: "lblDayMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: block.screen.dayMessage
            textFormat: Text.PlainText
            font.family: Theme.bodyFont
            font.pixelSize: Theme.fontSize(30, 14)
            color: Theme.hintText
        }
        Rectangle {
            objectName: "btnRetry"
            visible: block.screen.retryVisible
            anchors.horizontalCenter: parent.horizontalCenter
            width: retryText.implicitWidth + 80 * Theme.ratio
            height: Theme.scaled(80, 44)
            radius: height / 2
            color: Theme.blue
            Text {
                Accessible.name: text
                id: retryText
                anchors.centerIn: parent
                text: "إعادة المحاولة"
                color: Theme.white
                font.family: Theme.headingFont
                font.bold: true
                font.pixelSize: Theme.fontSize(28, 13)
            }
            TouchTarget {
                name: retryText.text
                onTapped: block.screen.retryPrograms()
            }
        }
    }
}
