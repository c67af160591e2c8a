/*
 * Drives the contact screen through its C++ methods against a stubbed feed server and checks its
 * state and the requests that arrive. Each test gets a fresh fixture from init(), may change or
 * hold the stub's answers, and then calls open(), which starts the app and sets the shared
 * `contact` pointer. The other helpers depend on that pointer, so open() has to come before them.
 * From there a test fills the fields, calls SendClick() and compares underlines, toast, loader and
 * the received form. Holding a path on the stub freezes a request midway, which makes the states
 * between sending and answering observable.
 */
#include "UiFixture.h"
#include "app/Navigator.h"
#include "views/contact/ContactUs.h"
#include "views/popups/CountriesPopup.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString countriesPath = QStringLiteral("/SorvanTvFeeds/getCountries.aspx");
const QString sendPath = QStringLiteral("/SorvanTvFeeds/getContactUs.aspx");
// Both colours are written in upper case because lineColors() upper-cases what it reads; a
// lower-case value here would never match.
const QString fault = QStringLiteral("#E51737");
const QString fine = QStringLiteral("#232323");
// The space and line break at the end belong to the compared text. Several messages can be joined
// in one toast, and then each ends its own line.
const QString phoneMessage = QStringLiteral("invalid phone number \n");
const QString emailMessage = QStringLiteral("invalid Email \n");
const QString requiredMessage = QStringLiteral("إملأ الحقول المطلوبة \n");

// Wraps `inner` in the root element of a send answer. The UTF-8 encoding matters for answers that
// are not plain ASCII, such as the Arabic-Indic digit in sendAnswer_data().
QByteArray contactAnswer(const QString& inner)
{
    return (QStringLiteral("<ContactUs>") + inner + QStringLiteral("</ContactUs>")).toUtf8();
}
} // namespace

// The contact form's rules against the test feed server: the country list, validation, the send
// and its answers, the links.
class TestContactUs : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;
    // Set by open() and null before it. Being a QPointer, it turns null when the screen is deleted
    // instead of dangling.
    QPointer<ContactUs> contact;

    // The contact screen over the home screen, its country list arrived unless `waitForCountries`
    // is false.
    void open(bool waitForCountries = true)
    {
        // A failing QVERIFY in a helper returns from the helper only, so the calling test runs on.
        // After a failure here `contact` may still be null, and the first failure reported is the
        // one to look at.
        QVERIFY(f->startApp());
        f->app->navigator()->pushScreen(ScreenKind::ContactUs);
        contact = qobject_cast<ContactUs*>(f->app->navigator()->activeScreen());
        QVERIFY(contact);
        // Waiting for pendingCount() to reach 0 as well leaves no start-up request open. Tests
        // that count pending requests after SendClick() then see the send alone.
        if (waitForCountries)
            QVERIFY(f->waitFor([&] {
                return contact->countriesArrived() && f->app->feeds()->pendingCount() == 0;
            }));
    }

    // Chooses row `row` of the country popup, as a tap on the row does.
    void chooseCountry(int row)
    {
        // The popup must exist as soon as this call returns, since it is fetched on the next line
        // without any waiting. That holds only once the country list has arrived, so call this
        // after a full open().
        contact->openCountriesPopupNew();
        CountryPopupBase* popup = contact->countriesPopup();
        QVERIFY(popup);
        // Lets the fade-in finish before the row is chosen; the wait after the choice covers the
        // fade-out, after which countriesPopup() has to be null again. The margins of 20 and 50 ms
        // are added to the popup's own durations, so a change of those needs no change here.
        f->settle(CountryPopupBase::fadeInMs + 20);
        popup->lstCountries_clickHandler(row);
        f->settle(CountryPopupBase::fadeOutMs + 50);
        QVERIFY(!contact->countriesPopup());
    }

    // Sets the texts directly, without focus or keyboard. A negative `countryRow` leaves the
    // country as it is; the default row 2 is الكويت with the ID 965, which later checks rely on.
    void fill(const QString& name, const QString& phone, const QString& email,
        const QString& message, int countryRow = 2)
    {
        contact->fullName()->setText(name);
        contact->phone()->setText(phone);
        contact->email()->setText(email);
        contact->message()->setText(message);
        if (countryRow >= 0)
            chooseCountry(countryRow);
    }

    // A form that passes every rule. Tests that call it compare against these exact values and
    // against row 2's country.
    void fillValid()
    {
        fill(QStringLiteral("سارة"), QStringLiteral("+9613123456"),
            QStringLiteral("sara@example.com"), QStringLiteral("مرحبا"));
    }

    // Taps send and waits for the message to reach the server and its answer to be handled.
    void sendAndWait()
    {
        // The count is taken before the tap, so the helper also works for a second send: with one
        // request already received it waits for the second. The form must be valid and `sendPath`
        // must not be held, or the wait cannot succeed.
        const int before = f->stub.requestCount(sendPath);
        contact->SendClick();
        // Checked before any event is processed: a form that fails validation would already show
        // here, not as a timeout below.
        QVERIFY(contact->isSending());
        QVERIFY(f->waitFor(
            [&] { return f->stub.requestCount(sendPath) == before + 1 && !contact->isSending(); }));
    }

    // The underline colours in the fixed order name, country, telephone, e-mail, message. The
    // expected lists in the tests use the same order, so both have to change together.
    QStringList lineColors() const
    {
        QStringList colors;
        for (ContactField* field : { contact->fullName(), contact->country(), contact->phone(),
                 contact->email(), contact->message() })
            colors.append(field->lineColor().name(QColor::HexRgb).toUpper());
        return colors;
    }

    // What the labels display, in the same order as lineColors(). Unlike text(), a label holds the
    // placeholder when its field was cleared.
    QStringList labels() const
    {
        QStringList texts;
        for (ContactField* field : { contact->fullName(), contact->country(), contact->phone(),
                 contact->email(), contact->message() })
            texts.append(field->label());
        return texts;
    }

private slots:
    // Sets the default answers: four countries, and a send that succeeds. The screen requests its
    // countries as it opens, so a test that wants another country answer has to replace it before
    // open().
    void init()
    {
        f.emplace();
        f->stub.answerFile(countriesPath, QStringLiteral("contact_countries.xml"));
        f->stub.answer(sendPath,
            FeedAnswer::xml(contactAnswer("<MsgBack><MsgBackDone>1</MsgBackDone></MsgBack>")));
    }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    void countryListArrives()
    {
        // Held before the screen opens; otherwise the list could arrive before the checks of the
        // waiting state.
        f->stub.hold(countriesPath);
        open(false);
        // Makes sure the request is really at the server, so the checks that follow describe a
        // screen that has asked and got no answer yet.
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        // Until the list is there the popup does not open and no view is recorded.
        contact->openCountriesPopupNew();
        QVERIFY(!contact->countriesPopup());
        QVERIFY(!f->fakes.analytics.screenViews.contains(QStringLiteral("UA-1:Contact")));
        // The loader went out at creation, without waiting for the list.
        f->settle(400);
        QVERIFY(!contact->topLoaderVisible());

        f->stub.releaseAll();
        QVERIFY(f->waitFor([&] { return contact->countriesArrived(); }));
        // Only the last view is compared, as the recording happens with the list's arrival and
        // earlier entries may come from other screens.
        QCOMPARE(f->fakes.analytics.screenViews.last(), QStringLiteral("UA-1:Contact"));
        QCOMPARE(contact->countries()->count(), 4);
        const FeedRequest sent = f->stub.lastRequest(countriesPath);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.formValue("U"), QStringLiteral("SorvanTvMobileAppUsers"));
        QCOMPARE(sent.formValue("P"), QStringLiteral("TestPass1234"));
        // Two entries mean that nothing but `U` and `P` is sent.
        QCOMPARE(sent.form.size(), 2);
    }

    // Two ways to end up without countries: an HTTP error, and a well-formed answer that contains
    // no entry. Only the first one is reported to the user.
    void countryListFailsOrIsEmpty_data()
    {
        QTest::addColumn<bool>("failed");
        QTest::newRow("server error") << true;
        QTest::newRow("no country") << false;
    }

    void countryListFailsOrIsEmpty()
    {
        QFETCH(bool, failed);
        if (failed)
            f->stub.answerError(countriesPath, 500);
        else
            f->stub.answer(countriesPath, FeedAnswer::xml(QByteArray("<Countries/>")));
        // Waits for the request to end, whatever its result, instead of for countriesArrived(),
        // which a failed request need not satisfy.
        open(false);
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle();
        // Compared letter by letter. This text differs from the "Connection error" of a failed
        // send, so the two cannot share a constant.
        QCOMPARE(contact->messageText(), failed ? QStringLiteral("Connetction error") : QString());
        contact->openCountriesPopupNew();
        QVERIFY(!contact->countriesPopup());
        QCOMPARE(contact->country()->label(), QStringLiteral("بلد"));
    }

    void countryChoiceAndCancel()
    {
        open();
        chooseCountry(2);
        QCOMPARE(contact->country()->text(), QStringLiteral("الكويت"));
        QCOMPARE(contact->country()->label(), QStringLiteral("الكويت"));
        QVERIFY(!contact->country()->isInputShown());
        // The field carries the country's name while CountryID carries the value that is sent, so
        // both are checked after a choice and again after a cancel.
        QCOMPARE(contact->CountryID, QStringLiteral("965"));

        // Closed without a choice: the earlier choice stays.
        contact->openCountriesPopupNew();
        f->settle(CountryPopupBase::fadeInMs + 20);
        QVERIFY(contact->countriesPopup());
        contact->countriesPopup()->backgroundClicked();
        contact->countriesPopup()->closeMe();
        f->settle();
        QVERIFY(!contact->countriesPopup());
        QCOMPARE(contact->country()->label(), QStringLiteral("الكويت"));
        QCOMPARE(contact->CountryID, QStringLiteral("965"));
    }

    void cancelWithoutChoiceShowsThePlaceholder()
    {
        open();
        contact->openCountriesPopupNew();
        f->settle(CountryPopupBase::fadeInMs + 20);
        contact->countriesPopup()->closeMe();
        f->settle();
        QCOMPARE(contact->country()->label(), QStringLiteral("بلد"));
        QVERIFY(contact->country()->isShowingPlaceholder());
        QVERIFY(!contact->country()->isInputShown());
        // A null QString compares equal to an empty one, so this accepts either.
        QCOMPARE(contact->CountryID, QString());
    }

    // Most rows start from the valid values n, p, e and m and change one field, so a red underline
    // can be traced to that field. The expected toast lists the telephone message first, then the
    // e-mail one, then the one for required fields.
    void validation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("country");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        // Underlines of name, country, telephone, e-mail, message.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("toast");

        // These four values pass their rules; if one stopped passing, nearly all rows would fail
        // together.
        const QString n = QStringLiteral("سارة");
        const QString p = QStringLiteral("+9613123456");
        const QString e = QStringLiteral("a@example.com");
        const QString m = QStringLiteral("سؤال");
        const QStringList allFine { fine, fine, fine, fine, fine };
        const QStringList badName { fault, fine, fine, fine, fine };
        const QStringList badCountry { fine, fault, fine, fine, fine };
        const QStringList badPhone { fine, fine, fault, fine, fine };
        const QStringList badEmail { fine, fine, fine, fault, fine };
        const QStringList badMessage { fine, fine, fine, fine, fault };

        QTest::newRow("all valid") << n << true << p << e << m << allFine << QString();
        QTest::newRow("name missing") << "" << true << p << e << m << badName << requiredMessage;
        QTest::newRow("name only spaces")
            << "  " << true << p << e << m << badName << requiredMessage;
        QTest::newRow("country not chosen")
            << n << false << p << e << m << badCountry << requiredMessage;
        // Line breaks and spaces alone count as an empty message.
        QTest::newRow("message only new lines") << n << true << p << e << "\n \n"
                                                << badMessage << requiredMessage;
        // Spaces alone break two rules at once: they are not a valid address and they leave a
        // required field blank. The toast therefore has both messages, while the truly empty
        // e-mail in the next row gives only the required one.
        QTest::newRow("email only spaces")
            << n << true << p << "   " << m << badEmail << emailMessage + requiredMessage;
        QTest::newRow("email empty") << n << true << p << "" << m << badEmail << requiredMessage;
        // White space around the address is ignored by the check, here and in the next row; inside
        // the address it is a fault.
        QTest::newRow("email trailing space")
            << n << true << p << "user@example.com " << m << allFine << QString();
        QTest::newRow("email white space at both ends") << n << true << p << " \tuser@example.com\n"
                                                        << m << allFine << QString();
        QTest::newRow("email inner space")
            << n << true << p << "user @example.com" << m << badEmail << emailMessage;
        QTest::newRow("email without domain")
            << n << true << p << "a@b" << m << badEmail << emailMessage;
        QTest::newRow("phone empty") << n << true << "" << e << m << badPhone << requiredMessage;
        // Unlike the e-mail, a telephone of only spaces gives just the required message and not
        // the one for an invalid number.
        QTest::newRow("phone only spaces")
            << n << true << "   " << e << m << badPhone << requiredMessage;
        QTest::newRow("phone digits then letter")
            << n << true << "96170123a" << e << m << badPhone << phoneMessage;
        QTest::newRow("phone plus sign")
            << n << true << "+96170123456" << e << m << allFine << QString();
        // Outer spaces are tolerated as for the e-mail, so "  0096170123456 " passes while "01
        // 234567" below does not.
        QTest::newRow("phone 00 and spaces at both ends")
            << n << true << "  0096170123456 " << e << m << allFine << QString();
        QTest::newRow("phone dash")
            << n << true << "01-234567" << e << m << badPhone << phoneMessage;
        QTest::newRow("phone inner space")
            << n << true << "01 234567" << e << m << badPhone << phoneMessage;
        // A plus needs digits after it, and only one plus may lead.
        QTest::newRow("phone plus alone") << n << true << "+" << e << m << badPhone << phoneMessage;
        QTest::newRow("phone two pluses")
            << n << true << "++961" << e << m << badPhone << phoneMessage;
        // From here to the decimal point come texts that a number parser could accept, such as
        // "0x1F", "1e5" or "-5". They are refused, so a numeric conversion cannot stand in for the
        // check on digits.
        QTest::newRow("phone Infinity")
            << n << true << "Infinity" << e << m << badPhone << phoneMessage;
        QTest::newRow("phone hexadecimal")
            << n << true << "0x1F" << e << m << badPhone << phoneMessage;
        QTest::newRow("phone exponent") << n << true << "1e5" << e << m << badPhone << phoneMessage;
        QTest::newRow("phone minus") << n << true << "-5" << e << m << badPhone << phoneMessage;
        QTest::newRow("phone decimal point")
            << n << true << "3.5" << e << m << badPhone << phoneMessage;
        // Name empty, telephone "12a", e-mail "x": three red underlines, and a toast of three
        // lines in the order telephone, e-mail, required. The name comes first on the form, yet
        // its message comes last.
        QTest::newRow("several faults in order")
            << "" << true << "12a"
            << "x" << m << QStringList { fault, fine, fault, fault, fine }
            << phoneMessage + emailMessage + requiredMessage;
        // Five empty fields still give the required message once, not five times.
        QTest::newRow("everything empty")
            << "" << false << ""
            << ""
            << "" << QStringList { fault, fault, fault, fault, fault } << requiredMessage;
    }

    void validation()
    {
        QFETCH(QString, name);
        QFETCH(bool, country);
        QFETCH(QString, phone);
        QFETCH(QString, email);
        QFETCH(QString, message);
        QFETCH(QStringList, lines);
        QFETCH(QString, toast);
        // A message that goes out stays unanswered here.
        f->stub.hold(sendPath);
        open();
        // Row 0 stands for any chosen country; -1 leaves the field untouched.
        fill(name, phone, email, message, country ? 0 : -1);

        contact->SendClick();

        // Read straight after SendClick() with no waiting, so validation has to finish within that
        // call.
        QCOMPARE(lineColors(), lines);
        QCOMPARE(contact->messageVisible(), !toast.isEmpty());
        QCOMPARE(contact->messageText(), toast);
        const bool valid = toast.isEmpty();
        // PageIsValid must agree with the toast: the form is valid exactly when no message is
        // expected.
        QCOMPARE(contact->PageIsValid, valid);
        // A form that passes goes out at once; one that does not sends nothing.
        QCOMPARE(f->app->feeds()->pendingCount(), valid ? 1 : 0);
        QCOMPARE(contact->isSending(), valid);
        // The toast hides itself.
        f->settle(4000);
        QVERIFY(!contact->messageVisible());
    }

    // Validation ignores outer white space, but what is sent must keep it: the trailing spaces of
    // name, telephone and e-mail arrive unchanged.
    void sendsTheFieldsAsTyped()
    {
        open();
        const QString name = QStringLiteral(" سارة بنت علي ");
        const QString phone = QStringLiteral("+9613123456 ");
        const QString email = QStringLiteral("a+b@example.com ");
        // Contains characters with a meaning in form encoding. Sent unescaped, "&" would start a
        // new field and "+" would arrive as a space; the "\r\n" at the end shows that line breaks
        // are not rewritten.
        const QString message = QStringLiteral("سؤال: 1 & 2 = 3 %\n  100%+ ?a=b&c \r\n");
        fill(name, phone, email, message, 3);
        sendAndWait();

        const FeedRequest sent = f->stub.lastRequest(sendPath);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.formValue("Name"), name);
        QCOMPARE(sent.formValue("Phone"), phone);
        QCOMPARE(sent.formValue("Email"), email);
        QCOMPARE(sent.formValue("CountryID"), QStringLiteral("216"));
        QCOMPARE(sent.formValue("Message"), message);
        QCOMPARE(sent.formValue("U"), QStringLiteral("SorvanTvMobileAppUsers"));
        QCOMPARE(sent.formValue("P"), QStringLiteral("TestPass1234"));
        // Five form fields plus `U` and `P`. An unescaped "&" in the message would also show up
        // here as an extra entry.
        QCOMPARE(sent.form.size(), 7);
    }

    // The answer counts as sent when its value equals 1 as a number, so "1.0", " 1 ", "10e-1" and
    // "0x1" succeed. "1.5" and "2" do not, which rules out both rounding and a test for non-zero.
    // The form is cleared only on success.
    void sendAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("cleared");
        const QString sent = QStringLiteral("تم الارسال الرسالة");
        const QString notSent = QStringLiteral("لم يتم إرسال الرسالة");
        QTest::newRow("1") << "<MsgBack><MsgBackDone>1</MsgBackDone></MsgBack>" << sent << true;
        QTest::newRow("0") << "<MsgBack><MsgBackDone>0</MsgBackDone></MsgBack>" << notSent << false;
        QTest::newRow("1.0") << "<MsgBack><MsgBackDone>1.0</MsgBackDone></MsgBack>" << sent << true;
        QTest::newRow("spaces") << "<MsgBack><MsgBackDone> 1 </MsgBackDone></MsgBack>" << sent
                                << true;
        QTest::newRow("plus sign")
            << "<MsgBack><MsgBackDone>+1</MsgBackDone></MsgBack>" << sent << true;
        QTest::newRow("exponent") << "<MsgBack><MsgBackDone>10e-1</MsgBackDone></MsgBack>" << sent
                                  << true;
        QTest::newRow("hexadecimal")
            << "<MsgBack><MsgBackDone>0x1</MsgBackDone></MsgBack>" << sent << true;
        // An Arabic-Indic one is read as the digit 1.
        QTest::newRow("arabic-indic")
            << "<MsgBack><MsgBackDone>١</MsgBackDone></MsgBack>" << sent << true;
        QTest::newRow("1.5") << "<MsgBack><MsgBackDone>1.5</MsgBackDone></MsgBack>" << notSent
                             << false;
        QTest::newRow("2") << "<MsgBack><MsgBackDone>2</MsgBackDone></MsgBack>" << notSent << false;
        QTest::newRow("1 and a letter")
            << "<MsgBack><MsgBackDone>1a</MsgBackDone></MsgBack>" << notSent << false;
        QTest::newRow("point alone")
            << "<MsgBack><MsgBackDone>.</MsgBackDone></MsgBack>" << notSent << false;
        QTest::newRow("true") << "<MsgBack><MsgBackDone>true</MsgBackDone></MsgBack>" << notSent
                              << false;
        QTest::newRow("empty") << "<MsgBack><MsgBackDone></MsgBackDone></MsgBack>" << notSent
                               << false;
        QTest::newRow("MsgBackDone missing") << "<MsgBack/>" << notSent << false;
        // The first block decides: its 0 means not sent, even though the second block says 1.
        QTest::newRow("only the first MsgBack") << "<MsgBack><MsgBackDone>0</MsgBackDone></MsgBack>"
                                                   "<MsgBack><MsgBackDone>1</MsgBackDone></MsgBack>"
                                                << notSent << false;
        // Without the block there is neither a success nor a failure message, and the form stays
        // filled.
        QTest::newRow("no MsgBack") << "<Other/>" << QString() << false;
    }

    void sendAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, toast);
        QFETCH(bool, cleared);
        // Replaces the success answer set in init().
        f->stub.answer(sendPath, FeedAnswer::xml(contactAnswer(answer)));
        open();
        fillValid();
        sendAndWait();
        f->settle();

        QCOMPARE(contact->messageText(), toast);
        // Name and message stand for the whole form here; clearKeepsCountryId() checks all five
        // fields after a success.
        QCOMPARE(contact->fullName()->text().isEmpty(), cleared);
        QCOMPARE(contact->message()->text().isEmpty(), cleared);
        // In every case the loader goes and the send control is on again.
        f->settle(1000);
        QVERIFY(!contact->topLoaderVisible());
        QVERIFY(!contact->isSending());
    }

    void failedSendEndsTheLoaderAndKeepsTheForm_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("not found") << 404;
    }

    void failedSendEndsTheLoaderAndKeepsTheForm()
    {
        QFETCH(int, status);
        f->stub.answerError(sendPath, status);
        // Holding the error answer keeps the request open long enough to see the loader fully
        // shown.
        f->stub.hold(sendPath);
        open();
        fillValid();
        contact->SendClick();
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        f->settle(400);
        QVERIFY(contact->topLoaderVisible());
        QCOMPARE(contact->topLoaderOpacity(), 1.0);
        // Holding is switched off before the release, because the second send further down must be
        // answered without another release.
        f->stub.hold(sendPath, false);
        f->stub.releaseAll();
        QVERIFY(f->waitFor([&] { return !contact->isSending(); }));
        QCOMPARE(contact->messageText(), QStringLiteral("Connection error"));
        f->settle(1000);
        QVERIFY(!contact->topLoaderVisible());
        // The fields are compared with what fillValid() entered. The repeat below relies on this
        // too, as it sends without filling in anything again.
        QCOMPARE(contact->fullName()->text(), QStringLiteral("سارة"));
        QCOMPARE(contact->country()->text(), QStringLiteral("الكويت"));
        QCOMPARE(contact->message()->text(), QStringLiteral("مرحبا"));

        // The same message can be sent again.
        f->stub.answer(sendPath,
            FeedAnswer::xml(contactAnswer("<MsgBack><MsgBackDone>1</MsgBackDone></MsgBack>")));
        sendAndWait();
        // The failed request counts as well, hence 2.
        QCOMPARE(f->stub.requestCount(sendPath), 2);
    }

    void oneTapSendsOnce()
    {
        // An answer of 0 keeps the form filled. With the default success the form would be
        // cleared, and the further tap at the end would fail validation instead of sending.
        f->stub.answer(sendPath,
            FeedAnswer::xml(contactAnswer("<MsgBack><MsgBackDone>0</MsgBackDone></MsgBack>")));
        f->stub.hold(sendPath);
        open();
        fillValid();
        contact->SendClick();
        // This tap comes before the event loop has run, the later one while the server holds the
        // request. Neither may add a request.
        contact->SendClick();
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        contact->SendClick();
        QVERIFY(contact->isSending());
        f->stub.releaseAll();
        QVERIFY(f->waitFor([&] { return !contact->isSending(); }));
        // Gives a surplus request time to reach the server before the count is read.
        f->settle(200);
        QCOMPARE(f->stub.requestCount(sendPath), 1);

        // Once answered, a further tap sends the kept form again.
        f->stub.hold(sendPath, false);
        sendAndWait();
        QCOMPARE(f->stub.requestCount(sendPath), 2);
    }

    // After a successful send the texts are empty and the labels show their placeholders again,
    // but CountryID keeps 965.
    void clearKeepsCountryId()
    {
        open();
        fillValid();
        sendAndWait();
        QCOMPARE(contact->messageText(), QStringLiteral("تم الارسال الرسالة"));
        QCOMPARE(labels(),
            QStringList(
                { QStringLiteral("الإسم الكامل"), QStringLiteral("بلد"), QStringLiteral("الهاتف"),
                    QStringLiteral("البريد الإكتروني"), QStringLiteral("الرسالة") }));
        for (ContactField* field : { contact->fullName(), contact->country(), contact->phone(),
                 contact->email(), contact->message() })
            QVERIFY(field->text().isEmpty());
        QCOMPARE(contact->CountryID, QStringLiteral("965"));

        // The next message needs its country chosen again, although CountryID still holds it.
        fill(QStringLiteral("علي"), QStringLiteral("0096170000000"),
            QStringLiteral("ali@example.com"), QStringLiteral("مرة أخرى"), -1);
        // The leftover CountryID must not satisfy the country rule: the second underline turns red
        // and nothing goes out.
        contact->SendClick();
        QCOMPARE(lineColors(), QStringList({ fine, fault, fine, fine, fine }));
        QCOMPARE(f->app->feeds()->pendingCount(), 0);
    }

    void clearKeepsTheUnderlines()
    {
        open();
        // Only the name is at fault; "+961" passes as a plus followed by digits. This gives one
        // red underline whose fate after Clear() can be followed.
        fill(QString(), QStringLiteral("+961"), QStringLiteral("a@example.com"),
            QStringLiteral("x"));
        contact->SendClick();
        QCOMPARE(lineColors(), QStringList({ fault, fine, fine, fine, fine }));
        // Clear() resets neither the colours nor CountryID, so a red underline outlives the text
        // it was about.
        contact->Clear();
        QCOMPARE(lineColors(), QStringList({ fault, fine, fine, fine, fine }));
        QCOMPARE(contact->CountryID, QStringLiteral("965"));
    }

    void editingSwapsLabelAndInput()
    {
        open();
        ContactField* name = contact->fullName();
        // Counts the requests to move the focus into the input; opening the box must emit exactly
        // one.
        QSignalSpy focus(name, &ContactField::focusRequested);
        QVERIFY(!name->isInputShown());
        QCOMPARE(name->label(), QStringLiteral("الإسم الكامل"));

        contact->BCTextBoxClick(name);
        QVERIFY(name->isInputShown());
        QCOMPARE(focus.size(), 1);

        // A second tap on the box: the label takes the text as it is, even empty.
        contact->BCTextBoxClick(name);
        QVERIFY(!name->isInputShown());
        QCOMPARE(name->label(), QString());
        // Losing the focus with an empty text is what brings the placeholder back; the second tap
        // alone leaves the label empty.
        contact->TextBoxLoseFocus(name);
        QCOMPARE(name->label(), QStringLiteral("الإسم الكامل"));

        contact->BCTextBoxClick(name);
        name->setText(QStringLiteral("سارة"));
        contact->TextBoxLoseFocus(name);
        QVERIFY(!name->isInputShown());
        QCOMPARE(name->label(), QStringLiteral("سارة"));
        QVERIFY(!name->isShowingPlaceholder());

        // The country box never opens its input for typing.
        contact->BCTextBoxClick(contact->country());
        QVERIFY(!contact->country()->isInputShown());
    }

    void links_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("value");
        // What reaches the system; empty when the address is refused.
        QTest::addColumn<QString>("address");
        QTest::newRow("map") << "map"
                             << "ContactMapAddress"
                             << "https://maps.example.com/?q=33.89,35.50"
                             << "https://maps.example.com/?q=33.89,35.50";
        QTest::newRow("first telephone") << "phone1"
                                         << "ContactPhone1"
                                         << "009611234567"
                                         << "tel:009611234567";
        QTest::newRow("second telephone") << "phone2"
                                          << "ContactPhone2"
                                          << "009617654321"
                                          << "tel:009617654321";
        QTest::newRow("e-mail") << "email"
                                << "ContactEmail"
                                << "contact@example.com"
                                << "mailto:contact@example.com";
        // An address with another scheme than a web page's must not reach the opener, so the
        // expected value is empty.
        QTest::newRow("map that is not a web page") << "map"
                                                    << "ContactMapAddress"
                                                    << "javascript:alert(1)" << QString();
    }

    void links()
    {
        QFETCH(QString, entry);
        QFETCH(QString, setting);
        QFETCH(QString, value);
        QFETCH(QString, address);
        // Starts from the stub's own settings, so the feeds still go to the test server, and
        // replaces the one value under test.
        QMap<QString, QString> values = AppFixture::settingsFor(f->stub.base());
        values.insert(setting, value);
        // The app from the fixture already has its settings, so a new one is built with the
        // changed value. Resetting first matters: otherwise the new app would be constructed while
        // the old one still used the same fakes and network. All of this has to happen before
        // open(), which starts the app.
        f->app.reset();
        f->app = std::make_unique<SorvanTvMobileApp>(
            *AppSettings::fromValues(values, nullptr), f->fakes.platform(), &f->network);
        open();
        if (entry == QLatin1String("map"))
            contact->map_clickHandler();
        else if (entry == QLatin1String("phone1"))
            contact->phone_clickHandler(contact->phone1());
        else if (entry == QLatin1String("phone2"))
            contact->phone_clickHandler(contact->phone2());
        else
            contact->SendToOurEmail();
        // A refused address must leave the opener untouched, not be passed on as an empty one.
        QCOMPARE(f->fakes.opener.opened.size(), address.isEmpty() ? 0 : 1);
        if (!address.isEmpty())
            QCOMPARE(f->fakes.opener.opened.first().toString(), address);
    }

    // The answer arrives after the user has gone back. There is nothing on the screen left to
    // compare: the test passes if the answer is handled without a crash and the request no longer
    // counts as pending.
    void lateAnswerAfterLeaving()
    {
        f->stub.hold(sendPath);
        open();
        fillValid();
        contact->SendClick();
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        // `contact` must not be used from here on, since its screen has been left and the pointer
        // may be null.
        f->app->navigator()->GoBack();
        f->settle();
        f->stub.releaseAll();
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle();
    }
};

QTEST_MAIN(TestContactUs)
#include "tst_contactus.moc"
