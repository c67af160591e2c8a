import QtQuick
import SorvanTv

// Shows a screen's popup over the window while the screen holds one: the popup's own view
// (its `viewSource`) is loaded with the popup as its `popup`. Place it anywhere in a screen view;
// the view it loads covers the window, above the header, and is shown and enabled only while the
// screen view is.
//
// A shown popup is modal for the keyboard too: the focus goes to its first control when it
// opens, Tab and Shift+Tab go round its controls alone, no other key reaches the screen behind,
// and the system back key (Escape on the desktop) closes it as its close control does
// (`closeMe()`), before the key could pop the screen underneath. The focus goes back to where it
// was when the popup goes or its screen is covered. Once the popup has faded in, `covers` is
// true: the view then hides what lies behind it from the focus chain and from a screen reader.
Item {
    id: layer
    property PopupBase popup: null
    readonly property bool covers: loader.modal && layer.popup !== null
        && layer.popup.opacity >= 1

    onPopupChanged: load()
    Component.onCompleted: load()

    function load() {
        const shown = loader.item as PopupScaffold
        if (shown && shown.popup === popup)
            return
        if (popup)
            loader.setSource(popup.viewSource, { "popup": popup })
        else
            loader.source = ""
    }

    Loader {
        id: loader
        objectName: "popupLayer"
        parent: layer.Window.contentItem ? layer.Window.contentItem : layer
        // Over the application's column, which is the whole window but in a wide one.
        x: App.metrics.columnX
        z: 1000
        // Shown while its screen is the active one (the view may hide the content it lies in).
        visible: layer.enabled && status === Loader.Ready
        enabled: layer.enabled
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        readonly property bool modal: visible && enabled && item !== null
        // The item that held the focus before the popup took it.
        property Item focusBefore: null

        onModalChanged: {
            if (modal) {
                const focused = layer.Window.activeFocusItem
                focusBefore = focused && focused !== loader ? focused : null
                loader.forceActiveFocus()
                loader.step(true)
            } else {
                // Once what lay behind the popup is shown again.
                Qt.callLater(giveFocusBack)
            }
        }
        Component.onDestruction: giveFocusBack()

        function giveFocusBack() {
            if (loader.modal)
                return
            const before = focusBefore
            focusBefore = null
            if (before && before.visible && before.enabled)
                before.forceActiveFocus()
        }

        function inside(item) {
            for (let at = item; at; at = at.parent) {
                if (at === loader)
                    return true
            }
            return false
        }
        // Moves the focus to the popup's next (or previous) control, round its controls alone.
        function step(forward) {
            const from = loader.Window.activeFocusItem
            let next = (from ? from : loader).nextItemInFocusChain(forward)
            for (let i = 0; i < 1000 && next && !inside(next); ++i)
                next = next.nextItemInFocusChain(forward)
            if (next && inside(next))
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        }

        Keys.onPressed: (event) => {
            Theme.keyboardMode = true
            if ((event.key === Qt.Key_Back || event.key === Qt.Key_Escape) && layer.popup)
                layer.popup.closeMe()
            else if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab)
                step(event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier))
            // No key reaches the screen behind, Tab included.
            event.accepted = true
        }
    }
}
