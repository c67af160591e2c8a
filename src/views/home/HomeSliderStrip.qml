import QtQuick
import SorvanTv

// The slider of the home screen: one page per application width, first page on the right, and
// the bullet row under it. The position lives in the HomeSlider object; this strip shows it and
// reports the finger.
Column {
    id: strip
    required property HomeSlider slider
    // Whether the pages either side of the page in view fetch their pictures too.
    property bool nextWanted: true
    readonly property real pageWidth: width
    readonly property real contentWidth: strip.slider.lstTopNews.count * pageWidth
    spacing: 12 * Theme.ratio

    Flickable {
        id: topEpisodesScroller
        objectName: "topEpisodesScroller"
        width: strip.width
        // As tall as the page in view: pictures keep their proportions, so pages differ.
        readonly property int pageInView: Math.round(strip.slider.position / Math.max(1, strip.pageWidth))
        readonly property Item pageItem: slides.count > 0 ? slides.itemAt(Math.min(pageInView, slides.count - 1)) : null
        height: Math.max(pageItem ? pageItem.height : 0, 1)
        Behavior on height { NumberAnimation { duration: 300 } }
        contentWidth: strip.contentWidth
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.DragOverBounds
        // The strip runs right to left: the first page sits at the right end.
        LayoutMirroring.enabled: false
        LayoutMirroring.childrenInherit: true
        clip: true

        function fromPosition(x) { return Math.max(0, strip.contentWidth - strip.pageWidth) - x }
        contentX: fromPosition(strip.slider.position)

        onDraggingChanged: {
            if (dragging)
                strip.slider.topEpisodesScroller_touchInteractionStartHandler()
        }
        onMovementEnded: strip.slider.topEpisodesScroller_touchInteractionEndHandler()
        onContentXChanged: if (dragging || flicking) strip.slider.dragTo(fromPosition(contentX))
        // A flick is taken over by the snap when the finger lifts.
        onFlickStarted: cancelFlick()
        // The mouse wheel turns whole pages (PointerFeedback).
        function turnPages(pages) { strip.slider.turnPages(pages) }

        Item {
            id: pages
            width: strip.contentWidth
            height: childrenRect.height
            Repeater {
                id: slides
                model: strip.slider.lstTopNews
                delegate: BigSliderLstRender {
                    x: strip.contentWidth - (index + 1) * strip.pageWidth
                    width: strip.pageWidth
                    // The page in view, and the pages either side of it, which a turn or a
                    // finger brings next; the rest wait until they come next.
                    pictureWanted: index === topEpisodesScroller.pageInView
                        || (strip.nextWanted && Math.abs(index - topEpisodesScroller.pageInView) <= 1)
                }
            }
        }
    }

    Row {
        objectName: "BDBulletsIndexContainer"
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 14 * Theme.ratio
        visible: strip.visible
        Repeater {
            model: strip.slider.bullets
            delegate: Item {
                required property var modelData
                required property int index
                objectName: "VIndex" + index
                visible: modelData.visible
                width: 26 * Theme.ratio
                height: width
                Rectangle {
                    objectName: "Index" + parent.index
                    anchors.fill: parent
                    radius: width / 2
                    color: "transparent"
                    border.width: Theme.scaled(3, 1)
                    border.color: Theme.withAlpha(Theme.bulletRing, parent.modelData.ringOpacity)
                }
                Rectangle {
                    objectName: "Index" + parent.index + "1"
                    anchors.centerIn: parent
                    width: 12 * Theme.ratio
                    height: width
                    radius: width / 2
                    color: parent.modelData.centreColor
                }
            }
        }
    }
}
