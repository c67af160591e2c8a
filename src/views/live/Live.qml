import QtQuick
import QtQuick.Window
import QtQuick.Window as Win
import SorvanTv

// The live screen: the still of the stream and its play control above the latest shows, as one
// list so only the rows near the viewport are built; the footer stays at the bottom. While the
// stream plays, its web view covers the stage but the bottom strip, where the close control shows.
ScreenScaffold {
    id: view
    objectName: "Live"
    videoOpen: view.live.video.open
    readonly property Live live: screen
    scroller: mainScroller

    // The stage the web view is laid over: the whole window, in its device pixels.
    readonly property real stageWidth: Window.width
    readonly property real stageHeight: Window.height
    // Qualified: the app's own Screen type hides the attached one.
    readonly property real stageRatio: Win.Screen.devicePixelRatio > 0 ? Win.Screen.devicePixelRatio : 1
    function reportStage() { view.live.setStageSize(stageWidth, stageHeight, stageRatio) }
    onStageWidthChanged: reportStage()
    onStageHeightChanged: reportStage()
    onStageRatioChanged: reportStage()
    Component.onCompleted: reportStage()

    MainListScroller {
        id: mainScroller
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        // Under the playing video nothing of the screen takes a tap, nor a screen reader's
        // press: the web view covers it but for the close strip, which lies over the footer.
        enabled: !view.live.video.open
        visible: !view.live.video.open
        model: view.live.lstLatestShows
        header: LiveHeader {
            width: mainScroller.width
            screen: view.live
        }
        delegate: HorizontalArticleLstRender {
            cardType: view.live.listType
        }

        // The area of the latest shows, as tall as all their rows; only the rows near the
        // viewport are built over it.
        Rectangle {
            objectName: "lstLatestShows"
            y: mainScroller.headerItem ? mainScroller.headerItem.height : 0
            z: -1
            width: mainScroller.width
            height: view.live.listHeight
            color: Theme.white
        }
    }

    FooterMenu {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        enabled: !view.live.video.open
        visible: !view.live.video.open
    }

    EpisodeCloseBar {
        anchors.bottom: parent.bottom
        width: parent.width
        video: view.live.video
        onClosed: view.live.btnBottomCloseVideo_clickHandler()
    }
}
