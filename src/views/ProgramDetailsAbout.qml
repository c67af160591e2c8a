import QtQuick
import SorvanTv

// The about tab's rows, under the tabs while that tab is shown.
Column {
    id: about
    required property ProgramDetails screen
    readonly property real r: App.Ratio
    objectName: "VGAbout"
    visible: screen.loaded && !screen.EpisodesTabVisible
    height: visible ? implicitHeight : 0
    topPadding: 16 * r
    bottomPadding: 24 * r

    Repeater {
        objectName: "lstAboutInfo"
        model: about.screen.lstAboutInfo
        delegate: ProgramDetailsInnerClass0 {
            width: about.width
        }
    }
}
