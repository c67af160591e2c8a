import QtQuick
import SorvanTv

// The notifications list: the date groups scroll above the footer bar, and a tap on a row goes
// to the screen object, which opens the program or the reader popup.
ScreenScaffold {
    id: view
    objectName: "NotificationsListing"
    covered: popupLayer.covers
    readonly property NotificationsListing listing: screen as NotificationsListing
    scroller: notificationsScroller

    ListView {
        id: notificationsScroller
        objectName: "NotificationsScroller"
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 400
        model: view.listing.lstNotifications
        Accessible.role: Accessible.List
        Accessible.name: "الإشعارات"
        delegate: NotificationsLstRender {
            width: App.metrics.AppWidth
            onRowTapped: (row) => view.listing.lstNotifications_clickHandler(index, row)
        }
    }

    // A first page without notifications says so rather than leaving a blank page.
    Text {
        Accessible.name: text
        objectName: "lblNoNotifications"
        anchors.centerIn: notificationsScroller
        visible: view.listing.noNotifications
        text: "لا توجد إشعارات"
        textFormat: Text.PlainText
        color: Theme.placeholderText
        font.family: Theme.headingFont
        font.pixelSize: Theme.fontSize(30, 14)
    }

    FooterMenu {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
    }

    PopupLayer {
        id: popupLayer
        popup: view.listing.readerPopup
    }
}
