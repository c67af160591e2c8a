/*
 * Checks how reminders are set, kept, shown and dropped, and how a schedule's clock texts become
 * moments in time. A test builds the app's reminders over a real file in a temporary folder, moves
 * a virtual clock forward and looks at what the recording notifier received and what the file now
 * holds. Destroying that object and building another over the same folder stands for a restart;
 * two alive at once stand for two running apps. Raw bytes written under the file's name, a write
 * limit, a held lock and changed permissions bring in the damage and the failures. Tests with many
 * cases take them from the function of the same name ending in _data, one run for each row.
 */
#include "FakeNotifier.h"
#include "VirtualClock.h"
#include "reminders/ProgramStart.h"
#include "reminders/ReminderFile.h"
#include "reminders/Reminders.h"
#include "storage/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Days are those of January 2026, so utc(15, 7, 0) is 15 January, 07:00 UTC, which is 10:00 in
// Riyadh.
QDateTime utc(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 1, day), QTime(hour, minute, second), Qt::UTC);
}

// Builds the whole file around the given entries. It writes no "leadMinutes", so a file from here
// also serves as one written before the lead was kept.
QByteArray fileOf(const QJsonArray& reminders, int version = 1)
{
    return QJsonDocument(QJsonObject { { "format", "sorvantv-reminders" }, { "version", version },
                             { "reminders", reminders } })
        .toJson();
}

// Takes JSON values rather than typed arguments, so that a case can put text where a number
// belongs, or a number where a time belongs.
QJsonObject entry(const QJsonValue& id, const QJsonValue& title, const QJsonValue& start)
{
    return QJsonObject { { "ID", id }, { "Title", title }, { "Start", start } };
}

// The valid entry that bad ones are set beside. When a file holding it still reads as empty, the
// cause is the other thing in that file.
const QJsonObject goodEntry = entry(12, "برنامج", "2026-01-16T06:00:00Z");

// While it lives, no file of this process can grow: every write fails as on a full disk.
class DiskFull
{
public:
    // Past the size limit the kernel sends SIGXFSZ, which by default ends the process. With the
    // signal ignored, write() returns an error instead, and that is the failure the tests want to
    // see handled. The signal is set before the limit so that no write falls between the two.
    DiskFull()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_was);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit becomes 0. The hard limit stays as it was, because a process without
        // privileges may raise its soft limit again only up to the hard one.
        rlimit none = m_was;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    // Undoes the constructor in reverse: the limit goes back first, while the signal is still
    // ignored. The limit holds for the whole process, so one left in place would fail the file
    // writes of every later test.
    ~DiskFull()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_was);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_was {};
    // The handler that was in place before, as std::signal returned it.
    void (*m_signal)(int) = nullptr;
};

} // namespace

// The reminders on the virtual clock, with the recording notifier, over a real file.
class TestReminders : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Reminders gets this as a bare pointer, so it must outlive each object that book() makes. The
    // tests hold those in local variables, which are gone before cleanup() runs.
    std::unique_ptr<VirtualClock> clock;
    // One notifier serves all the tests, which is why init() empties its list.
    FakeNotifier notifier;

    // Not created by init(): a test that puts something there by hand makes the folder first, and
    // otherwise the first write has to.
    QString folder() const { return m_dir->filePath(QStringLiteral("private")); }
    QString path() const { return ReminderFile(folder()).filePath(); }
    // Each call is a new start of the app on the same folder, clock and notifier. What the new
    // object knows, it has read from the file.
    std::unique_ptr<Reminders> book()
    {
        return std::make_unique<Reminders>(ReminderFile(folder()), clock.get(), &notifier);
    }
    // Puts the bytes under the file's name directly, past ReminderFile, so that a test can hold
    // content the app itself would not write. They are flushed at the latest when the local QFile
    // is destroyed on return, before the caller reads them.
    void writeRaw(const QByteArray& bytes)
    {
        QDir().mkpath(folder());
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private slots:
    // Qt Test calls this before every test function and again before every data row, so no row
    // sees the file, time or notices of the one before.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        clock = std::make_unique<VirtualClock>();
        clock->setCurrentDateTime(utc(15, 7, 0));
        notifier.notices.clear();
    }
    void cleanup()
    {
        clock.reset();
        m_dir.reset();
    }

    // The channel's days and clock: the schedule's "09:00" tomorrow in Riyadh (UTC+3).
    void programStarts_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("fromTime");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDateTime>("start");
        // An invalid time marks the rows whose text must be refused.
        const QDateTime none;
        QTest::newRow("tomorrow") << utc(15, 7, 0) << 1 << "09:00"
                                  << "Asia/Riyadh" << utc(16, 6, 0);
        QTest::newRow("a week ahead") << utc(15, 7, 0) << 7 << "21:30"
                                      << "Asia/Riyadh" << utc(22, 18, 30);
        // 22:30 UTC on the 15th is already 01:30 on the 16th in Riyadh. Day 0 is therefore the
        // 16th, and 02:00 there is 23:00 UTC on the 15th. Counting from the UTC date would give a
        // start one day too early.
        QTest::newRow("the channel's today is UTC's tomorrow") << utc(15, 22, 30) << 0 << "02:00"
                                                               << "Asia/Riyadh" << utc(15, 23, 0);
        QTest::newRow("one-digit hour") << utc(15, 7, 0) << 1 << "9:05"
                                        << "Asia/Riyadh" << utc(16, 6, 5);
        QTest::newRow("seconds") << utc(15, 7, 0) << 1 << "09:00:30"
                                 << "Asia/Riyadh" << utc(16, 6, 0, 30);
        QTest::newRow("arabic-indic digits") << utc(15, 7, 0) << 1 << "٠٩:٣٠"
                                             << "Asia/Riyadh" << utc(16, 6, 30);
        QTest::newRow("spaces") << utc(15, 7, 0) << 1 << " 09:00 "
                                << "Asia/Riyadh" << utc(16, 6, 0);
        // Paris is at UTC+2 in July, so 20:00 there is 18:00 UTC; its winter offset of one hour
        // would give 19:00.
        QTest::newRow("summer time")
            << QDateTime(QDate(2026, 7, 1), QTime(8, 0), Qt::UTC) << 1 << "20:00"
            << "Europe/Paris" << QDateTime(QDate(2026, 7, 2), QTime(18, 0), Qt::UTC);
        QTest::newRow("empty") << utc(15, 7, 0) << 1 << ""
                               << "Asia/Riyadh" << none;
        QTest::newRow("no minutes") << utc(15, 7, 0) << 1 << "9"
                                    << "Asia/Riyadh" << none;
        QTest::newRow("one-digit minutes") << utc(15, 7, 0) << 1 << "9:5"
                                           << "Asia/Riyadh" << none;
        QTest::newRow("hour 25") << utc(15, 7, 0) << 1 << "25:00"
                                 << "Asia/Riyadh" << none;
        QTest::newRow("minute 60") << utc(15, 7, 0) << 1 << "12:60"
                                   << "Asia/Riyadh" << none;
        QTest::newRow("words") << utc(15, 7, 0) << 1 << "ظهراً"
                               << "Asia/Riyadh" << none;
        // Text after the time refuses the whole of it. Dropping the evening mark and keeping 09:00
        // would set a reminder twelve hours off.
        QTest::newRow("evening mark") << utc(15, 7, 0) << 1 << "09:00 م"
                                      << "Asia/Riyadh" << none;
        QTest::newRow("sign") << utc(15, 7, 0) << 1 << "-9:00"
                              << "Asia/Riyadh" << none;
    }

    // Follows the two steps of the real path: channelToday() turns the moment into a date on the
    // channel's clock, then programStart() puts the text's time on that date and yields a moment,
    // or nothing when the text is no time.
    void programStarts()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, day);
        QFETCH(QString, fromTime);
        QFETCH(QString, zone);
        QFETCH(QDateTime, start);
        const QTimeZone channelZone(zone.toUtf8());
        const auto at
            = programStart(channelToday(now, channelZone).addDays(day), fromTime, channelZone);
        // Comparing presence first lets the refused rows end here, without reading an empty
        // optional. QDateTime equality compares moments, so the result need not be expressed in
        // UTC to match.
        QCOMPARE(at.has_value(), start.isValid());
        if (at)
            QCOMPARE(*at, start);
    }

    // The day a program of a day's list is on: the list passes midnight where a time is earlier
    // than the one before it. Offsets are days after the schedule day, one for each time.
    void broadcastDays_data()
    {
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QList<int>>("offsets");
        QTest::newRow("midnight wrap")
            << QStringList { "22:00", "23:30", "00:30", "01:45" } << QList<int> { 0, 0, 1, 1 };
        QTest::newRow("single program") << QStringList { "21:00" } << QList<int> { 0 };
        // Only a strictly earlier time turns the day; two programs at the same time stay on one
        // date.
        QTest::newRow("same time")
            << QStringList { "20:00", "20:00", "21:00" } << QList<int> { 0, 0, 0 };
        QTest::newRow("arabic-indic digits")
            << QStringList { "٢٢:٠٠", "٢٣:٣٠", "٠٠:٣٠", "٠١:٤٥" } << QList<int> { 0, 0, 1, 1 };
        QTest::newRow("from midnight")
            << QStringList { "00:00", "06:00", "23:30" } << QList<int> { 0, 0, 0 };
        // A text that is no time takes the day reached so far and does not count as the time
        // before. 00:30 is still compared with 23:00 across the empty one, and turns the day.
        QTest::newRow("no time between")
            << QStringList { "23:00", "", "00:30", "ظهراً" } << QList<int> { 0, 0, 1, 1 };
        // Each step back counts: 02:00 after 20:00 is the next day, and 01:00 after 02:00 the day
        // after that.
        QTest::newRow("two turns")
            << QStringList { "20:00", "02:00", "01:00" } << QList<int> { 0, 1, 2 };
        QTest::newRow("empty list") << QStringList {} << QList<int> {};
    }

    void broadcastDays()
    {
        QFETCH(QStringList, times);
        QFETCH(QList<int>, offsets);
        const QDate day(2026, 1, 15);
        QList<QDate> expected;
        for (const int offset : offsets)
            expected.append(day.addDays(offset));
        // The leading :: is needed: inside the class the plain name means this test slot, not the
        // function under test.
        QCOMPARE(::broadcastDays(day, times), expected);
    }

    void firesAtItsStartOnce()
    {
        auto reminders = book();
        // Without a lead the notice is due at the start itself. The default of 5 minutes would put
        // it at 06:56:30, before the clock's present time.
        QCOMPARE(reminders->setLeadMinutes(0), Reminders::Outcome::Done);
        QVERIFY(reminders->add(12, QStringLiteral("نشرة الصباح"), utc(15, 7, 1, 30)));
        QVERIFY(reminders->add(13, QStringLiteral("لاحقاً"), utc(15, 8, 0)));
        // The start is 90 seconds away, so at 89'999 ms the notice must still be missing, and the
        // next millisecond brings it.
        clock->advance(89'999);
        QCOMPARE(notifier.notices.size(), 0);
        clock->advance(1);
        QCOMPARE(notifier.notices.size(), 1);
        QCOMPARE(notifier.notices.at(0).title, QStringLiteral("نشرة الصباح"));
        QCOMPARE(notifier.notices.at(0).body, QStringLiteral("يبدأ الآن"));
        // Goes on to 07:11:30, past the first start but short of the second at 08:00, so one more
        // notice here could only be a repeat.
        clock->advance(10 * 60'000);
        QCOMPARE(notifier.notices.size(), 1);
        QVERIFY(!reminders->contains(12, utc(15, 7, 1, 30)));
        // Shown and gone from the file too.
        QCOMPARE(ReminderFile(folder()).read().size(), 1);
    }

    // The notice comes the lead before the start, 5 minutes unless chosen, and says how soon.
    void leadComesAheadOfTheStart_data()
    {
        QTest::addColumn<int>("lead");
        QTest::addColumn<QString>("body");
        // A lead of -1 means that the test sets none and relies on the default.
        QTest::newRow("default") << -1 << QStringLiteral("يبدأ بعد 5 دقائق");
        QTest::newRow("at the start") << 0 << QStringLiteral("يبدأ الآن");
        QTest::newRow("10") << 10 << QStringLiteral("يبدأ بعد 10 دقائق");
        QTest::newRow("15") << 15 << QStringLiteral("يبدأ بعد 15 دقيقة");
        QTest::newRow("30") << 30 << QStringLiteral("يبدأ بعد 30 دقيقة");
    }

    void leadComesAheadOfTheStart()
    {
        QFETCH(int, lead);
        QFETCH(QString, body);
        auto reminders = book();
        if (lead >= 0)
            QCOMPARE(reminders->setLeadMinutes(lead), Reminders::Outcome::Done);
        const int minutes = lead >= 0 ? lead : 5;
        QVERIFY(reminders->add(12, QStringLiteral("نشرة"), utc(15, 8, 0)));
        // The start is an hour away. With a lead of 5 this stops one millisecond short of 55
        // minutes, at 3'299'999 ms, and the next step reaches 07:55 exactly.
        clock->advance((60 - minutes) * 60'000 - 1);
        QCOMPARE(notifier.notices.size(), 0);
        clock->advance(1);
        QCOMPARE(notifier.notices.size(), 1);
        QCOMPARE(notifier.notices.at(0).body, body);
        // Runs past the start as well: a notice given ahead of time must not come again when the
        // program begins.
        clock->advance(60 * 60'000);
        QCOMPARE(notifier.notices.size(), 1);
        QVERIFY(reminders->reminders().isEmpty());
    }

    void noticeWording_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("body");
        QTest::newRow("started") << -30 << QStringLiteral("يبدأ الآن");
        QTest::newRow("at the start") << 0 << QStringLiteral("يبدأ الآن");
        // Part of a minute counts as a whole one, so 20 seconds read as one minute and, further
        // down, 250 seconds (4 minutes and 10 seconds) as five.
        QTest::newRow("seconds ahead") << 20 << QStringLiteral("يبدأ بعد دقيقة");
        // Arabic words the count in several ways: one and two minutes have forms of their own
        // without a number, 3 to 10 take the plural, and from 11 on the singular returns. The rows
        // stand on both sides of these changes.
        QTest::newRow("two minutes") << 120 << QStringLiteral("يبدأ بعد دقيقتين");
        QTest::newRow("three minutes") << 180 << QStringLiteral("يبدأ بعد 3 دقائق");
        QTest::newRow("rounded up") << 250 << QStringLiteral("يبدأ بعد 5 دقائق");
        QTest::newRow("eleven minutes") << 660 << QStringLiteral("يبدأ بعد 11 دقيقة");
    }

    void noticeWording()
    {
        QFETCH(int, seconds);
        QFETCH(QString, body);
        const QDateTime now = utc(15, 7, 0);
        QCOMPARE(Reminders::noticeBody(now.addSecs(seconds), now), body);
    }

    // The lead is kept in the reminders file; a file of before, without one, means 5; a lead that
    // is no choice makes the file not ours. A lead that is no choice is refused.
    void leadKeptInTheFile()
    {
        auto first = book();
        QCOMPARE(first->leadMinutes(), 5);
        // 7 is a sensible number but not one of the choices. Refused is a different outcome from
        // NotSaved, which stands for a change that could not be written.
        QCOMPARE(first->setLeadMinutes(7), Reminders::Outcome::Refused);
        QCOMPARE(first->setLeadMinutes(15), Reminders::Outcome::Done);
        QVERIFY(first->add(12, QStringLiteral("برنامج"), utc(16, 6, 0)));
        // The first app is closed before the next one opens, so the 15 can only come from the
        // file.
        first.reset();
        QCOMPARE(book()->leadMinutes(), 15);

        writeRaw(fileOf(QJsonArray { goodEntry }));
        auto old = book();
        QCOMPARE(old->leadMinutes(), 5);
        QCOMPARE(old->reminders().size(), 1);
        old.reset();
        // Wrong in different ways: no choice, text, far beyond the range of an int, negative, and
        // not whole. Each file also holds a valid reminder, and that is dropped with the rest,
        // because a file is taken whole or not at all.
        for (const QJsonValue& lead : { QJsonValue(7), QJsonValue("5"), QJsonValue(1e300),
                 QJsonValue(-5), QJsonValue(5.5) }) {
            QJsonObject object { { "format", "sorvantv-reminders" }, { "version", 1 },
                { "reminders", QJsonArray { goodEntry } }, { "leadMinutes", lead } };
            writeRaw(QJsonDocument(object).toJson());
            auto reminders = book();
            QVERIFY(reminders->reminders().isEmpty());
            QCOMPARE(reminders->leadMinutes(), 5);
        }
    }

    // Closed through the moment of the notice, though not the start: the notice was missed, and
    // the next start drops the reminder unshown.
    void noticeMissedWhileClosedIsDropped()
    {
        auto first = book();
        QVERIFY(first->add(12, QStringLiteral("فات"), utc(15, 8, 0)));
        first.reset();
        // With the default lead the notice for 08:00 was due at 07:55. At 07:57 the program is
        // still three minutes away, yet the reminder goes.
        clock->setCurrentDateTime(utc(15, 7, 57));
        auto second = book();
        QVERIFY(second->reminders().isEmpty());
        // Passes 08:00 too, so that neither the missed notice nor the start itself brings one up
        // late.
        clock->advance(10 * 60'000);
        QCOMPARE(notifier.notices.size(), 0);
    }

    // The calendar jumps past a start (the machine slept through it): the notice comes within the
    // minute after, once, unless the program began minutes ago; then it is dropped unshown.
    void calendarJumpIsCaughtUp_data()
    {
        // The notice was due at 08:55, five minutes before the 09:00 start, so all three rows wake
        // after both. What decides is how long ago the program began.
        QTest::addColumn<QDateTime>("wakeAt");
        QTest::addColumn<int>("notices");
        QTest::newRow("seconds after the start") << utc(15, 9, 0, 5) << 1;
        QTest::newRow("a minute after") << utc(15, 9, 0, 30) << 1;
        QTest::newRow("an hour after") << utc(15, 10, 0) << 0;
    }

    void calendarJumpIsCaughtUp()
    {
        QFETCH(QDateTime, wakeAt);
        QFETCH(int, notices);
        auto reminders = book();
        QVERIFY(reminders->add(12, QStringLiteral("برنامج"), utc(15, 9, 0)));
        clock->advance(30'000);
        // Moves the calendar without passing the time between through advance(), as a sleeping
        // machine would. The 30 seconds that follow are all the reminders get to notice the jump.
        clock->setCurrentDateTime(wakeAt);
        clock->advance(30'000);
        QCOMPARE(notifier.notices.size(), notices);
        // Gone in every row, whether it was shown or dropped.
        QVERIFY(reminders->reminders().isEmpty());
        clock->advance(120'000);
        QCOMPARE(notifier.notices.size(), notices);
    }

    void refusedReminders()
    {
        auto reminders = book();
        QVERIFY(!reminders->add(1, QStringLiteral("بدأ"), utc(15, 6, 59)));
        // A start equal to the present moment counts as begun and is refused like a past one.
        QVERIFY(!reminders->add(1, QStringLiteral("الآن"), utc(15, 7, 0)));
        // 16 days and one minute ahead, which is too far.
        QVERIFY(!reminders->add(1, QStringLiteral("بعيد"), utc(31, 7, 1)));
        // Fills the book to its limit of 200, one program a minute from 00:00 to 03:19 on the
        // 16th. The ids and starts differ, so none is taken for another.
        for (int i = 0; i < 200; ++i)
            QVERIFY(reminders->add(i, QStringLiteral("برنامج"), utc(16, 0, 0).addSecs(60 * i)));
        QVERIFY(!reminders->add(500, QStringLiteral("زائد"), utc(17, 0, 0)));
        QCOMPARE(reminders->reminders().size(), 200);
        QCOMPARE(ReminderFile(folder()).read().size(), 200);
        // A title is kept to its bound.
        reminders->remove(0, utc(16, 0, 0));
        // A long title is cut, not refused. The cut has to come before the file is written, since
        // a file with a title of 201 characters is not read at all. The removal just above made
        // room for this entry.
        QVERIFY(reminders->add(600, QString(300, u'ب'), utc(17, 0, 0)));
        QCOMPARE(ReminderFile(folder()).read().last().title, QString(200, u'ب'));
    }

    void keptAcrossARestart()
    {
        auto first = book();
        QVERIFY(first->add(12, QStringLiteral("برنامج & <b>"), utc(16, 6, 0)));
        // Same program, another day: a reminder is known by its id together with its start, so
        // these are two, and removing one leaves the other.
        QVERIFY(first->add(12, QStringLiteral("برنامج & <b>"), utc(17, 6, 0)));
        first.reset();
        auto second = book();
        QCOMPARE(second->reminders().size(), 2);
        QVERIFY(second->contains(12, utc(16, 6, 0)));
        QCOMPARE(second->reminders().first().title, QStringLiteral("برنامج & <b>"));
        second->remove(12, utc(16, 6, 0));
        second.reset();
        QCOMPARE(book()->reminders().size(), 1);
    }

    // The app was closed through a start: that reminder is dropped, unshown, and the file
    // forgets it; the one still to come stays.
    void passedWhileClosedIsDropped()
    {
        auto first = book();
        QVERIFY(first->add(12, QStringLiteral("فات"), utc(15, 8, 0)));
        QVERIFY(first->add(13, QStringLiteral("آت"), utc(15, 12, 0)));
        first.reset();
        clock->setCurrentDateTime(utc(15, 9, 0));
        auto second = book();
        QCOMPARE(second->reminders().size(), 1);
        QCOMPARE(second->reminders().first().programId, 13);
        // Starting up already rewrote the file; no change by the user was needed.
        QCOMPARE(ReminderFile(folder()).read().size(), 1);
        clock->advance(60'000);
        QCOMPARE(notifier.notices.size(), 0);
    }

    void writtenPrivatelyWithoutLeftovers()
    {
        QDir().mkpath(folder());
        // Named as the file plus a dot and six characters, like a temporary file that an
        // interrupted write left behind. The next write has to clear it away.
        QFile leftover(path() + QStringLiteral(".a1B2c3"));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        QVERIFY(ReminderFile(folder()).write(
            { { 12, QStringLiteral("برنامج"), utc(16, 6, 0), QDate() } }));
        QVERIFY(!leftover.exists());
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(path()).constData(), &status), 0);
        // Readable and writable by the owner alone, with no bits for group or others.
        QCOMPARE(status.st_mode & 0777, mode_t(0600));
        const QList<Reminder> read = ReminderFile(folder()).read();
        QCOMPARE(read.size(), 1);
        // The inner parentheses keep the commas of the braces from being taken as separate macro
        // arguments.
        QCOMPARE(read.first(), (Reminder { 12, QStringLiteral("برنامج"), utc(16, 6, 0), QDate() }));
    }

    // Whatever the file holds that is not ours reads as no reminders, the app starts with none,
    // and the next reminder set replaces the file.
    void hostileFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = fileOf({ goodEntry });
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not json") << QByteArray("reminders: tomorrow");
        QTest::newRow("cut short") << good.left(good.size() / 2);
        QTest::newRow("a list at the top") << QByteArray("[1,2]");
        QTest::newRow("another format")
            << QJsonDocument(QJsonObject { { "format", "x" }, { "version", 1 },
                                 { "reminders", QJsonArray { goodEntry } } })
                   .toJson();
        QTest::newRow("another version") << fileOf({ goodEntry }, 2);
        QTest::newRow("reminders not a list") << QJsonDocument(
            QJsonObject { { "format", "sorvantv-reminders" }, { "version", 1 },
                { "reminders", goodEntry } }).toJson();
        QJsonArray many;
        // The ids differ, so the entries cannot be merged as duplicates and the count really is
        // one over the limit of 200.
        for (int i = 0; i < 201; ++i)
            many.append(entry(i, "برنامج", "2026-01-16T06:00:00Z"));
        QTest::newRow("201 reminders") << fileOf(many);
        // One bad entry beside a good one: the good one is not rescued, and the whole file reads
        // as empty.
        QTest::newRow("entry not an object") << fileOf({ goodEntry, 7 });
        QTest::newRow("title too long")
            << fileOf({ entry(12, QString(201, u'ب'), "2026-01-16T06:00:00Z") });
        QTest::newRow("start too long")
            << fileOf({ entry(12, "برنامج", "2026-01-16T06:00:00.000000000000000000000000Z") });
        QTest::newRow("start not a time") << fileOf({ entry(12, "برنامج", "tomorrow") });
        QTest::newRow("start a number") << fileOf({ entry(12, "برنامج", 1768543200) });
        QTest::newRow("id as text") << fileOf({ entry("12", "برنامج", "2026-01-16T06:00:00Z") });
        QTest::newRow("id not whole") << fileOf({ entry(1.5, "برنامج", "2026-01-16T06:00:00Z") });
        // Beyond even a 64-bit integer, which ends near 9.2e18.
        QTest::newRow("id out of range")
            << fileOf({ entry(1e20, "برنامج", "2026-01-16T06:00:00Z") });
        QTest::newRow("title missing")
            << fileOf({ QJsonObject { { "ID", 12 }, { "Start", "2026-01-16T06:00:00Z" } } });
        // JSON allows spaces after the document, so these 614'400 bytes leave the content valid.
        // Only the size can be the reason to refuse it.
        QTest::newRow("over the size bound") << good + QByteArray(600 * 1024, ' ');
        // Brackets nested 100'000 deep, which would exhaust the stack of a parser that recursed
        // without a limit.
        QTest::newRow("deep nesting") << QByteArray(100'000, '[') + QByteArray(100'000, ']');
        // The length is given because the bytes begin with a zero, where a constructor without one
        // would stop and make an empty array.
        QTest::newRow("binary") << QByteArray("\x00\xff\xfe{\"format\"", 12);
    }

    // Each row goes the full way: the file reads as empty, the app starts with nothing and without
    // failing, and the first add leaves a file that reads back with just the new reminder.
    void hostileFiles()
    {
        QFETCH(QByteArray, bytes);
        writeRaw(bytes);
        QVERIFY(ReminderFile(folder()).read().isEmpty());
        auto reminders = book();
        QVERIFY(reminders->reminders().isEmpty());
        QVERIFY(reminders->add(12, QStringLiteral("برنامج"), utc(16, 6, 0)));
        QCOMPARE(ReminderFile(folder()).read().size(), 1);
    }

    // A change that cannot be written is not made, and the app says so: the reminder set before
    // stays, the new one is not set, and the next start finds what the file held.
    void failedWriteChangesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("disk full") << QStringLiteral("full");
        QTest::newRow("read-only folder") << QStringLiteral("read-only");
        QTest::newRow("lock held") << QStringLiteral("locked");
    }

    void failedWriteChangesNothing()
    {
        QFETCH(QString, fault);
        // Permission bits do not hold root back, so the write would succeed and the row would
        // prove nothing.
        if (fault == u"read-only" && geteuid() == 0)
            QSKIP("root writes into every folder");
        auto reminders = book();
        QVERIFY(reminders->add(12, QStringLiteral("قبل"), utc(16, 6, 0)));
        // The exact bytes, to compare after the failures. The second argument, 1 << 20, is
        // 1'048'576, far above what one reminder takes.
        const QByteArray before = *PrivateFile::read(path(), 1 << 20);
        QSignalSpy notSaved(reminders.get(), &Reminders::notSaved);
        QSignalSpy changed(reminders.get(), &Reminders::changed);
        {
            // The faults last as long as this block. The lock is the one writers take for this
            // file, held here as another app would hold it; in the other rows the optional stays
            // empty.
            const std::optional<PrivateFile::Lock> held = fault == u"locked"
                ? PrivateFile::lock(folder(), QStringLiteral("reminders.json"))
                : std::nullopt;
            QVERIFY(held || fault != u"locked");
            // Optional, so that the limit is set only in its own row and lifted at the end of the
            // block, before the checks below.
            std::optional<DiskFull> full;
            if (fault == u"full")
                full.emplace();
            else if (fault == u"read-only")
                QFile::setPermissions(folder(), QFile::ReadOwner | QFile::ExeOwner);
            // set() and unset() report an outcome, which tells a failed write from a refusal;
            // add(), as used elsewhere here, only says whether it worked.
            QCOMPARE(reminders->set(13, QStringLiteral("بعد"), utc(16, 7, 0)),
                Reminders::Outcome::NotSaved);
            QCOMPARE(reminders->unset(12, utc(16, 6, 0)), Reminders::Outcome::NotSaved);
        }
        // The folder needs its write bit back for the add further down and for the temporary
        // folder to be removed in cleanup().
        QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // One signal for each of the two failed changes, and no changed(), since the list stayed
        // as it was.
        QCOMPARE(notSaved.size(), 2);
        QCOMPARE(changed.size(), 0);
        QVERIFY(reminders->contains(12, utc(16, 6, 0)));
        QVERIFY(!reminders->contains(13, utc(16, 7, 0)));
        QCOMPARE(*PrivateFile::read(path(), 1 << 20), before);
        // An exact count, so a temporary file left by a failed write would show up as a third.
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::System).size(), 2);
        // Once the disk has room again, the same change is made.
        QVERIFY(reminders->add(13, QStringLiteral("بعد"), utc(16, 7, 0)));
        QCOMPARE(book()->reminders().size(), 2);
    }

    // Without a folder to write into, nothing is set.
    void noFolderSetsNothing()
    {
        // A plain file stands where the parent folder should be, so the folder cannot be made.
        // Unlike permission bits, this stops root as well.
        QFile blocker(m_dir->filePath(QStringLiteral("a file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        Reminders reminders(ReminderFile(m_dir->filePath(QStringLiteral("a file/private"))),
            clock.get(), &notifier);
        QSignalSpy notSaved(&reminders, &Reminders::notSaved);
        QCOMPARE(
            reminders.set(13, QStringLiteral("بعد"), utc(16, 7, 0)), Reminders::Outcome::NotSaved);
        QVERIFY(reminders.reminders().isEmpty());
        QCOMPARE(notSaved.size(), 1);
    }

    // Two apps on one data folder (two instances): each change is made to what the file holds,
    // so neither loses what the other set or takes back what the other removed.
    void twoAppsOnOneFolderMerge()
    {
        auto first = book();
        auto second = book();
        QVERIFY(first->add(12, QStringLiteral("الأول"), utc(16, 6, 0)));
        // The second app opened while the file was still empty and has not heard of 12. Writing
        // out only its own list would lose it, so the change has to be applied to what the file
        // holds now.
        QVERIFY(second->add(13, QStringLiteral("الثاني"), utc(16, 7, 0)));
        QVERIFY(first->add(14, QStringLiteral("الأول مرة أخرى"), utc(16, 8, 0)));
        QCOMPARE(ReminderFile(folder()).read().size(), 3);
        // Each has what the file held when it last wrote.
        QVERIFY(first->contains(13, utc(16, 7, 0)));
        // The second last wrote before 14 was set, and nothing tells it of another app's change
        // until it writes again.
        QVERIFY(!second->contains(14, utc(16, 8, 0)));

        second->remove(12, utc(16, 6, 0));
        QVERIFY(!second->contains(12, utc(16, 6, 0)));
        // The first app still has 12 in its list when it makes this change. The file decides: 12
        // does not come back, and the first app forgets it too.
        first->remove(14, utc(16, 8, 0));
        const QList<Reminder> kept = ReminderFile(folder()).read();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().programId, 13);
        QVERIFY(!first->contains(12, utc(16, 6, 0)));

        // One shows its notice and forgets it; the other's reminder still to come stays.
        QVERIFY(second->add(15, QStringLiteral("لاحقاً"), utc(16, 9, 0)));
        // Moves to the start of 13, whose notice was due five minutes earlier. The first app has
        // never seen 15, so when it forgets 13 it must take just that one out of the file, not
        // write its own list over it.
        clock->setCurrentDateTime(utc(16, 7, 0));
        clock->advance(60'000);
        QCOMPARE(ReminderFile(folder()).read().size(), 1);
        QCOMPARE(ReminderFile(folder()).read().first().programId, 15);
    }

    // The schedule day a reminder is listed under, as the file keeps it: 00:30 on Friday in
    // Riyadh (UTC+3), listed on Thursday. A file written before the day was kept has none: the
    // start's date on the channel's clock stands for it. A day that is not a date as the file
    // writes it makes the file not ours, as any other field does.
    void listedOnInTheFile_data()
    {
        QTest::addColumn<QJsonValue>("day");
        QTest::addColumn<bool>("ours");
        QTest::addColumn<QDate>("scheduleDay");
        // Undefined stands for an entry with no "Day" at all, which is allowed; the null further
        // down is a value that is there, and is refused.
        const QJsonValue none(QJsonValue::Undefined);
        QTest::newRow("with day") << QJsonValue("2026-01-15") << true << QDate(2026, 1, 15);
        QTest::newRow("on its own date") << QJsonValue("2026-01-16") << true << QDate(2026, 1, 16);
        // The start is 21:30 UTC on the 15th, which is 00:30 on the 16th in Riyadh, so without a
        // kept day the 16th is the answer.
        QTest::newRow("without day") << none << true << QDate(2026, 1, 16);
        QTest::newRow("not a date") << QJsonValue("tomorrow") << false << QDate();
        // Written in the right form, but February has no 30th day.
        QTest::newRow("no such date") << QJsonValue("2026-02-30") << false << QDate();
        QTest::newRow("another order") << QJsonValue("15-01-2026") << false << QDate();
        QTest::newRow("with a time") << QJsonValue("2026-01-15T00:00:00Z") << false << QDate();
        QTest::newRow("too long") << QJsonValue("2026-01-15" + QString(100'000, u' ')) << false
                                  << QDate();
        QTest::newRow("empty") << QJsonValue("") << false << QDate();
        QTest::newRow("a number") << QJsonValue(20260115) << false << QDate();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << false << QDate();
        QTest::newRow("an object") << QJsonValue(QJsonObject { { "y", 2026 } }) << false << QDate();
    }

    void listedOnInTheFile()
    {
        QFETCH(QJsonValue, day);
        QFETCH(bool, ours);
        QFETCH(QDate, scheduleDay);
        const QTimeZone riyadh("Asia/Riyadh");
        const QDateTime start = utc(15, 21, 30);
        QJsonObject kept = entry(12, "بعد منتصف الليل", "2026-01-15T21:30:00Z");
        if (!day.isUndefined())
            kept.insert("Day", day);
        // The entry under test comes second although it starts earlier. Reading keeps the order of
        // the file, and the checks by position below rely on that.
        writeRaw(fileOf({ goodEntry, kept }));
        const QList<Reminder> read = ReminderFile(folder()).read();
        if (!ours) {
            // The valid entry beside it is lost as well, both to the reader and to an app that
            // starts on this file.
            QVERIFY(read.isEmpty());
            QVERIFY(book()->reminders().isEmpty());
            return;
        }
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(1).start, start);
        QCOMPARE(read.at(1).scheduleDay(riyadh), scheduleDay);
        // The entry without a day stays without one.
        QVERIFY(!read.at(0).listedOn.isValid());

        // The app takes it, and writes back what it read.
        auto reminders = book();
        QCOMPARE(reminders->reminders().size(), 2);
        QCOMPARE(reminders->reminders().at(1).scheduleDay(riyadh), scheduleDay);
        // Adding makes the app write the whole list again, which shows whether the two entries it
        // had read survive unchanged.
        QVERIFY(reminders->add(13, QStringLiteral("برنامج"), utc(16, 6, 0), QDate(2026, 1, 16)));
        const QList<Reminder> again = ReminderFile(folder()).read();
        QCOMPARE(again.size(), 3);
        QCOMPARE(again.at(0), read.at(0));
        QCOMPARE(again.at(1), read.at(1));
        QCOMPARE(again.at(2).listedOn, QDate(2026, 1, 16));

        // Still the file's first version, the day a field of its own: a reader that knows
        // nothing of it reads the reminders as before.
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject written = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(written.value("version").toInt(), 1);
        const QJsonArray list = written.value("reminders").toArray();
        QCOMPARE(list.size(), 3);
        QVERIFY(!list.at(0).toObject().contains("Day"));
        // A missing day must stay missing. The date worked out from the start is for display and
        // is not written back as if it had been kept.
        QCOMPARE(list.at(1).toObject().value("Day").toString(),
            day.isUndefined() ? QString() : scheduleDay.toString(Qt::ISODate));
        // An absent key and an empty text both give an empty string above, so the presence of the
        // key is checked separately.
        QCOMPARE(list.at(1).toObject().contains("Day"), !day.isUndefined());
        QCOMPARE(list.at(2).toObject().value("Day").toString(), QStringLiteral("2026-01-16"));
    }

    void sameBroadcastTwiceInTheFileIsOne()
    {
        // Two entries agree in id and start and become one. The third has the same id on another
        // day and stays, which makes two.
        writeRaw(fileOf({ goodEntry, goodEntry, entry(12, "برنامج", "2026-01-17T06:00:00Z") }));
        QCOMPARE(ReminderFile(folder()).read().size(), 2);
    }

    // Under the file's name: a folder, a pipe, a link. None is followed or waited on.
    void notAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("pipe") << QStringLiteral("pipe");
        QTest::newRow("link to a good file") << QStringLiteral("link");
        QTest::newRow("dangling link") << QStringLiteral("dangling");
    }

    // Whatever kind of thing holds the name, it must read as no reminders, and the next add must
    // put a real file in its place, even where a folder stands.
    void notAFile()
    {
        QFETCH(QString, kind);
        QDir().mkpath(folder());
        const QString elsewhere = m_dir->filePath(QStringLiteral("elsewhere.json"));
        const QByteArray good = fileOf({ goodEntry });
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path()));
        } else if (kind == QLatin1String("pipe")) {
            // Nothing ever writes into this pipe, so an ordinary blocking open for reading would
            // wait forever and hang the test.
            QCOMPARE(::mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
        } else {
            if (kind == QLatin1String("link")) {
                QFile target(elsewhere);
                QVERIFY(target.open(QIODevice::WriteOnly));
                target.write(good);
            }
            // For the dangling kind the target was not created, so the link leads nowhere. For the
            // other kind it leads to a valid file, which must still not be read through the link.
            QVERIFY(QFile::link(elsewhere, path()));
        }
        QVERIFY(ReminderFile(folder()).read().isEmpty());
        auto reminders = book();
        QVERIFY(reminders->reminders().isEmpty());
        QVERIFY(reminders->add(13, QStringLiteral("برنامج"), utc(16, 6, 0)));
        QCOMPARE(ReminderFile(folder()).read().size(), 1);
        // The link itself was replaced; what it pointed at is as it was.
        if (kind == QLatin1String("link")) {
            // Had the write gone through the link, the new reminder would be in this file and its
            // bytes would differ.
            QFile target(elsewhere);
            QVERIFY(target.open(QIODevice::ReadOnly));
            QCOMPARE(target.readAll(), good);
        }
    }
};

QTEST_GUILESS_MAIN(TestReminders)
#include "tst_reminders.moc"
