import QtQuick
import SorvanTv

// The banner strip: one banner picture across the screen, opening the banner's link when tapped.
// It fetches its banner by itself; a screen only places it in its layout. While there is no
// banner it is hidden and takes no space.
Item {
    id: root
    objectName: "Banners"
    width: strip.width
    height: strip.bannerVisible ? frame.height : 0
    visible: strip.bannerVisible

    onWidthChanged: strip.ResizeMe()

    BannerStrip {
        id: strip
        app: App
    }

    MouseArea {
        id: frame
        objectName: "BcBanner"
        width: root.width
        height: strip.pictureHeight + 30 * strip.Ratio
        Accessible.role: Accessible.Button
        Accessible.name: "إعلان"
        onClicked: strip.OpenBannerLink1()

        Rectangle {
            anchors.fill: parent
            color: Theme.offWhite
        }

        Image {
            objectName: "imgBanner"
            anchors.centerIn: parent
            width: strip.pictureWidth
            height: strip.pictureHeight
            source: strip.pictureSource
            fillMode: strip.letterboxed ? Image.PreserveAspectFit : Image.Stretch
            asynchronous: true
        }
    }
}
