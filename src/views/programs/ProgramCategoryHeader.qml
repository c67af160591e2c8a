import QtQuick
import SorvanTv

// What stands above the program list: the category strip and the first program of the category.
Column {
    id: header
    required property ProgramCategory screen
    spacing: 20 * Theme.ratio
    bottomPadding: 20 * Theme.ratio

    Rectangle {
        objectName: "BGProgramsSlider"
        width: header.width
        height: 110 * Theme.ratio
        color: Theme.white
        opacity: header.screen.BGProgramsSliderVisible ? 1 : 0

        ListView {
            id: strip
            objectName: "VideosScroller"
            anchors.fill: parent
            anchors.leftMargin: 16 * Theme.ratio
            anchors.rightMargin: 16 * Theme.ratio
            orientation: ListView.Horizontal
            // Every card of the strip is made at once and kept: the strip's items then stay in their
            // reading order for Tab and for a screen reader, wherever the strip is scrolled (a row made
            // again after scrolling would come last).
            cacheBuffer: 100000
            Keys.onPressed: (event) => Theme.arrowStep(event, this, true)
            spacing: 8 * Theme.ratio
            clip: true
            model: header.screen.lstProgramCat
            delegate: ProgramCategoryInnerClass0 {
                screen: header.screen
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            }
            HMobileScrollbar { flickable: strip }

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
        Accessible.name: text
        objectName: "emptyCategory"
        visible: header.screen.emptyCategory
        width: header.width
        horizontalAlignment: Text.AlignHCenter
        topPadding: 60 * Theme.ratio
        bottomPadding: 60 * Theme.ratio
        text: "لا توجد برامج في هذه الفئة حالياً"
        font.family: Theme.bodyFont
        font.pixelSize: Theme.fontSize(30, 14)
        color: Theme.hintText
    }

    Rectangle {
        id: firstShowContainer
        objectName: "FirstShowContainer"
        visible: header.screen.FirstShowContainerVisible
        x: 20 * Theme.ratio
        width: header.width - 40 * Theme.ratio
        height: firstColumn.height
        color: Theme.white
        radius: 10 * Theme.ratio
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
            spacing: 14 * Theme.ratio
            bottomPadding: 24 * Theme.ratio

            Image {
                objectName: "ImgFirstProg"
                width: parent.width
                height: fit.pictureHeight
                source: fit.ready ? fit.pictureSource : "qrc:/SorvanTv/assets/Thumbnail_default.svg"
                sourceSize.width: width
                fillMode: Image.PreserveAspectCrop
                TouchTarget {
                    name: header.screen.lblTitle
                    description: "تفاصيل البرنامج"
                    onTapped: header.screen.GoToFirstProgram()
                }
            }
            Text {
                Accessible.role: Accessible.Heading
                Accessible.name: text
                objectName: "lblTitle"
                x: 24 * Theme.ratio
                width: parent.width - 48 * Theme.ratio
                text: header.screen.lblTitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Theme.headingFont
                font.bold: true
                font.pixelSize: Theme.fontSize(36, 16)
                color: Theme.navy
                // Its target reaches down over the date rather than up into the picture's.
                TouchTarget {
                    name: header.screen.lblTitle
                    description: "تفاصيل البرنامج"
                    topRoom: 0
                    onTapped: header.screen.GoToFirstProgram()
                }
            }
            Text {
                Accessible.name: text
                objectName: "lblDate"
                anchors.left: parent.left
                anchors.leftMargin: 24 * Theme.ratio
                text: header.screen.lblDate
                textFormat: Text.PlainText
                font.family: Theme.numeralFont
                font.pixelSize: Theme.fontSize(24, 12)
                color: Theme.dimText
            }
            Text {
                Accessible.name: Theme.plainText(text)
                id: description
                objectName: "lblDescription"
                x: 24 * Theme.ratio
                width: parent.width - 48 * Theme.ratio
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignRight
                LayoutMirroring.enabled: false
                text: header.screen.fitHtmlImages(header.screen.lblDescription, width)
                // A tapped link opens outside the app, if the address policy lets it.
                onLinkActivated: (link) => header.screen.openLink(link)
                font.family: Theme.bodyFont
                font.pixelSize: Theme.fontSize(28, 13)
                color: Theme.bodyText
            }
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 24 * Theme.ratio
                spacing: 16 * Theme.ratio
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
