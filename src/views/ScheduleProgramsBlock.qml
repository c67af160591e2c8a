import QtQuick
import SorvanTv

// The chosen day's programs, one schedule card each, as tall as all of them; or the line that
// says the day has none, or that they could not be loaded, with a retry.
Column {
    id: block
    objectName: "BcSchedulePrograms"
    required property Schedule screen
    readonly property real r: App.metrics.Ratio
    visible: screen.BcScheduleProgramsVisible

    Column {
        objectName: "lstSchedulePrograms"
        width: block.width
        height: block.screen.listHeight
        Repeater {
            model: block.screen.lstSchedulePrograms
            delegate: VerticalArticleLstRender { }
        }
    }

    Column {
        visible: block.screen.dayMessage !== ""
        width: block.width
        topPadding: 80 * block.r
        bottomPadding: 80 * block.r
        spacing: 30 * block.r

        Text {
            objectName: "lblDayMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: block.screen.dayMessage
            font.family: "Noto Naskh Arabic"
            font.pixelSize: Math.max(14, 30 * block.r)
            color: "#5b6270"
        }
        Rectangle {
            objectName: "btnRetry"
            visible: block.screen.retryVisible
            anchors.horizontalCenter: parent.horizontalCenter
            width: retryText.implicitWidth + 80 * block.r
            height: Math.max(44, 80 * block.r)
            radius: height / 2
            color: "#1a499a"
            Accessible.role: Accessible.Button
            Accessible.name: retryText.text
            Accessible.onPressAction: block.screen.retryPrograms()
            Text {
                id: retryText
                anchors.centerIn: parent
                text: "إعادة المحاولة"
                color: "#ffffff"
                font.family: "Noto Kufi Arabic"
                font.bold: true
                font.pixelSize: Math.max(13, 28 * block.r)
            }
            TapHandler {
                onTapped: block.screen.retryPrograms()
            }
        }
    }
}
