import QtQuick
import SorvanTv

// The header bar: the navigation part (burger), the title content (logo) and the action part
// (live or back). Its state names which parts are present.
Rectangle {
    id: bar
    objectName: "HeaderGroup"
    height: Theme.scaled(110, 48)
    color: Theme.navy
    state: App.header.actionBarState

    states: [
        State { name: "titleContentWithActionAndNavigation" },
        State { name: "titleContentWithNavigation" },
        State { name: "titleContentWithAction" },
        State { name: "titleContent" },
        State { name: "titleWithActionAndNavigation" },
        State { name: "titleWithNavigation" },
        State { name: "titleWithAction" },
        State { name: "title" }
    ]

    readonly property real unit: Math.max(0.45, Theme.ratio)
    // Whether the app's faces are registered, so that texts may be laid out.
    property bool facesReady: true

    // A tap on the bar itself scrolls the screen to its top; a tap on one of its parts is that
    // part's alone (the parts' own handlers do not take the tap from this one).
    function onAPart(point) {
        for (const part of [navigationGroup, logoGroup, actionGroup]) {
            if (!part.visible)
                continue
            const local = part.mapFromItem(bar, point.x, point.y)
            const hit = part === actionGroup ? part.childAt(local.x, local.y) : part.contains(local)
            if (hit)
                return true
        }
        return false
    }

    Accessible.role: Accessible.ToolBar
    Accessible.name: "شريط العنوان"
    Accessible.description: "النقر على الشريط يعيد الصفحة إلى أعلاها"
    Accessible.onPressAction: App.header.tapHeaderGroup()

    TapHandler {
        onTapped: (eventPoint) => {
            if (!bar.onAPart(eventPoint.position))
                App.header.tapHeaderGroup()
        }
    }
    // The bar's own tap, for the keyboard: first in the header, before its parts.
    FocusHandle { onActivated: App.header.tapHeaderGroup() }
    Keys.onPressed: (event) => Theme.arrowStep(event, this, true)

    // Navigation part.
    Item {
        id: navigationGroup
        objectName: "MenuGroup"
        visible: App.header.menuGroupVisible
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: visible ? bar.height : 0
        height: bar.height

        Image {
            objectName: "BurgerMenu"
            anchors.centerIn: parent
            width: 56 * bar.unit
            height: width
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
            source: "qrc:/SorvanTv/assets/burger.svg"
            visible: App.header.burgerVisible || opacity > 0
            opacity: App.header.burgerOpacity
        }
        TouchTarget {
            name: "فتح القائمة"
            onTapped: App.header.ClickMenu()
        }
    }

    // Title content: the channel's logo.
    Item {
        id: logoGroup
        objectName: "LogoGroup"
        visible: App.header.logoGroupVisible
        anchors.centerIn: parent
        width: 240 * bar.unit
        height: bar.height

        Image {
            objectName: "LogoGroupImg"
            anchors.centerIn: parent
            width: parent.width
            height: 80 * bar.unit
            sourceSize.width: Math.round(width)
            sourceSize.height: Math.round(height)
            source: "qrc:/SorvanTv/assets/logo.svg"
            // The logo keeps its own reading order in a right-to-left bar.
            mirror: false
        }
        TouchTarget {
            name: "الرئيسية"
            onTapped: App.header.tapLogoGroup()
        }
    }

    // Action part: live, or back.
    Row {
        id: actionGroup
        anchors.right: parent.right
        anchors.rightMargin: 16 * bar.unit
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8 * bar.unit

        // The live icon and its label are one control.
        Item {
            objectName: "liveGroup"
            visible: App.header.liveVisible
            width: liveRow.width
            height: bar.height

            Row {
                id: liveRow
                height: parent.height
                spacing: actionGroup.spacing

                Item {
                    objectName: "HGImgLive"
                    width: 52 * bar.unit
                    height: parent.height
                    Image {
                        objectName: "imageLive"
                        anchors.centerIn: parent
                        width: parent.width
                        height: width
                        sourceSize.width: Math.round(width)
                        sourceSize.height: Math.round(height)
                        source: "qrc:/SorvanTv/assets/live.svg"
                    }
                }
                // The label is made once the faces are in: the window's first frame draws no
                // text.
                Loader {
                    active: bar.facesReady
                    height: parent.height
                    sourceComponent: Text {
                        Accessible.ignored: true
                        objectName: "lblLive"
                        visible: App.header.liveVisible
                        height: bar.height
                        verticalAlignment: Text.AlignVCenter
                        text: "مباشر"
                        color: Theme.white
                        font.family: Theme.headingFont
                        font.pixelSize: Theme.fontSize(30, 14)
                    }
                }
            }
            TouchTarget {
                name: "مباشر"
                description: "البث المباشر"
                onTapped: App.navigator.GoLive()
            }
        }
        Item {
            objectName: "BackGroup"
            visible: App.header.backVisible
            width: bar.height
            height: bar.height
            Image {
                anchors.centerIn: parent
                width: 56 * bar.unit
                height: width
                sourceSize.width: Math.round(width)
                sourceSize.height: Math.round(height)
                source: "qrc:/SorvanTv/assets/back.svg"
            }
            TouchTarget {
                name: "رجوع"
                onTapped: App.navigator.GoBack()
            }
        }
    }
}
