/*
 * Checks that the settings loader takes well-formed INI text, fills in what is derived or has a
 * default, and refuses everything else with a one-line message naming the file or key. Most tests
 * start from completeFile(), drop or add lines, and pass the result through writeFile() to load();
 * one hands the text straight to read(). A key added at the end stands a second time in the text,
 * and these tests count on the later line winning.
 */
#include "settings/AppSettings.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

// One temporary folder serves all tests and data rows and goes away with the object. Files from
// earlier rows are therefore still there, and tests have to overwrite or remove them.
class TestSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = m_dir.filePath(name);
        // Opening for writing empties an existing file, so a name can be reused. The file closes
        // on return, so its content is on disk before the caller loads it.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    // Gives each required key a made-up value, except the key in skip. With the default empty skip
    // no key is left out.
    static QByteArray completeFile(const QString& skip = {})
    {
        QByteArray text = "; deployment settings\n[General]\n";
        for (const QString& key : AppSettings::requiredKeys()) {
            // DomainName, for one, becomes "DomainName = value-of-DomainName". The refusal test
            // searches messages for that "value-of-" prefix to see whether a value leaked.
            if (key != skip)
                text += key.toUtf8() + " = value-of-" + key.toUtf8() + "\n";
        }
        return text;
    }

private slots:
    void readsEveryRequiredKey()
    {
        QByteArray content = completeFile();
        // Changes the line in place, and ends the address in a slash to show that it is dropped.
        content.replace("DomainName = value-of-DomainName", "DomainName = https://tv.example/");
        content += "TwitterPage = https://twitter.example/channel?lang=ar\n";
        // The outer quotes belong to the file's syntax and are not part of the password.
        content += "FeedPassword = \"pa,ss=w%rd;1\"\n";
        QString error;
        const auto settings = AppSettings::load(writeFile("full.ini", content), &error);
        QVERIFY2(settings, qPrintable(error));
        QCOMPARE(settings->DomainName, QStringLiteral("https://tv.example"));
        QCOMPARE(settings->FeedsLocation, QStringLiteral("https://tv.example/SorvanTvFeeds/"));
        QCOMPARE(settings->ProgramsImagesLocation,
            QStringLiteral("https://tv.example/uploadImages/ProgramsImages/"));
        QCOMPARE(settings->TwitterPage, QStringLiteral("https://twitter.example/channel?lang=ar"));
        // Commas, equals and percent signs stay as written.
        QCOMPARE(settings->FeedPassword, QStringLiteral("pa,ss=w%rd;1"));
        // This and the values below are not in the file either; they are the built-in defaults.
        QCOMPARE(settings->FeedUser, QStringLiteral("SorvanTvMobileAppUsers"));
        QCOMPARE(settings->LiveLinksID, QStringLiteral("14"));
        QCOMPARE(settings->ValDesignWidth, 750.0);
        QCOMPARE(settings->strReleaseText, QStringLiteral("حرر للتحديث"));
    }

    // A value in quotes is taken exactly; one without is taken without the spaces around it.
    void quotedValuesAreExact_data()
    {
        // The line as it stands in the file, and the password expected from it.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("password");
        QTest::newRow("space at the end")
            << QByteArray("FeedPassword = \"secret12 \"") << "secret12 ";
        QTest::newRow("space at the start")
            << QByteArray("FeedPassword=\" secret12\"") << " secret12";
        QTest::newRow("unquoted") << QByteArray("FeedPassword =   secret12  ") << "secret12";
        // Quotes count as a wrapper only around the whole value; within it they are ordinary
        // characters.
        QTest::newRow("quotes inside")
            << QByteArray("FeedPassword = se\"cret\"12") << "se\"cret\"12";
    }

    void quotedValuesAreExact()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, password);
        QString error;
        // The complete file leaves FeedPassword out, so the row's line is the only one that sets
        // it.
        const auto settings = AppSettings::load(
            writeFile("quoted.ini", completeFile("FeedPassword") + line + "\n"), &error);
        QVERIFY2(settings, qPrintable(error));
        QCOMPARE(settings->FeedPassword, password);
    }

    void refusesWithOneLineNamingTheProblem_data()
    {
        // The file's name, its content, and the word the message must contain. Empty content means
        // that no file is written at all.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("mustName");
        QTest::newRow("missing file") << "absent.ini" << QByteArray() << "absent.ini";
        QTest::newRow("missing password")
            << "nopass.ini" << completeFile("FeedPassword") << "FeedPassword";
        QTest::newRow("missing domain")
            << "nodomain.ini" << completeFile("DomainName") << "DomainName";
        // A key that is present but has no value is refused just as a missing one is.
        QTest::newRow("empty value")
            << "empty.ini" << completeFile("ContactEmail") + "ContactEmail =\n"
            << "ContactEmail";
        // Here no key can be named, so the message must name the file.
        QTest::newRow("line without key")
            << "garbage.ini" << QByteArray("just words\n") << "garbage.ini";
        // Endpoint and file names are appended to the folders directly.
        QTest::newRow("feeds folder without its slash")
            << "feeds.ini" << completeFile() + "FeedsLocation = https://tv.example/SorvanTvFeeds\n"
            << "FeedsLocation";
        QTest::newRow("programs pictures without the slash")
            << "programs.ini"
            << completeFile() + "ProgramsImagesLocation = \"https://tv.example/ProgramsImages\"\n"
            << "ProgramsImagesLocation";
        QTest::newRow("banners pictures without the slash")
            << "banners.ini"
            << completeFile() + "BannersImagesLocation = https://tv.example/BannersImages\n"
            << "BannersImagesLocation";
        QTest::newRow("pictures without the slash")
            << "images.ini" << completeFile() + "ImagesLocation = https://tv.example/Images\n"
            << "ImagesLocation";
        // The site's address is checked once its "/" and white space at the end are gone.
        QTest::newRow("domain a slash") << "slash.ini" << completeFile() + "DomainName = /\n"
                                        << "DomainName";
        // The quotes keep the spaces in the value. Trimming then removes everything, and an
        // address with nothing left is refused.
        QTest::newRow("domain slashes")
            << "slashes.ini" << completeFile() + "DomainName = \" / // \"\n"
            << "DomainName";
        // The name is well formed, but no such zone exists.
        QTest::newRow("channel's zone unknown")
            << "zone.ini" << completeFile() + "ChannelTimeZone = Asia/Nowhere\n"
            << "ChannelTimeZone";
    }

    // The site's address loses what its paths would double: white space and "/" at its end.
    void domainNameIsTrimmed_data()
    {
        // The line added to the file, and the address expected once its end is trimmed.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("domain");
        QTest::newRow("as written")
            << QByteArray("DomainName = https://tv.example") << "https://tv.example";
        QTest::newRow("slashes") << QByteArray("DomainName = https://tv.example///")
                                 << "https://tv.example";
        QTest::newRow("quoted spaces")
            << QByteArray("DomainName = \" https://tv.example/ \"") << "https://tv.example";
        // Only the end is trimmed: the slash before "site" stays.
        QTest::newRow("in a folder")
            << QByteArray("DomainName = https://tv.example/site/") << "https://tv.example/site";
    }

    void domainNameIsTrimmed()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, domain);
        QString error;
        // read() takes the text itself, plus a file name, so nothing has to be written to disk.
        const auto settings
            = AppSettings::read(completeFile() + line + "\n", QStringLiteral("domain.ini"), &error);
        QVERIFY2(settings, qPrintable(error));
        QCOMPARE(settings->DomainName, domain);
        QCOMPARE(settings->FeedsLocation, domain + QStringLiteral("/SorvanTvFeeds/"));
        QCOMPARE(settings->programUrl(QStringLiteral("25"), QString()),
            domain + QStringLiteral("/program/25/"));
    }

    // The schedule's times are the channel's: its zone when the settings name one, else the
    // device's.
    void channelZone_data()
    {
        // Each line brings its own line break, so the empty row adds nothing to the file.
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("named") << QByteArray("ChannelTimeZone = Asia/Riyadh\n")
                               << QByteArray("Asia/Riyadh");
        QTest::newRow("offset") << QByteArray("ChannelTimeZone = UTC+03:00\n")
                                << QByteArray("UTC+03:00");
        // The expected zone is asked from the system, so the row holds whatever zone the machine
        // is set to.
        QTest::newRow("not given") << QByteArray() << QTimeZone::systemTimeZoneId();
    }

    void channelZone()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, zone);
        QString error;
        const auto settings
            = AppSettings::load(writeFile("zone.ini", completeFile() + line), &error);
        QVERIFY2(settings, qPrintable(error));
        // Compared by ID, since Asia/Riyadh and UTC+03:00 have the same offset and could not be
        // told apart by the time they give.
        QCOMPARE(settings->channelZone().id(), zone);
    }

    void refusesWithOneLineNamingTheProblem()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, mustName);
        // For the missing-file row only the path is made up; nothing is created there.
        const QString path
            = content.isEmpty() ? m_dir.filePath(fileName) : writeFile(fileName, content);
        QString error;
        QVERIFY(!AppSettings::load(path, &error));
        QVERIFY2(error.contains(mustName), qPrintable(error));
        // The message has to fit on one line whatever went wrong.
        QVERIFY(!error.contains(u'\n'));
        // No value of the file shows up in the message, secrets included.
        QVERIFY2(!error.contains(QLatin1String("value-of-")), qPrintable(error));
    }

    // The zone is a name of the system's list, checked before anything is opened for it: a path
    // to a pipe would hold the start for ever, and any zone file anywhere would be taken.
    void zoneIsANameNeverAPath_data()
    {
        QTest::addColumn<QString>("zone");
        // Three steps up lead from /usr/share/zoneinfo to the root, and a further one stays there.
        // The temporary folder's absolute path then follows, so the name would reach it if it were
        // used as a path.
        const QString up = QStringLiteral("../../../..") + m_dir.path();
        QTest::newRow("up to a pipe") << up + QStringLiteral("/pipe");
        // The file there is a real zone file, so only its place outside the system's list is a
        // reason to refuse it.
        QTest::newRow("up to a zone file") << up + QStringLiteral("/Riyadh");
        QTest::newRow("absolute") << QStringLiteral("/usr/share/zoneinfo/Asia/Riyadh");
        // As a path this leads to a zone that exists, yet the name as written is not in the list.
        QTest::newRow("dot segments") << QStringLiteral("Asia/../Asia/Riyadh");
        QTest::newRow("dot") << QStringLiteral("./Asia/Riyadh");
        QTest::newRow("doubled slash") << QStringLiteral("Asia//Riyadh");
        // 205 characters in all: "Asia/" and 200 letters.
        QTest::newRow("too long") << QStringLiteral("Asia/") + QString(200, u'R');
        // Code that treats the name as a C string would stop at the NUL and see the valid
        // "Asia/Riyadh".
        QTest::newRow("nul") << QStringLiteral("Asia/Riyadh") + QChar(0) + QStringLiteral("x");
    }

    void zoneIsANameNeverAPath()
    {
        QFETCH(QString, zone);
        const QByteArray pipe = QFile::encodeName(m_dir.filePath(QStringLiteral("pipe")));
        // The folder is shared by the rows and mkfifo() fails on an existing name, so the pipe is
        // made only once.
        if (!QFile::exists(m_dir.filePath(QStringLiteral("pipe"))))
            QVERIFY(::mkfifo(pipe.constData(), 0600) == 0);
        // QFile::copy() does not overwrite, so the copy from the row before has to go first.
        QFile::remove(m_dir.filePath(QStringLiteral("Riyadh")));
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/zoneinfo/Asia/Riyadh"),
            m_dir.filePath(QStringLiteral("Riyadh"))));
        QString error;
        // Opening the pipe to read would block, as nothing writes to it. A loader that did so
        // would hang here instead of failing.
        QVERIFY(!AppSettings::load(
            writeFile("zone.ini", completeFile() + "ChannelTimeZone = " + zone.toUtf8() + "\n"),
            &error));
        QVERIFY2(error.contains(QLatin1String("ChannelTimeZone")), qPrintable(error));
        QVERIFY(!error.contains(u'\n'));
    }

    // Only a regular file of at most 64 KiB is read, never through a link and never waited on.
    void refusesWhatIsNoSettingsFile_data()
    {
        // The kind picks the branch that prepares the path, and is also the file's name without
        // ".ini".
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("mustSay");
        QTest::newRow("over 64 KiB") << "large"
                                     << "64 KiB";
        QTest::newRow("300 MB") << "huge"
                                << "64 KiB";
        QTest::newRow("pipe") << "pipe"
                              << "not a regular file";
        QTest::newRow("folder") << "folder"
                                << "not a regular file";
        QTest::newRow("link") << "link"
                              << "link";
    }

    void refusesWhatIsNoSettingsFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, mustSay);
        const QString path = m_dir.filePath(kind + QStringLiteral(".ini"));
        const QByteArray native = QFile::encodeName(path);
        QFile::remove(path);
        if (kind == u"large") {
            QByteArray content = completeFile();
            // Fills the file up to one byte over the limit. The 3 stands for "; " and the line
            // break: after 1000 bytes of settings, 64534 letters bring the total to 65537.
            content += "; " + QByteArray(64 * 1024 + 1 - content.size() - 3, 'x') + '\n';
            QCOMPARE(content.size(), 64 * 1024 + 1);
            writeFile(kind + QStringLiteral(".ini"), content);
        } else if (kind == u"huge") {
            writeFile(kind + QStringLiteral(".ini"), completeFile());
            // Makes the file longer without writing the data; the added part reads as zeros. The
            // row is quick only if the size is checked before the content is read.
            QVERIFY(::truncate(native.constData(), 300'000'000) == 0);
        } else if (kind == u"pipe") {
            // A pipe without a writer, so opening it in the usual way to read would wait.
            QVERIFY(::mkfifo(native.constData(), 0600) == 0);
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkpath(path));
        } else {
            // The target is a complete, valid file, so the link itself is the only reason left to
            // refuse.
            const QString target = writeFile(QStringLiteral("target.ini"), completeFile());
            QVERIFY(QFile::link(target, path));
        }
        QString error;
        QVERIFY(!AppSettings::load(path, &error));
        QVERIFY2(error.contains(mustSay), qPrintable(error));
        // The message names the path that was asked for; for the link that is link.ini, not
        // target.ini.
        QVERIFY2(error.contains(kind + QStringLiteral(".ini")), qPrintable(error));
        QVERIFY(!error.contains(u'\n'));
    }

    void largestFileIsRead()
    {
        QByteArray content = completeFile();
        // The same filling as for the "large" file but one byte shorter, 65536 in all: the limit
        // itself is still allowed. The filling is a comment line, so it changes no setting.
        content += "; " + QByteArray(64 * 1024 - content.size() - 3, 'x') + '\n';
        QCOMPARE(content.size(), 64 * 1024);
        QString error;
        QVERIFY2(AppSettings::load(writeFile("full.ini", content), &error), qPrintable(error));
    }

    void unreadableFile()
    {
        // Permission bits don't keep root from reading, so the refusal could not be seen.
        if (geteuid() == 0)
            QSKIP("root reads every file");
        const QString path = writeFile("locked.ini", completeFile());
        // Leaves the owner only the right to write, so opening the file to read fails although it
        // exists and its content is valid.
        QFile::setPermissions(path, QFile::WriteOwner);
        QString error;
        QVERIFY(!AppSettings::load(path, &error));
        QVERIFY(error.contains(QLatin1String("locked.ini")));
    }
};

// Needs no GUI and so runs without a display, on a core application only.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
