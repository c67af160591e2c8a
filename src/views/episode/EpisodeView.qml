import QtQuick
import QtQuick.Window
import QtQuick.Window as Win
import SorvanTv

// The episode screen: the episode's boxes scroll above the other episodes as one list, so only
// the rows near the viewport are built; the footer stays at the bottom. While a video plays, its
// web view covers the stage but the bottom strip, where the close control shows.
ScreenScaffold {
    id: view
    objectName: "EpisodeView"
    videoOpen: view.episode.video.open
    readonly property EpisodeView episode: screen
    scroller: mainScroller

    // The stage the web view is laid over: the whole window, in its device pixels.
    readonly property real stageWidth: Window.width
    readonly property real stageHeight: Window.height
    // Qualified: the app's own Screen type hides the attached one.
    readonly property real stageRatio: Win.Screen.devicePixelRatio > 0 ? Win.Screen.devicePixelRatio : 1
    function reportStage() { view.episode.setStageSize(stageWidth, stageHeight, stageRatio) }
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
        enabled: !view.episode.video.open
        visible: !view.episode.video.open
        model: view.episode.lstLatestShows
        header: EpisodeHeader {
            width: mainScroller.width
            screen: view.episode
        }
        delegate: HorizontalArticleLstRender {
            cardType: view.episode.listType
        }

        // The area of the other episodes, as tall as all their rows; only the rows near the
        // viewport are built over it.
        Rectangle {
            objectName: "lstLatestShows"
            y: mainScroller.headerItem ? mainScroller.headerItem.height : 0
            z: -1
            width: mainScroller.width
            height: view.episode.listHeight
            color: Theme.white
        }
    }

    PullIndicator {
        screen: view.episode
    }

    FooterMenu {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        enabled: !view.episode.video.open
        visible: !view.episode.video.open
    }

    EpisodeCloseBar {
        anchors.bottom: parent.bottom
        width: parent.width
        video: view.episode.video
        onClosed: view.episode.btnBottomCloseVideo_clickHandler()
    }
}
