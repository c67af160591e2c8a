import QtQuick
import SorvanTv

// The program's card: name, air time, the latest-episode button, the share buttons and the
// description.
Rectangle {
    id: info
    required property ProgramDetails screen
    readonly property real r: App.Ratio
    height: column.height
    color: "#ffffff"

    // A round share button with the network's picture.
    component ShareButton: Item {
        id: share
        property url icon
        property string label
        signal tapped()
        width: Math.max(48, 80 * info.r)
        height: width
        Accessible.role: Accessible.Button
        Accessible.name: label
        Accessible.onPressAction: share.tapped()
        Image {
            anchors.centerIn: parent
            width: Math.max(36, 64 * info.r)
            height: width
            sourceSize: Qt.size(width, height)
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
        x: 24 * info.r
        width: parent.width - 48 * info.r
        topPadding: 24 * info.r
        bottomPadding: 24 * info.r
        spacing: 14 * info.r

        Text {
            objectName: "lblProgName"
            width: parent.width
            text: info.screen.lblProgName
            wrapMode: Text.Wrap
            font.family: "Noto Kufi Arabic"
            font.bold: true
            font.pixelSize: Math.max(16, 38 * info.r)
            color: "#0d2a5c"
        }
        Text {
            objectName: "lblDateTime"
            width: parent.width
            visible: text.trim().length > 0
            text: info.screen.lblDateTime
            wrapMode: Text.Wrap
            font.family: "Noto Naskh Arabic"
            font.pixelSize: Math.max(12, 26 * info.r)
            color: "#6b778a"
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
                spacing: 8 * info.r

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
            objectName: "lblDescription"
            width: parent.width
            visible: info.screen.lblDescription.length > 0
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignRight
            LayoutMirroring.enabled: false
            text: info.screen.fitHtmlImages(info.screen.lblDescription, width)
            font.family: "Noto Naskh Arabic"
            font.pixelSize: Math.max(13, 28 * info.r)
            lineHeight: 1.15
            color: "#333333"
        }
    }
}
