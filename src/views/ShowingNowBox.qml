import QtQuick
import SorvanTv

// The program on air, in a box that slides in from the left edge once the screen is scrolled.
// The screen (program categories or schedule) gives lblProgramName, ImgShowingNow and
// GoToShowingNow().
Rectangle {
    id: box
    objectName: "BCShowingNow"
    required property Screen screen
    readonly property real r: App.Ratio
    visible: screen.showingNowVisible
    // Not mirrored: the box always comes from the left edge.
    x: screen.showingNowOffset * (width + 20 * r)
    width: 330 * r
    height: 120 * r
    radius: 12 * r
    color: "#e60d2a5c"
    z: 5
    Accessible.role: Accessible.Button
    Accessible.name: "يعرض الآن: " + screen.lblProgramName

    Row {
        anchors.fill: parent
        anchors.margins: 12 * box.r
        spacing: 12 * box.r
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        Item {
            objectName: "SNImgContainer"
            width: 150 * box.r
            height: parent.height
            // Through the picture cache: a picture that cannot be had leaves the frame empty.
            FittedPicture {
                id: fit
                source: box.screen.ImgShowingNow
                frameWidth: parent.width
            }
            Image {
                objectName: "ImgShowingNow"
                anchors.fill: parent
                fillMode: Image.PreserveAspectCrop
                source: fit.pictureSource
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 162 * box.r
            Text {
                text: "يعرض الآن"
                color: "#e2b33c"
                font.family: "Noto Kufi Arabic"
                font.pixelSize: Math.max(11, 22 * box.r)
            }
            Text {
                objectName: "lblProgramName"
                width: parent.width
                elide: Text.ElideRight
                text: box.screen.lblProgramName
                color: "#ffffff"
                font.family: "Noto Kufi Arabic"
                font.bold: true
                font.pixelSize: Math.max(12, 26 * box.r)
            }
        }
    }
    // The box lies over the program cards: a tap on it ends here (a tap handler would let the
    // card below take it too).
    MouseArea {
        objectName: "showingNowArea"
        anchors.fill: parent
        onClicked: box.screen.GoToShowingNow()
    }
}
