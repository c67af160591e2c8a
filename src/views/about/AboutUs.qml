import QtQuick
import SorvanTv

// The about page: the channel's picture at the width of its box, in its own proportions, then
// the three texts, right to left. A tapped link in a text opens outside the app.
ScreenScaffold {
    id: view
    objectName: "AboutUs"
    readonly property AboutUs about: screen as AboutUs
    scroller: mainScroller

    // One of the three texts; an empty one takes no space.
    component AboutText: Text {
        property string html
        width: parent.width
        visible: text.length > 0
        textFormat: Text.RichText
        Accessible.name: Theme.plainText(text)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignRight
        LayoutMirroring.enabled: false
        text: view.about.richText(html, width)
        // A tapped link opens outside the app, if the address policy lets it.
        onLinkActivated: (link) => view.about.openLink(link)
        font.family: Theme.bodyFont
        font.pixelSize: Theme.fontSize(28, 13)
        lineHeight: 1.15
        color: Theme.bodyText
    }

    Flickable {
        id: mainScroller
        objectName: "MainScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: mainScroller.width
            bottomPadding: 60 * Theme.ratio

            Item {
                id: bc1
                objectName: "BC1"
                width: parent.width
                height: imgAbout.visible ? imgAbout.height : 0

                FittedPicture {
                    id: fit
                    source: view.about.ImgAbout
                    frameWidth: bc1.width
                }
                Image {
                    id: imgAbout
                    objectName: "ImgAbout"
                    width: parent.width
                    height: fit.pictureHeight
                    visible: fit.ready
                    source: fit.pictureSource
                    sourceSize.width: width
                    fillMode: Image.Stretch
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "صورة القناة"
                }
            }

            Column {
                x: 40 * Theme.ratio
                width: parent.width - 80 * Theme.ratio
                topPadding: 30 * Theme.ratio
                spacing: 24 * Theme.ratio

                AboutText {
                    objectName: "lblAboutText1"
                    html: view.about.lblAboutText1
                }
                AboutText {
                    objectName: "lblAboutText2"
                    html: view.about.lblAboutText2
                }
                AboutText {
                    objectName: "lblAboutText3"
                    html: view.about.lblAboutText3
                }
            }
        }
    }
}
