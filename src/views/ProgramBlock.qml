import QtQuick
import SorvanTv

// A block of programs of one category: a title bar that opens the category, and every row.
Column {
    id: block
    required property int block
    required property string title
    required property var records
    required property real listHeight
    signal titleTapped()
    readonly property real r: App.Ratio

    Rectangle {
        objectName: "titleBar" + block.block
        width: block.width
        height: 90 * block.r
        color: "#0d2a5c"
        Accessible.role: Accessible.Button
        Accessible.name: block.title

        // The category's title, cut short with an ellipsis before it reaches "المزيد".
        Text {
            objectName: "lblProgCat" + block.block
            anchors.left: parent.left
            anchors.leftMargin: 24 * block.r
            anchors.right: more.left
            anchors.rightMargin: 20 * block.r
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            text: block.title
            color: "#ffffff"
            font.family: "Noto Kufi Arabic"
            font.bold: true
            font.pixelSize: Math.max(15, 32 * block.r)
        }
        Text {
            id: more
            objectName: "lblMore" + block.block
            anchors.right: parent.right
            anchors.rightMargin: 24 * block.r
            anchors.verticalCenter: parent.verticalCenter
            text: "المزيد ‹"
            color: "#e2b33c"
            font.family: "Noto Naskh Arabic"
            font.pixelSize: Math.max(13, 26 * block.r)
        }
        TapHandler { onTapped: block.titleTapped() }
    }

    ListView {
        objectName: "lstProgCat" + block.block
        width: block.width
        height: block.listHeight
        interactive: false
        model: block.records
        delegate: HorizontalArticleLstRender {}
    }
}
