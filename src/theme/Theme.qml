pragma Singleton
import QtQuick
import SorvanTv

// The theme every view draws with: the palette and faces of ThemePalette, and the sizes scaled
// from the 750-unit design width to the window.
ThemePalette {
    // Device units per design unit.
    readonly property real ratio: App.metrics.Ratio

    // The smallest touch target, in logical pixels, each way: a finger's width on every platform.
    readonly property real touchTarget: 48

    // The width of each of the focus ring's two bands, in logical pixels.
    readonly property real focusRingBand: 2

    // True once the keyboard is used, until the next press of a finger or a mouse: the focus
    // ring shows only then, so that a tap that moves the focus draws no ring.
    property bool keyboardMode: false

    // Whether a key press presses the control that has the keyboard focus, as a tap does:
    // Return, Enter or Space, without a modifier (the keypad's Enter carries one of its own).
    function activates(event) {
        keyboardMode = true
        const modifiers = event.modifiers & ~Qt.KeypadModifier
        if (modifiers !== Qt.NoModifier || event.isAutoRepeat)
            return false
        return event.key === Qt.Key_Return || event.key === Qt.Key_Enter
            || event.key === Qt.Key_Space
    }

    // The arrows within a group of controls (a strip, a tab row, a list, the days): the next or
    // the previous control of the focus chain, while it lies in the group. The app reads right to
    // left, so Left goes on in a row and Right back; in a column Down goes on and Up back.
    function arrowStep(event, group, horizontal) {
        keyboardMode = true
        if ((event.modifiers & ~Qt.KeypadModifier) !== Qt.NoModifier)
            return
        let forward
        if (horizontal && (event.key === Qt.Key_Left || event.key === Qt.Key_Right))
            forward = event.key === Qt.Key_Left
        else if (!horizontal && (event.key === Qt.Key_Down || event.key === Qt.Key_Up))
            forward = event.key === Qt.Key_Down
        else
            return
        const from = group.Window.activeFocusItem
        if (!from)
            return
        const next = from.nextItemInFocusChain(forward)
        for (let at = next; at; at = at.parent) {
            if (at === group) {
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
                event.accepted = true
                return
            }
        }
        // At the group's end the arrow stays where it is, and the key is taken all the same.
        event.accepted = true
    }

    // Keeps a list view's rows among its items in the order of their indexes. A list makes a row
    // as it comes into view and puts it last among its items, also a row before the others when
    // the list is scrolled back; Tab and a screen reader follow that order. Called as the row
    // takes its place in the list, which gives the row its parent before it has made it whole
    // and set its ListView.view: the list is the parent of the row's parent. Several rows made in
    // one pass (the list jumps to a row it has not made) are each put in place as they come.
    function keepListOrder(row, index) {
        const content = row.parent
        const list = content ? content.parent : null
        if (list && list.contentItem === content)
            orderListRows(list)
    }
    // The same for every row of `list` at once, after its header.
    function orderListItems(list) {
        orderListRows(list)
    }

    // Tab, Shift+Tab and the arrows on a row of a list view, whose rows are made as they come
    // into view and made again, last among the list's items, when they come back: the next row is
    // found by its index, made and scrolled into view, so that no row is passed over and the
    // order holds however the list was scrolled. Past either end the key goes on as usual.
    function listStep(event, row, index) {
        const list = row.ListView.view
        if (!list || (event.modifiers & ~(Qt.ShiftModifier | Qt.KeypadModifier)) !== Qt.NoModifier)
            return false
        const vertical = list.orientation === ListView.Vertical
        let forward
        if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)
            forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier)
        else if (vertical && (event.key === Qt.Key_Down || event.key === Qt.Key_Up))
            forward = event.key === Qt.Key_Down
        else if (!vertical && (event.key === Qt.Key_Left || event.key === Qt.Key_Right))
            forward = event.key === Qt.Key_Left
        else
            return false
        keyboardMode = true
        const target = index + (forward ? 1 : -1)
        if (target < 0 || target >= list.count)
            return false
        list.positionViewAtIndex(target, ListView.Contain)
        const next = list.itemAtIndex(target)
        if (!next)
            return false
        const stop = next.activeFocusOnTab ? next : next.nextItemInFocusChain(true)
        if (!stop)
            return false
        stop.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        event.accepted = true
        return true
    }

    // Scrolls every scroll area around `item` so that the item is in view, as far as each can.
    function reveal(item) {
        for (let area = item.parent; area; area = area.parent) {
            if (area.contentItem === undefined || area.contentY === undefined
                || area.flickableDirection === undefined)
                continue
            const box = item.mapToItem(area.contentItem, 0, 0, item.width, item.height)
            if (area.contentHeight > area.height) {
                const top = area.originY
                const bottom = area.originY + area.contentHeight - area.height
                let y = area.contentY
                if (box.y + box.height > y + area.height)
                    y = box.y + box.height - area.height
                if (box.y < y)
                    y = box.y
                const to = Math.max(top, Math.min(bottom, y))
                // A list that keeps to its top while untouched (MainListScroller) is moved now.
                if (to !== area.contentY && area.stayAtTop !== undefined)
                    area.stayAtTop = false
                area.contentY = to
            }
            if (area.contentWidth > area.width) {
                const left = area.originX
                const right = area.originX + area.contentWidth - area.width
                let x = area.contentX
                if (box.x + box.width > x + area.width)
                    x = box.x + box.width - area.width
                if (box.x < x)
                    x = box.x
                area.contentX = Math.max(left, Math.min(right, x))
            }
        }
    }

    // A design size k on this window, never below min. It reads ratio itself, so a binding that
    // calls it follows a resize.
    function scaled(k: real, min: real): real {
        return Math.max(min, k * ratio)
    }

    // A text size in whole pixels: the scaled size rounded to the nearest pixel. Every text of
    // a design size takes its size from here.
    function fontSize(k: real, min: real): int {
        return textSize(scaled(k, min))
    }

    // A text size worked out in place (a text that fits its strip) in whole pixels, rounded as
    // fontSize() rounds.
    function textSize(pixels: real): int {
        return Math.round(pixels)
    }

    // `colour` with the alpha `alpha` (0 to 1), for a colour of the palette that fades.
    function withAlpha(colour: color, alpha: real): color {
        return Qt.rgba(colour.r, colour.g, colour.b, alpha)
    }
}
