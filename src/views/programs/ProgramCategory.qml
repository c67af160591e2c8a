import QtQuick
import SorvanTv

// The program categories screen: the strip and the first program above the program cards, the
// showing-now box that slides in once the screen is scrolled, and the footer.
ScreenScaffold {
    id: view
    objectName: "ProgramCategory"
    readonly property ProgramCategory programs: screen as ProgramCategory
    scroller: mainScroller


    // The badge lies over the top of the list: first in the reading order, drawn above it.
    ShowingNowBox {
        screen: view.programs
        y: 20 * Theme.ratio
        z: 1
    }

    MainListScroller {
        id: mainScroller
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        model: view.programs.lstLatestShows
        header: ProgramCategoryHeader {
            width: mainScroller.width
            screen: view.programs
        }
        delegate: HorizontalArticleLstRender {
            cardType: view.programs.listType
        }
    }

    PullIndicator {
        screen: view.programs
    }

    FooterMenu {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
