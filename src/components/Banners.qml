import QtQuick
import SorvanTv

// The banner strip: one banner picture across the screen, opening the banner's link when tapped.
// The screen that places it owns its rules, `strip`, and asks for the banner. While there is no
// banner it is hidden and takes no space.
Item {
    id: root
    objectName: "Banners"
    required property BannerStrip strip
    width: strip.width
    height: strip.bannerVisible ? frame.height : 0
    visible: strip.bannerVisible

    onWidthChanged: strip.ResizeMe()

    MouseArea {
        id: frame
        objectName: "BcBanner"
        width: root.width
        height: strip.pictureHeight + 30 * strip.Ratio
        Accessible.role: Accessible.Link
        Accessible.name: "إعلان"
        function accessiblePressAction() { strip.OpenBannerLink1() }
        activeFocusOnTab: true
        Keys.onPressed: (event) => {
            if (Theme.activates(event)) {
                event.accepted = true
                strip.OpenBannerLink1()
            }
        }
        FocusRing { }
        onClicked: strip.OpenBannerLink1()

        Rectangle {
            anchors.fill: parent
            color: Theme.offWhite
        }

        // Through the picture cache: a picture that cannot be had leaves the frame empty.
        FittedPicture {
            id: picture
            source: strip.pictureSource
        }
        Image {
            objectName: "imgBanner"
            anchors.centerIn: parent
            width: strip.pictureWidth
            height: strip.pictureHeight
            source: picture.pictureSource
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
            fillMode: strip.letterboxed ? Image.PreserveAspectFit : Image.Stretch
            asynchronous: true
        }
    }
}
