import QtQuick
import SorvanTv

// The about tab's rows, under the tabs while that tab is shown.
Column {
    id: about
    required property ProgramDetails screen
    objectName: "VGAbout"
    visible: screen.loaded && !screen.EpisodesTabVisible
    height: visible ? implicitHeight : 0
    topPadding: 16 * Theme.ratio
    bottomPadding: 24 * Theme.ratio

    Repeater {
        objectName: "lstAboutInfo"
        model: about.screen.lstAboutInfo
        delegate: ProgramDetailsInnerClass0 {
            width: about.width
        }
    }
}
