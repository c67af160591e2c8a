/*
 * Checks how reminders become an iCalendar file and how that file reaches the user. The first half
 * feeds reminders to CalendarFile and inspects the result, by an outside Python checker for whole
 * files and directly for line folding, file names and event ids. The saving test then drives
 * CalendarSaver through a fake dialog, a fake opener and a virtual clock, and compares the bytes
 * on disk with what CalendarFile writes for the same reminders. A fixed stamp shared by both sides
 * makes that comparison possible.
 */
#include "EventWait.h"
#include "FakeSaveDialog.h"
#include "VirtualClock.h"
#include "reminders/CalendarFile.h"
#include "reminders/CalendarSaver.h"
#include "reminders/ProgramStart.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One event of a file and what a reader must find in it.
struct Expected
{
    int programId;
    // Given to the writer as it is, while summary is what a reader should get back. They differ
    // when control characters are dropped, line ends are unified or a long title is cut.
    QString title;
    QDateTime start;
    QString summary;
    // The wall-clock time after the TZID, or empty for a start written in UTC.
    QString local;
};

QDateTime utc(const char* iso)
{
    // The text has no offset, so it is first read as local time. setTimeZone then keeps the clock
    // reading and changes the zone, which makes 09:15 mean 09:15 UTC on any machine; converting
    // with toTimeZone would shift it.
    QDateTime moment = QDateTime::fromString(QLatin1String(iso), Qt::ISODate);
    moment.setTimeZone(QTimeZone::utc());
    return moment;
}

// Passed to CalendarFile and set on the virtual clock, so that files written at different moments
// of a test run are still equal byte for byte.
const QDateTime stamp = utc("2026-04-20T09:15:00");

QString arabicTitle(int length)
{
    // The word is repeated and then cut, so a shorter title is always the beginning of a longer
    // one. That lets arabicTitle(200) stand for arabicTitle(260) after the writer has cut it.
    const QString word = QStringLiteral("برنامج ");
    QString title;
    while (title.size() < length)
        title += word;
    return title.left(length);
}

} // namespace

// Makes the list usable as a test data column. The macro specializes a template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Expected>)

class TestCalendarFile : public QObject
{
    Q_OBJECT

private slots:
    // Whole files, read by a validating parser and by a second one that takes its zones from the
    // system's database, in the channel's zone and across its clock changes.
    void validatedFile_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<int>("lead");
        QTest::addColumn<QList<Expected>>("events");

        // Riyadh is three hours ahead of UTC, so 18:00 UTC must appear as 21:00 local and 17:30 as
        // 20:30.
        QTest::newRow("arabic titles")
            << "Asia/Riyadh" << 5
            << QList<Expected> { { 25, "نشرة الأخبار", utc("2026-04-23T18:00:00"), "نشرة الأخبار",
                                     "20260423T210000" },
                   { 31, "مسلسل «الوادي» الحلقة ٣", utc("2026-04-24T17:30:00"),
                       "مسلسل «الوادي» الحلقة ٣", "20260424T203000" } };
        // The schedule of the 23rd lists it at 00:30 after the 23:00 program: it is the 24th.
        const QDate day(2026, 4, 23);
        // The times go back from 23:00 to 00:30, which moves the second program to the next day,
        // so days.at(1) is the 24th. In Riyadh 00:30 on that day is 21:30 UTC on the 23rd.
        const QList<QDate> days = broadcastDays(day, { "23:00", "00:30" });
        QTest::newRow("after midnight")
            << "Asia/Riyadh" << 10
            << QList<Expected> { { 7, "سهرة",
                   *programStart(days.at(1), "00:30", QTimeZone("Asia/Riyadh")), "سهرة",
                   "20260424T003000" } };
        // Egypt's clock goes from 00:00 to 01:00 on 24 April 2026 and back from 24:00 to 23:00
        // on 29 October: 23:30 that night is shown twice, and is written in UTC.
        QTest::newRow("summer time begins")
            << "Africa/Cairo" << 15
            << QList<Expected> { { 1, "قبل", utc("2026-04-23T19:00:00"), "قبل", "20260423T210000" },
                   { 2, "بعد", utc("2026-04-24T18:00:00"), "بعد", "20260424T210000" } };
        // Cairo is three hours ahead before the change and two after it. 20:30 and 21:30 UTC both
        // read 23:30 on the clock, so a local time could not tell them apart. 18:00 UTC on the
        // 29th and 19:00 UTC on the 30th both read 21:00, which a single fixed offset would get
        // wrong.
        QTest::newRow("summer time ends")
            << "Africa/Cairo" << 30
            << QList<Expected> { { 3, "صيفي", utc("2026-10-29T18:00:00"), "صيفي",
                                     "20261029T210000" },
                   { 4, "الأولى", utc("2026-10-29T20:30:00"), "الأولى", QString() },
                   { 5, "الثانية", utc("2026-10-29T21:30:00"), "الثانية", QString() },
                   { 6, "شتوي", utc("2026-10-30T19:00:00"), "شتوي", "20261030T210000" } };
        // Commas, semicolons and backslashes have a meaning in iCalendar text and must come back
        // unchanged after reading. CR LF and a lone LF both come back as one line break, and the
        // two control characters at the end vanish.
        QTest::newRow("punctuation and lines")
            << "Asia/Riyadh" << 0
            << QList<Expected> { { 9, "أخبار، رياضة; طقس,\\ سطر\r\nثانٍ\nثالث\x01\x7f",
                   utc("2026-04-23T18:00:00"), "أخبار، رياضة; طقس,\\ سطر\nثانٍ\nثالث",
                   "20260423T210000" } };
        // Two limits at once: the title is cut to 200 characters, and what remains is still far
        // longer than one line, so its summary has to be folded and joined again.
        QTest::newRow("long title folded")
            << "Asia/Riyadh" << 5
            << QList<Expected> { { 11, arabicTitle(260), utc("2026-04-23T18:00:00"),
                   arabicTitle(200), "20260423T210000" } };
        // The zone is a plain offset, not a named region, and the start is expected in UTC; the
        // empty local text tells the checker so.
        QTest::newRow("offset zone in UTC")
            << "UTC+03:00" << 5
            << QList<Expected> { { 12, "برنامج", utc("2026-04-23T18:00:00"), "برنامج",
                   QString() } };
    }

    void validatedFile()
    {
        QFETCH(QString, zone);
        QFETCH(int, lead);
        QFETCH(QList<Expected>, events);
        const QTimeZone channel(zone.toLatin1());
        // Stops early on a machine whose time zone data lacks the zone, where the later failures
        // would be hard to read.
        QVERIFY(channel.isValid());

        QList<Reminder> reminders;
        QJsonArray wanted;
        for (const Expected& e : events) {
            reminders.append({ e.programId, e.title, e.start, {} });
            // The id comes from the code under test, so the checker can pair events with
            // expectations; the form of the id has its own test below.
            wanted.append(QJsonObject { { "uid", CalendarFile::uid(reminders.last()) },
                { "summary", e.summary },
                { "start", e.start.toString(Qt::ISODate).replace("Z", "+00:00") },
                { "local", e.local.isEmpty() ? QJsonValue() : QJsonValue(e.local) } });
        }
        const QByteArray file = CalendarFile(channel, lead, stamp).write(reminders);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile ics(dir.filePath("reminders.ics"));
        QVERIFY(ics.open(QIODevice::WriteOnly));
        ics.write(file);
        // Both files are closed before the checker starts, because another process can't see what
        // is still in Qt's write buffer.
        ics.close();
        QFile expected(dir.filePath("expected.json"));
        QVERIFY(expected.open(QIODevice::WriteOnly));
        expected.write(
            QJsonDocument(QJsonObject { { "lead", lead }, { "zone", zone }, { "events", wanted } })
                .toJson());
        expected.close();

        QProcess check;
        // Puts error output and normal output in one stream, so a Python traceback shows up in the
        // failure message.
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(SORVANTV_CALENDAR_CHECK), ics.fileName(), expected.fileName() });
        // Also false when the interpreter could not be started, in which case the error string
        // says why.
        QVERIFY2(check.waitForFinished(120'000), qPrintable(check.errorString()));
        const QByteArray said = check.readAll();
        // The whole calendar is added to the checker's output, since the temporary folder is gone
        // by the time someone reads the failure.
        QVERIFY2(check.exitCode() == 0, (said + "\n" + file).constData());
    }

    void folding_data()
    {
        QTest::addColumn<QByteArray>("line");
        // Sizes leave out the line end but count the space that opens a continuation. A line holds
        // at most 75 octets, so a continuation has room for 74 of its own.
        QTest::addColumn<QList<int>>("octets");

        QTest::newRow("75 octets, one line") << QByteArray(75, 'a') << QList<int> { 75 };
        // The 76th octet moves down and gets a space before it, which makes 2.
        QTest::newRow("76 octets") << QByteArray(76, 'a') << QList<int> { 75, 2 };
        QTest::newRow("continuations of 74")
            << QByteArray(75 + 74 + 1, 'a') << QList<int> { 75, 75, 2 };
        // Two-octet letters from an odd start: the 75th octet would split one.
        QTest::newRow("arabic") << QByteArray("S:") + QString(40, QChar(0x0628)).toUtf8()
                                << QList<int> { 74, 9 };
        // A four-octet character straddling the limit goes whole to the next line.
        QTest::newRow("emoji") << QByteArray(73, 'a') + QStringLiteral("😀").toUtf8()
                               << QList<int> { 73, 5 };
    }

    void folding()
    {
        QFETCH(QByteArray, line);
        QFETCH(QList<int>, octets);
        // The result is undone by hand: the last line end is removed, the rest is split, and the
        // first octet of each continuation is dropped. What is joined must equal the input, so
        // folding may add line ends and spaces but lose nothing.
        const QByteArray folded = CalendarFile::foldLine(line);
        QVERIFY(folded.endsWith("\r\n"));
        const QList<QByteArray> lines = folded.chopped(2).split('\n');
        QList<int> sizes;
        QByteArray joined;
        for (QByteArray l : lines) {
            if (l.endsWith('\r'))
                l.chop(1);
            sizes.append(int(l.size()));
            // The size was appended just before, so a count of 1 marks the first line, which has
            // no space to drop.
            joined += sizes.size() == 1 ? l : l.mid(1);
            // A line that ends inside a character would decode to a replacement character and not
            // encode back to the same octets.
            QVERIFY(QString::fromUtf8(l).toUtf8() == l);
        }
        QCOMPARE(sizes, octets);
        QCOMPARE(joined, line);
    }

    // The offered name is a file name, whatever the title is.
    void fileName_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");

        QTest::newRow("arabic") << "نشرة الأخبار"
                                << "نشرة الأخبار 2026-04-24.ics";
        // Slashes become spaces and leading dots go, so the name can't lead out of the chosen
        // folder or be hidden.
        QTest::newRow("path") << "../../.config/autostart/x"
                              << "config autostart x 2026-04-24.ics";
        QTest::newRow("hidden") << ".bashrc"
                                << "bashrc 2026-04-24.ics";
        // A run of forbidden characters becomes one space, and none is left before the date's own
        // space.
        QTest::newRow("controls") << "a\nb\tc\x01/\\:*?\"<>|"
                                  << "a b c 2026-04-24.ics";
        // When cleaning leaves nothing, a fixed word takes the place of the title.
        QTest::newRow("nothing left") << "/// ..."
                                      << "تذكير 2026-04-24.ics";
        // The title is cut to 60 characters before the date is added, so the date and the
        // extension survive.
        QTest::newRow("long") << QString(300, QChar(0x0628))
                              << QString(60, QChar(0x0628)) + " 2026-04-24.ics";
    }

    void fileName()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        // 00:30 in Riyadh on the 24th: the date is the channel's.
        const Reminder reminder { 1, title, utc("2026-04-23T21:30:00"), {} };
        QCOMPARE(CalendarFile::fileName({ reminder }, QTimeZone("Asia/Riyadh")), name);
        // Two reminders get a general name without title or date. The number of entries decides
        // this, as here both are the same reminder.
        QCOMPARE(CalendarFile::fileName({ reminder, reminder }, QTimeZone("Asia/Riyadh")),
            QStringLiteral("تذكيراتي.ics"));
    }

    void uidIsStableAndDistinct()
    {
        const Reminder a { 25, "أ", utc("2026-04-23T18:00:00"), {} };
        const Reminder renamed { 25, "ب", utc("2026-04-23T18:00:00"), {} };
        const Reminder again { 25, "أ", utc("2026-04-24T18:00:00"), {} };
        // The id is built from the program and its start in UTC. The title has no part in it, so a
        // renamed program keeps its id and calendars can recognize the event, while another
        // showing of the same program gets a new one.
        QCOMPARE(CalendarFile::uid(a), QStringLiteral("25-20260423T180000Z@sorvantv"));
        QCOMPARE(CalendarFile::uid(renamed), CalendarFile::uid(a));
        QVERIFY(CalendarFile::uid(again) != CalendarFile::uid(a));
    }

    // Saving: what is written where, and what the user is told.
    void saving_data()
    {
        QTest::addColumn<int>("result");
        // Relative to a fresh folder; "missing/" is a folder that does not exist.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("openerFails");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QString>("written");

        // The two invisible characters isolate the file name, so its own writing direction can't
        // reorder the Arabic sentence around it.
        QTest::newRow("chosen") << int(SaveDialog::Result::Chosen) << "مواعيد.ics" << false << true
                                << "حُفظ التقويم في \u2068مواعيد.ics\u2069"
                                << "مواعيد.ics";
        QTest::newRow("replaces a file") << int(SaveDialog::Result::Chosen) << "old.ics" << false
                                         << true << "حُفظ التقويم في \u2068old.ics\u2069"
                                         << "old.ics";
        QTest::newRow("folder missing") << int(SaveDialog::Result::Chosen) << "missing/x.ics"
                                        << false << false << "تعذّر حفظ ملف التقويم" << QString();
        // Cancelling counts as success with nothing to tell: the user knows what they did, and no
        // file is written.
        QTest::newRow("cancelled") << int(SaveDialog::Result::Cancelled) << QString() << false
                                   << true << QString() << QString();
        // Without a dialog the file goes to the handover folder, under the suggested name, and is
        // passed to the opener.
        QTest::newRow("no dialog: opened") << int(SaveDialog::Result::Unavailable) << QString()
                                           << false << true << "فُتح ملف التقويم في تطبيق التقويم"
                                           << "handover/نشرة الأخبار 2026-04-24.ics";
        // A failed opening is reported, but the file stays in the handover folder.
        QTest::newRow("no dialog: not opened") << int(SaveDialog::Result::Unavailable) << QString()
                                               << true << false << "تعذّر فتح ملف التقويم"
                                               << "handover/نشرة الأخبار 2026-04-24.ics";
    }

    void saving()
    {
        QFETCH(int, result);
        QFETCH(QString, chosen);
        QFETCH(bool, openerFails);
        QFETCH(bool, ok);
        QFETCH(QString, told);
        QFETCH(QString, written);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        {
            // The inner block closes this file before the saver runs, so its content is on disk by
            // then.
            QFile old(dir.filePath("old.ics"));
            QVERIFY(old.open(QIODevice::WriteOnly));
            // Much longer than a calendar with one event, so a save that overwrote the start
            // without dropping the rest would leave a tail and fail the comparison.
            old.write(QByteArray(100'000, 'x'));
        }
        VirtualClock clock;
        clock.setCurrentDateTime(stamp);
        FakeSaveDialog dialog;
        dialog.result = SaveDialog::Result(result);
        // An empty choice stays empty; joined with the folder, it would turn into the path of the
        // folder itself.
        dialog.path = chosen.isEmpty() ? QString() : dir.filePath(chosen);
        FakeDocumentOpener opener;
        opener.fail = openerFails;
        const QTimeZone zone("Asia/Riyadh");
        // The handover folder is only named here and not created, so the rows without a dialog
        // also show that it gets made when needed.
        CalendarSaver saver(&dialog, &opener, &clock, zone, dir.filePath("handover"));
        QSignalSpy finished(&saver, &CalendarSaver::finished);

        // 21:30 UTC on the 23rd is 00:30 on the 24th in Riyadh, which is why the suggested name
        // below carries the 24th.
        const QList<Reminder> one { { 25, "نشرة الأخبار", utc("2026-04-23T21:30:00"), {} } };
        QVERIFY(saver.save(one, 10));
        // One dialog at a time.
        QVERIFY(saver.isBusy());
        // The refused call must not reach the dialog, hence the single entry in its list, and must
        // not disturb the save under way.
        QVERIFY(!saver.save(one, 10));
        QCOMPARE(dialog.asked.size(), 1);
        QCOMPARE(dialog.asked.first().suggestedName, QStringLiteral("نشرة الأخبار 2026-04-24.ics"));
        QCOMPARE(dialog.asked.first().filterPattern, QStringLiteral("*.ics"));
        // The outcome is not reported from inside save, so a caller can still connect to the
        // signal after the call.
        QVERIFY(finished.isEmpty());

        QVERIFY(waitForEvent([&] { return !finished.isEmpty(); }, &clock));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(0).toBool(), ok);
        QCOMPARE(finished.first().at(1).toString(), told);
        QVERIFY(!saver.isBusy());

        // The same zone, lead and stamp as the saver used, so the comparison covers the whole
        // file. When nothing should be written, the folder listing below does the checking.
        const QByteArray expected = CalendarFile(zone, 10, stamp).write(one);
        if (!written.isEmpty()) {
            QFile file(dir.filePath(written));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), expected);
        }
        // Nothing else is written: no temporary file is left beside the chosen one.
        QStringList files = QDir(dir.path()).entryList(QDir::Files);
        // The old file is present in each row. In the row that replaces it, its name is added a
        // second time and removeDuplicates takes it out again. Files in the handover folder are
        // not in this listing, which covers the top folder alone.
        QStringList wanted { "old.ics" };
        if (!written.isEmpty() && !written.startsWith("handover/"))
            wanted.append(written);
        wanted.removeDuplicates();
        files.sort();
        wanted.sort();
        QCOMPARE(files, wanted);
        // A file saved where the user chose is not opened; the opener gets a full path in the
        // handover rows and nothing in the others.
        QCOMPARE(opener.opened,
            written.startsWith("handover/") ? QStringList { dir.filePath(written) }
                                            : QStringList());
    }

    void eventsAreBounded()
    {
        QList<Reminder> many;
        for (int i = 0; i < 250; ++i)
            many.append({ i, "برنامج", utc("2026-04-23T18:00:00").addSecs(i * 3600), {} });
        const QByteArray file = CalendarFile(QTimeZone("Africa/Cairo"), 5, stamp).write(many);
        // At most 200 events are written, and the rest are left out without an error. The first
        // ones in the list are kept: ids count from 0, so 199 is the last one in. The starts rise
        // with the ids, so list order and time order agree here.
        QCOMPARE(file.count("BEGIN:VEVENT"), 200);
        QVERIFY(file.contains("UID:199-"));
        QVERIFY(!file.contains("UID:200-"));
    }
};

// No window or GUI is needed, since the dialog and the opener are fakes, so a core application is
// enough and no display has to be present.
QTEST_GUILESS_MAIN(TestCalendarFile)
#include "tst_calendarfile.moc"
