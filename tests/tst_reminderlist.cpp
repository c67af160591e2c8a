#include "ScheduleAnswers.h"
#include "UiFixture.h"
#include "app/AppHeader.h"
#include "app/Navigator.h"
#include "reminders/ReminderFile.h"
#include "reminders/Reminders.h"
#include "tour/ControlProbe.h"
#include "tour/KeyboardWalk.h"
#include "tour/LayoutProbe.h"
#include "tour/WindowProbe.h"
#include "views/schedule/Schedule.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>

namespace {

const QString datesPath = QStringLiteral("/SorvanTvFeeds/getScheduleDates.aspx");
const QString programsPath = QStringLiteral("/SorvanTvFeeds/getSchedulePrograms.aspx");

// A day's programs as the schedule lists them, each titled by its time ("برنامج 00:30").
QByteArray programs(const QList<std::pair<int, QByteArray>>& entries)
{
    QByteArray xml = "<R>";
    for (const auto& [id, from] : entries) {
        xml += "<Programs><ID>" + QByteArray::number(id) + "</ID><Title>برنامج " + from
            + "</Title><FromTime>" + from
            + "</FromTime><ProgramTime>30 دقيقة</ProgramTime><Thumbnail>p.png</Thumbnail>"
              "<NowVisible>false</NowVisible></Programs>";
    }
    return xml + "</R>";
}

// 23:58 on Thursday 15 January in Riyadh (UTC+3), the channel's zone here.
const QDateTime now(QDate(2026, 1, 15), QTime(20, 58), Qt::UTC);
// Today 23:59, tomorrow 00:30 and Saturday 09:00, in Riyadh.
const QDateTime todayLate(QDate(2026, 1, 15), QTime(20, 59), Qt::UTC);
const QDateTime afterMidnight(QDate(2026, 1, 15), QTime(21, 30), Qt::UTC);
const QDateTime saturday(QDate(2026, 1, 17), QTime(6, 0), Qt::UTC);

struct Set
{
    int id;
    QString title;
    QDateTime start;
};

void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>* found)
{
    found->append(WindowProbe::shownItems(item, name));
}

QQuickItem* child(QQuickItem* item, const QString& name)
{
    return WindowProbe::shownItem(item, name);
}

} // namespace

Q_DECLARE_METATYPE(QList<Set>)

// The list of the reminders the user has set, in the real window: opened from the side menu,
// soonest first, each taken back by its control or opening the schedule on its day, by taps and
// by the keyboard, at every width.
class TestReminderList : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;

    QString folder() const { return f->fakes.storage.privateDirectory(); }
    QQuickWindow* window() const { return f->ui->window(); }

    void makeApp()
    {
        QMap<QString, QString> values = AppFixture::settingsFor(f->stub.base());
        values.insert(QStringLiteral("ChannelTimeZone"), QStringLiteral("Asia/Riyadh"));
        f->app.reset();
        f->app = std::make_unique<SorvanTvMobileApp>(
            *AppSettings::fromValues(values, nullptr), f->fakes.platform(), &f->network);
        // The notices at the programs' starts.
        f->app->reminders()->setLeadMinutes(0);
    }

    // The reminders set, as the schedule's control sets them, then the window and the home.
    bool start(const QList<Set>& reminders, QSize size = QSize(405, 720))
    {
        for (const Set& r : reminders) {
            if (f->app->reminders()->set(r.id, r.title, r.start) != Reminders::Outcome::Done)
                return false;
        }
        if (!f->loadAppWindow(size) || !f->startApp())
            return false;
        f->settle(1200);
        return true;
    }

    // The burger, then the menu's entry, as a finger does.
    bool openFromMenu(const QString& entry = QStringLiteral("lblMenuReminders"),
        const QString& screen = QStringLiteral("Reminders"))
    {
        if (!f->ui->tap(f->ui->shown(QStringLiteral("MenuGroup"))))
            return false;
        f->settle(AppHeader::menuSlideMs + 20);
        if (!f->ui->tap(f->ui->shown(entry)))
            return false;
        f->settle(420 + 1200);
        return f->app->navigator()->activeScreenName() == screen;
    }

    // The schedule's card `index` of the day shown, scrolled into view; null when there is none.
    QQuickItem* scheduleCard(int index)
    {
        QQuickItem* list = f->ui->shown(
            QStringLiteral("lstSchedulePrograms"), f->ui->shown(QStringLiteral("Schedule")));
        if (!list)
            return nullptr;
        QList<QQuickItem*> cards;
        collect(list, QStringLiteral("VerticalArticleLstRender"), &cards);
        std::sort(cards.begin(), cards.end(),
            [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        QQuickItem* card = cards.value(index);
        QQuickItem* scroller = f->ui->shown(QStringLiteral("MainScroller"));
        if (!card || !scroller)
            return nullptr;
        const double bottom = card->mapToItem(scroller, QPointF(0, card->height())).y();
        if (bottom > scroller->height()) {
            scroller->setProperty("contentY",
                scroller->property("contentY").toDouble() + bottom - scroller->height() + 20);
            f->settle();
        }
        return card;
    }

    bool programsShown(int asked)
    {
        return f->waitFor([&] { return f->stub.requestCount(programsPath) == asked; })
            && f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; });
    }

    QQuickItem* screenView() const { return f->ui->shown(QStringLiteral("RemindersListing")); }

    QList<QQuickItem*> rows() const
    {
        QList<QQuickItem*> found;
        if (QQuickItem* view = screenView())
            collect(view, QStringLiteral("ReminderLstRender"), &found);
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return found;
    }

    // Each row as it reads: "title | when".
    QStringList shownRows() const
    {
        QStringList shown;
        for (QQuickItem* row : rows()) {
            shown << child(row, QStringLiteral("lblTitle"))->property("text").toString() + " | "
                    + child(row, QStringLiteral("lblWhen"))->property("text").toString();
        }
        return shown;
    }

    QQuickItem* takeBackOf(int row) const
    {
        return child(rows().value(row), QStringLiteral("btnTakeBack"));
    }

    QString focusedName() const
    {
        for (const QQuickItem* at = window()->activeFocusItem(); at; at = at->parentItem()) {
            if (!at->objectName().isEmpty() && at->objectName() != QLatin1String("focusHandle"))
                return at->objectName();
        }
        return QStringLiteral("<nothing>");
    }

    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window(), Qt::Key(key), modifiers);
        f->settle(50);
    }

    QStringList kept() const
    {
        QStringList titles;
        for (const Reminder& r : ReminderFile(folder()).read())
            titles << r.title;
        return titles;
    }

private slots:
    void init()
    {
        f.emplace();
        f->fakes.clock.setCurrentDateTime(now);
        makeApp();
    }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    void soonestFirst_data()
    {
        QTest::addColumn<QList<Set>>("set");
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("one") << QList<Set> { { 7, "أخبار المساء", afterMidnight } }
                             << QStringList { "أخبار المساء | غداً، الساعة 00:30" };
        QTest::newRow("set later, starting sooner")
            << QList<Set> { { 7, "السبت", saturday }, { 8, "بعد منتصف الليل", afterMidnight },
                   { 9, "الليلة", todayLate } }
            << QStringList { "الليلة | اليوم، الساعة 23:59", "بعد منتصف الليل | غداً، الساعة 00:30",
                   "السبت | السبت 17/1، الساعة 09:00" };
        QTest::newRow("two programs at one time")
            << QList<Set> { { 12, "ب", afterMidnight }, { 11, "أ", afterMidnight } }
            << QStringList { "أ | غداً، الساعة 00:30", "ب | غداً، الساعة 00:30" };
        // A title is the feed's text, shown as it is.
        QTest::newRow("markup in a title")
            << QList<Set> { { 7, "<b>عريض</b> <img src=\"x.png\">", afterMidnight } }
            << QStringList { "<b>عريض</b> <img src=\"x.png\"> | غداً، الساعة 00:30" };
    }

    void soonestFirst()
    {
        QFETCH(QList<Set>, set);
        QFETCH(QStringList, shown);
        QVERIFY(start(set));
        QVERIFY(openFromMenu());
        QCOMPARE(shownRows(), shown);
        for (QQuickItem* row : rows()) {
            QCOMPARE(child(row, QStringLiteral("lblTitle"))->property("textFormat").toInt(),
                int(Qt::PlainText));
            QVERIFY(row->height() >= 48);
            QVERIFY(takeBackOf(0)->width() >= 48 && takeBackOf(0)->height() >= 48);
        }
        QVERIFY(!f->ui->shown(QStringLiteral("lblNoReminders")));
    }

    // Empty, the list says so in one line; the line goes when a reminder is set on the
    // schedule, and comes back when it is taken back.
    void emptyLine()
    {
        QVERIFY(start({}));
        QVERIFY(openFromMenu());
        QQuickItem* line = f->ui->shown(QStringLiteral("lblNoReminders"));
        QVERIFY(line);
        QCOMPARE(line->property("text").toString(), QStringLiteral("لا توجد تذكيرات قادمة"));
        QCOMPARE(line->property("lineCount").toInt(), 1);
        QVERIFY(rows().isEmpty());

        QCOMPARE(f->app->reminders()->set(7, QStringLiteral("أخبار"), afterMidnight),
            Reminders::Outcome::Done);
        f->settle();
        QVERIFY(!f->ui->shown(QStringLiteral("lblNoReminders")));
        QCOMPARE(rows().size(), 1);
        QVERIFY(f->ui->tap(takeBackOf(0)));
        f->settle();
        QVERIFY(rows().isEmpty());
        QVERIFY(f->ui->shown(QStringLiteral("lblNoReminders")));
    }

    // The control takes its reminder back, from the list and from the reminders file, and opens
    // nothing; from the keyboard, the focus goes on to the row that takes its place.
    void takeBack_data()
    {
        QTest::addColumn<bool>("keyboard");
        QTest::newRow("tap") << false;
        QTest::newRow("keyboard") << true;
    }

    void takeBack()
    {
        QFETCH(bool, keyboard);
        QVERIFY(start({ { 9, "الليلة", todayLate }, { 8, "بعد منتصف الليل", afterMidnight },
            { 7, "السبت", saturday } }));
        QVERIFY(openFromMenu());
        QCOMPARE(kept().size(), 3);
        const int depth = f->app->navigator()->depth();
        if (keyboard) {
            for (int i = 0; i < 12 && window()->activeFocusItem() != takeBackOf(1); ++i)
                key(Qt::Key_Tab);
            QCOMPARE(window()->activeFocusItem(), takeBackOf(1));
            QCOMPARE(takeBackOf(1)->property("name").toString(),
                QStringLiteral("إلغاء التذكير بـ بعد منتصف الليل"));
            key(Qt::Key_Return);
        } else {
            QVERIFY(f->ui->tap(takeBackOf(1)));
            f->settle();
        }
        QCOMPARE(shownRows(),
            (QStringList { "الليلة | اليوم، الساعة 23:59", "السبت | السبت 17/1، الساعة 09:00" }));
        QVERIFY(!f->app->reminders()->contains(8, afterMidnight));
        QCOMPARE(kept(), (QStringList { "الليلة", "السبت" }));
        QCOMPARE(f->app->navigator()->depth(), depth);
        if (keyboard) {
            QCOMPARE(window()->activeFocusItem(), takeBackOf(1));
            key(Qt::Key_Space);
            QCOMPARE(shownRows(), QStringList { "الليلة | اليوم، الساعة 23:59" });
            // The last row's control gone, the focus goes to the row before.
            QCOMPARE(window()->activeFocusItem(), takeBackOf(0));
            key(Qt::Key_Return);
            QVERIFY(rows().isEmpty());
            QCOMPARE(focusedName(), QStringLiteral("RemindersListing"));
            QVERIFY(kept().isEmpty());
        }
    }

    // On a full disk the take-back is not made: the row stays, the file keeps the reminder, and
    // the toast says it could not be saved.
    void takeBackOnAFullDisk()
    {
        QVERIFY(start({ { 8, "بعد منتصف الليل", afterMidnight } }));
        QVERIFY(openFromMenu());
        rlimit was {};
        ::getrlimit(RLIMIT_FSIZE, &was);
        rlimit none = was;
        none.rlim_cur = 0;
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &none);
        const bool tapped = f->ui->tap(takeBackOf(0));
        ::setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, signal);
        QVERIFY(tapped);
        f->settle();
        QCOMPARE(shownRows(), QStringList { "بعد منتصف الليل | غداً، الساعة 00:30" });
        QCOMPARE(kept(), QStringList { "بعد منتصف الليل" });
        QQuickItem* message = f->ui->shown(QStringLiteral("lblMsg"), screenView());
        QVERIFY(message);
        QCOMPARE(message->property("text").toString(), QStringLiteral("تعذّر حفظ التذكير"));
        QVERIFY(f->ui->shown(QStringLiteral("BcPopUpMsg"), screenView()));
        f->settle(3000);
        QVERIFY(f->ui->tap(takeBackOf(0)));
        f->settle();
        QVERIFY(rows().isEmpty());
        QVERIFY(kept().isEmpty());
    }

    // A tap on a row, or Return on it, opens the schedule on the day its program starts.
    void rowOpensTheSchedule_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<int>("day");
        QTest::newRow("today") << 0 << false << 0;
        QTest::newRow("after midnight") << 1 << false << 1;
        QTest::newRow("saturday") << 2 << false << 2;
        QTest::newRow("saturday, by the keyboard") << 2 << true << 2;
    }

    void rowOpensTheSchedule()
    {
        QFETCH(int, row);
        QFETCH(bool, keyboard);
        QFETCH(int, day);
        QVERIFY(start({ { 9, "الليلة", todayLate }, { 8, "بعد منتصف الليل", afterMidnight },
            { 7, "السبت", saturday } }));
        QVERIFY(openFromMenu());
        QQuickItem* target = rows().value(row);
        QVERIFY(target);
        const int asked = f->stub.requestCount(programsPath);
        if (keyboard) {
            for (int i = 0; i < 12 && window()->activeFocusItem() != target; ++i)
                key(Qt::Key_Tab);
            QCOMPARE(window()->activeFocusItem(), target);
            key(Qt::Key_Return);
        } else {
            QVERIFY(f->ui->tap(target));
        }
        f->settle(1200);
        auto* schedule = qobject_cast<Schedule*>(f->app->navigator()->activeScreen());
        QVERIFY(schedule);
        QCOMPARE(schedule->globalAddedValue(), day);
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(programsPath) == asked + 1; }));
        QCOMPARE(f->stub.requests(programsPath).last().formValue(QStringLiteral("daysToBeAdded")),
            QString::number(day));
        // Nothing was taken back.
        QCOMPARE(f->app->reminders()->reminders().size(), 3);
        // Back to the list, as it was.
        key(Qt::Key_Escape);
        f->settle(1200);
        QCOMPARE(f->app->navigator()->activeScreenName(), QStringLiteral("Reminders"));
        QCOMPARE(rows().size(), 3);
    }

    // A reminder set on the schedule on a program after midnight, at the end of the list of the
    // day before its start: a tap on its row opens that day, where the program is, its bell on.
    void rowOpensTheDayThatListsIt_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QDateTime>("startsAt");
        QTest::addColumn<QString>("when");
        QTest::newRow("tonight's list")
            << 0 << programs({ { 11, "22:00" }, { 12, "23:30" }, { 13, "00:30" } }) << afterMidnight
            << QStringLiteral("غداً، الساعة 00:30");
        QTest::newRow("tomorrow's list")
            << 1 << programs({ { 21, "20:00" }, { 22, "23:45" }, { 23, "00:30" } })
            << QDateTime(QDate(2026, 1, 16), QTime(21, 30), Qt::UTC)
            << QStringLiteral("السبت 17/1، الساعة 00:30");
    }

    void rowOpensTheDayThatListsIt()
    {
        QFETCH(int, day);
        QFETCH(QByteArray, answer);
        QFETCH(QDateTime, startsAt);
        QFETCH(QString, when);
        f->stub.answer(datesPath, FeedAnswer::xml(scheduleDatesAnswer([](int i) {
            return ScheduleDay { "يوم", QByteArray::number(i + 8) + " كانون الثاني" };
        })));
        f->stub.answer(programsPath, FeedAnswer::xml(answer));
        QVERIFY(start({}));
        QVERIFY(openFromMenu(QStringLiteral("lblMenuTvGrid"), QStringLiteral("Schedule")));
        QVERIFY(programsShown(1));
        if (day == 1) {
            QVERIFY(f->ui->tap(f->ui->shown(QStringLiteral("BcTommorow"))));
            QVERIFY(programsShown(2));
        }
        f->settle(1200);
        QVERIFY(f->ui->tap(child(scheduleCard(2), QStringLiteral("btnReminder"))));
        f->settle();
        QCOMPARE(f->app->reminders()->reminders().size(), 1);
        QCOMPARE(f->app->reminders()->reminders().first().start, startsAt);

        QVERIFY(openFromMenu());
        QCOMPARE(shownRows(), QStringList { "برنامج 00:30 | " + when });
        const int asked = f->stub.requestCount(programsPath);
        QVERIFY(f->ui->tap(rows().value(0)));
        QVERIFY(programsShown(asked + 1));
        f->settle(1200);
        auto* schedule = qobject_cast<Schedule*>(f->app->navigator()->activeScreen());
        QVERIFY(schedule);
        QCOMPARE(schedule->globalAddedValue(), day);
        QCOMPARE(f->stub.requests(programsPath).last().formValue(QStringLiteral("daysToBeAdded")),
            QString::number(day));
        QQuickItem* card = scheduleCard(2);
        QVERIFY(card);
        QCOMPARE(child(card, QStringLiteral("lblTitle"))->property("text").toString(),
            QStringLiteral("برنامج 00:30"));
        QVERIFY(child(card, QStringLiteral("btnReminder"))->property("isSet").toBool());
    }

    // A reminder leaves the list once its notice has come; the day's words follow the
    // channel's date.
    void passedRemindersLeave()
    {
        QVERIFY(start({ { 9, "الليلة", todayLate }, { 8, "بعد منتصف الليل", afterMidnight } }));
        QVERIFY(openFromMenu());
        QCOMPARE(rows().size(), 2);
        f->settle(f->fakes.clock.currentDateTime().msecsTo(todayLate) - 1);
        QCOMPARE(rows().size(), 2);
        f->settle(1);
        QCOMPARE(shownRows(), QStringList { "بعد منتصف الليل | غداً، الساعة 00:30" });
        // Past midnight in Riyadh: tomorrow is today.
        f->settle(f->fakes.clock.currentDateTime().msecsTo(todayLate.addSecs(60)) + 1);
        QCOMPARE(shownRows(), QStringList { "بعد منتصف الليل | اليوم، الساعة 00:30" });
        f->settle(f->fakes.clock.currentDateTime().msecsTo(afterMidnight));
        QVERIFY(rows().isEmpty());
        QVERIFY(f->ui->shown(QStringLiteral("lblNoReminders")));
        QCOMPARE(f->fakes.notifier.notices.size(), 2);
    }

    // The lead control is here as on the schedule: a tap or Return takes the next choice, which
    // the schedule then shows.
    void leadChoice()
    {
        QVERIFY(start({ { 8, "بعد منتصف الليل", afterMidnight } }));
        QVERIFY(openFromMenu());
        QQuickItem* lead = f->ui->shown(QStringLiteral("btnReminderLead"), screenView());
        QVERIFY(lead);
        QCOMPARE(lead->property("text").toString(), QStringLiteral("التذكير عند بدء البرنامج"));
        QVERIFY(f->ui->tap(lead));
        f->settle();
        QCOMPARE(lead->property("text").toString(), QStringLiteral("التذكير قبل البدء بـ 5 دقائق"));
        QVERIFY(KeyboardWalk::press(window(), QStringLiteral("btnReminderLead"), Qt::Key_Return));
        f->settle();
        QCOMPARE(
            lead->property("text").toString(), QStringLiteral("التذكير قبل البدء بـ 10 دقائق"));
        QCOMPARE(f->app->reminders()->leadMinutes(), 10);

        f->app->navigator()->pushScreen(ScreenKind::Schedule);
        f->settle(1200);
        QQuickItem* onSchedule = f->ui->shown(
            QStringLiteral("btnReminderLead"), f->ui->shown(QStringLiteral("Schedule")));
        QVERIFY(onSchedule);
        QCOMPARE(onSchedule->property("text").toString(),
            QStringLiteral("التذكير قبل البدء بـ 10 دقائق"));
    }

    // Tab from the screen goes to the lead control and the list's calendar control, then to each
    // row and its controls in reading order, then to the footer; the tour's walk finds no fault.
    // The back key goes back.
    void keyboardOrder()
    {
        QVERIFY(start({ { 9, "الليلة", todayLate }, { 8, "بعد منتصف الليل", afterMidnight } }));
        QVERIFY(openFromMenu());
        QCOMPARE(focusedName(), QStringLiteral("RemindersListing"));
        QStringList stops;
        for (int i = 0; i < 9; ++i) {
            key(Qt::Key_Tab);
            stops << focusedName();
        }
        QCOMPARE(stops,
            (QStringList { "btnReminderLead", "btnSaveCalendar", "ReminderLstRender", "btnTakeBack",
                "btnCalendar", "ReminderLstRender", "btnTakeBack", "btnCalendar", "goPrograms" }));
        QVERIFY(KeyboardWalk::faults(window()).isEmpty());
        // The back key leaves the list for the screen it was opened on.
        const int depth = f->app->navigator()->depth();
        key(Qt::Key_Back);
        f->settle(1200);
        QCOMPARE(f->app->navigator()->depth(), depth - 1);
        QCOMPARE(f->app->navigator()->activeScreenName(), QStringLiteral("HomeView"));
    }

    // The screen lays out at every width, with a title too long for one line: no text runs
    // out of its box, no two controls overlap, every control is named and big enough, and Tab
    // reaches each once.
    void widths_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("320x568") << QSize(320, 568);
        QTest::newRow("360x640") << QSize(360, 640);
        QTest::newRow("768x1024") << QSize(768, 1024);
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }

    void widths()
    {
        QFETCH(QSize, size);
        QVERIFY(start({ { 9, "الليلة", todayLate },
                          { 8,
                              "برنامج بعنوان طويل جداً لا يتسع له سطر واحد على شاشة الهاتف "
                              "الصغيرة ولا على سطرين اثنين كذلك مهما صغر الخط",
                              afterMidnight },
                          { 7, "Saturday Morning Show", saturday } },
            size));
        QVERIFY(openFromMenu());
        QCOMPARE(rows().size(), 3);
        const QStringList layout = LayoutProbe::faults(window());
        QVERIFY2(layout.isEmpty(), qPrintable(layout.join(u'\n')));
        const QStringList controls = ControlProbe::faults(window());
        QVERIFY2(controls.isEmpty(), qPrintable(controls.join(u'\n')));
        const QStringList walk = KeyboardWalk::faults(window());
        QVERIFY2(walk.isEmpty(), qPrintable(walk.join(u'\n')));
        // Each row within the window's column, its control beside its texts.
        for (QQuickItem* row : rows()) {
            const QRectF box = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
            QVERIFY(box.left() >= 0 && box.right() <= size.width());
            QQuickItem* title = child(row, QStringLiteral("lblTitle"));
            QQuickItem* control = child(row, QStringLiteral("btnTakeBack"));
            const QRectF titleBox
                = title->mapRectToScene(QRectF(0, 0, title->width(), title->height()));
            const QRectF controlBox
                = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
            QVERIFY(!titleBox.intersects(controlBox));
            // Right to left: the control at the row's end, on the left.
            QVERIFY(controlBox.right() <= titleBox.left());
        }
    }
};

QTEST_MAIN(TestReminderList)
#include "tst_reminderlist.moc"
