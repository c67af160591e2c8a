import QtQuick
import SorvanTv

// The program details screen: the program's boxes and tabs scroll above the episode rows as one
// list, so only the rows near the viewport are built; the footer stays at the bottom.
ScreenScaffold {
    id: view
    objectName: "ProgramDetails"
    readonly property ProgramDetails details: screen as ProgramDetails
    scroller: mainScroller

    // The episode rows are the list's model only while their tab is shown, the about rows its
    // footer otherwise. A new model puts a list back at its top, so the place is kept.
    function showTab() {
        const model = view.details.EpisodesTabVisible ? view.details.lstLatestShows : null
        if (mainScroller.model === model)
            return
        const y = mainScroller.contentY - mainScroller.originY
        mainScroller.model = model
        mainScroller.forceLayout()
        const end = Math.max(0, mainScroller.contentHeight - mainScroller.height)
        mainScroller.contentY = mainScroller.originY + Math.min(y, end)
    }
    Component.onCompleted: showTab()
    Connections {
        target: view.details
        function onTabsChanged() { view.showTab() }
    }

    MainListScroller {
        id: mainScroller
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        boundsBehavior: Flickable.StopAtBounds
        header: ProgramDetailsHeader {
            width: mainScroller.width
            screen: view.details
        }
        delegate: HorizontalArticleLstRender {
            cardType: view.details.listType
        }
        footer: ProgramDetailsAbout {
            width: mainScroller.width
            screen: view.details
        }
    }

    FooterMenu {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
