import QtQuick
import SorvanTv

// A list of rows as a screen owns one: the delegate is the card, given its type by the owner.
Column {
    id: list
    objectName: "rows"
    required property var model

    Repeater {
        model: list.model
        delegate: HorizontalArticleLstRender {
            cardType: "Episode"
        }
    }
}
