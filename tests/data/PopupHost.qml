import QtQuick
import SorvanTv

// A screen view in miniature: a screen that counts its taps, and the layer that shows the
// screen's popup over the window while the opener holds one.
Item {
    id: host
    required property QtObject opener
    width: 360
    height: 640

    MouseArea {
        objectName: "screenBehind"
        anchors.fill: parent
        Accessible.role: Accessible.Pane
        Accessible.name: "الشاشة"
        onClicked: host.opener.screenTapped()
    }

    TextInput {
        objectName: "txtBehind"
        width: 200
        height: 40
        Accessible.role: Accessible.EditableText
        Accessible.name: "الاسم"
    }

    PopupLayer {
        popup: host.opener.popup
    }
}
