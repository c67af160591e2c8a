import QtQuick

// The main scroll area of a screen whose content ends in a long list: the boxes above the list
// are the header, and only the rows near the viewport exist. A header that grows (a picture has
// arrived) keeps a list that was at its top at its top.
ListView {
    id: list
    objectName: "MainScroller"
    property bool stayAtTop: true
    cacheBuffer: 400
    onMovementStarted: stayAtTop = false
    onMovementEnded: stayAtTop = atYBeginning
    onContentHeightChanged: if (stayAtTop && !moving) positionViewAtBeginning()
    onOriginYChanged: if (stayAtTop && !moving) positionViewAtBeginning()
}
