import QtQuick
import SorvanTv

// A schedule entry: a white card with the program's picture at the card's width in its own
// proportions, its title, start time and length, and the now-showing mark while it is on air.
// A tap on the card body opens the program.
Item {
    id: entry
    objectName: "VerticalArticleLstRender"
    required property var record
    required property int index
    property string cardType: "Program"

    width: App.AppWidth
    height: 673 * App.Ratio
    layer.enabled: true

    Card {
        id: card
        context: App.screenContext
        kind: Card.Vertical
        record: entry.record
        index: entry.index
    }
    // QML reads a binding to an upper-case name as an attached object, so Type is bound here.
    Binding {
        target: card
        property: "Type"
        value: entry.cardType
    }

    FittedPicture {
        id: fitted
        source: card.pictureAddress
        frameWidth: frame.width
        placeholderHeight: 400 * App.Ratio
    }

    Rectangle {
        id: body
        objectName: "VGMain"
        anchors.fill: parent
        anchors.margins: 20 * App.Ratio
        color: "#ffffff"
        radius: 10 * App.Ratio
        clip: true
        Accessible.role: Accessible.Button
        Accessible.name: "تفاصيل البرنامج"
        Accessible.description: card.title
        Accessible.onPressAction: card.GoToDetails()

        TapHandler {
            onTapped: card.GoToDetails()
        }

        Column {
            width: parent.width

            Item {
                id: frame
                objectName: "HGPictureFrame"
                width: parent.width
                height: fitted.pictureHeight
                clip: true

                Image {
                    objectName: "Thumbnail_default"
                    anchors.fill: parent
                    source: "qrc:/SorvanTv/assets/Thumbnail_default.svg"
                    sourceSize: Qt.size(Math.max(1, width), Math.max(1, height))
                    visible: !fitted.ready
                }
                Image {
                    objectName: "ImgNews"
                    width: parent.width
                    height: fitted.pictureHeight
                    source: fitted.pictureSource
                    visible: fitted.ready
                }
            }

            Column {
                x: 24 * App.Ratio
                width: parent.width - 48 * App.Ratio
                topPadding: 18 * App.Ratio
                spacing: 10 * App.Ratio

                Row {
                    id: nowShowing
                    objectName: "VGNowShowing"
                    visible: card.nowShowing
                    spacing: 10 * App.Ratio

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16 * App.Ratio
                        height: width
                        radius: width / 2
                        color: "#d23c3c"
                    }
                    Text {
                        text: "يعرض الآن"
                        font.family: "Noto Kufi Arabic"
                        font.pixelSize: Math.max(10, 22 * App.Ratio)
                        font.bold: true
                        color: "#d23c3c"
                    }
                }

                Text {
                    objectName: "lblTitle"
                    width: parent.width
                    text: card.title
                    font.family: "Noto Kufi Arabic"
                    font.pixelSize: Math.max(12, 32 * App.Ratio)
                    font.bold: true
                    color: "#0d2a5c"
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }

                Row {
                    spacing: 24 * App.Ratio

                    Text {
                        objectName: "lblFromTime"
                        text: card.fromTime
                        font.family: "Noto Naskh Arabic"
                        font.pixelSize: Math.max(10, 26 * App.Ratio)
                        font.bold: true
                        color: "#1a499a"
                    }
                    Text {
                        objectName: "lblProgramTime"
                        text: card.programTime
                        font.family: "Noto Naskh Arabic"
                        font.pixelSize: Math.max(10, 24 * App.Ratio)
                        color: "#6b778a"
                    }
                }
            }
        }
    }
}
