import QtQuick
import SorvanTv

// What stands above the other episodes: the episode's picture with its play control, its title,
// date and description, and the title of the other episodes.
Column {
    id: header
    required property EpisodeView screen

    Item {
        id: hgHeader
        objectName: "HGHeader"
        width: header.width
        height: imgHeader.height
        visible: header.screen.HGHeaderVisible

        FittedPicture {
            id: fit
            source: header.screen.ImgHeader
            frameWidth: hgHeader.width
            placeholderHeight: hgHeader.width * 9 / 16
        }
        Image {
            id: imgHeader
            objectName: "ImgHeader"
            width: parent.width
            height: fit.pictureHeight
            source: fit.ready ? fit.pictureSource : "qrc:/SorvanTv/assets/Thumbnail_default.svg"
            sourceSize.width: width
            fillMode: Image.PreserveAspectCrop
        }

        PlayControl {
            visible: header.screen.btnPlayVideoEnabled
            Accessible.name: "تشغيل الحلقة"
            onTapped: header.screen.btnPlayVideo_clickHandler()
        }
    }

    EpisodeInfo {
        width: header.width
        screen: header.screen
        visible: header.screen.HGHeaderVisible
    }

    Rectangle {
        objectName: "VGEpisodes"
        width: header.width
        height: 90 * Theme.ratio
        visible: header.screen.VGEpisodesVisible
        color: Theme.navy

        Text {
            Accessible.name: text
            anchors.left: parent.left
            anchors.leftMargin: 24 * Theme.ratio
            anchors.verticalCenter: parent.verticalCenter
            text: "حلقات أخرى"
            color: Theme.white
            font.family: Theme.headingFont
            font.bold: true
            font.pixelSize: Theme.fontSize(32, 15)
        }
    }
}
