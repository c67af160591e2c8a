import QtQuick
import SorvanTv

// The latest shows of the home screen: a titled horizontal strip of tiles. Without shows it is
// invisible but keeps its place.
Column {
    id: block
    required property HomeView home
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
        }
        HMobileScrollbar { flickable: videosScroller }
    }
}
