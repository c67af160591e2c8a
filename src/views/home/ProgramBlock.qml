import QtQuick
import SorvanTv

// A block of programs of one category: a title bar that opens the category, and every row. The
// rows' pictures are fetched once a row comes within `nearFrom` to `nearTo` (the block's own
// coordinates), the part of the block near the view.
Column {
    id: block
    required property int block
    required property string title
    required property var records
    required property real listHeight
    property real nearFrom: -Infinity
    property real nearTo: Infinity
    signal titleTapped()

    Rectangle {
        objectName: "titleBar" + block.block
        width: block.width
        // Never lower than a finger's touch target: the rows below leave its target no room.
        height: Math.max(90 * Theme.ratio, Theme.touchTarget)
        color: Theme.navy

        // The category's title, cut short with an ellipsis before it reaches "المزيد".
        Text {
            Accessible.role: Accessible.Heading
            Accessible.name: text
            objectName: "lblProgCat" + block.block
            anchors.left: parent.left
            anchors.leftMargin: 24 * Theme.ratio
            anchors.right: more.left
            anchors.rightMargin: 20 * Theme.ratio
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            text: block.title
            color: Theme.white
            font.family: Theme.headingFont
            font.bold: true
            font.pixelSize: Theme.fontSize(32, 15)
        }
        Text {
            Accessible.name: text
            id: more
            objectName: "lblMore" + block.block
            anchors.right: parent.right
            anchors.rightMargin: 24 * Theme.ratio
            anchors.verticalCenter: parent.verticalCenter
            text: "المزيد ‹"
            color: Theme.gold
            font.family: Theme.bodyFont
            font.pixelSize: Theme.fontSize(26, 13)
        }
        TouchTarget {
            name: block.title
            description: "المزيد"
            onTapped: block.titleTapped()
        }
    }

    ListView {
        id: rows
        objectName: "lstProgCat" + block.block
        width: block.width
        height: block.listHeight
        interactive: false
        model: block.records
        delegate: HorizontalArticleLstRender {
            pictureWanted: rows.y + y + height >= block.nearFrom && rows.y + y <= block.nearTo
        }
    }
}
