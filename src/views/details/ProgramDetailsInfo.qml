import QtQuick
import SorvanTv

// The program's card: name, air time, the latest-episode button, the share buttons and the
// description.
Rectangle {
    id: info
    required property ProgramDetails screen
    height: column.height
    color: Theme.white

    // A round share button with the network's picture.
    component ShareButton: Item {
        id: share
        property url icon
        property string label
        signal tapped()
        width: Theme.scaled(80, 48)
        height: width
        Accessible.role: Accessible.Button
        Accessible.name: label
        function accessiblePressAction() { share.tapped() }
        activeFocusOnTab: true
        Keys.onPressed: (event) => {
            if (Theme.activates(event)) {
                event.accepted = true
                share.tapped()
            }
        }
        FocusRing { }
        Image {
            anchors.centerIn: parent
            width: Theme.scaled(64, 36)
            height: width
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
            source: share.icon
            opacity: tap.pressed ? 0.6 : 1
        }
        TapHandler {
            id: tap
            onTapped: share.tapped()
        }
    }

    Column {
        id: column
        x: 24 * Theme.ratio
        width: parent.width - 48 * Theme.ratio
        topPadding: 24 * Theme.ratio
        bottomPadding: 24 * Theme.ratio
        spacing: 14 * Theme.ratio

        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            objectName: "lblProgName"
            width: parent.width
            text: info.screen.lblProgName
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.headingFont
            font.bold: true
            font.pixelSize: Theme.fontSize(38, 16)
            color: Theme.navy
        }
        Text {
            Accessible.name: text
            objectName: "lblDateTime"
            width: parent.width
            visible: text.trim().length > 0
            text: info.screen.lblDateTime
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.bodyFont
            font.pixelSize: Theme.fontSize(26, 12)
            color: Theme.dateText
        }
        Item {
            width: parent.width
            height: Math.max(lastEpisode.height, shares.height)

            ActionButton {
                id: lastEpisode
                objectName: "GoToLastEpisode"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: "▶ شاهد آخر حلقة"
                visible: info.screen.lastEpisodeAvailable
                onTapped: info.screen.GoToLastEpisode()
            }
            Row {
                id: shares
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8 * Theme.ratio

                ShareButton {
                    objectName: "btnFBShare"
                    label: "مشاركة على فيسبوك"
                    icon: "qrc:/SorvanTv/assets/social_facebook.svg"
                    onTapped: info.screen.btnFBShare_clickHandler()
                }
                ShareButton {
                    objectName: "btnTwitterShare"
                    label: "مشاركة على تويتر"
                    icon: "qrc:/SorvanTv/assets/social_twitter.svg"
                    onTapped: info.screen.btnTwitterShare_clickHandler()
                }
                ShareButton {
                    objectName: "btnWhatsAppShare"
                    label: "مشاركة على واتساب"
                    icon: "qrc:/SorvanTv/assets/social_whatsapp.svg"
                    onTapped: info.screen.btnWhatsAppShare_clickHandler()
                }
            }
        }
        Text {
            Accessible.name: Theme.plainText(text)
            objectName: "lblDescription"
            width: parent.width
            visible: info.screen.lblDescription.length > 0
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            LayoutMirroring.enabled: false
            text: info.screen.fitHtmlImages(info.screen.lblDescription, width)
            // A tapped link opens outside the app, if the address policy lets it.
            onLinkActivated: (link) => info.screen.openLink(link)
            font.family: Theme.bodyFont
            font.pixelSize: Theme.fontSize(28, 13)
            lineHeight: 1.15
            color: Theme.bodyText
        }
    }
}
