/*
 * Runs the contact form from the country list request to the answer of the send. A tap on send
 * validates all five fields, marks each one and posts them only if every check passes. m_sending
 * is set before the post and reset when the answer or a fault has been handled, which blocks a
 * second send in between. The country comes from a popup that sets both the visible text and the
 * CountryID that is sent.
 */
#include "ContactUs.h"

#include "feeds/ScreenAnalytics.h"
#include "platform/Platform.h"
#include "settings/AppSettings.h"
#include "views/popups/CountriesPopup.h"

#include <QRegularExpression>

namespace {
const QString countryPlaceholder = QStringLiteral("بلد");
} // namespace

// The fields and the list are members that also have this screen as parent. They are destroyed
// before the QObject base, and so leave its child list before it deletes its children.
ContactUs::ContactUs(const ScreenContext& context, QObject* parent)
    : Screen(ScreenKind::ContactUs, context, parent)
    , m_name(QStringLiteral("الإسم الكامل"), this)
    , m_country(countryPlaceholder, this)
    , m_phone(QStringLiteral("الهاتف"), this)
    , m_email(QStringLiteral("البريد الإكتروني"), this)
    , m_message(QStringLiteral("الرسالة"), this)
    , xmllCollectionCountries(this)
{ }

CountryPopupBase* ContactUs::countriesPopup() const
{
    return m_countriesPopup;
}

QString ContactUs::phone1() const
{
    return settings().ContactPhone1;
}

QString ContactUs::phone2() const
{
    return settings().ContactPhone2;
}

QString ContactUs::contactEmail() const
{
    return settings().ContactEmail;
}

void ContactUs::sendFirstRequests()
{
    getCountries();
}

void ContactUs::getCountries()
{
    FadeInTopLoader();
    request(Endpoint::Countries, {}, [this](const FeedDocument& document) {
        analytics().record(QStringLiteral("Contact"));
        xmllCollectionCountries.replace(document.list(QStringLiteral("Countries")));
        m_countriesArrived = true;
        emit countriesChanged();
    });
}

void ContactUs::BCTextBoxClick(ContactField* field)
{
    // The country is kept out because BCCountryClick() handles it without asking for focus.
    if (field && field != &m_country)
        field->boxTapped(true);
}

void ContactUs::TextBoxLoseFocus(ContactField* field)
{
    if (field)
        field->focusLost();
}

void ContactUs::BCCountryClick()
{
    // The country is only ever chosen, never typed: its input never takes the focus.
    m_country.boxTapped(false);
}

void ContactUs::CountryLoseFocus()
{
    m_country.focusLost();
}

void ContactUs::openCountriesPopupNew()
{
    // One popup at a time: further taps do nothing until the open one is removed.
    if (m_countriesPopup)
        return;
    CountriesPopup* popup = CountriesPopup::open(metrics(), &xmllCollectionCountries, this);
    if (!popup)
        return;
    m_countriesPopup = popup;
    // Every tap inside the popup, after the popup's own handling.
    connect(popup, &CountryPopupBase::clicked, this, [this, popup] { SetCountry(popup); });
    connect(popup, &CountryPopupBase::removed, this, [this, popup] {
        // Only the popup still being tracked may reset the pointer, so a late signal from an
        // earlier one can't clear its successor.
        if (m_countriesPopup == popup) {
            m_countriesPopup = nullptr;
            emit countriesPopupChanged();
        }
    });
    emit countriesPopupChanged();
}

void ContactUs::SetCountry(CountriesPopup* popup)
{
    // Without a confirmed choice the earlier country and its ID stay as they were.
    if (popup->imOk()) {
        m_country.setText(popup->selectedName());
        CountryID = popup->selectedValue();
    }
    // The tap toggles the input and the focus loss then hides it, so whichever state the field was
    // in, it ends with the label showing the country or the placeholder.
    BCCountryClick();
    CountryLoseFocus();
}

void ContactUs::SendClick()
{
    if (m_sending)
        return;
    if (FormIsValid())
        SendContactInfoNow();
}

bool ContactUs::FormIsValid()
{
    // Has to come before the phone and e-mail checks, which append their own messages.
    ErrorMsg.clear();
    NameIsValid = !m_name.isBlank();
    MessageIsValid = !m_message.isBlank();
    CountryIsValid = !m_country.isBlank();
    PhoneIsValid = ValidatePhone();
    EmailIsValid = ValidateEmail();

    m_name.setValid(NameIsValid);
    m_country.setValid(CountryIsValid);
    m_phone.setValid(PhoneIsValid);
    m_email.setValid(EmailIsValid);
    m_message.setValid(MessageIsValid);

    PageIsValid = NameIsValid && CountryIsValid && PhoneIsValid && EmailIsValid && MessageIsValid;
    // Kept apart from PageIsValid to choose the message: with all fields filled and phone "12a",
    // FillReq is true and PageIsValid false, so only the phone message appears. With a blank phone
    // instead, the required message appears.
    FillReq = !m_name.isBlank() && !m_country.isBlank() && !m_phone.isBlank() && !m_email.isBlank()
        && !m_message.isBlank();
    if (!FillReq)
        ErrorMsg += requiredMessage;
    if (!ErrorMsg.isEmpty())
        Toask(ErrorMsg);
    return PageIsValid;
}

bool ContactUs::ValidatePhone()
{
    // A blank number fails without a message here, as FormIsValid() adds the one about required
    // fields.
    if (m_phone.isBlank())
        return false;
    if (isPhoneNumber(m_phone.text()))
        return true;
    ErrorMsg += invalidPhoneMessage;
    return false;
}

bool ContactUs::ValidateEmail()
{
    if (m_email.text().isEmpty())
        return false;
    // Keyboards leave a space after an address; the check reads it without white space at the
    // ends, as the telephone check does. What is sent stays as typed.
    const EmailCheck* check = platform().email;
    // With no e-mail check on the platform, no address passes and the form can't be sent.
    if (check && check->isValidAddress(m_email.text().trimmed()))
        return true;
    ErrorMsg += invalidEmailMessage;
    return false;
}

bool ContactUs::isPhoneNumber(const QString& text)
{
    // Static, so the pattern is built once. " +1234 " passes after trimming, while "+12 34" and a
    // lone "+" fail; only the digits 0 to 9 count.
    static const QRegularExpression number(QStringLiteral("^\\+?[0-9]+$"));
    return number.match(text.trimmed()).hasMatch();
}

void ContactUs::SendContactInfoNow()
{
    m_sending = true;
    emit sendingChanged();
    FadeInTopLoader();
    const FeedFields fields {
        { QStringLiteral("Name"), m_name.text() },
        { QStringLiteral("Phone"), m_phone.text() },
        { QStringLiteral("Email"), m_email.text() },
        { QStringLiteral("CountryID"), CountryID },
        { QStringLiteral("Message"), m_message.text() },
    };
    // Posted directly rather than through request(), with its own fault handler that must end the
    // sending state. Both handlers do nothing once the screen is dropped.
    feeds()->post(
        Endpoint::ContactUs, fields, this,
        [this](const FeedDocument& document) {
            if (!isDropped())
                sendAnswered(document);
        },
        [this] {
            if (isDropped())
                return;
            Toask(sendFaultMessage);
            sendEnded();
        });
}

void ContactUs::sendAnswered(const FeedDocument& document)
{
    const FeedRecord answer = document.first(QStringLiteral("MsgBack"));
    if (!answer.isNull()) {
        // Only the number 1 counts as sent and empties the form; any other value keeps the fields
        // for another try.
        if (feedDecimal(answer.text(QStringLiteral("MsgBackDone"))) == 1.0) {
            Toask(sentMessage);
            Clear();
        } else {
            Toask(notSentMessage);
        }
    }
    // Also reached when the answer has no MsgBack, which shows no message; otherwise m_sending
    // would stay true and SendClick() would ignore later taps.
    sendEnded();
}

void ContactUs::sendEnded()
{
    FadeOutTopLoader();
    m_sending = false;
    emit sendingChanged();
}

void ContactUs::Clear()
{
    // CountryID is left alone, but the emptied country text fails validation, so the old ID can't
    // be sent until a country is chosen again.
    for (ContactField* field : { &m_name, &m_country, &m_phone, &m_email, &m_message })
        field->clear();
}

void ContactUs::map_clickHandler()
{
    openExternal(QUrl(settings().ContactMapAddress));
}

void ContactUs::phone_clickHandler(const QString& number)
{
    openExternal(QUrl(QStringLiteral("tel:") + number));
}

void ContactUs::SendToOurEmail()
{
    openExternal(QUrl(QStringLiteral("mailto:") + settings().ContactEmail));
}

// On a platform without an opener, the map, phone and e-mail links do nothing.
void ContactUs::openExternal(const QUrl& address)
{
    // A failure of the system opener is ignored.
    if (SystemOpener* opener = platform().opener)
        opener->open(address);
}
