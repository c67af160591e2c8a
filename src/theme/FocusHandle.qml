import QtQuick
import SorvanTv

// The keyboard's stop for a control whose own item must not take the focus: a tab, or the
// header bar. A screen reader lists a focusable item's set-focus action before its press action,
// and reads a tab's press as "switch to this tab" only when it comes first; so the tab stays
// unfocusable to the reader and this handle, which is nothing to the reader, takes the focus in
// its place. It fills the control, takes the focus by Tab, shows the focus ring, and presses the
// control on Return, Enter or Space.
Item {
    id: handle
    objectName: "focusHandle"
    signal activated()

    anchors.fill: parent
    activeFocusOnTab: visible

    Keys.onPressed: (event) => {
        if (Theme.activates(event)) {
            event.accepted = true
            handle.activated()
        }
    }

    FocusRing { }
}
