import QtQuick
import SorvanTv

// The program on air, in a box that slides in from the left edge once the screen is scrolled.
// The screen (program categories or schedule) gives lblProgramName, ImgShowingNow and
// GoToShowingNow().
Rectangle {
    id: box
    objectName: "BCShowingNow"
    // Program categories or the schedule: both give what the box reads, on no common base but
    // Screen.
    required property var screen
    visible: screen.showingNowVisible
    // Not mirrored: the box always comes from the left edge.
    x: screen.showingNowOffset * (width + 20 * Theme.ratio)
    width: 330 * Theme.ratio
    height: 120 * Theme.ratio
    radius: 12 * Theme.ratio
    color: Theme.navyVeil
    z: 5
    Accessible.role: Accessible.Button
    Accessible.name: "يعرض الآن: " + screen.lblProgramName
    function accessiblePressAction() { box.screen.GoToShowingNow() }
    // Tab reaches it from the moment it starts to slide in until it starts to slide out.
    activeFocusOnTab: box.screen.showingNowComing
    Keys.onPressed: (event) => {
        if (Theme.activates(event)) {
            event.accepted = true
            box.screen.GoToShowingNow()
        }
    }
    FocusRing { }

    Row {
        anchors.fill: parent
        anchors.margins: 12 * Theme.ratio
        spacing: 12 * Theme.ratio
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        Item {
            objectName: "SNImgContainer"
            width: 150 * Theme.ratio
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
                sourceSize.width: Math.round(width)
                sourceSize.height: Math.round(height)
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 162 * Theme.ratio
            Text {
                Accessible.name: text
                text: "يعرض الآن"
                color: Theme.gold
                font.family: Theme.headingFont
                font.pixelSize: Theme.fontSize(22, 11)
            }
            Text {
                Accessible.name: text
                objectName: "lblProgramName"
                width: parent.width
                elide: Text.ElideRight
                text: box.screen.lblProgramName
                textFormat: Text.PlainText
                color: Theme.white
                font.family: Theme.headingFont
                font.bold: true
                font.pixelSize: Theme.fontSize(26, 12)
            }
        }
    }
    // The box lies over the program cards: a tap on it ends here (a tap handler would let the
    // card below take it too).
    MouseArea {
        objectName: "showingNowArea"
        // Taps from the moment it starts to slide in until it starts to slide out.
        enabled: box.screen.showingNowComing
        anchors.fill: parent
        onClicked: box.screen.GoToShowingNow()
    }
}
