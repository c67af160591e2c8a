import QtQuick
import QtQuick.Window
import QtQuick.Window as Win
import SorvanTv

// The view of a screen that plays a video over its stage (the episode, the live stream): the
// screen's `header` above its episode rows, as one list so only the rows near the viewport are
// built; the footer stays at the bottom. While the video plays, its web view covers the stage but
// the bottom strip, where the close control shows.
ScreenScaffold {
    id: view
    readonly property VideoScreen videoScreen: screen as VideoScreen
    // What stands above the rows, made as wide as the list (listWidth).
    property Component header
    readonly property real listWidth: mainScroller.width
    scroller: mainScroller
    videoOpen: view.videoScreen.video.open

    // The stage the web view is laid over: the whole window, in its device pixels.
    readonly property real stageWidth: Window.width
    readonly property real stageHeight: Window.height
    // Qualified: the app's own Screen type hides the attached one.
    readonly property real stageRatio: Win.Screen.devicePixelRatio > 0 ? Win.Screen.devicePixelRatio : 1
    function reportStage() { view.videoScreen.setStageSize(stageWidth, stageHeight, stageRatio) }
    onStageWidthChanged: reportStage()
    onStageHeightChanged: reportStage()
    onStageRatioChanged: reportStage()
    Component.onCompleted: reportStage()

    MainListScroller {
        id: mainScroller
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        // Under the playing video nothing of the screen takes a tap, a key, nor a screen
        // reader's press, nor is in a reader's tree: the web view covers it but for the close
        // strip, which lies over the footer.
        enabled: !view.videoScreen.video.open
        visible: !view.videoScreen.video.open
        model: view.videoScreen.lstLatestShows
        header: view.header
        delegate: HorizontalArticleLstRender {
            cardType: view.videoScreen.listType
        }

        // The area of the rows, as tall as all of them; only the rows near the viewport are
        // built over it.
        Rectangle {
            objectName: "lstLatestShows"
            y: mainScroller.headerItem ? mainScroller.headerItem.height : 0
            z: -1
            width: mainScroller.width
            height: view.videoScreen.listHeight
            color: Theme.white
        }
    }

    FooterMenu {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        enabled: !view.videoScreen.video.open
        visible: !view.videoScreen.video.open
    }

    VideoCloseBar {
        anchors.bottom: parent.bottom
        width: parent.width
        video: view.videoScreen.video
        onClosed: view.videoScreen.btnBottomCloseVideo_clickHandler()
    }
}
