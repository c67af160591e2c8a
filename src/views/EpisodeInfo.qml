import QtQuick
import SorvanTv

// The episode's title, date and HTML description, on a white card.
Rectangle {
    id: info
    required property EpisodeView screen
    readonly property real r: App.Ratio
    height: texts.height
    color: "#ffffff"

    Column {
        id: texts
        width: parent.width
        topPadding: 24 * info.r
        bottomPadding: 28 * info.r
        spacing: 10 * info.r

        Text {
            objectName: "lblProgName"
            x: 24 * info.r
            width: parent.width - 48 * info.r
            text: info.screen.lblProgName
            font.family: "Noto Kufi Arabic"
            font.bold: true
            font.pixelSize: Math.max(16, 36 * info.r)
            color: "#0d2a5c"
            wrapMode: Text.WordWrap
            // The layout's start edge, on the right.
            horizontalAlignment: Text.AlignLeft
        }
        Text {
            objectName: "lblDate"
            x: 24 * info.r
            width: parent.width - 48 * info.r
            text: info.screen.lblDate
            font.family: "Noto Naskh Arabic"
            font.pixelSize: Math.max(12, 24 * info.r)
            color: "#1a499a"
            horizontalAlignment: Text.AlignLeft
            visible: text.length > 0
        }
        Text {
            id: lblDescription
            objectName: "lblDescription"
            x: 24 * info.r
            width: parent.width - 48 * info.r
            textFormat: Text.RichText
            // Right to left, with its pictures as wide as the label.
            text: info.screen.fitHtmlImages(info.screen.lblDescription, width)
            font.family: "Noto Naskh Arabic"
            font.pixelSize: Math.max(13, 28 * info.r)
            lineHeight: 1.2
            color: "#333a45"
            wrapMode: Text.WordWrap
            visible: info.screen.lblDescription.length > 0
        }
    }
}
