import QtQuick
import SorvanTv

// The episode's title, date and HTML description, on a white card.
Rectangle {
    id: info
    required property EpisodeView screen
    height: texts.height
    color: Theme.white

    Column {
        id: texts
        width: parent.width
        topPadding: 24 * Theme.ratio
        bottomPadding: 28 * Theme.ratio
        spacing: 10 * Theme.ratio

        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            objectName: "lblProgName"
            x: 24 * Theme.ratio
            width: parent.width - 48 * Theme.ratio
            text: info.screen.lblProgName
            textFormat: Text.PlainText
            font.family: Theme.headingFont
            font.bold: true
            font.pixelSize: Theme.fontSize(36, 16)
            color: Theme.navy
            wrapMode: Text.Wrap
            // The layout's start edge, on the right.
            horizontalAlignment: Text.AlignLeft
        }
        Text {
            Accessible.name: text
            objectName: "lblDate"
            x: 24 * Theme.ratio
            width: parent.width - 48 * Theme.ratio
            text: info.screen.lblDate
            textFormat: Text.PlainText
            font.family: Theme.bodyFont
            font.pixelSize: Theme.fontSize(24, 12)
            color: Theme.blue
            horizontalAlignment: Text.AlignLeft
            visible: text.length > 0
        }
        Text {
            Accessible.name: Theme.plainText(text)
            id: lblDescription
            objectName: "lblDescription"
            x: 24 * Theme.ratio
            width: parent.width - 48 * Theme.ratio
            textFormat: Text.RichText
            // Right to left, with its pictures as wide as the label.
            text: info.screen.fitHtmlImages(info.screen.lblDescription, width)
            // A tapped link opens outside the app, if the address policy lets it.
            onLinkActivated: (link) => info.screen.openLink(link)
            font.family: Theme.bodyFont
            font.pixelSize: Theme.fontSize(28, 13)
            lineHeight: 1.2
            color: Theme.slateText
            wrapMode: Text.Wrap
            visible: info.screen.lblDescription.length > 0
        }
    }
}
