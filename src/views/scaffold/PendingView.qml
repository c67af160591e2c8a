import QtQuick
import SorvanTv

// An empty page under the header. The schedule and notifications screens already carry their
// footer at the bottom.
ScreenScaffold {
    id: page
    objectName: screen ? screen.name : ""

    Loader {
        anchors.bottom: parent.bottom
        width: parent.width
        active: page.screen.kind === ScreenKind.Schedule
                || page.screen.kind === ScreenKind.NotificationsListing
        sourceComponent: Component {
            FooterMenu { }
        }
    }
}
