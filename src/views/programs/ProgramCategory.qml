import QtQuick
import SorvanTv

// The program categories screen: the strip and the first program above the program cards, the
// showing-now box that slides in once the screen is scrolled, and the footer.
ScreenScaffold {
    id: view
    objectName: "ProgramCategory"
    readonly property ProgramCategory programs: screen as ProgramCategory
    scroller: mainScroller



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

    // The badge floats over the top of the list, as a way to the program on air: drawn above
    // the list, read after it, before the footer.
    ShowingNowBox {
        screen: view.programs
        y: 20 * Theme.ratio
        z: 1
    }

    FooterMenu {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
