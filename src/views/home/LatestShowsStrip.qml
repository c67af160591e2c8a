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
    }
}
