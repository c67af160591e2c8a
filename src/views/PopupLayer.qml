import QtQuick
import SorvanTv

// Shows a screen's popup over the window while the screen holds one: the popup's own view
// (its `viewSource`) is loaded with the popup as its `popup`. Place it anywhere in a screen view;
// the view it loads covers the window, above the header, and is shown and enabled only while the
// screen view is.
Item {
    id: layer
    property QtObject popup: null

    onPopupChanged: load()
    Component.onCompleted: load()

    function load() {
        if (loader.item && loader.item.popup === popup)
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
        z: 1000
        visible: layer.visible && status === Loader.Ready
        enabled: layer.enabled
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true
    }
}
