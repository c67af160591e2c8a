import QtQuick
import SorvanTv

// A schedule entry: a white card with the program's picture at the card's width in its own
// proportions, its title, start time and length, the now-showing mark while it is on air, and
// the reminder control while the broadcast is to come. A tap on the card body opens the program.
Rectangle {
    id: entry
    objectName: "VerticalArticleLstRender"
    required property var record
    required property int index
    property string cardType: "Program"
    // The channel's date the card's broadcast is on ("yyyy-MM-dd"); without it, no reminder.
    property string reminderDay
    // The schedule day whose list holds the card ("yyyy-MM-dd"): the day before reminderDay for a
    // program after midnight.
    property string reminderListingDay
    // Set by a list that makes cards far from the view: the picture is fetched once the card
    // comes near.
    property bool pictureWanted: true

    width: App.metrics.AppWidth
    height: 673 * Theme.ratio
    // The margins around the card take the page's colour.
    color: Theme.background

    Card {
        id: card
        context: App.screenContext
        kind: Card.Vertical
        record: entry.record
        index: entry.index
    }
    // QML reads a binding to an upper-case name as an attached object, so Type is bound here.
    Binding {
        target: card
        property: "Type"
        value: entry.cardType
    }

    FittedPicture {
        id: fitted
        source: card.pictureAddress
        wanted: entry.pictureWanted
        frameWidth: frame.width
        placeholderHeight: 400 * Theme.ratio
    }

    Rectangle {
        id: body
        objectName: "VGMain"
        anchors.fill: parent
        anchors.margins: 20 * Theme.ratio
        color: Theme.white
        radius: 10 * Theme.ratio
        clip: true
        Accessible.role: Accessible.Button
        // A screen reader reads the card by its title, and what a tap does after it.
        Accessible.name: card.title !== "" ? card.title : "تفاصيل البرنامج"
        Accessible.description: "تفاصيل البرنامج"
        function accessiblePressAction() { card.GoToDetails() }
        activeFocusOnTab: true
        Keys.onPressed: (event) => {
            if (Theme.activates(event)) {
                event.accepted = true
                card.GoToDetails()
            }
        }
        FocusRing { }

        TapHandler {
            onTapped: card.GoToDetails()
        }

        Column {
            width: parent.width

            Item {
                id: frame
                objectName: "HGPictureFrame"
                width: parent.width
                // The card's height is fixed: a tall or square picture keeps its proportions and
                // shows its middle, so that the texts below keep their room.
                height: Math.min(fitted.pictureHeight, body.height - texts.height)
                clip: true

                PicturePlaceholder {
                    id: placeholder
                    picture: imgPicture
                }
                Image {
                    id: imgPicture
                    objectName: "ImgNews"
                    y: (parent.height - height) / 2
                    width: parent.width
                    height: fitted.pictureHeight
                    source: fitted.pictureSource
                    sourceSize.width: width
                    visible: fitted.ready
                }
            }

            Column {
                id: texts
                x: 24 * Theme.ratio
                width: parent.width - 48 * Theme.ratio
                topPadding: 18 * Theme.ratio
                bottomPadding: 18 * Theme.ratio
                spacing: 10 * Theme.ratio

                Row {
                    id: nowShowing
                    objectName: "VGNowShowing"
                    // Mirrored: under the title's start, on the right.
                    anchors.left: parent.left
                    visible: card.nowShowing
                    spacing: 10 * Theme.ratio

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16 * Theme.ratio
                        height: width
                        radius: width / 2
                        color: Theme.liveRed
                    }
                    Text {
                        Accessible.name: text
                        text: "يعرض الآن"
                        font.family: Theme.headingFont
                        font.pixelSize: Theme.fontSize(22, 10)
                        font.bold: true
                        color: Theme.liveRed
                    }
                }

                // At most two lines; a longer title ends in "…" on the second.
                Text {
                    id: lblTitle
                    // The whole title, also where the label cuts it.
                    Accessible.name: card.title
                    objectName: "lblTitle"
                    width: parent.width
                    text: Theme.elidedLines(card.title, lblTitle.font, lblTitle.width, 2)
                    textFormat: Text.PlainText
                    font.family: Theme.headingFont
                    font.pixelSize: Theme.fontSize(32, 12)
                    font.bold: true
                    color: Theme.navy
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }

                // The times at the start edge, the reminder control at the other.
                Item {
                    width: parent.width
                    height: Math.max(times.height, reminder.visible ? reminder.height : 0)

                    Row {
                        id: times
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 24 * Theme.ratio

                        Text {
                            Accessible.name: text
                            objectName: "lblFromTime"
                            text: card.fromTime
                            textFormat: Text.PlainText
                            font.family: Theme.bodyFont
                            font.pixelSize: Theme.fontSize(26, 10)
                            font.bold: true
                            color: Theme.blue
                        }
                        Text {
                            Accessible.name: text
                            objectName: "lblProgramTime"
                            text: card.programTime
                            textFormat: Text.PlainText
                            font.family: Theme.bodyFont
                            font.pixelSize: Theme.fontSize(24, 10)
                            color: Theme.dateText
                        }
                    }

                    ReminderButton {
                        id: reminder
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: implicitWidth
                        height: implicitHeight
                        record: entry.record
                        day: entry.reminderDay
                        listingDay: entry.reminderListingDay
                    }
                }
            }
        }
    }
}
