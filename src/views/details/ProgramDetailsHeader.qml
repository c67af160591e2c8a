import QtQuick
import SorvanTv

// What stands above the episode rows: the program's picture, name, air time, latest episode,
// description and share buttons, then the tabs. It keeps its height when the tabs switch.
Column {
    id: header
    required property ProgramDetails screen
    spacing: 0

    Item {
        id: hgHeader
        objectName: "HGHeader"
        width: header.width
        height: imgHeader.height
        visible: header.screen.loaded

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
    }

    ProgramDetailsInfo {
        width: header.width
        screen: header.screen
        visible: header.screen.loaded
    }

    ProgramDetailsTabs {
        width: header.width
        screen: header.screen
        visible: header.screen.loaded
    }
}
