#include "ScheduleAnswers.h"
#include "UiFixture.h"
#include "app/Navigator.h"
#include "reminders/ReminderFile.h"
#include "reminders/Reminders.h"
#include "views/schedule/Schedule.h"

#include <QFile>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>

namespace {

const QString datesPath = QStringLiteral("/SorvanTvFeeds/getScheduleDates.aspx");
const QString programsPath = QStringLiteral("/SorvanTvFeeds/getSchedulePrograms.aspx");

QByteArray dates()
{
    return scheduleDatesAnswer([](int i) {
        return ScheduleDay { "يوم", QByteArray::number(i + 8) + " كانون الثاني" };
    });
}

// The day's programs, in the order listed; the one with the identifier `onAir` is on air.
QByteArray programs(const QList<std::pair<int, QByteArray>>& entries, int onAir = -1)
{
    QByteArray xml = "<R>";
    for (const auto& [id, from] : entries) {
        xml += "<Programs><ID>" + QByteArray::number(id) + "</ID><Title>برنامج " + from
            + "</Title><FromTime>" + from
            + "</FromTime><ProgramTime>30 دقيقة</ProgramTime><Thumbnail>p.png</Thumbnail>"
              "<NowVisible>"
            + (id == onAir ? "true" : "false") + "</NowVisible></Programs>";
    }
    return xml + "</R>";
}

// 23:58 in Riyadh (UTC+3), the channel's zone here: two minutes before tomorrow's first program.
const QDateTime channelEvening(QDate(2026, 1, 15), QTime(20, 58), Qt::UTC);
// Tomorrow, 00:00 and 00:30 in Riyadh.
const QDateTime firstStart(QDate(2026, 1, 15), QTime(21, 0), Qt::UTC);
const QDateTime secondStart(QDate(2026, 1, 15), QTime(21, 30), Qt::UTC);

void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>* found)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name)
            found->append(child);
        collect(child, name, found);
    }
}

} // namespace

// The reminder control of the schedule's cards in the real window: a tap sets a reminder, the
// recording notifier shows it at the program's start, and the reminders file keeps it for the
// next app on the same folder.
class TestReminderUi : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;

    QQuickItem* shown(const QString& name) const
    {
        return f->ui->shown(name, f->ui->shown(QStringLiteral("Schedule")));
    }

    QString folder() const { return f->fakes.storage.privateDirectory(); }

    // A new app on the fakes (the same private folder), with the schedule in Riyadh's time.
    void makeApp()
    {
        QMap<QString, QString> values = AppFixture::settingsFor(f->stub.base());
        values.insert(QStringLiteral("ChannelTimeZone"), QStringLiteral("Asia/Riyadh"));
        // The app QML sees is the first one made while none is there.
        f->app.reset();
        f->app = std::make_unique<SorvanTvMobileApp>(
            *AppSettings::fromValues(values, nullptr), f->fakes.platform(), &f->network);
        // The bell's cases are minutes before their programs: notices at the start, unless a test
        // chooses a lead on the schedule.
        if (!m_leadChosen)
            f->app->reminders()->setLeadMinutes(0);
    }

    bool m_leadChosen = false;

    void restart()
    {
        f->dropUi();
        makeApp();
    }

    // The window, the schedule, and tomorrow's programs shown.
    bool openTomorrow()
    {
        f->stub.answer(
            programsPath, FeedAnswer::xml(programs({ { 11, "09:00" }, { 12, "23:59" } })));
        if (!f->loadAppWindow(QSize(405, 720)) || !f->startApp())
            return false;
        f->settle();
        const int asked = f->stub.requestCount(programsPath);
        f->app->navigator()->pushScreen(ScreenKind::Schedule);
        if (!f->waitFor([&] { return f->stub.requestCount(programsPath) == asked + 1; }))
            return false;
        if (!f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }))
            return false;
        f->settle(1200);
        f->stub.answer(
            programsPath, FeedAnswer::xml(programs({ { 21, "00:00" }, { 22, "00:30" } })));
        if (!f->ui->tap(shown(QStringLiteral("BcTommorow"))))
            return false;
        if (!f->waitFor([&] { return f->stub.requestCount(programsPath) == asked + 2; }))
            return false;
        if (!f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }))
            return false;
        f->settle(900);
        return true;
    }

    // The reminder control of card `index`, scrolled into view.
    QQuickItem* reminderOn(int index)
    {
        QQuickItem* list = shown(QStringLiteral("lstSchedulePrograms"));
        if (!list) {
            qWarning("the schedule shows no programs");
            return nullptr;
        }
        QList<QQuickItem*> cards;
        collect(list, QStringLiteral("VerticalArticleLstRender"), &cards);
        std::sort(cards.begin(), cards.end(),
            [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        if (index >= cards.size())
            return nullptr;
        QList<QQuickItem*> controls;
        collect(cards.at(index), QStringLiteral("btnReminder"), &controls);
        if (controls.isEmpty())
            return nullptr;
        QQuickItem* control = controls.first();
        QQuickItem* scroller = shown(QStringLiteral("MainScroller"));
        const double bottom = control->mapToItem(scroller, QPointF(0, control->height())).y();
        if (bottom > scroller->height()) {
            scroller->setProperty("contentY",
                scroller->property("contentY").toDouble() + bottom - scroller->height() + 20);
            f->settle();
        }
        return control;
    }

    bool isSet(int index) { return reminderOn(index)->property("isSet").toBool(); }
    QString cardTitle(int index)
    {
        QQuickItem* control = reminderOn(index);
        QQuickItem* card = control ? control->parentItem() : nullptr;
        while (card && card->objectName() != QLatin1String("VerticalArticleLstRender"))
            card = card->parentItem();
        QList<QQuickItem*> titles;
        if (card)
            collect(card, QStringLiteral("lblTitle"), &titles);
        return titles.value(0) ? titles.first()->property("text").toString() : QString();
    }
    QString label(int index)
    {
        QList<QQuickItem*> labels;
        collect(reminderOn(index), QStringLiteral("lblReminder"), &labels);
        return labels.value(0) ? labels.first()->property("text").toString() : QString();
    }

    qint64 msecsTo(const QDateTime& at) const
    {
        return f->fakes.clock.currentDateTime().msecsTo(at);
    }

private slots:
    void init()
    {
        f.emplace();
        f->fakes.clock.setCurrentDateTime(channelEvening);
        f->stub.answer(datesPath, FeedAnswer::xml(dates()));
        m_leadChosen = false;
        makeApp();
    }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    // Today's programs that have begun have no control; one later today has.
    void onlyBroadcastsToComeHaveTheControl()
    {
        f->stub.answer(
            programsPath, FeedAnswer::xml(programs({ { 11, "09:00" }, { 12, "23:59" } })));
        QVERIFY(f->loadAppWindow(QSize(405, 720)));
        QVERIFY(f->startApp());
        f->app->navigator()->pushScreen(ScreenKind::Schedule);
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(programsPath) == 1; }));
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(1200);
        QVERIFY(!reminderOn(0)->isVisible());
        QVERIFY(reminderOn(1)->isVisible());
        QCOMPARE(label(1), QStringLiteral("ذكّرني"));
    }

    // Today's list at 23:58: the programs listed after a time earlier than the one before it
    // are after midnight, tomorrow, and still to come; the one on air has no control. A tap on
    // the first control sets its reminder at the program's start.
    void listsPastMidnight_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<bool>>("controls");
        QTest::addColumn<QDateTime>("start");
        QTest::newRow("midnight wrap")
            << programs({ { 11, "22:00" }, { 12, "23:30" }, { 13, "00:30" }, { 14, "01:45" } })
            << QList<bool> { false, false, true, true }
            << QDateTime(QDate(2026, 1, 15), QTime(21, 30), Qt::UTC);
        QTest::newRow("single program") << programs({ { 11, "23:59" } }) << QList<bool> { true }
                                        << QDateTime(QDate(2026, 1, 15), QTime(20, 59), Qt::UTC);
        QTest::newRow("same time")
            << programs({ { 11, "23:59" }, { 12, "23:59" } }) << QList<bool> { true, true }
            << QDateTime(QDate(2026, 1, 15), QTime(20, 59), Qt::UTC);
        QTest::newRow("arabic-indic digits")
            << programs({ { 11, "٢٢:٠٠" }, { 12, "٠٠:٣٠" }, { 13, "٠١:٤٥" } })
            << QList<bool> { false, true, true }
            << QDateTime(QDate(2026, 1, 15), QTime(21, 30), Qt::UTC);
        QTest::newRow("on air") << programs({ { 11, "23:59" }, { 12, "00:30" } }, 11)
                                << QList<bool> { false, true }
                                << QDateTime(QDate(2026, 1, 15), QTime(21, 30), Qt::UTC);
    }

    void listsPastMidnight()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QList<bool>, controls);
        QFETCH(QDateTime, start);
        f->stub.answer(programsPath, FeedAnswer::xml(answer));
        QVERIFY(f->loadAppWindow(QSize(405, 720)));
        QVERIFY(f->startApp());
        f->app->navigator()->pushScreen(ScreenKind::Schedule);
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(programsPath) == 1; }));
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(1200);
        int first = -1;
        for (int i = 0; i < controls.size(); ++i) {
            QQuickItem* control = reminderOn(i);
            QVERIFY2(control, qPrintable(QString::number(i)));
            QVERIFY2(control->isVisible() == controls.at(i), qPrintable(QString::number(i)));
            if (controls.at(i) && first < 0)
                first = i;
        }
        QVERIFY(first >= 0);
        QVERIFY(f->ui->tap(reminderOn(first)));
        f->settle();
        QVERIFY(isSet(first));
        const QList<Reminder> kept = ReminderFile(folder()).read();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().start, start);

        // Shown at that start, not a day early.
        f->settle(msecsTo(start) - 1);
        QCOMPARE(f->fakes.notifier.notices.size(), 0);
        f->settle(1);
        QCOMPARE(f->fakes.notifier.notices.size(), 1);
    }

    void setFiresOnceAndRemove()
    {
        QVERIFY(openTomorrow());
        QQuickItem* first = reminderOn(0);
        QVERIFY(first->isVisible());
        QVERIFY(first->width() >= 48 && first->height() >= 48);
        QVERIFY(!isSet(0));
        const int depth = f->app->navigator()->depth();

        QVERIFY(f->ui->tap(reminderOn(0)));
        f->settle();
        QVERIFY(isSet(0));
        QCOMPARE(label(0), QStringLiteral("التذكير مفعّل"));
        // The tap was the control's, not the card's: no program details.
        QCOMPARE(f->app->navigator()->depth(), depth);
        QCOMPARE(ReminderFile(folder()).read().size(), 1);
        QCOMPARE(ReminderFile(folder()).read().first().start, firstStart);

        // The second card's reminder, set and taken back.
        QVERIFY(f->ui->tap(reminderOn(1)));
        f->settle();
        QVERIFY(isSet(1));
        QVERIFY(f->ui->tap(reminderOn(1)));
        f->settle();
        QVERIFY(!isSet(1));
        QCOMPARE(label(1), QStringLiteral("ذكّرني"));
        QCOMPARE(f->app->reminders()->reminders().size(), 1);
        QCOMPARE(ReminderFile(folder()).read().size(), 1);

        // Shown at 00:00 exactly, once.
        f->settle(msecsTo(firstStart) - 1);
        QCOMPARE(f->fakes.notifier.notices.size(), 0);
        f->settle(1);
        QCOMPARE(f->fakes.notifier.notices.size(), 1);
        QCOMPARE(f->fakes.notifier.notices.first().title, QStringLiteral("برنامج 00:00"));
        QCOMPARE(f->fakes.notifier.notices.first().body, QStringLiteral("يبدأ الآن"));
        f->settle(msecsTo(secondStart) + 60'000);
        QCOMPARE(f->fakes.notifier.notices.size(), 1);
        QVERIFY(ReminderFile(folder()).read().isEmpty());
        // Both programs have begun, with and without a reminder: their cards have no control.
        QVERIFY(!reminderOn(0)->isVisible());
        QVERIFY(!reminderOn(1)->isVisible());
    }

    void keptForTheNextApp()
    {
        QVERIFY(openTomorrow());
        QVERIFY(f->ui->tap(reminderOn(1)));
        f->settle();
        QVERIFY(isSet(1));

        restart();
        QVERIFY(f->app->reminders()->contains(22, secondStart));
        QVERIFY(openTomorrow());
        QVERIFY(!isSet(0));
        QVERIFY(isSet(1));
        QCOMPARE(label(1), QStringLiteral("التذكير مفعّل"));
        f->settle(msecsTo(secondStart) + 60'000);
        QCOMPARE(f->fakes.notifier.notices.size(), 1);
        QCOMPARE(f->fakes.notifier.notices.first().title, QStringLiteral("برنامج 00:30"));
    }

    // Closed through the program's start: the next app drops the reminder unshown.
    void passedWhileClosed()
    {
        QVERIFY(openTomorrow());
        QVERIFY(f->ui->tap(reminderOn(0)));
        f->settle();
        QVERIFY(isSet(0));
        f->dropUi();
        f->app.reset();

        f->fakes.clock.setCurrentDateTime(firstStart.addSecs(20 * 60));
        makeApp();
        QVERIFY(f->app->reminders()->reminders().isEmpty());
        QVERIFY(ReminderFile(folder()).read().isEmpty());
        f->settle(120'000);
        QCOMPARE(f->fakes.notifier.notices.size(), 0);
    }

    // On a full disk the tap sets nothing: the bell stays off and the schedule says the reminder
    // was not saved; nothing claims a reminder that the next start would not have.
    void fullDiskKeepsTheBellOff()
    {
        QVERIFY(openTomorrow());
        QQuickItem* bell = reminderOn(0);
        rlimit was {};
        ::getrlimit(RLIMIT_FSIZE, &was);
        rlimit none = was;
        none.rlim_cur = 0;
        const auto signal = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &none);
        const bool tapped = f->ui->tap(bell);
        ::setrlimit(RLIMIT_FSIZE, &was);
        std::signal(SIGXFSZ, signal);
        QVERIFY(tapped);
        f->settle();
        QVERIFY(!isSet(0));
        QCOMPARE(label(0), QStringLiteral("ذكّرني"));
        QQuickItem* message = shown(QStringLiteral("lblMsg"));
        QVERIFY(message);
        QCOMPARE(message->property("text").toString(), QStringLiteral("تعذّر حفظ التذكير"));
        QVERIFY(ReminderFile(folder()).read().isEmpty());
        QVERIFY(f->app->reminders()->reminders().isEmpty());

        // With room on the disk again, the same tap sets it.
        f->settle(3000);
        QVERIFY(f->ui->tap(reminderOn(0)));
        f->settle();
        QVERIFY(isSet(0));
        QCOMPARE(ReminderFile(folder()).read().size(), 1);
    }

    // A reminders file that is not ours: the app starts with none, and the next reminder set
    // replaces it.
    // The lead is the user's choice on the schedule, 5 minutes unless chosen: each tap takes the
    // next (10, 15, 30, at the start, 5). The notice comes that long before the start and says how
    // soon; the choice is kept for the next app; a reminder set closer to its start than the lead
    // comes at once.
    void leadChosenOnTheSchedule()
    {
        m_leadChosen = true;
        f->app.reset();
        QFile::remove(ReminderFile(folder()).filePath());
        makeApp();
        QVERIFY(openTomorrow());
        QQuickItem* lead = shown(QStringLiteral("btnReminderLead"));
        QVERIFY(lead);
        QCOMPARE(lead->property("text").toString(), QStringLiteral("التذكير قبل البدء بـ 5 دقائق"));
        const QStringList texts { QStringLiteral("التذكير قبل البدء بـ 10 دقائق"),
            QStringLiteral("التذكير قبل البدء بـ 15 دقيقة"),
            QStringLiteral("التذكير قبل البدء بـ 30 دقيقة"),
            QStringLiteral("التذكير عند بدء البرنامج"),
            QStringLiteral("التذكير قبل البدء بـ 5 دقائق"),
            QStringLiteral("التذكير قبل البدء بـ 10 دقائق") };
        for (const QString& text : texts) {
            QVERIFY(f->ui->tap(shown(QStringLiteral("btnReminderLead"))));
            f->settle();
            QCOMPARE(shown(QStringLiteral("btnReminderLead"))->property("text").toString(), text);
        }
        // Enter on the control takes the next one too: its keyboard stop is its touch target.
        QQuickItem* leadStop = nullptr;
        const auto leadParts = shown(QStringLiteral("btnReminderLead"))->childItems();
        for (QQuickItem* part : leadParts) {
            if (part->activeFocusOnTab())
                leadStop = part;
        }
        QVERIFY(leadStop);
        leadStop->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(f->ui->window(), Qt::Key_Return);
        f->settle();
        QCOMPARE(f->app->reminders()->leadMinutes(), 15);
        QVERIFY(f->ui->tap(shown(QStringLiteral("btnReminderLead"))));
        f->settle();
        QVERIFY(f->ui->tap(shown(QStringLiteral("btnReminderLead"))));
        f->settle();
        QVERIFY(f->ui->tap(shown(QStringLiteral("btnReminderLead"))));
        f->settle();
        QVERIFY(f->ui->tap(shown(QStringLiteral("btnReminderLead"))));
        f->settle();
        QCOMPARE(f->app->reminders()->leadMinutes(), 10);

        // 00:30 is 32 minutes away: the notice comes at 00:20, ten minutes ahead.
        QVERIFY(f->ui->tap(reminderOn(1)));
        f->settle();
        QVERIFY(isSet(1));
        restart();
        QCOMPARE(f->app->reminders()->leadMinutes(), 10);
        QVERIFY(openTomorrow());
        QCOMPARE(shown(QStringLiteral("btnReminderLead"))->property("text").toString(),
            QStringLiteral("التذكير قبل البدء بـ 10 دقائق"));
        // 00:00 is 2 minutes away, closer than the lead: its notice comes at once.
        QVERIFY(f->ui->tap(reminderOn(0)));
        f->settle();
        QCOMPARE(f->fakes.notifier.notices.size(), 1);
        QCOMPARE(f->fakes.notifier.notices.at(0).title, QStringLiteral("برنامج 00:00"));
        QCOMPARE(f->fakes.notifier.notices.at(0).body, QStringLiteral("يبدأ بعد دقيقتين"));
        f->settle(msecsTo(secondStart.addSecs(-10 * 60)) - 1);
        QCOMPARE(f->fakes.notifier.notices.size(), 1);
        f->settle(1);
        QCOMPARE(f->fakes.notifier.notices.size(), 2);
        QCOMPARE(f->fakes.notifier.notices.at(1).title, QStringLiteral("برنامج 00:30"));
        QCOMPARE(f->fakes.notifier.notices.at(1).body, QStringLiteral("يبدأ بعد 10 دقائق"));
        f->settle(msecsTo(secondStart) + 60'000);
        QCOMPARE(f->fakes.notifier.notices.size(), 2);
        m_leadChosen = false;
    }

    // A click on a notice opens the schedule on the program's day before it begins, and the live
    // screen once it is on the air.
    void noticeClickOpensItsProgram()
    {
        m_leadChosen = true;
        f->app.reset();
        QFile::remove(ReminderFile(folder()).filePath());
        makeApp();
        QVERIFY(openTomorrow());
        // 00:30, its notice at 00:25; 00:00 is closer than the 5 minutes: its notice comes now.
        QVERIFY(f->ui->tap(reminderOn(1)));
        f->settle();
        QVERIFY(f->ui->tap(reminderOn(0)));
        f->settle();
        QCOMPARE(f->fakes.notifier.notices.size(), 1);
        QVERIFY(f->fakes.notifier.notices.at(0).onActivated);
        f->fakes.notifier.notices.at(0).onActivated();
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(1200);
        auto* schedule = qobject_cast<Schedule*>(f->app->navigator()->activeScreen());
        QVERIFY(schedule);
        QCOMPARE(schedule->globalAddedValue(), 1);

        f->settle(msecsTo(secondStart) + 20'000);
        QCOMPARE(f->fakes.notifier.notices.size(), 2);
        f->fakes.notifier.notices.at(1).onActivated();
        f->settle(700);
        QCOMPARE(f->app->navigator()->activeScreen()->kind(), ScreenKind::Live);
        m_leadChosen = false;
    }

    // A program after midnight, set on the list of the day before its start: its notice comes
    // after midnight, and its click opens that list, yesterday's by then, where the program is.
    void noticeClickOpensTheDayThatListsIt()
    {
        m_leadChosen = true;
        f->app.reset();
        QFile::remove(ReminderFile(folder()).filePath());
        makeApp();
        f->stub.answer(programsPath,
            FeedAnswer::xml(programs({ { 11, "22:00" }, { 12, "23:30" }, { 13, "00:30" } })));
        QVERIFY(f->loadAppWindow(QSize(405, 720)));
        QVERIFY(f->startApp());
        f->app->navigator()->pushScreen(ScreenKind::Schedule);
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(programsPath) == 1; }));
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(1200);
        QCOMPARE(cardTitle(2), QStringLiteral("برنامج 00:30"));
        QVERIFY(f->ui->tap(reminderOn(2)));
        f->settle();
        QVERIFY(isSet(2));

        // 00:25 on Friday: its notice, five minutes ahead.
        f->settle(msecsTo(secondStart.addSecs(-5 * 60)));
        QCOMPARE(f->fakes.notifier.notices.size(), 1);
        QCOMPARE(f->fakes.notifier.notices.at(0).title, QStringLiteral("برنامج 00:30"));
        QVERIFY(f->fakes.notifier.notices.at(0).onActivated);
        const int asked = f->stub.requestCount(programsPath);
        f->fakes.notifier.notices.at(0).onActivated();
        QVERIFY(f->waitFor([&] { return f->stub.requestCount(programsPath) == asked + 1; }));
        QVERIFY(f->waitFor([&] { return f->app->feeds()->pendingCount() == 0; }));
        f->settle(1200);
        auto* schedule = qobject_cast<Schedule*>(f->app->navigator()->activeScreen());
        QVERIFY(schedule);
        QCOMPARE(schedule->globalAddedValue(), -1);
        QCOMPARE(f->stub.requests(programsPath).last().formValue(QStringLiteral("daysToBeAdded")),
            QStringLiteral("-1"));
        QCOMPARE(schedule->programsDate(), QStringLiteral("2026-01-15"));
        QCOMPARE(cardTitle(2), QStringLiteral("برنامج 00:30"));
        QVERIFY(reminderOn(2)->isVisible());
        m_leadChosen = false;
    }

    void hostileFileAtStart_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("garbage") << QByteArray("\x7f"
                                               "ELF not reminders");
        QTest::newRow("cut short") << QByteArray(
            "{\"format\":\"sorvantv-reminders\",\"version\":1,\"reminders\":[{\"ID\":21,\"Ti");
        QTest::newRow("a hostile title")
            << (QByteArray("{\"format\":\"sorvantv-reminders\",\"version\":1,\"reminders\":[{"
                           "\"ID\":21,\"Title\":\"")
                   + QByteArray(100'000, 'x') + "\",\"Start\":\"2026-01-15T21:00:00Z\"}]}");
    }

    void hostileFileAtStart()
    {
        QFETCH(QByteArray, bytes);
        f->app.reset();
        QFile file(ReminderFile(folder()).filePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        makeApp();
        QVERIFY(f->app->reminders()->reminders().isEmpty());
        QVERIFY(openTomorrow());
        QVERIFY(!isSet(0));
        QVERIFY(f->ui->tap(reminderOn(0)));
        f->settle();
        QVERIFY(isSet(0));
        QCOMPARE(ReminderFile(folder()).read().size(), 1);
    }
};

QTEST_MAIN(TestReminderUi)
#include "tst_reminderui.moc"
