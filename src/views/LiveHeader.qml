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
        // The provider's still keeps its proportions; until it comes, those it is asked for.
        height: imgHeader.status === Image.Ready && imgHeader.sourceSize.width > 0
                ? width * imgHeader.sourceSize.height / imgHeader.sourceSize.width
                : width * 400 / 600
        clip: true

        Image {
            objectName: "Thumbnail_default"
            anchors.fill: parent
            source: "qrc:/SorvanTv/assets/Thumbnail_default.svg"
            sourceSize: Qt.size(Math.max(1, width), Math.max(1, height))
            visible: imgHeader.status !== Image.Ready
        }
        // A current frame of the stream: never kept for the next push of the screen.
        Image {
            id: imgHeader
            objectName: "ImgHeader"
            anchors.fill: parent
            source: header.screen.ImgHeader
            cache: false
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
        }

        Item {
            id: btnPlayVideo
            objectName: "btnPlayVideo"
            anchors.centerIn: parent
            width: Theme.scaled(150, 64)
            height: width
            Accessible.role: Accessible.Button
            Accessible.name: "تشغيل البث المباشر"
            function accessiblePressAction() { header.screen.btnPlayVideo_clickHandler() }
            activeFocusOnTab: true
            Keys.onPressed: (event) => {
                if (Theme.activates(event)) {
                    event.accepted = true
                    header.screen.btnPlayVideo_clickHandler()
                }
            }
            FocusRing { }

            Image {
                anchors.fill: parent
                source: "qrc:/SorvanTv/assets/play.svg"
                sourceSize: Qt.size(width, height)
                scale: playTap.pressed ? 0.92 : 1
                Behavior on scale { NumberAnimation { duration: 100 } }
            }
            TapHandler {
                id: playTap
                onTapped: header.screen.btnPlayVideo_clickHandler()
            }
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
            font.pixelSize: Math.floor(Theme.scaled(32, 15))
        }
    }
}
