import QtQuick
import SorvanTv

// The episode screen: the episode's boxes above the other episodes; pulled down, it reloads.
VideoScreenView {
    id: view
    objectName: "EpisodeView"
    readonly property EpisodeView episode: screen as EpisodeView

    header: EpisodeHeader {
        width: view.listWidth
        screen: view.episode
    }

    PullIndicator {
        screen: view.episode
    }
}
