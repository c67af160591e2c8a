// The kept answers: what is kept, under which key, how it is written, how far it grows, and what
// the feed client makes of it when the network fails, through the real client against the test
// feed server.

#include "AppFixture.h"
#include "feeds/FeedClient.h"
#include "feeds/KeptAnswers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

const QString aboutPath = QStringLiteral("/SorvanTvFeeds/getAboutUs.aspx");
const QByteArray aboutKey = "getAboutUs.aspx?";

QByteArray aboutAnswer(const QString& text)
{
    return QStringLiteral("<AboutUs><Info><AboutText1>%1</AboutText1></Info></AboutUs>")
        .arg(text)
        .toUtf8();
}

mode_t modeOf(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777
                                                                      : mode_t(-1);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The outcome of one request: the text of its answer and whether it was kept, or a fault.
struct Outcome
{
    bool answered = false;
    bool fault = false;
    bool kept = false;
    QString text;
    QDateTime keptAt;
};

} // namespace

class TestKeptAnswers : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    std::unique_ptr<QTemporaryDir> dir;

    QString folder() const { return dir->filePath(QStringLiteral("answers")); }
    FeedClient* client() const { return f->app->feeds(); }
    KeptAnswers* store() const { return client()->keptAnswers(); }
    QString entryPath(const QByteArray& key) const
    {
        return folder() + u'/' + QString::fromLatin1(KeptAnswers::entryName(key));
    }

    Outcome send(Endpoint endpoint, const FeedFields& fields = {})
    {
        Outcome outcome;
        client()->post(
            endpoint, fields, nullptr,
            [&](const FeedDocument& document) {
                outcome.answered = true;
                outcome.kept = document.isKept();
                outcome.keptAt = document.keptAt();
                outcome.text = document.text(QStringLiteral("Info/AboutText1"));
            },
            [&] { outcome.fault = true; });
        if (!f->waitFor([&] { return outcome.answered || outcome.fault; }))
            qWarning("no answer and no fault");
        return outcome;
    }

private slots:
    void init()
    {
        f = std::make_unique<AppFixture>();
        dir = std::make_unique<QTemporaryDir>();
        f->fakes.clock.setCurrentDateTime(QDateTime(QDate(2026, 12, 20), QTime(21, 5)));
        QString problem;
        QVERIFY2(f->app->keepAnswersIn(folder(), &problem), qPrintable(problem));
    }
    void cleanup()
    {
        f.reset();
        dir.reset();
    }

    // Online the answer is kept, with its fetch time, in a private file of a private folder;
    // refused, the same request gets it back, marked as kept.
    void keptAndShownWhenRefused()
    {
        f->stub.answer(aboutPath, aboutAnswer(QStringLiteral("نحن")));
        const Outcome online = send(Endpoint::AboutUs);
        QVERIFY(online.answered && !online.kept);
        QCOMPARE(modeOf(folder()), mode_t(0700));
        QCOMPARE(modeOf(entryPath(aboutKey)), mode_t(0600));
        QCOMPARE(store()->count(), 1);

        f->settle(60'000);
        f->stub.refuseConnections();
        const Outcome offline = send(Endpoint::AboutUs);
        QVERIFY(offline.answered);
        QVERIFY(offline.kept);
        QCOMPARE(offline.text, QStringLiteral("نحن"));
        QCOMPARE(offline.keptAt, QDateTime(QDate(2026, 12, 20), QTime(21, 5)));
    }

    // Only a failure of the network itself brings the kept answer; an answer of the server that
    // cannot be used is a fault as before, and leaves the kept answer as it was.
    void onlyNetworkFailures_data()
    {
        QTest::addColumn<FeedAnswer>("answer");
        QTest::addColumn<bool>("kept");
        QTest::newRow("reset mid-body") << FeedAnswer::resetMidBody("<AboutUs><Info>") << true;
        QTest::newRow("error status") << FeedAnswer::error(500) << false;
        QTest::newRow("malformed") << FeedAnswer::malformed() << false;
        QTest::newRow("empty body") << FeedAnswer::empty() << false;
        QTest::newRow("html page") << FeedAnswer::htmlPage() << false;
        QTest::newRow("too large") << FeedAnswer::streamed(50 * 1024 * 1024) << false;
    }

    void onlyNetworkFailures()
    {
        QFETCH(FeedAnswer, answer);
        QFETCH(bool, kept);
        f->stub.answer(aboutPath, aboutAnswer(QStringLiteral("نحن")));
        QVERIFY(send(Endpoint::AboutUs).answered);
        f->stub.answer(aboutPath, answer);
        const Outcome second = send(Endpoint::AboutUs);
        QCOMPARE(second.answered, kept);
        QCOMPARE(second.fault, !kept);
        QCOMPARE(second.kept, kept);
        QCOMPARE(store()->count(), 1);
    }

    void noAnswerInTime()
    {
        f->stub.answer(aboutPath, aboutAnswer(QStringLiteral("نحن")));
        QVERIFY(send(Endpoint::AboutUs).answered);
        f->stub.hold(aboutPath);
        Outcome outcome;
        client()->post(
            Endpoint::AboutUs, {}, nullptr,
            [&](const FeedDocument& document) {
                outcome.answered = true;
                outcome.kept = document.isKept();
            },
            [&] { outcome.fault = true; });
        QVERIFY(f->waitFor([&] { return f->stub.heldCount() == 1; }));
        f->settle(91'000);
        QVERIFY(f->waitFor([&] { return outcome.answered || outcome.fault; }));
        QVERIFY(outcome.answered);
        QVERIFY(outcome.kept);
    }

    // The key names the endpoint and its fields, never the credentials or the device; a page past
    // the first, the live links and the contact form are not kept.
    void keys_data()
    {
        QTest::addColumn<int>("endpoint");
        QTest::addColumn<FeedFields>("fields");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("home") << int(Endpoint::HomeView) << FeedFields {}
                              << QByteArray("getHomeView.aspx?");
        QTest::newRow("fields in name order")
            << int(Endpoint::Episode)
            << FeedFields { { "top", 10 }, { "ProgID", 12 }, { "EpisodeID", "345" } }
            << QByteArray("getEpisode.aspx?EpisodeID=345&ProgID=12&top=10");
        QTest::newRow("first page, no device")
            << int(Endpoint::Notifications)
            << FeedFields { { "li", 0 }, { "top", 10 }, { "myUUID", "device-7" },
                   { "DeviceType", "IOS" } }
            << QByteArray("GetNotifications.aspx?DeviceType=IOS&li=0&top=10");
        QTest::newRow("second page")
            << int(Endpoint::ProgramsFromCat)
            << FeedFields { { "CatID", 4 }, { "li", 10 }, { "top", 10 } } << QByteArray();
        QTest::newRow("prayer times by local day")
            << int(Endpoint::PrayerTime)
            << FeedFields { { "CountryID", 3 }, { "CalculateTimeZone", 0 }, { "TimeZone", "+3" } }
            << QByteArray("getPrayerTime.aspx?CalculateTimeZone=0&CountryID=3&TimeZone=%2B3"
                          "&day=2026-12-20");
        QTest::newRow("schedule day by date")
            << int(Endpoint::SchedulePrograms) << FeedFields { { "daysToBeAdded", "2" } }
            << QByteArray("getSchedulePrograms.aspx?day=2026-12-22");
        QTest::newRow("schedule dates by day")
            << int(Endpoint::ScheduleDates) << FeedFields {}
            << QByteArray("getScheduleDates.aspx?day=2026-12-20");
        QTest::newRow("live") << int(Endpoint::Live) << FeedFields {} << QByteArray();
        QTest::newRow("contact form")
            << int(Endpoint::ContactUs)
            << FeedFields { { "Name", "a" }, { "Phone", "1" }, { "Email", "a@b.example" },
                   { "CountryID", 3 }, { "Message", "m" } }
            << QByteArray();
        QTest::newRow("push registration")
            << int(Endpoint::DeviceForPush)
            << FeedFields { { "deviceID", "t" }, { "devicetype", "IOS" }, { "UDID", "u" } }
            << QByteArray();
    }

    void keys()
    {
        QFETCH(int, endpoint);
        QFETCH(FeedFields, fields);
        QFETCH(QByteArray, key);
        QCOMPARE(client()->keptKey(Endpoint(endpoint), fields), key);
    }

    // What is written holds neither the feed's credentials nor the device's identifier.
    void noSecretsWritten()
    {
        const QString episodePath = QStringLiteral("/SorvanTvFeeds/getEpisode.aspx");
        f->stub.answer(QStringLiteral("/SorvanTvFeeds/GetNotifications.aspx"),
            QByteArrayLiteral("<Notifications/>"));
        f->stub.answer(episodePath, QByteArrayLiteral("<EpisodeDetails/>"));
        QVERIFY(send(Endpoint::Notifications,
            { { "li", 0 }, { "top", 10 }, { "myUUID", "device-7f3a" }, { "DeviceType", "IOS" } })
                    .answered);
        QVERIFY(send(Endpoint::Episode, { { "top", 10 }, { "ProgID", 12 }, { "EpisodeID", 345 } })
                    .answered);
        QCOMPARE(store()->count(), 2);
        const FeedRequest sent = f->stub.lastRequest(episodePath);
        QCOMPARE(sent.formValue(QStringLiteral("P")), QStringLiteral("TestPass1234"));
        const QByteArray user = sent.formValue(QStringLiteral("U")).toUtf8();
        QVERIFY(!user.isEmpty());
        for (const QString& name : QDir(folder()).entryList(QDir::Files)) {
            QFile file(QDir(folder()).filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY(!bytes.contains("TestPass1234"));
            QVERIFY(!bytes.contains(user));
            QVERIFY(!bytes.contains("device-7f3a"));
        }
    }

    // A day kept yesterday is never today's: the schedule by the channel's calendar date, the
    // prayer times only on the day they were fetched.
    void daysMoveOn()
    {
        const QString programsPath = QStringLiteral("/SorvanTvFeeds/getSchedulePrograms.aspx");
        const QString prayerPath = QStringLiteral("/SorvanTvFeeds/getPrayerTime.aspx");
        const FeedFields prayer { { "CountryID", 3 }, { "CalculateTimeZone", 0 },
            { "TimeZone", "+3" } };
        // Noon in the channel's zone, far from either midnight.
        f->fakes.clock.setCurrentDateTime(
            QDateTime(QDate(2026, 12, 20), QTime(12, 0), f->app->settings().channelZone()));
        f->stub.answer(programsPath, QByteArrayLiteral("<SchedulePrograms/>"));
        f->stub.answer(prayerPath, QByteArrayLiteral("<Prayer/>"));
        for (const char* day : { "0", "1" })
            QVERIFY(send(Endpoint::SchedulePrograms, { { "daysToBeAdded", day } }).answered);
        QVERIFY(send(Endpoint::PrayerTime, prayer).answered);

        f->fakes.clock.setCurrentDateTime(
            QDateTime(QDate(2026, 12, 21), QTime(12, 0), f->app->settings().channelZone()));
        f->stub.refuseConnections();
        // Today was yesterday's tomorrow; yesterday's today is gone, and so is tomorrow.
        QVERIFY(send(Endpoint::SchedulePrograms, { { "daysToBeAdded", "0" } }).kept);
        QVERIFY(send(Endpoint::SchedulePrograms, { { "daysToBeAdded", "-1" } }).kept);
        QVERIFY(send(Endpoint::SchedulePrograms, { { "daysToBeAdded", "1" } }).fault);
        QVERIFY(send(Endpoint::PrayerTime, prayer).fault);
    }

    // Whatever lies under an entry's name that is not an entry written by the app counts as
    // missing: the request fails as it would have with nothing kept, at once, and what was there
    // is removed unless it is a folder.
    void hostileEntries_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QByteArray>("bytes");
        const QDateTime at(QDate(2026, 12, 20), QTime(20, 0));
        const QByteArray good = KeptAnswers::encode(aboutKey, aboutAnswer("كان"), at);
        const QByteArray head = "SorvanTV kept answer 1\n" + aboutKey + '\n';
        QTest::newRow("empty file") << QByteArray("file") << QByteArray();
        QTest::newRow("wrong mark") << QByteArray("file") << "X" + good.mid(1);
        QTest::newRow("another key")
            << QByteArray("file") << KeptAnswers::encode("getHomeView.aspx?", "<R/>", at);
        QTest::newRow("no time") << QByteArray("file") << head;
        QTest::newRow("time zero") << QByteArray("file") << head + "0\n4\n<R/>";
        QTest::newRow("negative time") << QByteArray("file") << head + "-5\n4\n<R/>";
        QTest::newRow("time with a leading zero") << QByteArray("file") << head + "01\n4\n<R/>";
        QTest::newRow("time of 19 digits")
            << QByteArray("file") << head + "1000000000000000000\n4\n<R/>";
        QTest::newRow("length longer") << QByteArray("file") << head + "1\n5\n<R/>";
        QTest::newRow("length shorter") << QByteArray("file") << head + "1\n3\n<R/>";
        QTest::newRow("length not a number") << QByteArray("file") << head + "1\n4a\n<R/>";
        QTest::newRow("cut short") << QByteArray("file") << good.left(good.size() - 3);
        QTest::newRow("body not xml")
            << QByteArray("file") << KeptAnswers::encode(aboutKey, "<AboutUs><Info>", at);
        QTest::newRow("too large")
            << QByteArray("file") << KeptAnswers::encode(aboutKey, QByteArray(600'000, 'a'), at);
        QTest::newRow("binary") << QByteArray("file") << QByteArray("\0\xff\xfe\n\n\n", 6);
        QTest::newRow("link to an entry") << QByteArray("link") << good;
        QTest::newRow("fifo") << QByteArray("fifo") << QByteArray();
        QTest::newRow("folder") << QByteArray("folder") << QByteArray();
    }

    void hostileEntries()
    {
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, bytes);
        const QString path = entryPath(aboutKey);
        const QByteArray native = QFile::encodeName(path);
        if (kind == "file") {
            QVERIFY(writeFile(path, bytes));
        } else if (kind == "link") {
            const QString target = dir->filePath(QStringLiteral("elsewhere"));
            QVERIFY(writeFile(target, bytes));
            QVERIFY(QFile::link(target, path));
        } else if (kind == "fifo") {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        } else {
            QVERIFY(QDir().mkdir(path));
        }
        f->stub.refuseConnections();
        const Outcome outcome = send(Endpoint::AboutUs);
        QVERIFY(outcome.fault);
        QVERIFY(!outcome.answered);
        struct stat status;
        const bool there = ::lstat(native.constData(), &status) == 0;
        QCOMPARE(there, kind == "folder");

        // Online again, the answer is kept in its place, but never inside a folder.
        f->stub.acceptConnections();
        f->stub.answer(aboutPath, aboutAnswer(QStringLiteral("نحن")));
        QVERIFY(send(Endpoint::AboutUs).answered);
        f->stub.refuseConnections();
        QCOMPARE(send(Endpoint::AboutUs).kept, kind != "folder");
    }

    // The folder is the user's own, private and no link; anything else keeps nothing.
    void refusedFolders_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("link") << QByteArray("link");
        QTest::newRow("writable by others") << QByteArray("open");
        QTest::newRow("a file") << QByteArray("file");
    }

    void refusedFolders()
    {
        QFETCH(QByteArray, kind);
        const QString path = dir->filePath(QStringLiteral("other"));
        if (kind == "link") {
            QVERIFY(QDir().mkdir(dir->filePath(QStringLiteral("real"))));
            QVERIFY(QFile::link(dir->filePath(QStringLiteral("real")), path));
        } else if (kind == "open") {
            QVERIFY(QDir().mkdir(path));
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0777), 0);
        } else {
            QVERIFY(writeFile(path, "x"));
        }
        KeptAnswers other;
        QString problem;
        QVERIFY(!other.setFolder(path, &problem));
        QVERIFY(!problem.isEmpty());
        QVERIFY(!other.keep(aboutKey, "<R/>", QDateTime::currentDateTime()));
    }

    // Past 256 entries or 8 MiB in all, the entries written longest ago go; an answer past
    // 512 KiB is not kept, and takes the older one under its key with it.
    void bounded()
    {
        KeptAnswers* kept = store();
        const QDateTime at(QDate(2026, 12, 20), QTime(20, 0));
        const auto key = [](int i) { return "getProgram.aspx?ProgID=" + QByteArray::number(i); };
        for (int i = 0; i < 256; ++i) {
            QVERIFY(kept->keep(key(i), "<R/>", at));
            // Each written a second after the one before.
            const timespec times[2] = { { 1'700'000'000 + i, 0 }, { 1'700'000'000 + i, 0 } };
            QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(entryPath(key(i))).constData(), times,
                         AT_SYMLINK_NOFOLLOW),
                0);
        }
        QCOMPARE(kept->count(), 256);
        QVERIFY(kept->keep(key(256), "<R/>", at));
        QCOMPARE(kept->count(), 256);
        QVERIFY(!kept->find(key(0)));
        QVERIFY(kept->find(key(1)));
        QVERIFY(kept->find(key(256)));

        const QByteArray large(400 * 1024, 'a');
        for (int i = 0; i < 30; ++i)
            QVERIFY(kept->keep(key(1000 + i), large, at));
        QVERIFY(kept->totalBytes() <= 8 * 1024 * 1024);
        QVERIFY(kept->find(key(1029)));

        QVERIFY(!kept->keep(key(1029), QByteArray(513 * 1024, 'a'), at));
        QVERIFY(!kept->find(key(1029)));
    }

    // A write cut short leaves a temporary file, which the next start clears away.
    void leftoversCleared()
    {
        const QString temporary = entryPath(aboutKey) + QStringLiteral(".0badf00d");
        QVERIFY(writeFile(temporary, "half"));
        KeptAnswers again;
        QVERIFY(again.setFolder(folder()));
        QVERIFY(!QFileInfo::exists(temporary));
    }
};

QTEST_MAIN(TestKeptAnswers)
#include "tst_keptanswers.moc"
