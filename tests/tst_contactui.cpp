#include "UiFixture.h"
#include "app/Navigator.h"
#include "views/contact/ContactField.h"
#include "views/contact/ContactUs.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {
const QString sendPath = QStringLiteral("/SorvanTvFeeds/getContactUs.aspx");
} // namespace

// The real contact form in the real window, filled in and sent as a user does it: taps on the
// fields' boxes, text from the keyboard, the country from the popup.
class TestContactUi : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;
    ContactUs* contact = nullptr;

    QQuickItem* shown(const QString& name) const { return f->ui->shown(name); }

    // The contact screen's own item of that name, shown or not.
    QQuickItem* part(const QString& name) const
    {
        QQuickItem* view = shown(QStringLiteral("ContactUs"));
        return view ? view->findChild<QQuickItem*>(name) : nullptr;
    }

    QString textOf(const QString& name) const
    {
        QQuickItem* item = part(name);
        return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }

    QString colorOf(const QString& name) const
    {
        QQuickItem* item = part(name);
        return item ? item->property("color").value<QColor>().name().toUpper()
                    : QStringLiteral("<no %1>").arg(name);
    }

    // Text as a soft keyboard gives it: committed to the item that has the keyboard focus.
    void type(const QString& text)
    {
        QObject* focused = QGuiApplication::focusObject();
        QVERIFY(focused);
        QInputMethodEvent event;
        event.setCommitString(text);
        QCoreApplication::sendEvent(focused, &event);
    }

    void tapAndSettle(const QString& name)
    {
        QVERIFY(f->ui->tap(shown(name)));
        f->settle(100);
    }

private slots:
    void init()
    {
        f.emplace();
        f->stub.answerFile(QStringLiteral("/SorvanTvFeeds/getCountries.aspx"),
            QStringLiteral("contact_countries.xml"));
        f->stub.answer(sendPath,
            FeedAnswer::xml(QByteArray(
                "<ContactUs><MsgBack><MsgBackDone>1</MsgBackDone></MsgBack></ContactUs>")));
        QVERIFY(f->loadAppWindow(QSize(405, 720)));
        QVERIFY(f->startApp());
        f->app->navigator()->pushScreen(ScreenKind::ContactUs);
        contact = qobject_cast<ContactUs*>(f->app->navigator()->activeScreen());
        QVERIFY(contact);
        QVERIFY(f->waitFor(
            [&] { return contact->countriesArrived() && f->app->feeds()->pendingCount() == 0; }));
        f->settle(1200);
    }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    void fillRefuseChooseAndSend()
    {
        QCOMPARE(textOf("lblName"), QStringLiteral("الإسم الكامل"));
        QVERIFY(!shown("txtName"));

        tapAndSettle("BCName");
        QQuickItem* txtName = shown("txtName");
        QVERIFY(txtName);
        QVERIFY(txtName->hasActiveFocus());
        type(QStringLiteral("سارة بنت علي"));

        // The next field takes the focus; the name's label shows what was typed.
        tapAndSettle("BCPhone");
        QVERIFY(!shown("txtName"));
        QCOMPARE(textOf("lblName"), QStringLiteral("سارة بنت علي"));
        type(QStringLiteral("+9613123456 "));
        tapAndSettle("BCEmail");
        type(QStringLiteral("a+b@example.com"));
        tapAndSettle("BCMessage");
        type(QStringLiteral("سؤال: 1 & 2 = 3 %"));
        QTest::keyClick(f->ui->window(), Qt::Key_Return);

        // Without a country the form is refused, with the country's underline in red.
        tapAndSettle("btnSend");
        QCOMPARE(textOf("lblMessage"), QStringLiteral("سؤال: 1 & 2 = 3 %\n"));
        QCOMPARE(textOf("lblMsg"), QStringLiteral("إملأ الحقول المطلوبة \n"));
        QVERIFY(shown("BcPopUpMsg"));
        QCOMPARE(colorOf("NameLine"), QStringLiteral("#232323"));
        QCOMPARE(colorOf("CountryLine"), QStringLiteral("#E51737"));
        QCOMPARE(colorOf("PhoneLine"), QStringLiteral("#232323"));
        QCOMPARE(f->stub.requestCount(sendPath), 0);

        tapAndSettle("BCCountry");
        f->settle(400);
        QVERIFY(contact->countriesPopup());
        // Lays the list out as the next frame would, so that its rows exist.
        QQuickItem* list = shown("lstCountries");
        QVERIFY(list && QMetaObject::invokeMethod(list, "forceLayout"));
        QVERIFY(f->ui->tap(shown("countryRow2")));
        f->settle(400);
        QVERIFY(!contact->countriesPopup());
        QCOMPARE(textOf("lblCountry"), QStringLiteral("الكويت"));

        f->stub.hold(sendPath);
        tapAndSettle("btnSend");
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        QVERIFY(!shown("btnSend")->isEnabled());
        // A tap on the switched-off control sends nothing more.
        f->ui->tap(shown("btnSend"));
        f->stub.hold(sendPath, false);
        f->stub.releaseAll();
        QVERIFY(f->waitFor([&] { return !contact->isSending(); }));
        f->settle(100);

        QCOMPARE(f->stub.requestCount(sendPath), 1);
        const FeedRequest sent = f->stub.lastRequest(sendPath);
        QCOMPARE(sent.formValue("Name"), QStringLiteral("سارة بنت علي"));
        QCOMPARE(sent.formValue("Phone"), QStringLiteral("+9613123456 "));
        QCOMPARE(sent.formValue("Email"), QStringLiteral("a+b@example.com"));
        QCOMPARE(sent.formValue("CountryID"), QStringLiteral("965"));
        QCOMPARE(sent.formValue("Message"), QStringLiteral("سؤال: 1 & 2 = 3 %\n"));
        QCOMPARE(textOf("lblMsg"), QStringLiteral("تم الارسال الرسالة"));
        QCOMPARE(textOf("lblName"), QStringLiteral("الإسم الكامل"));
        QCOMPARE(textOf("lblCountry"), QStringLiteral("بلد"));
        QVERIFY(shown("btnSend")->isEnabled());
    }

    void countryBoxBeforeTheListDoesNothing()
    {
        // A second contact screen whose country list is held back.
        f->stub.hold(QStringLiteral("/SorvanTvFeeds/getCountries.aspx"));
        f->app->navigator()->pushScreen(ScreenKind::ContactUs);
        contact = qobject_cast<ContactUs*>(f->app->navigator()->activeScreen());
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        f->settle(1200);
        tapAndSettle("BCCountry");
        QVERIFY(!contact->countriesPopup());
        QVERIFY(!shown("CountriesPopup"));
        QCOMPARE(textOf("lblCountry"), QStringLiteral("بلد"));
        f->stub.hold(QStringLiteral("/SorvanTvFeeds/getCountries.aspx"), false);
        f->stub.releaseAll();
        QVERIFY(f->waitFor([&] { return contact->countriesArrived(); }));
    }

    // The contact block's entries stand on the right, under their right-aligned heading.
    void contactLinksStandOnTheRight()
    {
        for (const char* name : { "lblAddress", "lblPhone1", "lblPhone2", "lblEmailUs" }) {
            QQuickItem* link = part(QLatin1String(name));
            QVERIFY2(link, name);
            // The entry's caption and value, drawn side by side.
            QRectF drawn;
            const QList<QQuickItem*> texts = link->findChildren<QQuickItem*>();
            for (QQuickItem* text : texts) {
                if (text->inherits("QQuickText") && text->isVisible())
                    drawn |= text->mapRectToScene(text->boundingRect());
            }
            const QRectF box = link->mapRectToScene(link->boundingRect());
            QVERIFY2(!drawn.isEmpty(), name);
            QVERIFY2(qAbs(drawn.right() - box.right()) < 1,
                qPrintable(QStringLiteral("%1 drawn %2..%3 in %4..%5")
                               .arg(QLatin1String(name))
                               .arg(drawn.left())
                               .arg(drawn.right())
                               .arg(box.left())
                               .arg(box.right())));
        }
    }

    void contactBlockOpensTheEmailAddress()
    {
        QQuickItem* scroller = shown("MainScroller");
        scroller->setProperty(
            "contentY", scroller->property("contentHeight").toDouble() - scroller->height());
        f->settle(100);
        tapAndSettle("lblEmailUs");
        QCOMPARE(f->fakes.opener.opened.size(), 1);
        QCOMPARE(
            f->fakes.opener.opened.first().toString(), QStringLiteral("mailto:test-ContactEmail"));
    }

    // Ten typed lines stay inside the message's box: the box scrolls to keep the last line in
    // view, and nothing is drawn over the underline, the send button or the heading below, while
    // typing or once the focus has left and the label shows the text.
    void longMessageStaysInItsBox()
    {
        QQuickItem* underline = part(QStringLiteral("MessageLine"));
        QQuickItem* box = part(QStringLiteral("BCMessage"));
        QVERIFY(underline && box);
        // The strip under the box, 160 px high, in the window's pixels; it starts under the box
        // itself, whose hover veil may reach a little under the underline.
        auto below = [&] {
            const QRectF line = underline->mapRectToScene(underline->boundingRect());
            const double top = std::ceil(std::max(line.bottom(),
                                   box->mapRectToScene(box->boundingRect()).bottom()))
                + 2;
            const QImage shot = f->ui->window()->grabWindow();
            const qreal dpr = shot.devicePixelRatio();
            return shot.copy(QRectF(line.left() * dpr, top * dpr, line.width() * dpr, 160 * dpr)
                                 .toAlignedRect());
        };
        const QImage before = below();

        tapAndSettle("BCMessage");
        QQuickItem* input = shown("txtMessage");
        QVERIFY(input && input->hasActiveFocus());
        for (int i = 1; i <= 10; ++i) {
            type(QStringLiteral("سطر رقم %1 من الرسالة").arg(i));
            if (i < 10)
                QTest::keyClick(f->ui->window(), Qt::Key_Return);
        }
        f->settle(100);
        QCOMPARE(input->property("lineCount").toInt(), 10);
        // The cursor, at the end of the tenth line, is seen inside the box.
        const QRectF cursor
            = input->mapRectToItem(box, input->property("cursorRectangle").toRectF());
        const double boxBottom = underline->mapRectToItem(box, underline->boundingRect()).top();
        QVERIFY2(cursor.top() >= 0 && cursor.bottom() <= boxBottom + 0.5,
            qPrintable(QStringLiteral("cursor %1..%2, box 0..%3")
                           .arg(cursor.top())
                           .arg(cursor.bottom())
                           .arg(boxBottom)));
        QCOMPARE(below(), before);

        // The focus leaves: the label shows the message, inside the box too.
        tapAndSettle("BCName");
        QVERIFY(!shown("txtMessage"));
        QQuickItem* label = shown("lblMessage");
        QVERIFY(label);
        QVERIFY(textOf("lblMessage").startsWith(QStringLiteral("سطر رقم 1 من الرسالة")));
        QCOMPARE(contact->message()->text().count(u'\n'), 9);
        const QRectF shownLabel = label->mapRectToItem(box, label->boundingRect());
        QVERIFY(shownLabel.bottom() <= boxBottom + 0.5);
        QCOMPARE(below(), before);
    }
};

QTEST_MAIN(TestContactUi)
#include "tst_contactui.moc"
