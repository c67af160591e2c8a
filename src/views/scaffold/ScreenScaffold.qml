import QtQuick
import SorvanTv

// What every screen's view has: the content group that fades in, the top loader, the message box,
// the place of the side menu, and the wiring of the main scroll area to the screen object.
Item {
    id: scaffold
    required property Screen screen
    required property real actionBarHeight
    // The main scroll area of the screen, reported to the screen object.
    property Flickable scroller: null
    // The part of the scroller's content near the view, in its content's coordinates: what is in
    // view and, once the content is shown, a screen's height above and below it. Pictures are
    // fetched for what lies there.
    readonly property real nearMargin: scroller && screen.contentShown ? scroller.height : 0
    readonly property real nearTop: scroller ? scroller.contentY - nearMargin : 0
    readonly property real nearBottom: scroller
        ? scroller.contentY + scroller.height + nearMargin : 0
    // True while a popup or a playing video covers the screen: its content is then hidden, so
    // that neither Tab nor a screen reader reaches what lies behind (the popup's own layer is
    // shown over the window, whatever the content does).
    property bool covered: false
    // True while the screen's video plays over the window: the header is then out of reach; the
    // view hides what of its own content the video covers.
    property bool videoOpen: false
    default property alias content: bcView.data
    // What a screen reader says for the toast: its message unless the view says more.
    property string announcement: scaffold.screen.messageText

    // The screen is one pane to a screen reader, named as the window's title names it. It takes
    // the keyboard focus when it comes into view, so that a reader says which screen is shown;
    // Tab goes on from it to the screen's first control, Shift+Tab back to the header.
    Accessible.role: Accessible.Pane
    Accessible.name: scaffold.screen.spokenName
    // Under a popup the pane, its content hidden, is no object of a reader's either.
    Accessible.ignored: scaffold.covered

    // While the side menu covers the window, the screen behind it is out of reach too.
    readonly property bool menuCovers: App.header.menuOffset !== 0
        && Math.abs(App.header.menuOffset) >= App.metrics.MenuWidth

    Binding {
        target: scaffold.screen
        property: "covered"
        value: scaffold.covered || scaffold.videoOpen
    }

    function takeFocus() {
        if (scaffold.screen.active && !scaffold.covered)
            scaffold.forceActiveFocus()
    }

    Keys.onPressed: (event) => {
        Theme.keyboardMode = true
        const modifiers = event.modifiers & ~Qt.ShiftModifier
        if (scaffold.activeFocus && modifiers === Qt.NoModifier
            && (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)) {
            const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)
            const next = scaffold.nextItemInFocusChain(forward)
            if (next && next !== scaffold) {
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                event.accepted = true
            }
        }
    }

    // Every change of the layout is reported to the screen, which schedules its fade-in.
    function layoutPassed() {
        if (scaffold.screen)
            scaffold.screen.updateCompleteHandler(scaffold.actionBarHeight)
    }
    onActionBarHeightChanged: layoutPassed()
    onWidthChanged: layoutPassed()
    onHeightChanged: layoutPassed()
    Component.onCompleted: layoutPassed()

    // Called just before the view goes: its main list lets go of its rows, and of a row it is
    // still making in the background, while the view's context is whole. A row left to finish
    // after the context has gone fails with 'Object or context destroyed during incubation'.
    function letGo() {
        const list = scaffold.scroller
        scaffold.scroller = null
        const rows = list as ListView
        if (rows !== null)
            rows.model = null
    }

    // The offline line takes its room at the top; the screen's content moves down under it.
    OfflineLine {
        id: offline
        anchors.top: parent.top
        width: parent.width
        screen: scaffold.screen
        covered: scaffold.covered || scaffold.menuCovers || scaffold.videoOpen
        z: 6
    }

    Item {
        id: bcView
        objectName: "BcView"
        anchors.fill: parent
        anchors.topMargin: scaffold.screen.offlineVisible ? offline.height : 0
        opacity: scaffold.screen.contentOpacity
        visible: !scaffold.covered && !scaffold.menuCovers
    }

    Connections {
        target: scaffold.scroller
        ignoreUnknownSignals: true
        function onContentYChanged() {
            const s = scaffold.scroller
            scaffold.screen.scrollPositionChanged(s.contentY - s.originY, s.contentHeight, s.height)
        }
        function onContentHeightChanged() { scaffold.layoutPassed() }
        function onDraggingChanged() {
            if (scaffold.scroller.dragging)
                scaffold.screen.onChangeStart()
            else
                scaffold.screen.onMouseStop()
        }
    }
    Connections {
        target: scaffold.screen
        function onScrollToRequested(y) {
            if (scaffold.scroller)
                scaffold.scroller.contentY = y + scaffold.scroller.originY
        }
    }

    LoadingBar {
        objectName: "TopLoader"
        anchors.top: parent.top
        anchors.topMargin: 6 * Theme.ratio
        anchors.horizontalCenter: parent.horizontalCenter
        visible: scaffold.screen.topLoaderVisible
        opacity: scaffold.screen.topLoaderOpacity
        z: 5
    }

    // The message box; the home screen has none.
    Rectangle {
        objectName: "BcPopUpMsg"
        visible: scaffold.screen.hasMessageBox && scaffold.screen.messageVisible
        opacity: scaffold.screen.messageOpacity
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 160 * Theme.ratio
        width: Math.min(parent.width - 60 * Theme.ratio, lblMsg.implicitWidth + 80 * Theme.ratio)
        height: lblMsg.implicitHeight + 40 * Theme.ratio
        radius: height / 2
        color: Theme.toastBackground
        z: 6
        // A notification to a screen reader: it is spoken as it shows, and again when its text
        // changes while shown.
        Accessible.role: Accessible.Notification
        Accessible.name: scaffold.announcement
        Text {
            id: lblMsg
            objectName: "lblMsg"
            anchors.centerIn: parent
            width: parent.width - 40 * Theme.ratio
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: scaffold.screen.messageText
            textFormat: Text.PlainText
            Accessible.ignored: true
            color: Theme.white
            font.family: Theme.bodyFont
            font.pixelSize: Theme.fontSize(28, 13)
        }
    }

    // The side menu waits here, just past the right edge, over the header.
    Item {
        id: bcMenu
        objectName: "BcMenu"
        x: scaffold.width
        y: scaffold.screen.menuY
        width: App.metrics.MenuWidth
        height: App.metrics.AppHeight
        z: 7
        // Out of the focus chain and of a reader's tree while the menu is closed.
        visible: App.header.menuOffset !== 0
        // The menu is made the first time it starts to slide in over this screen (the burger
        // gives way to it as it starts), then kept: most screens are left without it.
        readonly property bool wanted: !App.header.burgerVisible && scaffold.screen.active
        onWantedChanged: {
            if (wanted)
                menuLoader.active = true
        }
        Loader {
            id: menuLoader
            active: false
            sourceComponent: SideMenu {
                bottomInset: Math.max(0, bcMenu.y + bcMenu.height - scaffold.height)
            }
        }
    }
}
