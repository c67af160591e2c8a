#include "UiFixture.h"
#include "app/AppHeader.h"
#include "app/Navigator.h"
#include "views/contact/ContactUs.h"
#include "views/popups/CountryPopupBase.h"

#include <QAccessible>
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
const QString programPath = QStringLiteral("/SorvanTvFeeds/getProgram.aspx");
const QString programPagePath = QStringLiteral("/SorvanTvFeeds/getProgramLoadMore.aspx");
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

    // The index of the row of the screen's long list that holds the keyboard's focus; -1 when
    // the focus is on no row.
    int focusedRow(QQuickItem* list) const
    {
        QQuickItem* row = focused();
        while (row && row->parentItem() != list->property("contentItem").value<QQuickItem*>())
            row = row->parentItem();
        if (!row || row->objectName() != QLatin1String("HorizontalArticleLstRender"))
            return -1;
        const int count = list->property("count").toInt();
        for (int i = 0; i < count; ++i) {
            QQuickItem* at = nullptr;
            QMetaObject::invokeMethod(
                list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, at), Q_ARG(int, i));
            if (at == row)
                return i;
        }
        return -1;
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

    // Tab down the rows of a list that grows by pages while the next page comes in: the focus
    // stays on its row, and Tab goes on row after row, down into the new page, without passing
    // one over or going back.
    void tabDownAListWhileItsNextPageComesIn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariantMap>("request");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("pagePath");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("rows");
        QTest::newRow("a program's episodes")
            << int(ScreenKind::ProgramDetails)
            << QVariantMap { { "ProgID", 12 }, { "EpisodesOpen", 1 } } << programPath
            << "program_full.xml" << programPagePath << "episodes_page3.xml" << 13;
    }

    void tabDownAListWhileItsNextPageComesIn()
    {
        QFETCH(int, kind);
        QFETCH(QVariantMap, request);
        QFETCH(QString, path);
        QFETCH(QString, answer);
        QFETCH(QString, pagePath);
        QFETCH(QString, page);
        QFETCH(int, rows);

        f->stub.answerFile(path, answer);
        f->stub.answerFile(pagePath, page);
        f->stub.hold(pagePath);
        f->app->navigator()->pushScreen(ScreenKind(kind), request);
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(path) == 1; }));
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(1500);
        QQuickItem* list = f->ui->shown(QStringLiteral("MainScroller"));
        QVERIFY(list);
        const int firstPage = list->property("count").toInt();
        QVERIFY(firstPage > 0 && firstPage < rows);

        // Down to the first row.
        for (int i = 0; i < 60 && focusedRow(list) != 0; ++i)
            key(Qt::Key_Tab);
        QCOMPARE(focusedRow(list), 0);
        int released = -1;
        for (int row = 1; row < rows; ++row) {
            const double before = focused()->mapToScene(QPointF()).y()
                - list->mapToScene(QPointF()).y() + list->property("contentY").toDouble();
            key(Qt::Key_Tab);
            QCOMPARE(focusedRow(list), row);
            const double at = focused()->mapToScene(QPointF()).y() - list->mapToScene(QPointF()).y()
                + list->property("contentY").toDouble();
            QVERIFY2(at > before, qPrintable(QStringLiteral("%1 then %2").arg(before).arg(at)));
            // The page comes in as soon as it is asked for, with the focus on this row. A request
            // the list has sent may still be on its way to the server.
            if (released < 0 && f->app->feeds()->pendingCount() > 0)
                QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
            if (released < 0 && f->stub.heldCount() == 1) {
                released = row;
                QVERIFY(f->stub.release(0));
                QVERIFY(f->waitFor([&] { return list->property("count").toInt() == rows; }));
                f->settle(50);
                QCOMPARE(focusedRow(list), row);
            }
        }
        QVERIFY2(released > 0, "the next page was not asked for");
        // The pages end: past the last row, Tab leaves the list for what follows it.
        f->stub.answer(pagePath, FeedAnswer::xml(QByteArrayLiteral("<Root/>")));
        f->stub.hold(pagePath, false);
        f->stub.releaseAll();
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(50);
        for (int row = rows; row < list->property("count").toInt(); ++row) {
            key(Qt::Key_Tab);
            QCOMPARE(focusedRow(list), row);
        }
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(50);
        QCOMPARE(focusedRow(list), list->property("count").toInt() - 1);
        key(Qt::Key_Tab);
        QCOMPARE(focusedRow(list), -1);
    }

    void ctrlQQuits()
    {
        QSignalSpy quit(f->engine.get(), &QQmlEngine::quit);
        key(Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(quit.count(), 1);
    }

    // The burger from the keyboard: the focus goes into the menu once it has slid in, Tab goes
    // round its entries alone, and Escape closes it with the focus back on the burger; also on a
    // screen opened from the home's menu, whose own menu is made as it first slides in.
    void sideMenuByKeyboard_data()
    {
        QTest::addColumn<bool>("fromHomeMenu");
        QTest::newRow("screen opened") << false;
        QTest::newRow("screen opened from the home's menu") << true;
    }

    void sideMenuByKeyboard()
    {
        QFETCH(bool, fromHomeMenu);
        if (fromHomeMenu) {
            for (int i = 0; i < 6 && focusedName() != QLatin1String("MenuGroup"); ++i)
                key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focusedName(), QStringLiteral("MenuGroup"));
            key(Qt::Key_Return);
            f->settle(AppHeader::menuSlideMs + 50);
            for (int i = 0; i < 10 && focusedName() != QLatin1String("lblMenuContactUs"); ++i)
                key(Qt::Key_Tab);
            QCOMPARE(focusedName(), QStringLiteral("lblMenuContactUs"));
            key(Qt::Key_Return);
            f->settle(1200);
            auto* contact = qobject_cast<ContactUs*>(f->app->navigator()->activeScreen());
            QVERIFY(contact);
            QVERIFY(f->waitFor([&] { return contact->countriesArrived(); }));
            f->settle(1200);
        } else {
            QVERIFY(openContact());
        }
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
        // A screen reader names the entry that takes the focus.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(focused());
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Name), QStringLiteral("موقع القناة على الإنترنت"));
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
