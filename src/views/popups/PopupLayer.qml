import QtQuick
import SorvanTv

// Shows a screen's popup over the window while the screen holds one: the popup's own view
// (its `viewSource`) is loaded with the popup as its `popup`. Place it anywhere in a screen view;
// the view it loads covers the window, above the header, and is shown and enabled only while the
// screen view is.
//
// A shown popup is modal for the keyboard too: it holds the keyboard focus, so the screen behind
// takes no keys, and the system back key (Escape on the desktop) closes it as its close control
// does (`closeMe()`), before the key could pop the screen underneath. The focus goes back to
// where it was when the popup goes or its screen is covered.
Item {
    id: layer
    property PopupBase popup: null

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
        visible: layer.visible && status === Loader.Ready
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
            } else {
                giveFocusBack()
            }
        }
        Component.onDestruction: giveFocusBack()

        function giveFocusBack() {
            const before = focusBefore
            focusBefore = null
            if (before && before.visible && before.enabled)
                before.forceActiveFocus()
        }

        Keys.onPressed: (event) => {
            if ((event.key === Qt.Key_Back || event.key === Qt.Key_Escape) && layer.popup)
                layer.popup.closeMe()
            // No key reaches the screen behind, Tab included.
            event.accepted = true
        }
    }
}
