#include "settings/AppSettings.h"

#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

class TestSettings : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    static QByteArray completeFile(const QString& skip = {})
    {
        QByteArray text = "; deployment settings\n[General]\n";
        for (const QString& key : AppSettings::requiredKeys()) {
            if (key != skip)
                text += key.toUtf8() + " = value-of-" + key.toUtf8() + "\n";
        }
        return text;
    }

private slots:
    void readsEveryRequiredKey()
    {
        QByteArray content = completeFile();
        content.replace("DomainName = value-of-DomainName", "DomainName = https://tv.example/");
        content += "TwitterPage = https://twitter.example/channel?lang=ar\n";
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
        QCOMPARE(settings->FeedUser, QStringLiteral("SorvanTvMobileAppUsers"));
        QCOMPARE(settings->LiveLinksID, QStringLiteral("14"));
        QCOMPARE(settings->ValDesignWidth, 750.0);
        QCOMPARE(settings->strReleaseText, QStringLiteral("حرر للتحديث"));
    }

    // A value in quotes is taken exactly; one without is taken without the spaces around it.
    void quotedValuesAreExact_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("password");
        QTest::newRow("space at the end")
            << QByteArray("FeedPassword = \"secret12 \"") << "secret12 ";
        QTest::newRow("space at the start")
            << QByteArray("FeedPassword=\" secret12\"") << " secret12";
        QTest::newRow("unquoted") << QByteArray("FeedPassword =   secret12  ") << "secret12";
        QTest::newRow("quotes inside")
            << QByteArray("FeedPassword = se\"cret\"12") << "se\"cret\"12";
    }

    void quotedValuesAreExact()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, password);
        QString error;
        const auto settings = AppSettings::load(
            writeFile("quoted.ini", completeFile("FeedPassword") + line + "\n"), &error);
        QVERIFY2(settings, qPrintable(error));
        QCOMPARE(settings->FeedPassword, password);
    }

    void refusesWithOneLineNamingTheProblem_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("mustName");
        QTest::newRow("missing file") << "absent.ini" << QByteArray() << "absent.ini";
        QTest::newRow("missing password")
            << "nopass.ini" << completeFile("FeedPassword") << "FeedPassword";
        QTest::newRow("missing domain")
            << "nodomain.ini" << completeFile("DomainName") << "DomainName";
        QTest::newRow("empty value")
            << "empty.ini" << completeFile("ContactEmail") + "ContactEmail =\n"
            << "ContactEmail";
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
        QTest::newRow("channel's zone unknown")
            << "zone.ini" << completeFile() + "ChannelTimeZone = Asia/Nowhere\n"
            << "ChannelTimeZone";
    }

    // The schedule's times are the channel's: its zone when the settings name one, else the
    // device's.
    void channelZone_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("named") << QByteArray("ChannelTimeZone = Asia/Riyadh\n")
                               << QByteArray("Asia/Riyadh");
        QTest::newRow("offset") << QByteArray("ChannelTimeZone = UTC+03:00\n")
                                << QByteArray("UTC+03:00");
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
        QCOMPARE(settings->channelZone().id(), zone);
    }

    void refusesWithOneLineNamingTheProblem()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, mustName);
        const QString path
            = content.isEmpty() ? m_dir.filePath(fileName) : writeFile(fileName, content);
        QString error;
        QVERIFY(!AppSettings::load(path, &error));
        QVERIFY2(error.contains(mustName), qPrintable(error));
        QVERIFY(!error.contains(u'\n'));
        // No value of the file shows up in the message, secrets included.
        QVERIFY2(!error.contains(QLatin1String("value-of-")), qPrintable(error));
    }

    void unreadableFile()
    {
        if (geteuid() == 0)
            QSKIP("root reads every file");
        const QString path = writeFile("locked.ini", completeFile());
        QFile::setPermissions(path, QFile::WriteOwner);
        QString error;
        QVERIFY(!AppSettings::load(path, &error));
        QVERIFY(error.contains(QLatin1String("locked.ini")));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
