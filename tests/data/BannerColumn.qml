import QtQuick
import SorvanTv

// A screen's column in miniature: the banner strip above a block that shows where it ends. The
// test plays the screen and hands over the strip's rules.
Item {
    id: root
    required property BannerStrip strip
    width: 600
    height: 800

    Column {
        objectName: "screenColumn"
        Banners { strip: root.strip }
        Rectangle {
            objectName: "blockBelow"
            width: 600
            height: 10
            color: "#1a499a"
        }
    }
}
