import QtQuick
import SorvanTv

// The contact form: five fields with their underlines, the send button, and the contact block
// whose entries open the map page, the telephone numbers and the e-mail address. The footer
// stays at the bottom.
ScreenScaffold {
    id: view
    objectName: "ContactUs"
    covered: popupLayer.covers
    // The toast of a refused send names the fields at fault to a screen reader, which speaks it
    // as it shows: the red underlines are seen only.
    announcement: {
        const fields = [[view.contact.fullName, "الإسم الكامل"], [view.contact.country, "البلد"],
                        [view.contact.phone, "الهاتف"], [view.contact.email, "البريد الإلكتروني"],
                        [view.contact.message, "الرسالة"]]
        const faulty = fields.filter(f => !f[0].valid).map(f => f[1])
        return faulty.length > 0 ? view.contact.messageText + "\n" + "الحقول: " + faulty.join("، ")
                                 : view.contact.messageText
    }
    readonly property ContactUs contact: screen as ContactUs
    scroller: mainScroller

    Flickable {
        id: mainScroller
        objectName: "MainScroller"
        anchors.fill: parent
        anchors.bottomMargin: footer.height
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // A tap beside the fields ends the editing: the field shows its label again. A screen
        // reader moves the focus by itself, so this is no control of its.
        MouseArea {
            id: background
            width: mainScroller.width
            height: Math.max(mainScroller.height, column.height)
            onClicked: background.forceActiveFocus()
            Accessible.ignored: true
        }

        Column {
            id: column
            x: 40 * Theme.ratio
            width: mainScroller.width - 80 * Theme.ratio
            topPadding: 40 * Theme.ratio
            bottomPadding: 60 * Theme.ratio
            spacing: 14 * Theme.ratio

            Text {
                Accessible.role: Accessible.Heading
                Accessible.name: text
                width: parent.width
                text: "اتصل بنا"
                color: Theme.navy
                font.family: Theme.headingFont
                font.bold: true
                font.pixelSize: Theme.fontSize(40, 18)
            }
            Text {
                Accessible.name: text
                width: parent.width
                text: "يسعدنا أن نسمع منك. جميع الحقول مطلوبة."
                wrapMode: Text.Wrap
                color: Theme.hintText
                font.family: Theme.bodyFont
                font.pixelSize: Theme.fontSize(26, 13)
            }

            ContactFieldBox {
                width: parent.width
                screen: view.contact
                field: view.contact.fullName
                part: "Name"
                accessibleName: "الإسم الكامل"
            }
            ContactFieldBox {
                width: parent.width
                screen: view.contact
                field: view.contact.country
                part: "Country"
                chooser: true
                accessibleName: "اختر البلد"
            }
            ContactFieldBox {
                width: parent.width
                screen: view.contact
                field: view.contact.phone
                part: "Phone"
                accessibleName: "الهاتف"
            }
            ContactFieldBox {
                width: parent.width
                screen: view.contact
                field: view.contact.email
                part: "Email"
                accessibleName: "البريد الإلكتروني"
            }
            ContactFieldBox {
                width: parent.width
                screen: view.contact
                field: view.contact.message
                part: "Message"
                multiLine: true
                accessibleName: "الرسالة"
            }

            Item { width: 1; height: 20 * Theme.ratio }

            // The send control takes the keyboard focus, so the field being edited shows its
            // label before the form is checked. It is off while a message is on its way.
            Rectangle {
                id: btnSend
                objectName: "btnSend"
                width: parent.width
                height: Theme.scaled(96, 48)
                radius: 8 * Theme.ratio
                enabled: !view.contact.sending
                color: !enabled ? Theme.disabledButton : sendTap.pressed ? Theme.navy : Theme.blue
                Accessible.role: Accessible.Button
                Accessible.name: "إرسال"
                function accessiblePressAction() { send() }
                activeFocusOnTab: true
                Keys.onPressed: (event) => {
                    if (Theme.activates(event)) {
                        event.accepted = true
                        send()
                    }
                }
                FocusRing { }

                function send() {
                    btnSend.forceActiveFocus()
                    view.contact.SendClick()
                }

                Text {
                    Accessible.ignored: true
                    anchors.centerIn: parent
                    text: "إرسال"
                    color: Theme.white
                    font.family: Theme.headingFont
                    font.bold: true
                    font.pixelSize: Theme.fontSize(32, 15)
                }
                MouseArea {
                    id: sendTap
                    anchors.fill: parent
                    onClicked: btnSend.send()
                }
            }

            Item { width: 1; height: 30 * Theme.ratio }

            Text {
                Accessible.role: Accessible.Heading
                Accessible.name: text
                width: parent.width
                text: "معلومات الاتصال"
                color: Theme.navy
                font.family: Theme.headingFont
                font.bold: true
                font.pixelSize: Theme.fontSize(34, 16)
            }

            ContactLink {
                objectName: "lblAddress"
                width: parent.width
                caption: "العنوان"
                value: "موقعنا على الخريطة"
                onTapped: view.contact.map_clickHandler()
            }
            ContactLink {
                objectName: "lblPhone1"
                width: parent.width
                caption: "الهاتف"
                value: view.contact.phone1
                onTapped: view.contact.phone_clickHandler(view.contact.phone1)
            }
            ContactLink {
                objectName: "lblPhone2"
                width: parent.width
                caption: "الهاتف"
                value: view.contact.phone2
                onTapped: view.contact.phone_clickHandler(view.contact.phone2)
            }
            ContactLink {
                objectName: "lblEmailUs"
                width: parent.width
                caption: "البريد الإلكتروني"
                value: view.contact.contactEmail
                onTapped: view.contact.SendToOurEmail()
            }
        }
    }

    FooterMenu {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
    }

    PopupLayer {
        id: popupLayer
        popup: view.contact.countriesPopup
    }
}
