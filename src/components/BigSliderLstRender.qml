import QtQuick
import SorvanTv

// One page of the home slider: the program's picture at the full width of the app, in its own
// proportions, under an overlay of the same height with the title, the date, a play button (the
// latest episode) and an all-episodes button (the program).
Item {
    id: page
    objectName: "BigSliderLstRender"
    required property var record
    required property int index
    property string cardType: "Program"
    // Set by the slider: the picture is fetched once the page is in view or next to it.
    property bool pictureWanted: true

    width: App.metrics.AppWidth
    height: frame.height
    // Laid out in the strip's own left-to-right coordinates: the texts sit on the right, where a
    // right-to-left reader starts.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Card {
        id: card
        context: App.screenContext
        kind: Card.BigSlider
        record: page.record
        index: page.index
    }
    // QML reads a binding to an upper-case name as an attached object, so Type is bound here.
    Binding {
        target: card
        property: "Type"
        value: page.cardType
    }

    FittedPicture {
        id: fitted
        source: card.pictureAddress
        wanted: page.pictureWanted
        frameWidth: frame.width
        placeholderHeight: 422 * Theme.ratio
    }

    Item {
        id: frame
        objectName: "HGSliderPicture"
        width: parent.width
        height: fitted.pictureHeight
        clip: true

        PicturePlaceholder {
            picture: imgPrograms
        }
        Image {
            id: imgPrograms
            objectName: "ImgPrograms"
            width: parent.width
            height: fitted.pictureHeight
            source: fitted.pictureSource
            sourceSize.width: width
            visible: fitted.ready
        }
    }

    Item {
        id: overlay
        objectName: "BcSliderOverlay"
        anchors.top: frame.top
        width: frame.width
        height: fitted.pictureHeight

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.45; color: Theme.navyClear }
                GradientStop { position: 1.0; color: Theme.navyVeil }
            }
        }

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 28 * Theme.ratio
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 28 * Theme.ratio
            spacing: 18 * Theme.ratio
            // Laid out from the right, so that the keyboard reaches the buttons in the order
            // they read: all the episodes, then play.
            layoutDirection: Qt.RightToLeft

            Image {
                objectName: "all_epis"
                width: 84 * Theme.ratio
                height: width
                source: "qrc:/SorvanTv/assets/all_epis.svg"
                sourceSize.width: Math.round(Math.max(1, width))
                sourceSize.height: Math.round(Math.max(1, height))

                // Its target reaches into the margin at the edge first, then into the gap.
                TouchTarget {
                    id: allEpisodes
                    name: "كل الحلقات"
                    description: card.title
                    leftRoom: Math.max(0, extraWidth - buttons.anchors.rightMargin)
                    rightRoom: buttons.anchors.rightMargin
                    onTapped: card.GoToDetails()
                }
            }
            Image {
                objectName: "play"
                width: 84 * Theme.ratio
                height: width
                source: "qrc:/SorvanTv/assets/play.svg"
                sourceSize.width: Math.round(Math.max(1, width))
                sourceSize.height: Math.round(Math.max(1, height))

                // Its target may reach into the gap before the text, and into the gap beside
                // the other button as far as that one leaves free.
                TouchTarget {
                    name: "تشغيل آخر حلقة"
                    description: card.title
                    leftRoom: textArea.anchors.rightMargin
                    rightRoom: buttons.spacing - allEpisodes.leftReach
                    onTapped: card.GoToVideoPlayer()
                }
            }
        }

        Item {
            id: textArea
            objectName: "VGSliderText"
            anchors.left: parent.left
            anchors.right: buttons.left
            anchors.bottom: parent.bottom
            anchors.leftMargin: 28 * Theme.ratio
            anchors.rightMargin: 16 * Theme.ratio
            height: texts.height + 28 * Theme.ratio

            TouchTarget {
                name: card.title
                description: "تفاصيل البرنامج"
                onTapped: card.GoToDetails()
            }

            Column {
                id: texts
                width: parent.width
                anchors.top: parent.top
                spacing: 4 * Theme.ratio

                Text {
                    Accessible.name: text
                    objectName: "lblTitle"
                    width: parent.width
                    text: card.title
                    textFormat: Text.PlainText
                    font.family: Theme.headingFont
                    font.pixelSize: Theme.fontSize(36, 13)
                    font.bold: true
                    color: Theme.white
                    elide: Text.ElideRight
                }
                Text {
                    Accessible.name: text
                    objectName: "lblDate"
                    width: parent.width
                    text: card.date
                    textFormat: Text.PlainText
                    font.family: Theme.bodyFont
                    font.pixelSize: Theme.fontSize(24, 10)
                    color: Theme.paleBlue
                    elide: Text.ElideRight
                    horizontalAlignment: Text.AlignRight
                }
            }
        }

    }
}
