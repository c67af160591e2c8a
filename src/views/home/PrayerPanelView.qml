import QtQuick
import SorvanTv

// The prayer-times panel: country box, date and season, time zone with plus and minus, and the
// eight times, each beside its icon.
Rectangle {
    id: panel
    required property HomeView home
    readonly property PrayerPanel prayer: home.prayer
    height: body.height + 48 * Theme.ratio
    color: Theme.white

    Column {
        id: body
        x: 24 * Theme.ratio
        y: 24 * Theme.ratio
        width: panel.width - 48 * Theme.ratio
        spacing: 18 * Theme.ratio

        Item {
            width: parent.width
            height: 80 * Theme.ratio

            // The country box opens the country picker.
            Rectangle {
                id: countryBox
                objectName: "countryBox"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                height: 72 * Theme.ratio
                width: Math.min(parent.width * 0.55, countryRow.implicitWidth + 40 * Theme.ratio)
                radius: 8 * Theme.ratio
                color: Theme.background
                border.color: Theme.fieldBorder
                Row {
                    id: countryRow
                    anchors.centerIn: parent
                    spacing: 10 * Theme.ratio
                    Text {
                        Accessible.name: text
                        objectName: "lblCountry"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, panel.width * 0.4)
                        elide: Text.ElideRight
                        text: panel.prayer.lblCountry
                        textFormat: Text.PlainText
                        font.family: Theme.headingFont
                        font.bold: true
                        font.pixelSize: Theme.fontSize(28, 14)
                        color: Theme.navy
                    }
                    Image {
                        objectName: "arrow_prayer"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 26 * Theme.ratio
                        height: width
                        sourceSize.width: Math.round(width)
                        sourceSize.height: Math.round(height)
                        source: "qrc:/SorvanTv/assets/arrow_prayer.svg"
                    }
                }
                TouchTarget {
                    name: "اختر الدولة"
                    description: panel.prayer.lblCountry
                    onTapped: panel.home.openCountriesPopupNew()
                }
            }

            // Time zone with minus and plus.
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10 * Theme.ratio
                RoundButtonView {
                    objectName: "btnMinus"
                    label: "−"
                    accessibleName: "إنقاص المنطقة الزمنية"
                    onTapped: panel.prayer.btnMinus_clickHandler()
                }
                Text {
                    Accessible.name: text
                    objectName: "txtTimeZone"
                    anchors.verticalCenter: parent.verticalCenter
                    text: panel.prayer.txtTimeZone
                    textFormat: Text.PlainText
                    font.family: Theme.numeralFont
                    font.pixelSize: Theme.fontSize(28, 14)
                    color: Theme.darkText
                    horizontalAlignment: Text.AlignHCenter
                    width: Theme.scaled(56, implicitWidth)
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
            Accessible.name: text
            objectName: "lblPrayerSeason"
            width: parent.width
            text: panel.prayer.lblPrayerSeason
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Theme.bodyFont
            font.pixelSize: Theme.fontSize(24, 12)
            color: Theme.hintText
        }

        Grid {
            id: prayerGrid
            width: parent.width
            columns: 4
            rowSpacing: 16 * Theme.ratio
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
                    width: prayerGrid.cell
                    spacing: 6 * Theme.ratio
                    Image {
                        objectName: modelData.icon
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 44 * Theme.ratio
                        height: width
                        sourceSize.width: Math.round(width)
                        sourceSize.height: Math.round(height)
                        source: "qrc:/SorvanTv/assets/" + modelData.icon + ".svg"
                    }
                    Text {
                        Accessible.name: text
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.caption
                        textFormat: Text.PlainText
                        font.family: Theme.bodyFont
                        font.pixelSize: Theme.fontSize(22, 11)
                        color: Theme.hintText
                    }
                    Text {
                        Accessible.name: text
                        objectName: modelData.name
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.time
                        textFormat: Text.PlainText
                        font.family: Theme.numeralFont
                        font.bold: true
                        font.pixelSize: Theme.fontSize(28, 13)
                        color: Theme.navy
                    }
                }
            }
        }
    }
}
