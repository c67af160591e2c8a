import QtQuick
import SorvanTv

// One about row: the property's name beside its value, drawn once to a bitmap.
Rectangle {
    id: row
    required property var record
    required property int index
    readonly property real r: App.Ratio

    objectName: "ProgramDetailsInnerClass0_" + index
    height: Math.max(lblName.height, lblPropertyValue.height) + 28 * r
    color: index % 2 === 0 ? "#ffffff" : "#f7f8fa"
    layer.enabled: true
    Accessible.role: Accessible.StaticText
    Accessible.name: lblName.text + " " + lblPropertyValue.text

    Text {
        id: lblName
        objectName: "lblName"
        anchors.left: parent.left
        anchors.leftMargin: 24 * row.r
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width * 0.34
        text: row.record.Name ?? ""
        wrapMode: Text.Wrap
        font.family: "Noto Kufi Arabic"
        font.bold: true
        font.pixelSize: Math.max(12, 26 * row.r)
        color: "#1a499a"
    }
    Text {
        id: lblPropertyValue
        objectName: "lblPropertyValue"
        // Values written left to right (numbers, times) start where the others start.
        horizontalAlignment: Text.AlignLeft
        anchors.left: lblName.right
        anchors.leftMargin: 16 * row.r
        anchors.right: parent.right
        anchors.rightMargin: 24 * row.r
        anchors.verticalCenter: parent.verticalCenter
        text: row.record.PropertyValue ?? ""
        wrapMode: Text.Wrap
        font.family: "Noto Naskh Arabic"
        font.pixelSize: Math.max(12, 26 * row.r)
        color: "#333333"
    }
}
