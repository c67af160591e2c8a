#include "identity/FileSerializer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

class TestDeviceIdentity : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;

    FileSerializer serializer() const { return FileSerializer(m_folder); }

    void writeRaw(const QByteArray& bytes)
    {
        QDir().mkpath(m_folder);
        QFile file(serializer().filePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    void store(const QString& uuid)
    {
        UserPrefs record;
        record.UUID = uuid;
        QVERIFY(serializer().writeObjectToFile(record));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // A folder that does not exist yet, as on a fresh installation.
        m_folder = m_dir->filePath(QStringLiteral("private/data"));
    }

    void firstObtainCreatesThenKeeps()
    {
        QVERIFY(!QFile::exists(serializer().filePath()));
        const QString first = obtainDeviceId(serializer());
        QVERIFY(first.size() >= UserPrefs::minimumIdLength);
        QVERIFY(QFile::exists(serializer().filePath()));
        QCOMPARE(serializer().filePath().section(u'/', -1), QStringLiteral("lisvo.kp"));
        QCOMPARE(obtainDeviceId(serializer()), first);
        QCOMPARE(readDeviceId(serializer()), std::optional<QString>(first));
    }

    void recordReadsBackWhole()
    {
        UserPrefs record;
        record.UUID = QStringLiteral("0123456789abcdef");
        QVERIFY(serializer().writeObjectToFile(record));
        const auto back = serializer().readObjectFromFile();
        QVERIFY(back);
        QCOMPARE(*back, record);
        QCOMPARE(back->Font, QStringLiteral("Set Off"));
        QCOMPARE(back->Push, QStringLiteral("Set ALL"));
        QCOMPARE(back->showViews, QStringLiteral("No"));
    }

    void shortIdentifiersAreReplaced_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("initial space") << " " << false;
        QTest::newRow("seven characters") << "abcdefg" << false;
        QTest::newRow("eight characters") << "abcdefgh" << true;
    }

    void shortIdentifiersAreReplaced()
    {
        QFETCH(QString, stored);
        QFETCH(bool, kept);
        store(stored);
        const QString id = obtainDeviceId(serializer());
        QCOMPARE(id == stored, kept);
        // A replacement is written, so the next run finds it.
        QCOMPARE(readDeviceId(serializer()), std::optional<QString>(id));
    }

    void readingNeverWrites()
    {
        QCOMPARE(readDeviceId(serializer()), std::nullopt);
        QVERIFY(!QFile::exists(serializer().filePath()));
        QVERIFY(!QDir(m_folder).exists());
        // A short stored value is read as it is, not replaced.
        store(QStringLiteral("abc"));
        QCOMPARE(readDeviceId(serializer()), std::optional<QString>(QStringLiteral("abc")));
        QCOMPARE(readDeviceId(serializer()), std::optional<QString>(QStringLiteral("abc")));
    }

    void unusableFilesCountAsMissing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut short")
            << QByteArray("{\"format\":\"sorvantv-userprefs\",\"version\":1,\"UUID\":\"0123456789");
        QTest::newRow("other format") << QByteArray::fromHex("000102676172626167650aff");
        QTest::newRow("other version") << QByteArray(
            "{\"format\":\"sorvantv-userprefs\",\"version\":2,\"UUID\":\"0123456789\","
            "\"Font\":\"Set Off\",\"Push\":\"Set ALL\",\"showViews\":\"No\"}");
        QTest::newRow("foreign json") << QByteArray("{\"UUID\":\"0123456789\"}");
        QTest::newRow("field of another type")
            << QByteArray("{\"format\":\"sorvantv-userprefs\",\"version\":1,\"UUID\":12345678,"
                          "\"Font\":\"Set Off\",\"Push\":\"Set ALL\",\"showViews\":\"No\"}");
    }

    void unusableFilesCountAsMissing()
    {
        QFETCH(QByteArray, bytes);
        writeRaw(bytes);
        QCOMPARE(readDeviceId(serializer()), std::nullopt);
        const QString id = obtainDeviceId(serializer());
        QVERIFY(id.size() >= UserPrefs::minimumIdLength);
        QCOMPARE(readDeviceId(serializer()), std::optional<QString>(id));
    }

    void fileIsPrivate()
    {
        obtainDeviceId(serializer());
        QCOMPARE(QFile::permissions(serializer().filePath())
                & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
            QFile::Permissions());
        // Replacing the file keeps it private.
        store(QStringLiteral("replacement-id"));
        QCOMPARE(
            QFile::permissions(serializer().filePath()) & (QFile::ReadGroup | QFile::ReadOther),
            QFile::Permissions());
    }

    // The file gets its own mode; a folder made for it is private, one that was there keeps its
    // mode.
    void onlyTheFileAndANewFolderArePrivate()
    {
        const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        obtainDeviceId(serializer());
        QCOMPARE(
            QFile::permissions(m_folder) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            owner);

        const QString shared = m_dir->filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        const QFile::Permissions open
            = owner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(shared, open));
        const FileSerializer inShared(shared);
        UserPrefs record;
        record.UUID = QStringLiteral("0123456789abcdef");
        QVERIFY(inShared.writeObjectToFile(record));
        QCOMPARE(
            QFile::permissions(shared) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            open);
        QCOMPARE(QFile::permissions(inShared.filePath())
                & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
            QFile::ReadOwner | QFile::WriteOwner);
    }

    void failedWriteLeavesPreviousFile()
    {
        store(QStringLiteral("previous-identifier"));
        // A write that cannot finish (here: a folder where the temporary file would go is not
        // writable) must not damage what was there.
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        UserPrefs other;
        other.UUID = QStringLiteral("other-identifier");
        QVERIFY(!serializer().writeObjectToFile(other));
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(readDeviceId(serializer()),
            std::optional<QString>(QStringLiteral("previous-identifier")));
    }
};

QTEST_GUILESS_MAIN(TestDeviceIdentity)
#include "tst_deviceidentity.moc"
