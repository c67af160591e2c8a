import QtQuick
import SorvanTv

// The home screen: slider with bullets, banner, latest shows, prayer times, two program blocks.
ScreenScaffold {
    id: view
    objectName: "HomeView"
    covered: popupLayer.covers
    readonly property HomeView home: screen as HomeView
    scroller: homeViewScroller

    Flickable {
        id: homeViewScroller
        objectName: "HomeViewScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds

        // Any touch or hover over the content closes the side menu.
        PointHandler {
            onActiveChanged: if (active) App.header.CloseMyMenu()
        }
        HoverHandler {
            onHoveredChanged: if (hovered && App.header.menuOpen) App.header.CloseMyMenu()
        }

        Column {
            id: column
            width: homeViewScroller.width
            spacing: 24 * Theme.ratio
            bottomPadding: 40 * Theme.ratio

            // In place of the empty sections while the channel cannot be reached.
            Column {
                objectName: "homeFault"
                width: parent.width
                visible: view.home.faultVisible
                topPadding: 160 * Theme.ratio
                bottomPadding: 80 * Theme.ratio
                spacing: 36 * Theme.ratio

                Text {
                    Accessible.name: text
                    objectName: "lblHomeFault"
                    width: parent.width - 80 * Theme.ratio
                    anchors.horizontalCenter: parent.horizontalCenter
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: "تعذّر الوصول إلى القناة. تحقّق من اتصالك بالإنترنت ثم أعد المحاولة."
                    font.family: Theme.bodyFont
                    font.pixelSize: Theme.fontSize(30, 14)
                    color: Theme.slateText
                }
                ActionButton {
                    objectName: "btnHomeRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "إعادة المحاولة"
                    enabled: !view.home.retrying
                    onTapped: view.home.retryHome()
                }
                LoadingBar {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: view.home.retrying
                }
            }

            HomeSliderStrip {
                objectName: "HGPresSlider"
                width: parent.width
                slider: view.home.slider
                nextWanted: view.home.contentShown
                visible: view.home.HGPresSliderVisible && !view.home.faultVisible
            }

            Banners {
                anchors.horizontalCenter: parent.horizontalCenter
                strip: view.home.banner
            }

            LatestShowsStrip {
                objectName: "BGVideosSlider"
                width: parent.width
                home: view.home
                near: y + height >= view.nearTop && y <= view.nearBottom
                nearMargin: view.home.contentShown ? width : 0
                visible: !view.home.faultVisible
            }

            PrayerPanelView {
                width: parent.width
                home: view.home
                visible: !view.home.faultVisible
            }

            ProgramBlock {
                objectName: "VGProgCat1"
                width: parent.width
                block: 1
                title: view.home.lblProgCat1
                records: view.home.lstProgCat1
                listHeight: view.home.lstProgCat1Height
                nearFrom: view.nearTop - y
                nearTo: view.nearBottom - y
                visible: view.home.VGProgCat1Visible && !view.home.faultVisible
                onTitleTapped: view.home.GoToPCat(1)
            }

            ProgramBlock {
                objectName: "VGProgCat2"
                width: parent.width
                block: 2
                title: view.home.lblProgCat2
                records: view.home.lstProgCat2
                listHeight: view.home.lstProgCat2Height
                nearFrom: view.nearTop - y
                nearTo: view.nearBottom - y
                visible: view.home.VGProgCat2Visible && !view.home.faultVisible
                onTitleTapped: view.home.GoToPCat(2)
            }
        }
    }

    PopupLayer {
        id: popupLayer
        popup: view.home.countriesPopup
    }
}
