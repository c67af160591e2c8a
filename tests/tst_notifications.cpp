#include "UiFixture.h"
#include "app/Navigator.h"
#include "identity/FileSerializer.h"
#include "views/notifications/NotificationsListing.h"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

namespace {
const QString listPath = QStringLiteral("/SorvanTvFeeds/GetNotifications.aspx");
// Put before a line that begins with markup and reads from the right, so that it does.
const QString rlm = QStringLiteral("\u200F");
const QString markupMessage
    = QStringLiteral("<b>موعد</b> جديد & <img src=\"http://127.0.0.1:1/x.png\"> للبرنامج");
} // namespace

// The notifications list and its reader popup in the real window, on a stage 375 wide
// (Ratio 0.5), driven by taps, scrolls and keys.
class TestNotifications : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;

    NotificationsListing* listing() const
    {
        return qobject_cast<NotificationsListing*>(f->app->navigator()->activeScreen());
    }

    // The home screen, then the notifications list, once its first page has been handled.
    NotificationsListing* open(const FeedAnswer& firstPage)
    {
        f->stub.enqueue(listPath, firstPage);
        if (!f->startApp())
            qFatal("no home answer");
        f->app->navigator()->pushScreen(ScreenKind::NotificationsListing);
        NotificationsListing* screen = listing();
        if (!screen || !f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }))
            qFatal("no first page");
        f->settle(700);
        // Rows are there to tap once a frame has laid them out.
        if (screen->groups()->count() > 0 && !f->waitFor([&] {
                QQuickItem* row = f->ui->shown(QStringLiteral("notificationRow0"));
                return row && row->height() > 0 && row->mapToScene({ 0, 0 }).y() > 0;
            }))
            qFatal("no rows laid out");
        return screen;
    }

    NotificationsListing* openPage1()
    {
        return open(FeedAnswer::file(QStringLiteral("notifications_page1.xml")));
    }

    QQuickItem* scroller() const { return f->ui->shown(QStringLiteral("NotificationsScroller")); }

    // Scrolls the list to its end as a user would, from a little above it.
    void scrollToEnd()
    {
        QQuickItem* list = scroller();
        QVERIFY(list);
        // The rows are laid out at the next frames, which a busy machine draws late.
        const auto end
            = [list] { return list->property("contentHeight").toDouble() - list->height(); };
        QVERIFY2(f->waitFor([&] { return end() > 10; }), "the list is too short to scroll");
        const double originY = list->property("originY").toDouble();
        list->setProperty("contentY", originY + end() - 10);
        list->setProperty("contentY", originY + end());
        f->settle(20);
    }

    // Scrolls to the end and waits for the page that this asks for, and its answer.
    void nextPage()
    {
        const int asked = f->stub.requestCount(listPath);
        scrollToEnd();
        QVERIFY(f->waitFor([&] {
            return f->stub.requestCount(listPath) == asked + 1
                && f->app->feeds()->pendingCount() == 0;
        }));
        f->settle(50);
    }

    // A finger drag on the list by `dy` pixels (negative: towards the end), from a point that
    // leaves room for it, in steps a frame apart, then the release.
    void drag(int dy)
    {
        QQuickItem* list = scroller();
        QVERIFY(list);
        const int steps = 12;
        const QPointF from(list->width() / 2, dy < 0 ? list->height() - 20 : 20);
        QPoint at = list->mapToScene(from).toPoint();
        QTest::mousePress(f->ui->window(), Qt::LeftButton, Qt::NoModifier, at);
        for (int i = 1; i <= steps; ++i) {
            at.setY(list->mapToScene(from).toPoint().y() + dy * i / steps);
            QTest::mouseMove(f->ui->window(), at, 16);
            f->settle(16);
        }
        QTest::mouseRelease(f->ui->window(), Qt::LeftButton, Qt::NoModifier, at, 16);
        f->settle(16);
    }

    // Drags the list up to its end and a little back and forth there, as a thumb does at the
    // end of a list that does not grow; waits for any page that this asked for.
    void dragAtTheEnd()
    {
        QQuickItem* list = scroller();
        QVERIFY(list);
        for (int tries = 0; !list->property("atYEnd").toBool() && tries < 10; ++tries)
            drag(-int(list->height() / 2));
        QVERIFY(list->property("atYEnd").toBool());
        drag(60);
        drag(-80);
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
    }

    // Taps row `row` of the first date group.
    bool tapRow(int row)
    {
        QQuickItem* group = f->ui->shown(QStringLiteral("NotificationsLstRender"));
        return group
            && f->ui->tap(f->ui->shown(QStringLiteral("notificationRow%1").arg(row), group));
    }

    // A screen reader's press on `item`, through the accessibility interface a reader uses.
    static bool press(QQuickItem* item)
    {
        QAccessibleInterface* control
            = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        if (!control || !control->actionInterface())
            return false;
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return true;
    }

private slots:
    void init()
    {
        f.emplace();
        QVERIFY(f->loadAppWindow(QSize(375, 560)));
        f->settle(50);
    }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    void requestsCarryTheirFields_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sentUuid");
        QTest::newRow("identity file") << "4b1c2a9e-7f0d-4c55-9e61-0a2b3c4d5e6f"
                                       << "4b1c2a9e-7f0d-4c55-9e61-0a2b3c4d5e6f";
        // The list only reads the identifier, and sends only one of the form the app writes.
        QTest::newRow("short identifier") << " "
                                          << "";
        QTest::newRow("60000 characters") << QString(60'000, u'a') << "";
        QTest::newRow("no identity file") << QString() << QString("");
    }

    void requestsCarryTheirFields()
    {
        QFETCH(QString, stored);
        QFETCH(QString, sentUuid);
        const FileSerializer identity(f->fakes.storage.privateDirectory());
        if (!stored.isNull()) {
            UserPrefs record;
            record.UUID = stored;
            QVERIFY(identity.writeObjectToFile(record));
        }
        NotificationsListing* screen = openPage1();

        const FeedRequest first = f->stub.lastRequest(listPath);
        QCOMPARE(first.method, QByteArray("POST"));
        const FeedRequest::Fields expected { { "li", "0" }, { "top", "10" }, { "myUUID", sentUuid },
            { "DeviceType", "IOS" } };
        QCOMPARE(first.form, expected);
        QCOMPARE(screen->LastIndex, 10);
        // Reading the identifier never writes it.
        QCOMPARE(QFile::exists(identity.filePath()), !stored.isNull());

        f->stub.enqueue(listPath, FeedAnswer::file(QStringLiteral("notifications_page2.xml")));
        nextPage();
        const FeedRequest second = f->stub.lastRequest(listPath);
        const FeedRequest::Fields expectedSecond { { "li", "10" }, { "top", "10" },
            { "DeviceType", "IOS" } };
        QCOMPARE(second.form, expectedSecond);
        QCOMPARE(screen->LastIndex, 20);
    }

    void creationSwitchesTheHeaderAndRecordsTheView_data()
    {
        QTest::addColumn<bool>("fromDetails");
        QTest::newRow("from home") << false;
        QTest::newRow("from program details") << true;
    }

    // The live and back buttons stay as the screen before left them; the view is recorded before
    // any answer.
    void creationSwitchesTheHeaderAndRecordsTheView()
    {
        QFETCH(bool, fromDetails);
        f->app->start();
        if (fromDetails)
            f->app->navigator()->pushScreen(
                ScreenKind::ProgramDetails, QVariantMap { { "ProgID", 3 } });
        const bool live = f->app->header()->liveVisible();
        const bool back = f->app->header()->backVisible();
        QCOMPARE(back, fromDetails);
        f->stub.hold(listPath);
        f->app->navigator()->pushScreen(ScreenKind::NotificationsListing);
        QVERIFY(listing());
        QCOMPARE(listing()->name(), QStringLiteral("Notifications"));
        QVERIFY(f->app->header()->menuGroupVisible());
        QVERIFY(f->app->header()->logoGroupVisible());
        QCOMPARE(f->app->header()->liveVisible(), live);
        QCOMPARE(f->app->header()->backVisible(), back);
        QCOMPARE(f->fakes.analytics.screenViews.last(), QStringLiteral("UA-1:Notifications"));
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        f->stub.releaseAll();
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
    }

    void groupsShowTheirRowsAndHeights()
    {
        NotificationsListing* screen = openPage1();
        QCOMPARE(screen->groups()->count(), 4);
        QQuickItem* group = f->ui->shown(QStringLiteral("NotificationsLstRender"));
        QVERIFY(group);
        QCOMPARE(f->ui->shown(QStringLiteral("lblDate"), group)->property("text").toString(),
            QStringLiteral("الأحد 10 آذار 2024"));
        // Three notifications: 40 units a row, but never under a 48-pixel touch target, and 40
        // units more.
        QCOMPARE(f->ui->shown(QStringLiteral("lstNotifications"), group)->height(), 3 * 48 + 20.0);
        QCOMPARE(f->ui->shown(QStringLiteral("notificationRow0"), group)->height(), 48.0);
        QQuickItem* line = f->ui->shown(
            QStringLiteral("lblName"), f->ui->shown(QStringLiteral("notificationRow0"), group));
        QCOMPARE(line->property("text").toString(), QStringLiteral("حلقة جديدة من عالم الأطفال"));
        QCOMPARE(line->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(screen->groups()->innerListHeight(2), 2 * 48 + 20.0);
        QVERIFY(!f->ui->shown(QStringLiteral("lblNoNotifications")));
    }

    // A line reads in the direction of its first strong letter, passing over tag-like text at
    // its start; without a strong letter, from the right. Before, a right-to-left mark in front
    // of every line turned an English message into ".Breaking: the show starts at 20:00".
    void linesReadInTheirOwnDirection_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("rightToLeft");
        QTest::newRow("arabic") << QStringLiteral("موعد جديد للبرنامج") << true;
        QTest::newRow("english") << QStringLiteral("Breaking: the show starts at 20:00.") << false;
        QTest::newRow("tag, then arabic") << QStringLiteral("<b>عاجل</b> موعد جديد") << true;
        QTest::newRow("tag, then english") << QStringLiteral("<b>Breaking</b> news") << false;
        QTest::newRow("digits, then arabic") << QStringLiteral("20:00 موعد البرنامج") << true;
        QTest::newRow("english, then arabic") << QStringLiteral("SorvanTV قناة") << false;
        QTest::newRow("no letter") << QStringLiteral("2024 - 10 - 03") << true;
    }

    void linesReadInTheirOwnDirection()
    {
        QFETCH(QString, line);
        QFETCH(bool, rightToLeft);
        const QString xml = QStringLiteral(
            "<Root><NotificationDate><ItemDate><DateSent>الأحد</DateSent><Notifications>"
            "<RecType>News</RecType><RecID>1</RecID><Message>%1</Message></Notifications>"
            "</ItemDate></NotificationDate></Root>")
                                .arg(line.toHtmlEscaped());
        NotificationsListing* screen = open(FeedAnswer::xml(xml.toUtf8()));
        QQuickItem* row = f->ui->shown(QStringLiteral("notificationRow0"));
        QVERIFY(row);
        // What the label holds reads as a label lays it out: by its first strong letter.
        auto check = [&](QQuickItem* label) {
            QVERIFY(label);
            QString shown = label->property("text").toString();
            QCOMPARE(shown.isRightToLeft(), rightToLeft);
            QCOMPARE(shown.remove(QChar(0x200F)).remove(QChar(0x200E)), line);
            // Aligned at the side it starts from.
            QCOMPARE(label->property("effectiveHorizontalAlignment").toInt(),
                int(rightToLeft ? Qt::AlignRight : Qt::AlignLeft));
        };
        check(f->ui->shown(QStringLiteral("lblName"), row));
        QVERIFY(tapRow(0));
        QVERIFY(screen->readerPopup());
        f->settle(CommandsPopUp::fadeInMs + 20);
        check(f->ui->shown(QStringLiteral("lblMessage")));
    }

    // A date heading stands on the right like its rows, also one without letters.
    void dateHeadingsStandOnTheRight_data()
    {
        QTest::addColumn<QString>("date");
        QTest::newRow("arabic") << QStringLiteral("الأحد 10 آذار 2024");
        QTest::newRow("digits") << QStringLiteral("10/03/2024");
        QTest::newRow("latin") << QStringLiteral("Sunday 10 March");
    }

    void dateHeadingsStandOnTheRight()
    {
        QFETCH(QString, date);
        const QString xml = QStringLiteral(
            "<Root><NotificationDate><ItemDate><DateSent>%1</DateSent><Notifications>"
            "<RecType>News</RecType><RecID>1</RecID><Message>موعد</Message></Notifications>"
            "</ItemDate></NotificationDate></Root>")
                                .arg(date);
        open(FeedAnswer::xml(xml.toUtf8()));
        QQuickItem* heading = f->ui->shown(
            QStringLiteral("lblDate"), f->ui->shown(QStringLiteral("NotificationsLstRender")));
        QVERIFY(heading);
        QCOMPARE(heading->width(), 375.0);
        // Once the view has faded in, the heading's ink as drawn: its right end at the right
        // padding (30 units at Ratio 0.5), its left end in the right half.
        f->settle(1200);
        const QImage shot = f->ui->window()->grabWindow();
        const qreal dpr = shot.devicePixelRatio();
        const QRect box = heading->mapRectToScene(QRectF(0, 0, heading->width(), heading->height()))
                              .toAlignedRect();
        const QColor ground = shot.pixelColor(QPoint(box.left() + 2, box.top() + 2) * dpr);
        int inkLeft = box.right();
        int inkRight = box.left();
        for (int y = box.top(); y < box.bottom(); ++y) {
            for (int x = box.left(); x < box.right(); ++x) {
                const QColor c = shot.pixelColor(QPoint(x, y) * dpr);
                if (qAbs(c.lightness() - ground.lightness()) > 60) {
                    inkLeft = std::min(inkLeft, x);
                    inkRight = std::max(inkRight, x);
                }
            }
        }
        QVERIFY2(inkRight > box.right() - 15 - 4 && inkRight <= box.right() - 15 + 1,
            qPrintable(QStringLiteral("ink %1..%2 in %3..%4")
                           .arg(inkLeft)
                           .arg(inkRight)
                           .arg(box.left())
                           .arg(box.right())));
        QVERIFY(inkLeft > box.center().x());
    }

    void firstPageWithoutGroups()
    {
        NotificationsListing* screen
            = open(FeedAnswer::file(QStringLiteral("notifications_none.xml")));
        QCOMPARE(screen->groups()->count(), 0);
        QCOMPARE(screen->LastIndex, 10);
        QCOMPARE(screen->state(), QStringLiteral("normal"));
        QVERIFY(!screen->isLoadMoreAttached());
        QVERIFY(f->ui->shown(QStringLiteral("lblNoNotifications")));
    }

    void emptyFurtherPageEndsPaging()
    {
        NotificationsListing* screen = openPage1();
        f->stub.enqueue(listPath, FeedAnswer::file(QStringLiteral("notifications_none.xml")));
        nextPage();
        QCOMPARE(screen->LastIndex, 20);
        QCOMPARE(screen->groups()->count(), 4);
        scrollToEnd();
        QCOMPARE(f->app->feeds()->pendingCount(), 0);
        QCOMPARE(f->stub.requestCount(listPath), 2);
    }

    void furtherPageAppendsItsGroups()
    {
        NotificationsListing* screen = openPage1();
        f->stub.enqueue(listPath, FeedAnswer::file(QStringLiteral("notifications_page2.xml")));
        nextPage();
        QCOMPARE(screen->groups()->count(), 6);
        QCOMPARE(screen->groups()->dateSent(4), QStringLiteral("السبت 2 آذار 2024"));
        // A group without notifications shows its heading and no rows.
        QCOMPARE(screen->groups()->innerListHeight(5), 0.0);
        QVERIFY(screen->isLoadMoreAttached());
    }

    // A failed further page shows its toast once, keeps its index and ends paging, as on the
    // program details and episode screens: later drags at the end of the list, each a while
    // after the last, ask for nothing and show nothing.
    void failedFurtherPageStopsPaging()
    {
        NotificationsListing* screen = openPage1();
        f->stub.answer(listPath, FeedAnswer::error(500));
        QObject watch;
        int toasts = 0;
        bool shown = screen->messageVisible();
        connect(screen, &Screen::messageChanged, &watch, [&] {
            if (!shown && screen->messageVisible())
                ++toasts;
            shown = screen->messageVisible();
        });
        for (int i = 0; i < 4; ++i) {
            dragAtTheEnd();
            f->settle(4000);
            QVERIFY(!screen->messageVisible());
        }
        QCOMPARE(f->stub.requestCount(listPath), 2);
        QCOMPARE(f->stub.lastRequest(listPath).formValue("li"), QStringLiteral("10"));
        QCOMPARE(toasts, 1);
        QCOMPARE(screen->messageText(), QStringLiteral("Connetction error"));
        QCOMPARE(screen->LastIndex, 10);
        QCOMPARE(screen->groups()->count(), 4);
        QVERIFY(!screen->isLoadMoreAttached());
    }

    // The list listens for its end only once the first page is there.
    void scrollWhileTheFirstPageLoadsAsksForNothing()
    {
        f->app->start();
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->stub.answerFile(listPath, QStringLiteral("notifications_page1.xml"));
        f->stub.hold(listPath);
        f->app->navigator()->pushScreen(ScreenKind::NotificationsListing);
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        f->settle(50);
        QQuickItem* list = scroller();
        list->setProperty("contentY", list->property("originY").toDouble() + 5);
        f->settle(20);
        QCOMPARE(f->app->feeds()->pendingCount(), 1);

        f->stub.releaseAll();
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(50);
        QCOMPARE(f->stub.requestCount(listPath), 1);
        QCOMPARE(listing()->groups()->count(), 4);
    }

    void programRowOpensTheProgram()
    {
        openPage1();
        const int depth = f->app->navigator()->depth();
        QVERIFY(tapRow(0));
        f->settle(50);
        QCOMPARE(f->app->navigator()->depth(), depth + 1);
        const NavRecord record = f->app->navigator()->record(depth);
        QCOMPARE(record.kind, ScreenKind::ProgramDetails);
        QCOMPARE(record.request->size(), 1);
        const QVariant progId = record.request->value("ProgID");
        QCOMPARE(progId.typeId(), QMetaType::QString);
        QCOMPARE(progId.toString(), QStringLiteral("25"));
    }

    void emptyMessageRowDoesNothing()
    {
        NotificationsListing* screen = openPage1();
        const int depth = f->app->navigator()->depth();
        QVERIFY(tapRow(2));
        f->settle(400);
        QVERIFY(!screen->readerPopup());
        QCOMPARE(f->app->navigator()->depth(), depth);
    }

    // The reader shows markup as written, is modal, closes at once and opens fresh each time.
    void readerShowsTheMessageAsText()
    {
        NotificationsListing* screen = openPage1();
        QQuickItem* row0 = f->ui->shown(QStringLiteral("notificationRow0"));
        QVERIFY(row0);
        const QPointF rowCentre = row0->mapToScene(QPointF(row0->width() / 2, row0->height() / 2));
        QVERIFY(tapRow(1));
        QPointer<CommandsPopUp> reader = screen->readerPopup();
        QVERIFY(reader);
        QCOMPARE(reader->message(), markupMessage);
        QCOMPARE(reader->opacity(), 0.0);
        f->settle(CommandsPopUp::fadeInMs + 20);
        QCOMPARE(reader->opacity(), 1.0);
        QCOMPARE(reader->width(), 375.0);
        QCOMPARE(reader->height(), 560.0);
        QQuickItem* label = f->ui->shown(QStringLiteral("lblMessage"));
        QVERIFY(label);
        QCOMPARE(label->property("text").toString(), rlm + markupMessage);
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));

        // The rows behind are hidden under the reader, from the keyboard and a screen reader
        // too; a tap where the first row lies lands on the reader's dark layer.
        QVERIFY(!f->ui->shown(QStringLiteral("notificationRow0")));
        const int depth = f->app->navigator()->depth();
        const QPoint whereRow0 = rowCentre.toPoint();
        QTest::mouseClick(f->ui->window(), Qt::LeftButton, Qt::NoModifier, whereRow0);
        f->settle(50);
        QCOMPARE(f->app->navigator()->depth(), depth);
        QCOMPARE(screen->readerPopup(), reader.data());

        QString messageAtRemoval = QStringLiteral("<not removed>");
        connect(reader, &CommandsPopUp::removed, this,
            [&messageAtRemoval, reader] { messageAtRemoval = reader->message(); });
        QVERIFY(f->ui->tap(f->ui->shown(QStringLiteral("ion_close"))));
        QCOMPARE(messageAtRemoval, QString());
        QVERIFY(!screen->readerPopup());
        f->settle(50);
        QVERIFY(!reader);
        QVERIFY(!f->ui->shown(QStringLiteral("lblMessage")));

        QVERIFY(tapRow(1));
        CommandsPopUp* again = screen->readerPopup();
        QVERIFY(again);
        QCOMPARE(again->opacity(), 0.0);
        QCOMPARE(again->message(), markupMessage);
        f->settle(CommandsPopUp::fadeInMs + 20);
        QCOMPARE(f->ui->shown(QStringLiteral("lblMessage"))->property("text").toString(),
            rlm + markupMessage);
    }

    // A message of 8,033 characters: its row, a label the list lays out, is cut and ends with
    // "…"; the reader shows the message whole, to its last word.
    void longMessageIsReadWhole()
    {
        QString message;
        for (int i = 0; message.size() < 8033; ++i)
            message += QStringLiteral("كلمة%1 ").arg(i);
        const QString end = QStringLiteral(" النهاية");
        message = message.left(8033 - end.size()) + end;
        QCOMPARE(message.size(), 8033);
        const QString answer = QStringLiteral(
            "<Notifications><NotificationDate><ItemDate><DateSent>الأحد 10 آذار 2024</DateSent>"
            "<Notifications><RecType>News</RecType><RecID>2</RecID><Message>%1</Message>"
            "</Notifications></ItemDate></NotificationDate></Notifications>")
                                   .arg(message);
        NotificationsListing* screen = open(FeedAnswer::xml(answer.toUtf8()));
        QQuickItem* group = f->ui->shown(QStringLiteral("NotificationsLstRender"));
        QVERIFY(group);
        QQuickItem* row = f->ui->shown(QStringLiteral("notificationRow0"), group);
        QVERIFY(row);
        QQuickItem* rowLabel = f->ui->shown(QStringLiteral("lblName"), row);
        QVERIFY(rowLabel);
        const QString line = rowLabel->property("text").toString();
        QVERIFY2(line.endsWith(u'…'), qPrintable(line.right(20)));
        QVERIFY2(line.size() <= 4096 + 1, qPrintable(QString::number(line.size())));

        QVERIFY(tapRow(0));
        QVERIFY(screen->readerPopup());
        QCOMPARE(screen->readerPopup()->message(), message);
        f->settle(CommandsPopUp::fadeInMs + 20);
        QQuickItem* label = f->ui->shown(QStringLiteral("lblMessage"));
        QVERIFY(label);
        const QString shown = label->property("text").toString();
        QVERIFY2(shown.endsWith(end), qPrintable(shown.right(20)));
        QVERIFY(shown.size() >= message.size());
    }

    // A screen reader's press on a row or on the reader's close control does what a tap does.
    void pressesAreTaps()
    {
        NotificationsListing* screen = openPage1();
        QQuickItem* group = f->ui->shown(QStringLiteral("NotificationsLstRender"));
        QVERIFY(press(f->ui->shown(QStringLiteral("notificationRow1"), group)));
        QPointer<CommandsPopUp> reader = screen->readerPopup();
        QVERIFY(reader);
        QCOMPARE(reader->message(), markupMessage);
        f->settle(CommandsPopUp::fadeInMs + 20);
        QVERIFY(press(f->ui->shown(QStringLiteral("ion_close"))));
        QVERIFY(!screen->readerPopup());
        f->settle(50);

        const int depth = f->app->navigator()->depth();
        QVERIFY(press(f->ui->shown(QStringLiteral("notificationRow0"), group)));
        f->settle(50);
        QCOMPARE(f->app->navigator()->depth(), depth + 1);
        QCOMPARE(f->app->navigator()->record(depth).kind, ScreenKind::ProgramDetails);
    }

    void backClosesTheReaderFirst_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("back") << int(Qt::Key_Back);
        QTest::newRow("escape") << int(Qt::Key_Escape);
    }

    void backClosesTheReaderFirst()
    {
        QFETCH(int, key);
        NotificationsListing* screen = openPage1();
        const int depth = f->app->navigator()->depth();
        QVERIFY(tapRow(1));
        f->settle(CommandsPopUp::fadeInMs + 20);
        QVERIFY(screen->readerPopup());
        QTest::keyClick(f->ui->window(), Qt::Key(key));
        f->settle(50);
        QVERIFY(!screen->readerPopup());
        QCOMPARE(f->app->navigator()->depth(), depth);
        QTest::keyClick(f->ui->window(), Qt::Key(key));
        f->settle(400);
        QCOMPARE(f->app->navigator()->depth(), depth - 1);
    }
};

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
