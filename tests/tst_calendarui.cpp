/*
 * Drives the reminders list's calendar controls through the real app window and checks the
 * iCalendar file, the toast and the screen that result. Each test gets a fresh fixture in init(),
 * where the clock is set before makeApp() builds the app with the Riyadh zone and a ten minute
 * lead. start() then sets two reminders and walks through the menu to the list, and the tests find
 * controls by object name. The save dialog is a fake: a test sets its result and path before
 * pressing a control, and afterwards reads what the dialog was asked. Waits go through settle(),
 * so a check made right after a tap without one would see the old state.
 */
#include "UiFixture.h"
#include "app/AppHeader.h"
#include "app/Navigator.h"
#include "reminders/Reminders.h"
#include "tour/WindowProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// 23:58 on Thursday 15 January in Riyadh (UTC+3), the channel's zone here.
const QDateTime now(QDate(2026, 1, 15), QTime(20, 58), Qt::UTC);
// Tomorrow 00:30 and Saturday 09:00, in Riyadh.
const QDateTime afterMidnight(QDate(2026, 1, 15), QTime(21, 30), Qt::UTC);
const QDateTime saturday(QDate(2026, 1, 17), QTime(6, 0), Qt::UTC);

// Appends to what `found` already holds, so the caller passes an empty list when it wants only
// this item's matches.
void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>* found)
{
    found->append(WindowProbe::shownItems(item, name));
}

QQuickItem* child(QQuickItem* item, const QString& name)
{
    return WindowProbe::shownItem(item, name);
}

// Long iCalendar lines are folded with a CRLF and a space; removing those three bytes rejoins
// them, so a text split by a fold is still found. CRLFs that end a property stay, and the searches
// in saves() rely on them.
QByteArray unfolded(QByteArray file)
{
    return file.replace("\r\n ", "");
}

} // namespace

// The reminders list's calendar controls in the real window: a row's, which saves its reminder,
// and the list's, which saves them all, by taps and by the keyboard, with the user's answer at
// the save dialog given by the test.
class TestCalendarUi : public QObject
{
    Q_OBJECT

    std::optional<UiFixture> f;
    // Shared by the whole run, unlike the fixture. saves() names its files after the data row, and
    // otherEnds() needs its x.ics not to exist, so no test may leave a file of that name here.
    QTemporaryDir m_dir;

    QQuickWindow* window() const { return f->ui->window(); }

    // Replaces the fixture's app by one whose channel zone is Riyadh. The old app is reset first:
    // assigning alone would build the new one while the old still used the same fakes and network.
    void makeApp()
    {
        QMap<QString, QString> values = AppFixture::settingsFor(f->stub.base());
        values.insert(QStringLiteral("ChannelTimeZone"), QStringLiteral("Asia/Riyadh"));
        f->app.reset();
        f->app = std::make_unique<SorvanTvMobileApp>(
            *AppSettings::fromValues(values, nullptr), f->fakes.platform(), &f->network);
        // The ten minutes come back in the saved file as TRIGGER:-PT10M.
        f->app->reminders()->setLeadMinutes(10);
    }

    // Ends on the reminders list with two rows, or returns false at the first step that fails. It
    // has to run before rows(), calendarOf() or saveAll() can find anything.
    bool start()
    {
        // The ids run against the times: 8 is the earlier reminder, 7 the later. The tests expect
        // 8 in the top row, so a list ordered by id would fail them.
        if (f->app->reminders()->set(8, QStringLiteral("سهرة، بعد منتصف الليل"), afterMidnight)
                != Reminders::Outcome::Done
            || f->app->reminders()->set(7, QStringLiteral("السبت"), saturday)
                != Reminders::Outcome::Done)
            return false;
        if (!f->loadAppWindow(QSize(405, 720)) || !f->startApp())
            return false;
        f->settle(1200);
        // The burger, then the menu's entry, as a finger does.
        if (!f->ui->tap(f->ui->shown(QStringLiteral("MenuGroup"))))
            return false;
        // The menu's entry moves while the menu slides, so the tap waits for the full slide and a
        // little more.
        f->settle(AppHeader::menuSlideMs + 20);
        if (!f->ui->tap(f->ui->shown(QStringLiteral("lblMenuReminders"))))
            return false;
        f->settle(420 + 1200);
        return f->app->navigator()->activeScreenName() == QLatin1String("Reminders");
    }

    // The listed rows from top to bottom, empty when the list is not shown.
    QList<QQuickItem*> rows() const
    {
        QList<QQuickItem*> found;
        if (QQuickItem* view = f->ui->shown(QStringLiteral("RemindersListing")))
            collect(view, QStringLiteral("ReminderLstRender"), &found);
        // The order of items in the tree need not be the order on screen, so the rows are sorted
        // by their top edge in the scene; only then does index 0 mean the upper row.
        std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return found;
    }

    QQuickItem* calendarOf(int row) const
    {
        // value() gives null for a row that is not there, where at() would assert.
        return child(rows().value(row), QStringLiteral("btnCalendar"));
    }

    QQuickItem* saveAll() const { return f->ui->shown(QStringLiteral("btnSaveCalendar")); }

    void key(int key)
    {
        QTest::keyClick(window(), Qt::Key(key));
        f->settle(50);
    }

    // Whether the focus is on `target` or on the part of it that takes the keys.
    bool focusIn(QQuickItem* target) const
    {
        // Keys may go to an item nested in the control, so the walk climbs from the focused item
        // through its parents. With no focus at all the loop does not run and the answer is false.
        for (QQuickItem* at = window()->activeFocusItem(); at; at = at->parentItem()) {
            if (at == target)
                return true;
        }
        return false;
    }

    // Tab until `target` has the focus, then Return on it.
    bool pressFromKeyboard(QQuickItem* target)
    {
        // The limit of 16 ends the search when Tab never reaches the target; the check after it
        // then reports failure. A target that already has the focus gets no Tab.
        for (int i = 0; i < 16 && !focusIn(target); ++i)
            key(Qt::Key_Tab);
        if (!focusIn(target))
            return false;
        key(Qt::Key_Return);
        return true;
    }

    // Empty both when the label is not shown and when it has no text, so toastShown() is what
    // tells whether there is a message.
    QString toast() const
    {
        QQuickItem* line = f->ui->shown(QStringLiteral("lblMsg"));
        return line ? line->property("text").toString() : QString();
    }

    bool toastShown() const
    {
        const Screen* screen = f->app->navigator()->activeScreen();
        return screen && screen->messageVisible();
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The clock stands at 20:58 UTC before the app exists. The nearer reminder is at 21:30, so
    // even its alarm, ten minutes earlier at 21:20, is still ahead.
    void init()
    {
        f.emplace();
        f->fakes.clock.setCurrentDateTime(now);
        makeApp();
    }

    void cleanup() { QVERIFY_UI_TORN_DOWN(f); }

    void controls()
    {
        QVERIFY(start());
        QCOMPARE(rows().size(), 2);
        for (int row = 0; row < 2; ++row) {
            QQuickItem* control = calendarOf(row);
            QVERIFY(control);
            QVERIFY(control->width() >= 48 && control->height() >= 48);
            QVERIFY(control->property("activeFocusOnTab").toBool());
        }
        // The control's name carries the reminder's title, which tells one row's button from
        // another's.
        QCOMPARE(calendarOf(0)->property("name").toString(),
            QStringLiteral("حفظ سهرة، بعد منتصف الليل في التقويم"));
        QVERIFY(saveAll());
        QVERIFY(saveAll()->width() >= 48 && saveAll()->height() >= 48);
        QCOMPARE(saveAll()->property("text").toString(), QStringLiteral("حفظ الكل في التقويم"));
        // The row's control lies inside its row.
        const QRectF row = rows().at(0)->mapRectToScene(
            QRectF(0, 0, rows().at(0)->width(), rows().at(0)->height()));
        const QRectF own = calendarOf(0)->mapRectToScene(
            QRectF(0, 0, calendarOf(0)->width(), calendarOf(0)->height()));
        QVERIFY(row.contains(own));
    }

    // What the user saves lands where the dialog said, and the toast tells so; the row does not
    // open.
    void saves_data()
    {
        // Row -1 stands for the list's own control. The offered name uses the title without its
        // comma and the Riyadh date: 21:30 UTC on the 15th is 00:30 on the 16th, hence 2026-01-16.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("keyboard");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QStringList>("summaries");

        const QStringList both { "SUMMARY:سهرة، بعد منتصف الليل", "SUMMARY:السبت" };
        QTest::newRow("row, tap") << 0 << false << "سهرة بعد منتصف الليل 2026-01-16.ics"
                                  << QStringList { both.first() };
        QTest::newRow("row, keyboard")
            << 1 << true << "السبت 2026-01-17.ics" << QStringList { both.last() };
        QTest::newRow("list, tap") << -1 << false << "تذكيراتي.ics" << both;
        QTest::newRow("list, keyboard") << -1 << true << "تذكيراتي.ics" << both;
    }

    void saves()
    {
        QFETCH(int, row);
        QFETCH(bool, keyboard);
        QFETCH(QString, offered);
        QFETCH(QStringList, summaries);
        QVERIFY(start());
        // A file of its own for each data row, so one left by an earlier row cannot satisfy this
        // one.
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".ics");
        f->fakes.saveDialog.result = SaveDialog::Result::Chosen;
        f->fakes.saveDialog.path = path;
        const int depth = f->app->navigator()->depth();

        QQuickItem* control = row < 0 ? saveAll() : calendarOf(row);
        QVERIFY(control);
        if (keyboard)
            QVERIFY(pressFromKeyboard(control));
        else
            QVERIFY(f->ui->tap(control));
        f->settle(100);

        // Exactly one question: a press that triggered the control twice would show here.
        QCOMPARE(f->fakes.saveDialog.asked.size(), 1);
        QCOMPARE(f->fakes.saveDialog.asked.first().suggestedName, offered);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = unfolded(file.readAll());
        QCOMPARE(text.count("BEGIN:VEVENT"), summaries.size());
        // The CRLF after the title makes the match cover the end of the line, so a longer title
        // does not pass.
        for (const QString& summary : summaries)
            QVERIFY2(text.contains(summary.toUtf8() + "\r\n"), text.constData());
        // Row 1 saves only the Saturday reminder and so has no event at 00:30; the other cases
        // include it.
        if (row != 1)
            QVERIFY(text.contains("DTSTART;TZID=Asia/Riyadh:20260116T003000\r\n"));
        QVERIFY(text.contains("TRIGGER:-PT10M\r\n"));
        QVERIFY(toastShown());
        // The toast names the file the user chose, not the one offered. U+2068 and U+2069 isolate
        // the name, so its Latin letters do not disturb the order of the Arabic sentence.
        QCOMPARE(toast(), "حُفظ التقويم في \u2068" + QFileInfo(path).fileName() + "\u2069");
        QCOMPARE(f->app->navigator()->depth(), depth);
        QCOMPARE(f->app->navigator()->activeScreenName(), QStringLiteral("Reminders"));
    }

    // The other ends of a save, each said in the toast (or, for a cancel, not at all).
    void otherEnds_data()
    {
        // The dialog's result travels as an int and is cast back in the test. An empty `told`
        // means that no toast may appear.
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("missingFolder");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("handedOver");

        QTest::newRow("cancelled")
            << int(SaveDialog::Result::Cancelled) << false << QString() << false;
        QTest::newRow("cannot write")
            << int(SaveDialog::Result::Chosen) << true << "تعذّر حفظ ملف التقويم" << false;
        QTest::newRow("no dialog") << int(SaveDialog::Result::Unavailable) << false
                                   << "فُتح ملف التقويم في تطبيق التقويم" << true;
    }

    void otherEnds()
    {
        QFETCH(int, result);
        QFETCH(bool, missingFolder);
        QFETCH(QString, told);
        QFETCH(bool, handedOver);
        QVERIFY(start());
        f->fakes.saveDialog.result = SaveDialog::Result(result);
        // QFile does not create folders, so a path inside "missing" cannot be opened for writing.
        // The path is set for a cancel and a missing dialog too, so that a write made in spite of
        // them would be noticed.
        f->fakes.saveDialog.path = m_dir.filePath(
            missingFolder ? QStringLiteral("missing/x.ics") : QStringLiteral("x.ics"));
        QVERIFY(f->ui->tap(saveAll()));
        f->settle(100);
        QCOMPARE(f->fakes.saveDialog.asked.size(), 1);
        QVERIFY(!QFile::exists(f->fakes.saveDialog.path));
        QCOMPARE(toastShown(), !told.isEmpty());
        if (!told.isEmpty())
            QCOMPARE(toast(), told);
        QCOMPARE(f->fakes.documents.opened.size(), handedOver ? 1 : 0);
        if (handedOver) {
            const QString opened = f->fakes.documents.opened.first();
            QCOMPARE(QFileInfo(opened).fileName(), QStringLiteral("تذكيراتي.ics"));
            QFile file(opened);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll().count("BEGIN:VEVENT"), 2);
            // Neither the group nor others may read the handed over file, which holds the user's
            // reminders.
            QCOMPARE(
                file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        }
    }

    // With no reminders there is nothing to save: the list's control is not there.
    void nothingToSave()
    {
        // start() would set reminders, so the app is started here without it and the list is
        // pushed directly.
        QVERIFY(f->loadAppWindow(QSize(405, 720)) && f->startApp());
        f->settle(1200);
        f->app->navigator()->pushScreen(ScreenKind::RemindersListing);
        f->settle(1200);
        // The label proves that the list is up; without it, a screen not yet loaded would also
        // pass the next check.
        QVERIFY(f->ui->shown(QStringLiteral("lblNoReminders")));
        QVERIFY(!saveAll());
    }
};

// The class is declared in this source file, so its generated meta-object code has to be included
// below for the program to link.
QTEST_MAIN(TestCalendarUi)
#include "tst_calendarui.moc"
