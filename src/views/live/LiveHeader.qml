import QtQuick
import SorvanTv

// What stands above the latest shows: the still of the live stream with its play control, then
// the title of the latest shows.
Column {
    id: header
    required property Live screen

    Item {
        id: hgHeader
        objectName: "HGHeader"
        width: header.width
        // The provider's still keeps its proportions; until it comes, and when it cannot be had,
        // those it is asked for.
        height: still.pictureHeight
        clip: true

        // A current frame of the stream, through the picture cache but never kept: every push of
        // the screen downloads a new one. One that cannot be had leaves the placeholder, quietly.
        FittedPicture {
            id: still
            source: header.screen.ImgHeader
            fresh: true
            frameWidth: hgHeader.width
            placeholderHeight: hgHeader.width * 400 / 600
        }
        // A plain panel: the play control above it is the only play mark.
        Rectangle {
            objectName: "LiveStillPlaceholder"
            anchors.fill: parent
            color: Theme.paleBlue
            visible: imgHeader.status !== Image.Ready
        }
        Image {
            id: imgHeader
            objectName: "ImgHeader"
            anchors.fill: parent
            source: still.pictureSource
            sourceSize.width: width
            cache: false
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
        }

        PlayControl {
            Accessible.name: "تشغيل البث المباشر"
            onTapped: header.screen.btnPlayVideo_clickHandler()
        }
    }

    Rectangle {
        objectName: "HGLatestShows"
        width: header.width
        height: 90 * Theme.ratio
        visible: header.screen.HGLatestShowsVisible
        color: Theme.navy

        Text {
            Accessible.name: text
            anchors.left: parent.left
            anchors.leftMargin: 24 * Theme.ratio
            anchors.verticalCenter: parent.verticalCenter
            text: "أحدث البرامج"
            color: Theme.white
            font.family: Theme.headingFont
            font.bold: true
            font.pixelSize: Theme.fontSize(32, 15)
        }
    }
}
