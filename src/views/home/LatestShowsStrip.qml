import QtQuick
import SorvanTv

// The latest shows of the home screen: a titled horizontal strip of tiles. Without shows it is
// invisible but keeps its place.
Column {
    id: block
    required property HomeView home
    // The strip is near the view; its tiles fetch their pictures when they are in the strip's
    // view or within `nearMargin` of it.
    property bool near: true
    property real nearMargin: 0
    spacing: 12 * Theme.ratio
    opacity: home.BGVideosSliderVisible ? 1 : 0
    enabled: home.BGVideosSliderVisible

    Text {
        Accessible.role: Accessible.Heading
        Accessible.name: text
        x: 24 * Theme.ratio
        text: "أحدث الحلقات"
        font.family: Theme.headingFont
        font.bold: true
        font.pixelSize: Theme.fontSize(32, 15)
        color: Theme.navy
    }

    ListView {
        id: videosScroller
        objectName: "VideosScroller"
        width: block.width
        height: 330 * Theme.ratio
        orientation: ListView.Horizontal
        // Every card of the strip is made at once and kept: the strip's items then stay in their
        // reading order for Tab and for a screen reader, wherever the strip is scrolled (a row made
        // again after scrolling would come last).
        cacheBuffer: 100000
        Keys.onPressed: (event) => Theme.arrowStep(event, this, true)
        spacing: 18 * Theme.ratio
        leftMargin: 24 * Theme.ratio
        rightMargin: 24 * Theme.ratio
        clip: true
        model: block.home.lstLatestShows
        delegate: ListBottomLatestShows {
            cardType: block.home.latestShowsType
            pictureWanted: block.near && x + width >= videosScroller.contentX - block.nearMargin
                && x <= videosScroller.contentX + videosScroller.width + block.nearMargin
        }
        HMobileScrollbar { flickable: videosScroller }

        // A resize (a desktop window's) lays the tiles out anew at the new width; the view by
        // itself keeps its left edge, which in this right-to-left strip cuts into the tiles at
        // its start. The tile nearest the start is put back where the user left it, its
        // distance from the start in design units.
        property int firstTile: 0
        property real firstTileOffset: 0
        property bool placing: false
        // The width the tile was seen at: the view moves its content as its width changes,
        // before it says that the width has changed.
        property real placedWidth: width
        function startOf(tile) { return contentX + width - rightMargin - (tile.x + tile.width) }
        onContentXChanged: {
            if (placing || count === 0 || width !== placedWidth)
                return
            firstTile = Math.max(0, indexAt(contentX + width - rightMargin - 1, height / 2))
            // The first tile part way out comes back whole: the strip at its start.
            const tile = firstTile > 0 ? itemAtIndex(firstTile) : null
            firstTileOffset = tile ? startOf(tile) / Theme.ratio : 0
        }
        onWidthChanged: {
            placing = true
            // Qt 6.4's qmllint takes Qt.callLater for a property that may not be callable.
            const later = Qt.callLater
            later(placeFirstTile)
        }
        function placeFirstTile() {
            forceLayout()
            let tile = itemAtIndex(firstTile)
            if (!tile) {
                positionViewAtIndex(firstTile, ListView.Beginning)
                tile = itemAtIndex(firstTile)
            }
            if (tile) {
                const wanted = tile.x + tile.width + rightMargin + firstTileOffset * Theme.ratio - width
                const least = originX - leftMargin
                contentX = Math.max(least, Math.min(wanted, Math.max(least, originX + contentWidth + rightMargin - width)))
            }
            placedWidth = width
            placing = false
        }
    }
}
