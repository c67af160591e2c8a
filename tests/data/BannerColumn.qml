import QtQuick
import SorvanTv

// A screen's column in miniature: the banner strip above a block that shows where it ends.
Item {
    width: 600
    height: 800

    Column {
        objectName: "screenColumn"
        Banners { }
        Rectangle {
            objectName: "blockBelow"
            width: 600
            height: 10
            color: "#1a499a"
        }
    }
}
