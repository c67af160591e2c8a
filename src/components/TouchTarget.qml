import QtQuick
import SorvanTv

// The touch target of a control drawn smaller than a finger: a tap area over the drawing it is
// put in, reaching out from it until it is Theme.touchTarget wide and high, so that the drawing
// keeps its size. It reaches out evenly; the rooms limit how far on each side (half the gap to a
// near neighbour, so that two targets never overlap), and what one side cannot take the other
// side takes. A screen reader sees the target as the control: its role, name and press action,
// which does what a tap does. The keyboard reaches it by Tab, and Return, Enter or Space press it
// as a tap does; the focus ring shows around the target while it holds the focus. A tab's target
// is not itself a stop of the keyboard: the tab puts a FocusHandle in it, which presses it.
Item {
    id: target
    property string name
    property string description
    property int role: Accessible.Button
    property real leftRoom: Infinity
    property real rightRoom: Infinity
    property real topRoom: Infinity
    property real bottomRoom: Infinity
    readonly property alias pressed: tap.pressed
    signal tapped()

    // How far the target reaches past the near side, of `extra` in all, where the near side
    // has `near` room and the far side `far`.
    function reach(extra: real, near: real, far: real): real {
        return Math.min(near, Math.max(extra / 2, extra - far))
    }

    readonly property real extraWidth: parent ? Math.max(0, Theme.touchTarget - parent.width) : 0
    readonly property real extraHeight: parent ? Math.max(0, Theme.touchTarget - parent.height) : 0
    readonly property real leftReach: reach(extraWidth, leftRoom, rightRoom)
    readonly property real topReach: reach(extraHeight, topRoom, bottomRoom)

    x: -leftReach
    y: -topReach
    width: parent ? parent.width + leftReach + Math.min(extraWidth - leftReach, rightRoom) : 0
    height: parent ? parent.height + topReach + Math.min(extraHeight - topReach, bottomRoom) : 0

    // A button's or a link's press action is the role's own; a tab's is the attached property's,
    // and the tab's focus lives on a handle (FocusHandle), so that its press comes first.
    readonly property bool pressIsRoles: role === Accessible.Button || role === Accessible.Link
    Component.onCompleted: {
        if (!pressIsRoles)
            target.Accessible.pressAction.connect(target.tapped)
    }

    activeFocusOnTab: pressIsRoles
    Accessible.focusable: pressIsRoles
    Keys.onPressed: (event) => {
        if (Theme.activates(event)) {
            event.accepted = true
            target.tapped()
        }
    }

    Accessible.role: role
    Accessible.name: name
    Accessible.description: description
    // A button's press action is the role's own, listed once and first; it calls this.
    function accessiblePressAction() {
        target.tapped()
    }

    FocusRing { }

    TapHandler {
        id: tap
        onTapped: target.tapped()
    }
}
