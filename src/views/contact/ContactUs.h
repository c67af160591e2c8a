#pragma once

#include "ContactField.h"
#include "feeds/FeedListModel.h"
#include "views/popups/CountryPopupBase.h"
#include "views/scaffold/Screen.h"

#include <QPointer>
#include <QUrl>

class CountriesPopup;

// The contact form: full name, country, telephone, e-mail and message, all required, sent to
// the feed server as typed; and the contact block's links (map page, two telephone numbers, the
// channel's e-mail address), handed to the system.
//
// The country is chosen from the country list only: until that list has arrived the country
// popup does not open and the form cannot pass. The send control is off while a message is on
// its way, so one tap sends one message.
class ContactUs : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")

    Q_PROPERTY(ContactField* fullName READ fullName CONSTANT)
    Q_PROPERTY(ContactField* country READ country CONSTANT)
    Q_PROPERTY(ContactField* phone READ phone CONSTANT)
    Q_PROPERTY(ContactField* email READ email CONSTANT)
    Q_PROPERTY(ContactField* message READ message CONSTANT)
    Q_PROPERTY(bool sending READ isSending NOTIFY sendingChanged)
    Q_PROPERTY(bool countriesArrived READ countriesArrived NOTIFY countriesChanged)
    Q_PROPERTY(CountryPopupBase* countriesPopup READ countriesPopup NOTIFY countriesPopupChanged)
    Q_PROPERTY(QString phone1 READ phone1 CONSTANT)
    Q_PROPERTY(QString phone2 READ phone2 CONSTANT)
    Q_PROPERTY(QString contactEmail READ contactEmail CONSTANT)

public:
    static inline const QString invalidPhoneMessage = QStringLiteral("invalid phone number \n");
    static inline const QString invalidEmailMessage = QStringLiteral("invalid Email \n");
    static inline const QString requiredMessage = QStringLiteral("إملأ الحقول المطلوبة \n");
    static inline const QString sentMessage = QStringLiteral("تم الارسال الرسالة");
    static inline const QString notSentMessage = QStringLiteral("لم يتم إرسال الرسالة");
    // The send's own fault text, unlike the "Connetction error" of the other requests.
    static inline const QString sendFaultMessage = QStringLiteral("Connection error");

    explicit ContactUs(const ScreenContext& context, QObject* parent = nullptr);

    ContactField* fullName() { return &m_name; }
    ContactField* country() { return &m_country; }
    ContactField* phone() { return &m_phone; }
    ContactField* email() { return &m_email; }
    ContactField* message() { return &m_message; }
    bool isSending() const { return m_sending; }
    bool countriesArrived() const { return m_countriesArrived; }
    FeedListModel* countries() { return &xmllCollectionCountries; }
    CountryPopupBase* countriesPopup() const;
    QString phone1() const;
    QString phone2() const;
    QString contactEmail() const;

    // The value of the chosen country; it outlives Clear().
    QString CountryID;
    // The results of the last validation.
    bool NameIsValid = false;
    bool CountryIsValid = false;
    bool PhoneIsValid = false;
    bool EmailIsValid = false;
    bool MessageIsValid = false;
    bool PageIsValid = false;
    bool FillReq = false;
    QString ErrorMsg;

    // Taps on a field's box, and its input losing the keyboard focus.
    Q_INVOKABLE void BCTextBoxClick(ContactField* field);
    Q_INVOKABLE void BCTextAreaClick(ContactField* field) { BCTextBoxClick(field); }
    Q_INVOKABLE void TextBoxLoseFocus(ContactField* field);
    Q_INVOKABLE void TextAreaLoseFocus(ContactField* field) { TextBoxLoseFocus(field); }
    void BCCountryClick();
    void CountryLoseFocus();

    // Opens the country popup once the country list has arrived with at least one country.
    Q_INVOKABLE void openCountriesPopupNew();

    // The send control: validates and, when the form passes, sends; ignored while sending.
    Q_INVOKABLE void SendClick();
    bool FormIsValid();
    bool ValidatePhone();
    bool ValidateEmail();
    void Clear();

    // A telephone number: an optional leading '+' and then digits, with white space allowed only
    // at the two ends.
    static bool isPhoneNumber(const QString& text);

    Q_INVOKABLE void map_clickHandler();
    Q_INVOKABLE void phone_clickHandler(const QString& number);
    Q_INVOKABLE void SendToOurEmail();

signals:
    void sendingChanged();
    void countriesChanged();
    void countriesPopupChanged();

protected:
    void sendFirstRequests() override;

private:
    void getCountries();
    void SendContactInfoNow();
    void sendAnswered(const FeedDocument& document);
    void sendEnded();
    void SetCountry(CountriesPopup* popup);
    void openExternal(const QUrl& address);

    ContactField m_name;
    ContactField m_country;
    ContactField m_phone;
    ContactField m_email;
    ContactField m_message;
    FeedListModel xmllCollectionCountries;
    bool m_countriesArrived = false;
    bool m_sending = false;
    QPointer<CountriesPopup> m_countriesPopup;
};
