import QtQuick

// What a card shows in its picture's place until the picture is drawn (it is decoded once its
// size is known): the channel's default thumbnail, unless the card gives another source.
Image {
    required property Image picture
    objectName: "Thumbnail_default"
    anchors.fill: parent
    source: "qrc:/SorvanTv/assets/Thumbnail_default.svg"
    sourceSize.width: Math.round(Math.max(1, width))
    sourceSize.height: Math.round(Math.max(1, height))
    visible: picture.status !== Image.Ready
}
