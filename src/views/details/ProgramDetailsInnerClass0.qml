import QtQuick
import SorvanTv

// One about row: the property's name beside its value.
Rectangle {
    id: row
    required property var record
    required property int index

    objectName: "ProgramDetailsInnerClass0_" + index
    height: Math.max(lblName.height, lblPropertyValue.height) + 28 * Theme.ratio
    color: index % 2 === 0 ? Theme.white : Theme.rowAlternate
    Accessible.role: Accessible.StaticText
    Accessible.name: lblName.text + " " + lblPropertyValue.text

    Text {
        Accessible.name: text
        id: lblName
        objectName: "lblName"
        anchors.left: parent.left
        anchors.leftMargin: 24 * Theme.ratio
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width * 0.34
        text: row.record.Name ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.headingFont
        font.bold: true
        font.pixelSize: Theme.fontSize(26, 12)
        color: Theme.blue
    }
    Text {
        Accessible.name: text
        id: lblPropertyValue
        objectName: "lblPropertyValue"
        // Values written left to right (numbers, times) start where the others start.
        horizontalAlignment: Text.AlignLeft
        anchors.left: lblName.right
        anchors.leftMargin: 16 * Theme.ratio
        anchors.right: parent.right
        anchors.rightMargin: 24 * Theme.ratio
        anchors.verticalCenter: parent.verticalCenter
        text: row.record.PropertyValue ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Theme.bodyFont
        font.pixelSize: Theme.fontSize(26, 12)
        color: Theme.bodyText
    }
}
