import QtQuick
import SorvanTv

// A tile of the latest-shows strip: the episode's picture, through the picture cache like every
// other picture, so an address is fetched once whichever view shows it, over three lines
// (program, episode, date). A tap opens the episode or the
// program; the side menu is left as it is.
Rectangle {
    id: tile
    objectName: "ListBottomLatestShows"
    required property var record
    required property int index
    property string cardType: "Program"
    // Set by a strip that makes tiles beyond its view: the picture is fetched once the tile
    // comes near.
    property bool pictureWanted: true

    width: 320 * Theme.ratio
    height: 318 * Theme.ratio
    color: Theme.white
    radius: 8 * Theme.ratio
    clip: true

    Accessible.role: Accessible.Button
    // A screen reader reads the tile by its episode's title, and what a tap does after it.
    Accessible.name: card.episodeTitle !== "" ? card.episodeTitle : "عرض الحلقة"
    Accessible.description: "عرض الحلقة"
    function accessiblePressAction() { card.GoToVideoDetails() }
    activeFocusOnTab: true
    Keys.onPressed: (event) => {
        if (Theme.activates(event)) {
            event.accepted = true
            card.GoToVideoDetails()
        }
    }
    FocusRing { }

    Card {
        id: card
        context: App.screenContext
        kind: Card.LatestShow
        record: tile.record
        index: tile.index
    }
    // QML reads a binding to an upper-case name as an attached object, so Type is bound here.
    Binding {
        target: card
        property: "Type"
        value: tile.cardType
    }

    TapHandler {
        onTapped: card.GoToVideoDetails()
    }

    Column {
        width: parent.width

        Item {
            width: parent.width
            height: 180 * Theme.ratio
            clip: true

            PicturePlaceholder {
                objectName: "preloaderImgThumb"
                source: "qrc:/SorvanTv/assets/preloaderImgThumb.svg"
                picture: thumb
            }
            // The picture is shown once the cache holds it; a missing one leaves the placeholder.
            FittedPicture {
                id: picture
                source: card.pictureAddress
                wanted: tile.pictureWanted
            }
            Image {
                id: thumb
                objectName: "imgNewsThumbRTL"
                anchors.fill: parent
                source: picture.pictureSource
                sourceSize.width: Math.round(width)
                sourceSize.height: Math.round(height)
                asynchronous: true
                fillMode: Image.PreserveAspectCrop
            }
        }

        Column {
            x: 16 * Theme.ratio
            width: parent.width - 32 * Theme.ratio
            topPadding: 10 * Theme.ratio
            spacing: 2 * Theme.ratio

            Text {
                Accessible.name: text
                objectName: "lblProgramName"
                width: parent.width
                text: card.programName
                textFormat: Text.PlainText
                font.family: Theme.headingFont
                font.pixelSize: Theme.fontSize(24, 10)
                font.bold: true
                color: Theme.navy
                elide: Text.ElideRight
            }
            Text {
                Accessible.name: text
                objectName: "lblEpisodeTitle"
                width: parent.width
                text: card.episodeTitle
                textFormat: Text.PlainText
                font.family: Theme.bodyFont
                font.pixelSize: Theme.fontSize(22, 10)
                color: Theme.darkText
                elide: Text.ElideRight
            }
            Text {
                Accessible.name: text
                objectName: "lblDate"
                width: parent.width
                text: card.date
                textFormat: Text.PlainText
                font.family: Theme.bodyFont
                font.pixelSize: Theme.fontSize(20, 9)
                color: Theme.dateText
                elide: Text.ElideRight
                horizontalAlignment: Text.AlignLeft
            }
        }
    }
}
