import QtQuick
import SorvanTv

// What stands above the program list: the category strip and the first program of the category.
Column {
    id: header
    required property ProgramCategory screen
    readonly property real r: App.Ratio
    spacing: 20 * r
    bottomPadding: 20 * r

    Rectangle {
        objectName: "BGProgramsSlider"
        width: header.width
        height: 110 * header.r
        color: "#ffffff"
        opacity: header.screen.BGProgramsSliderVisible ? 1 : 0

        ListView {
            id: strip
            objectName: "VideosScroller"
            anchors.fill: parent
            anchors.leftMargin: 16 * header.r
            anchors.rightMargin: 16 * header.r
            orientation: ListView.Horizontal
            spacing: 8 * header.r
            clip: true
            model: header.screen.lstProgramCat
            delegate: ProgramCategoryInnerClass0 {
                screen: header.screen
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            }
            HMobileScrollbar.horizontal: HMobileScrollbar {}

            // The strip's scroll position, counted from its first tab, comes from the screen.
            function startX() { return effectiveLayoutDirection === Qt.RightToLeft
                ? originX + contentWidth - width : originX }
            Connections {
                target: header.screen
                function onStripPositionChanged() {
                    const rtl = strip.effectiveLayoutDirection === Qt.RightToLeft
                    const x = strip.startX() + (rtl ? -1 : 1) * header.screen.stripPosition
                    strip.contentX = Math.max(strip.originX,
                        Math.min(x, strip.originX + Math.max(0, strip.contentWidth - strip.width)))
                }
            }
        }
    }

    Text {
        objectName: "emptyCategory"
        visible: header.screen.emptyCategory
        width: header.width
        horizontalAlignment: Text.AlignHCenter
        topPadding: 60 * header.r
        bottomPadding: 60 * header.r
        text: "لا توجد برامج في هذه الفئة حالياً"
        font.family: "Noto Naskh Arabic"
        font.pixelSize: Math.max(14, 30 * header.r)
        color: "#5b6270"
    }

    Rectangle {
        id: firstShowContainer
        objectName: "FirstShowContainer"
        visible: header.screen.FirstShowContainerVisible
        x: 20 * header.r
        width: header.width - 40 * header.r
        height: firstColumn.height
        color: "#ffffff"
        radius: 10 * header.r
        clip: true

        FittedPicture {
            id: fit
            source: header.screen.ImgFirstProg
            frameWidth: firstShowContainer.width
            placeholderHeight: firstShowContainer.width * 450 / 800
        }

        Column {
            id: firstColumn
            width: parent.width
            spacing: 14 * header.r
            bottomPadding: 24 * header.r

            Image {
                objectName: "ImgFirstProg"
                width: parent.width
                height: fit.pictureHeight
                source: fit.ready ? fit.pictureSource : "qrc:/SorvanTv/assets/Thumbnail_default.svg"
                fillMode: Image.PreserveAspectCrop
                Accessible.role: Accessible.Button
                Accessible.name: "تفاصيل البرنامج"
                TapHandler { onTapped: header.screen.GoToFirstProgram() }
            }
            Text {
                objectName: "lblTitle"
                x: 24 * header.r
                width: parent.width - 48 * header.r
                text: header.screen.lblTitle
                wrapMode: Text.Wrap
                font.family: "Noto Kufi Arabic"
                font.bold: true
                font.pixelSize: Math.max(16, 36 * header.r)
                color: "#0d2a5c"
                TapHandler { onTapped: header.screen.GoToFirstProgram() }
            }
            Text {
                objectName: "lblDate"
                anchors.left: parent.left
                anchors.leftMargin: 24 * header.r
                text: header.screen.lblDate
                font.family: "Noto Sans Arabic"
                font.pixelSize: Math.max(12, 24 * header.r)
                color: "#808080"
            }
            Text {
                id: description
                objectName: "lblDescription"
                x: 24 * header.r
                width: parent.width - 48 * header.r
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignRight
                LayoutMirroring.enabled: false
                text: header.screen.fitHtmlImages(header.screen.lblDescription, width)
                font.family: "Noto Naskh Arabic"
                font.pixelSize: Math.max(13, 28 * header.r)
                color: "#333333"
            }
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 24 * header.r
                spacing: 16 * header.r
                ActionButton {
                    objectName: "btnFirstProgram"
                    text: "تفاصيل البرنامج"
                    onTapped: header.screen.GoToFirstProgram()
                }
                ActionButton {
                    objectName: "btnFirstProgramLastEpisode"
                    text: "آخر حلقة"
                    enabled: header.screen.lastEpisodeAvailable
                    onTapped: header.screen.GoToFirstProgramLastEpisode()
                }
                ActionButton {
                    objectName: "btnFirstProgramEpisodes"
                    text: "كل الحلقات"
                    onTapped: header.screen.GoToFirstProgramOpenEpisodes()
                }
            }
        }
    }
}
