import QtQuick
import SorvanTv

// One view per living screen of the navigator. The active one is shown; the others fade out and
// stay hidden (a living home screen) or go away with their screen.
Item {
    id: stack
    required property real actionBarHeight
    clip: false

    Repeater {
        model: App.navigator
        delegate: Loader {
            id: holder
            required property var screen
            required property url viewSource
            required property bool active

            width: stack.width
            height: stack.height
            z: active ? 1 : 0
            opacity: active ? 1 : 0
            visible: opacity > 0
            enabled: active
            Behavior on opacity { NumberAnimation { duration: 250 } }

            Component.onCompleted: setSource(viewSource, {
                "screen": holder.screen,
                "actionBarHeight": stack.actionBarHeight
            })
            // The header's height follows the window after the view is made.
            onLoaded: item.actionBarHeight = Qt.binding(() => stack.actionBarHeight)
        }
    }
}
