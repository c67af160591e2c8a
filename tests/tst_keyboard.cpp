#include "UiFixture.h"
#include "app/AppHeader.h"
#include "app/Navigator.h"
#include "views/contact/ContactUs.h"
#include "views/popups/CountryPopupBase.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace {
const QString countriesPath = QStringLiteral("/SorvanTvFeeds/getCountries.aspx");
const QString sendPath = QStringLiteral("/SorvanTvFeeds/getContactUs.aspx");
const QString catsPath = QStringLiteral("/SorvanTvFeeds/getProgramsCat.aspx");
const QString programsPath = QStringLiteral("/SorvanTvFeeds/getProgramsFromCat.aspx");
} // namespace

// The app in its real window driven with the keyboard alone: Tab and Shift+Tab, Return, Space,
// Escape and the desktop's keys, as a user without a mouse drives it.
class TestKeyboard : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;

    QQuickWindow* window() const { return f->ui->window(); }
    QQuickItem* focused() const { return window()->activeFocusItem(); }
    QString focusedName() const
    {
        for (const QQuickItem* at = focused(); at; at = at->parentItem()) {
            const QString name = at->objectName();
            if (!name.isEmpty() && name != QLatin1String("focusHandle"))
                return name;
        }
        return QStringLiteral("<nothing>");
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window(), Qt::Key(key), modifiers);
        f->settle(50);
    }

    void type(const QString& text)
    {
        QObject* target = QGuiApplication::focusObject();
        QVERIFY(target);
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(target, &event);
    }

    ContactUs* openContact()
    {
        f->app->navigator()->pushScreen(ScreenKind::ContactUs);
        auto* contact = qobject_cast<ContactUs*>(f->app->navigator()->activeScreen());
        if (!contact || !f->waitFor([&] { return contact->countriesArrived(); }))
            return nullptr;
        f->settle(1200);
        return contact;
    }

private slots:
    void init()
    {
        f.emplace();
        f->stub.answerFile(countriesPath, QStringLiteral("contact_countries.xml"));
        QVERIFY(f->loadAppWindow(QSize(405, 720)));
        QVERIFY(f->startApp());
        f->settle(1200);
    }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    // The form from the keyboard: Tab from the screen to the first field, Return from field to
    // field, Tab past the message to send, and Space on send.
    void contactFormByKeyboard()
    {
        ContactUs* contact = openContact();
        QVERIFY(contact);
        // The screen came with the focus on its pane, which a screen reader names.
        QCOMPARE(focusedName(), QStringLiteral("ContactUs"));

        key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("txtName"));
        type(QStringLiteral("سارة"));
        key(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("BCCountry"));
        // The name's label shows what was typed once the field is left.
        QCOMPARE(contact->fullName()->label(), QStringLiteral("سارة"));
        key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("txtPhone"));
        type(QStringLiteral("+9613123456"));
        key(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("txtEmail"));
        type(QStringLiteral("a@example.com"));
        key(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("txtMessage"));
        type(QStringLiteral("سؤال"));
        // Return in the message is a new line; Tab leaves it for send.
        key(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("txtMessage"));
        key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("btnSend"));

        // Refused without a country, as a tap on send would be.
        key(Qt::Key_Space);
        QVERIFY(contact->messageVisible());
        QCOMPARE(contact->messageText(), QStringLiteral("إملأ الحقول المطلوبة \n"));
        QCOMPARE(f->stub.requestCount(sendPath), 0);

        // Shift+Tab goes back the same way, into the message being edited again.
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusedName(), QStringLiteral("txtMessage"));
    }

    // The country picker from the keyboard: the focus goes into it, Tab stays among its
    // controls, Return chooses, and the focus comes back to the country field.
    void countryPickerByKeyboard()
    {
        ContactUs* contact = openContact();
        QVERIFY(contact);
        key(Qt::Key_Tab);
        key(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("BCCountry"));
        key(Qt::Key_Return);
        f->settle(CountryPopupBase::fadeInMs + 50);
        QVERIFY(contact->countriesPopup());
        QCOMPARE(focusedName(), QStringLiteral("ion_close"));
        // Round the popup's controls only: never the form behind it.
        for (int i = 0; i < 40; ++i) {
            key(Qt::Key_Tab);
            QQuickItem* at = focused();
            bool inPopup = false;
            for (; at; at = at->parentItem())
                inPopup = inPopup || at->objectName() == QLatin1String("popupLayer");
            QVERIFY2(inPopup, qPrintable(focusedName()));
        }
        key(Qt::Key_Escape);
        f->settle(50);
        QVERIFY(!contact->countriesPopup());
        QCOMPARE(focusedName(), QStringLiteral("BCCountry"));

        key(Qt::Key_Return);
        f->settle(CountryPopupBase::fadeInMs + 50);
        key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("countryRow0"));
        key(Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("countryRow1"));
        key(Qt::Key_Return);
        f->settle(1000);
        QVERIFY(!contact->countriesPopup());
        QVERIFY(!contact->country()->label().isEmpty());
        QVERIFY(contact->country()->label() != QStringLiteral("بلد"));
        QCOMPARE(focusedName(), QStringLiteral("BCCountry"));
    }

    void backKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("inAField");
        QTest::addColumn<bool>("goesBack");

        QTest::newRow("alt left") << int(Qt::Key_Left) << int(Qt::AltModifier) << false << true;
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << false << true;
        QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << false << true;
        QTest::newRow("backspace in a field") << int(Qt::Key_Backspace) << 0 << true << false;
        QTest::newRow("alt left in a field")
            << int(Qt::Key_Left) << int(Qt::AltModifier) << true << true;
        QTest::newRow("left alone") << int(Qt::Key_Left) << 0 << false << false;
    }

    void backKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, inAField);
        QFETCH(bool, goesBack);

        QVERIFY(openContact());
        const int depth = f->app->navigator()->depth();
        if (inAField) {
            this->key(Qt::Key_Tab);
            QCOMPARE(focusedName(), QStringLiteral("txtName"));
        }
        this->key(key, Qt::KeyboardModifiers(modifiers));
        f->settle(1000);
        QCOMPARE(f->app->navigator()->depth(), goesBack ? depth - 1 : depth);
    }

    // F5 and Ctrl+R refresh a screen that pulls to refresh, as a pull released past the trigger
    // does; elsewhere they do nothing.
    void refreshKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("f5") << int(Qt::Key_F5) << 0;
        QTest::newRow("ctrl r") << int(Qt::Key_R) << int(Qt::ControlModifier);
    }

    void refreshKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);

        f->stub.answer(catsPath,
            FeedAnswer::xml(QByteArray("<R><Categories><Item><ID>4</ID><IndexID>1</IndexID>"
                                       "<Title>حوارية</Title></Item></Categories></R>")));
        f->stub.answer(programsPath,
            FeedAnswer::xml(QByteArray("<R><Programs><Item><ID>401</ID>"
                                       "<EpisodeTitle>برنامج</EpisodeTitle><CatID>4</CatID>"
                                       "</Item></Programs></R>")));
        f->app->navigator()->pushScreen(
            ScreenKind::ProgramCategory, QVariantMap { { QStringLiteral("CatID"), 0 } });
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(catsPath) == 1; }));
        // Once the first load is done, as a refresh is not taken while one is under way.
        Screen* programs = f->app->navigator()->activeScreen();
        QVERIFY(f->waitFor([&] { return programs->state() == QLatin1String("normal"); }));
        f->settle(1200);
        this->key(key, Qt::KeyboardModifiers(modifiers));
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(catsPath) == 2; }));

        QVERIFY(openContact());
        const int countries = f->stub.requestCount(countriesPath);
        this->key(key, Qt::KeyboardModifiers(modifiers));
        f->settle(1000);
        QCOMPARE(f->stub.requestCount(countriesPath), countries);
        QCOMPARE(f->stub.requestCount(catsPath), 2);
    }

    void ctrlQQuits()
    {
        QSignalSpy quit(f->engine.get(), &QQmlEngine::quit);
        key(Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(quit.count(), 1);
    }

    // The burger from the keyboard: the focus goes into the menu once it has slid in, Tab goes
    // round its entries alone, and Escape closes it with the focus back on the burger.
    void sideMenuByKeyboard()
    {
        QVERIFY(openContact());
        // Shift+Tab from the screen goes back into the header.
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        QQuickItem* stop = focused();
        QVERIFY(stop);
        for (int i = 0; i < 6 && focusedName() != QLatin1String("MenuGroup"); ++i)
            key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusedName(), QStringLiteral("MenuGroup"));
        key(Qt::Key_Return);
        f->settle(AppHeader::menuSlideMs + 50);
        QVERIFY(f->app->header()->menuOpen());
        QCOMPARE(focusedName(), QStringLiteral("HGSorvanWebsite"));
        QStringList round;
        for (int i = 0; i < 15; ++i) {
            key(Qt::Key_Tab);
            round << focusedName();
        }
        const QStringList entries { "HGMenuClose", "lblMenuHome", "lblMenuPrograms",
            "lblMenuTvGrid", "lblMenuReminders", "hgroup1", "lblMenuContactUs", "lblMenuAboutUs",
            "ImgInstagram", "ImgYoutube", "ImgTwitter", "ImgFacebook", "HGSorvanWebsite",
            "HGMenuClose", "lblMenuHome" };
        QCOMPARE(round, entries);
        key(Qt::Key_Escape);
        f->settle(AppHeader::menuSlideMs + 50);
        QVERIFY(!f->app->header()->menuOpen());
        QCOMPARE(focusedName(), QStringLiteral("MenuGroup"));
    }

    // A footer tab from the keyboard opens its screen as a tap does; the arrows go along the row.
    void footerByKeyboard()
    {
        QVERIFY(openContact());
        for (int i = 0; i < 40 && focusedName() != QLatin1String("goPrograms"); ++i)
            key(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("goPrograms"));
        key(Qt::Key_Left);
        QCOMPARE(focusedName(), QStringLiteral("goTVGrid"));
        key(Qt::Key_Right);
        QCOMPARE(focusedName(), QStringLiteral("goPrograms"));
        key(Qt::Key_Left);
        key(Qt::Key_Space);
        f->settle(1200);
        QCOMPARE(f->app->navigator()->activeScreenName(), QStringLiteral("Schedule"));
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
