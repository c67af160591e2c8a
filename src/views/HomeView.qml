import QtQuick
import SorvanTv

// The home screen: slider with bullets, banner, latest shows, prayer times, two program blocks.
ScreenScaffold {
    id: view
    objectName: "HomeView"
    readonly property HomeView home: screen
    scroller: homeViewScroller

    readonly property real r: App.Ratio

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
            spacing: 24 * view.r
            bottomPadding: 40 * view.r

            HomeSliderStrip {
                objectName: "HGPresSlider"
                width: parent.width
                slider: view.home.slider
                visible: view.home.HGPresSliderVisible
            }

            Banners {
                anchors.horizontalCenter: parent.horizontalCenter
                strip: view.home.banner
            }

            LatestShowsStrip {
                objectName: "BGVideosSlider"
                width: parent.width
                home: view.home
            }

            PrayerPanelView {
                width: parent.width
                home: view.home
            }

            ProgramBlock {
                objectName: "VGProgCat1"
                width: parent.width
                block: 1
                title: view.home.lblProgCat1
                records: view.home.lstProgCat1
                listHeight: view.home.lstProgCat1Height
                visible: view.home.VGProgCat1Visible
                onTitleTapped: view.home.GoToPCat(1)
            }

            ProgramBlock {
                objectName: "VGProgCat2"
                width: parent.width
                block: 2
                title: view.home.lblProgCat2
                records: view.home.lstProgCat2
                listHeight: view.home.lstProgCat2Height
                visible: view.home.VGProgCat2Visible
                onTitleTapped: view.home.GoToPCat(2)
            }
        }
    }

    PopupLayer {
        popup: view.home.countriesPopup
    }
}
