import QtQuick
import SorvanTv

// The prayer-times panel: country box, date and season, time zone with plus and minus, and the
// eight times, each beside its icon.
Rectangle {
    id: panel
    required property HomeView home
    readonly property PrayerPanel prayer: home.prayer
    readonly property real r: App.Ratio
    height: body.height + 48 * r
    color: "#ffffff"

    Column {
        id: body
        x: 24 * panel.r
        y: 24 * panel.r
        width: panel.width - 48 * panel.r
        spacing: 18 * panel.r

        Item {
            width: parent.width
            height: 80 * panel.r

            // The country box opens the country picker.
            Rectangle {
                id: countryBox
                objectName: "countryBox"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                height: 72 * panel.r
                width: Math.min(parent.width * 0.55, countryRow.implicitWidth + 40 * panel.r)
                radius: 8 * panel.r
                color: "#f2f2f2"
                border.color: "#d7dbe4"
                Accessible.role: Accessible.Button
                Accessible.name: "اختر الدولة"
                Row {
                    id: countryRow
                    anchors.centerIn: parent
                    spacing: 10 * panel.r
                    Text {
                        objectName: "lblCountry"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, panel.width * 0.4)
                        elide: Text.ElideRight
                        text: panel.prayer.lblCountry
                        font.family: "Noto Kufi Arabic"
                        font.bold: true
                        font.pixelSize: Math.max(14, 28 * panel.r)
                        color: "#0d2a5c"
                    }
                    Image {
                        objectName: "arrow_prayer"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 26 * panel.r
                        height: width
                        sourceSize: Qt.size(width, height)
                        source: "qrc:/SorvanTv/assets/arrow_prayer.svg"
                    }
                }
                TapHandler { onTapped: panel.home.openCountriesPopupNew() }
            }

            // Time zone with minus and plus.
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10 * panel.r
                RoundButtonView {
                    objectName: "btnMinus"
                    label: "−"
                    accessibleName: "إنقاص المنطقة الزمنية"
                    onTapped: panel.prayer.btnMinus_clickHandler()
                }
                Text {
                    objectName: "txtTimeZone"
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.prayer.txtTimeZone
                    font.family: "Noto Sans Arabic"
                    font.pixelSize: Math.max(14, 28 * panel.r)
                    color: "#1a1a1a"
                    horizontalAlignment: Text.AlignHCenter
                    width: Math.max(implicitWidth, 56 * panel.r)
                }
                RoundButtonView {
                    objectName: "btnPlus"
                    label: "+"
                    accessibleName: "زيادة المنطقة الزمنية"
                    onTapped: panel.prayer.btnPlus_clickHandler()
                }
            }
        }

        Text {
            objectName: "lblPrayerSeason"
            width: parent.width
            text: panel.prayer.lblPrayerSeason
            wrapMode: Text.Wrap
            font.family: "Noto Naskh Arabic"
            font.pixelSize: Math.max(12, 24 * panel.r)
            color: "#5b6270"
        }

        Grid {
            width: parent.width
            columns: 4
            rowSpacing: 16 * panel.r
            readonly property real cell: width / 4
            Repeater {
                model: [
                    { name: "lblFajr", caption: "الفجر", icon: "daybreak", time: panel.prayer.lblFajr },
                    { name: "lblShuruk", caption: "الشروق", icon: "shuruk", time: panel.prayer.lblShuruk },
                    { name: "lblZuhor", caption: "الظهر", icon: "noon", time: panel.prayer.lblZuhor },
                    { name: "lbl3aser", caption: "العصر", icon: "aaser", time: panel.prayer.lbl3aser },
                    { name: "lblqoros", caption: "الغروب", icon: "sunset", time: panel.prayer.lblqoros },
                    { name: "lblMghreb", caption: "المغرب", icon: "ghiyabhomra", time: panel.prayer.lblMghreb },
                    { name: "lblisha", caption: "العشاء", icon: "isha", time: panel.prayer.lblisha },
                    { name: "lblMiddleNight", caption: "منتصف الليل", icon: "montassaf", time: panel.prayer.lblMiddleNight }
                ]
                delegate: Column {
                    required property var modelData
                    width: parent.cell
                    spacing: 6 * panel.r
                    Image {
                        objectName: modelData.icon
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 44 * panel.r
                        height: width
                        sourceSize: Qt.size(width, height)
                        source: "qrc:/SorvanTv/assets/" + modelData.icon + ".svg"
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.caption
                        font.family: "Noto Naskh Arabic"
                        font.pixelSize: Math.max(11, 22 * panel.r)
                        color: "#5b6270"
                    }
                    Text {
                        objectName: modelData.name
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.time
                        font.family: "Noto Sans Arabic"
                        font.bold: true
                        font.pixelSize: Math.max(13, 28 * panel.r)
                        color: "#0d2a5c"
                    }
                }
            }
        }
    }
}
