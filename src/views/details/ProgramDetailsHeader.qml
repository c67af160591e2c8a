import QtQuick
import SorvanTv

// What stands above the episode rows: the program's picture, name, air time, latest episode,
// description and share buttons, then the tabs. It keeps its height when the tabs switch. For a
// program the feed does not have, one line says so in their place.
Column {
    id: header
    required property ProgramDetails screen
    spacing: 0

    Item {
        id: hgHeader
        objectName: "HGHeader"
        width: header.width
        height: imgHeader.height
        visible: header.screen.loaded && !header.screen.programMissing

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
        visible: header.screen.loaded && !header.screen.programMissing
    }

    ProgramDetailsTabs {
        width: header.width
        screen: header.screen
        visible: header.screen.loaded && !header.screen.programMissing
    }

    Text {
        objectName: "lblProgramMissing"
        visible: header.screen.programMissing
        width: header.width
        topPadding: 120 * Theme.ratio
        bottomPadding: 120 * Theme.ratio
        leftPadding: 40 * Theme.ratio
        rightPadding: 40 * Theme.ratio
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: header.screen.missingMessage
        textFormat: Text.PlainText
        font.family: Theme.bodyFont
        font.pixelSize: Theme.fontSize(30, 14)
        color: Theme.hintText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
