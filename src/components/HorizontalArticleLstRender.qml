import QtQuick
import SorvanTv

// A list row: the record's picture beside its title and date, under a separator line that the
// first row goes without. A tap anywhere on the row opens the program or the episode.
Rectangle {
    id: row
    objectName: "HorizontalArticleLstRender"
    required property var record
    required property int index
    // Set by the list that owns the row: "Episode" rows open the episode screen.
    property string cardType: "Program"
    // Set by a list that makes rows far from the view: the picture is fetched once the row
    // comes near.
    property bool pictureWanted: true

    width: App.metrics.AppWidth
    height: 145 * Theme.ratio
    color: Theme.white

    Accessible.role: Accessible.Button
    // A screen reader reads the card by its title, and what a tap does after it.
    Accessible.name: card.title !== "" ? card.title : "عرض التفاصيل"
    Accessible.description: "عرض التفاصيل"
    function accessiblePressAction() { card.GoToDetails() }
    activeFocusOnTab: true
    onParentChanged: Theme.keepListOrder(row, row.index)
    // The list remembers the row that holds the focus, to give it back when it makes its rows
    // anew (MainListScroller), and takes it as its current row: a list that grows gives the
    // focus within it to its current row.
    onActiveFocusChanged: {
        const list = row.ListView.view
        if (activeFocus && list && list.focusIndex !== undefined) {
            list.focusIndex = row.index
            list.currentIndex = row.index
        }
    }
    Keys.onPressed: (event) => {
        if (Theme.listStep(event, row, row.index))
            return
        if (Theme.activates(event)) {
            event.accepted = true
            card.GoToDetails()
        }
    }
    FocusRing { }

    Card {
        id: card
        context: App.screenContext
        kind: Card.Horizontal
        record: row.record
        index: row.index
    }
    // QML reads a binding to an upper-case name as an attached object, so Type is bound here.
    Binding {
        target: card
        property: "Type"
        value: row.cardType
    }

    // The size is the layout's; the picture is only shown once the cache holds it, so a
    // missing one leaves the placeholder without a load error.
    FittedPicture {
        id: picture
        source: card.pictureAddress
        wanted: row.pictureWanted
    }

    TapHandler {
        onTapped: card.GoToDetails()
    }

    Column {
        anchors.fill: parent

        Rectangle {
            id: separator
            objectName: "ItemSeperator"
            visible: card.separatorVisible
            width: parent.width
            height: Theme.scaled(2, 1)
            color: Theme.separator
        }

        Item {
            width: parent.width
            height: parent.height - (separator.visible ? separator.height : 0)

            Item {
                id: pictureFrame
                anchors.left: parent.left
                anchors.leftMargin: 24 * Theme.ratio
                anchors.verticalCenter: parent.verticalCenter
                width: 190 * Theme.ratio
                height: 107 * Theme.ratio
                clip: true

                PicturePlaceholder {
                    picture: imgNews
                }
                Image {
                    id: imgNews
                    objectName: "ImgNews"
                    anchors.fill: parent
                    source: picture.pictureSource
                    sourceSize.width: Math.round(width)
                    sourceSize.height: Math.round(height)
                    asynchronous: true
                    fillMode: Image.PreserveAspectCrop
                }
            }

            Column {
                anchors.left: pictureFrame.right
                anchors.leftMargin: 20 * Theme.ratio
                anchors.right: parent.right
                anchors.rightMargin: 24 * Theme.ratio
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6 * Theme.ratio

                Text {
                    Accessible.name: text
                    objectName: "lblTitle"
                    width: parent.width
                    text: card.title
                    textFormat: Text.PlainText
                    font.family: Theme.headingFont
                    font.pixelSize: Theme.fontSize(28, 11)
                    font.bold: true
                    color: Theme.navy
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    lineHeight: 0.9
                    elide: Text.ElideRight
                }
                Text {
                    Accessible.name: text
                    objectName: "lblDate"
                    width: parent.width
                    text: card.date
                    textFormat: Text.PlainText
                    font.family: Theme.bodyFont
                    font.pixelSize: Theme.fontSize(22, 10)
                    color: Theme.dateText
                    // Dates are written left to right; they still start where the title starts.
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                }
            }
        }
    }
}
