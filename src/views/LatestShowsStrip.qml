import QtQuick
import SorvanTv

// The latest shows of the home screen: a titled horizontal strip of tiles. Without shows it is
// invisible but keeps its place.
Column {
    id: block
    required property HomeView home
    readonly property real r: App.Ratio
    spacing: 12 * r
    opacity: home.BGVideosSliderVisible ? 1 : 0
    enabled: home.BGVideosSliderVisible

    Text {
        x: 24 * block.r
        text: "أحدث الحلقات"
        font.family: "Noto Kufi Arabic"
        font.bold: true
        font.pixelSize: Math.max(15, 32 * block.r)
        color: "#0d2a5c"
    }

    ListView {
        id: videosScroller
        objectName: "VideosScroller"
        width: block.width
        height: 330 * block.r
        orientation: ListView.Horizontal
        spacing: 18 * block.r
        leftMargin: 24 * block.r
        rightMargin: 24 * block.r
        clip: true
        model: block.home.lstLatestShows
        delegate: ListBottomLatestShows {
            cardType: block.home.latestShowsType
        }
        HMobileScrollbar.horizontal: HMobileScrollbar {}
    }
}
