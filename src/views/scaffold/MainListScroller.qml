import QtQuick

// The main scroll area of a screen whose content ends in a long list: the boxes above the list
// are the header, and only the rows near the viewport exist. A header that grows (a picture has
// arrived) keeps a list that was at its top at its top.
import SorvanTv

ListView {
    id: list
    objectName: "MainScroller"
    property bool stayAtTop: true
    // Rows are made, and their pictures fetched, a screen's height before they come into view,
    // and kept as long after they have left it.
    cacheBuffer: Math.max(400, Math.round(height))
    onMovementStarted: stayAtTop = false
    onMovementEnded: stayAtTop = atYBeginning
    onContentHeightChanged: if (stayAtTop && !moving) positionViewAtBeginning()
    onOriginYChanged: if (stayAtTop && !moving) positionViewAtBeginning()
    // A list that makes its rows anew (a page appended, another tab) drops the row that held the
    // keyboard's focus, and the focus falls back to the list itself: it goes to the same row,
    // made again, once the list is laid out.
    property int focusIndex: -1
    onActiveFocusChanged: {
        // Qt 6.4's qmllint takes Qt.callLater for a property that may not be callable.
        const later = Qt.callLater
        if (activeFocus)
            later(giveFocusToRow)
    }
    function giveFocusToRow() {
        if (!list.activeFocus || list.focusIndex < 0 || list.focusIndex >= list.count)
            return
        list.positionViewAtIndex(list.focusIndex, ListView.Contain)
        const row = list.itemAtIndex(list.focusIndex)
        if (row && row.activeFocusOnTab)
            row.forceActiveFocus()
    }
    // The header, made after the first rows, comes first for Tab and a screen reader.
    onHeaderItemChanged: Theme.orderListItems(list)
}
