import QtQuick
import SorvanTv

// The live screen: the still of the stream and its play control above the latest shows.
VideoScreenView {
    id: view
    objectName: "Live"
    readonly property Live live: screen as Live

    header: LiveHeader {
        width: view.listWidth
        screen: view.live
    }
}
