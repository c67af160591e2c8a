import QtQuick
import SorvanTv

// One view per living screen of the navigator. The active one is shown, faded in when it comes;
// the others fade out under it and stay hidden (a living home screen) or, leaving, tell the
// navigator when they have faded out, and go away with their screen.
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
            required property bool leaving

            width: stack.width
            height: stack.height
            // A view comes in from transparent, pushed or uncovered by a pop, while the one it
            // replaces goes out: the cross-fade between screens.
            property bool entered: false
            z: active ? 1 : 0
            opacity: active && entered ? 1 : 0
            visible: active || opacity > 0
            enabled: active
            Behavior on opacity { NumberAnimation { duration: 250 } }

            function reportFaded() {
                if (leaving && opacity === 0)
                    App.navigator.viewFaded(screen)
            }
            onOpacityChanged: reportFaded()
            onLeavingChanged: reportFaded()
            // Told just before the row goes, however it goes: a fade-out the clock cut short (a
            // busy interface thread can hold the fade's frames past the navigator's limit) went
            // unreported.
            Connections {
                // As a QtObject: Qt 6.4's QML types do not describe the navigator's list-model
                // base, so qmllint would not take it for an object.
                target: App.navigator as QtObject
                function onViewGoing(going) {
                    const view = holder.item as ScreenScaffold
                    if (going === holder.screen && view !== null)
                        view.letGo()
                }
            }

            Component.onCompleted: {
                setSource(viewSource, {
                    "screen": holder.screen,
                    "actionBarHeight": stack.actionBarHeight
                })
                entered = true
                App.navigator.viewShown(holder.screen)
            }
            // The header's height follows the window after the view is made.
            onLoaded: item.actionBarHeight = Qt.binding(() => stack.actionBarHeight)

            // The view that comes into view takes the keyboard's focus, also when a pop
            // uncovers it, so that a screen reader says which screen is shown.
            function giveFocus() {
                const view = holder.item as ScreenScaffold
                if (holder.active && view)
                    view.takeFocus()
            }
            onActiveChanged: giveFocus()
            onStatusChanged: if (status === Loader.Ready) giveFocus()
        }
    }
}
