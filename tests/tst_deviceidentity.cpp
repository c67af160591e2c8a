#include "identity/FileSerializer.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What sits under the file's name, seen without following a link.
struct Entry
{
    bool exists = false;
    mode_t type = 0;
    mode_t mode = 0;
};

Entry entryAt(const QString& path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return { true, mode_t(status.st_mode & S_IFMT), mode_t(status.st_mode & 07777) };
}

QStringList leftovers(const QString& folder)
{
    return QDir(folder).entryList(
        { QStringLiteral("lisvo.kp.*") }, QDir::Files | QDir::System | QDir::Hidden);
}

} // namespace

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
        // Long enough, but not of the form the app writes: no identifier of this app's.
        QTest::newRow("eight characters") << "abcdefgh" << false;
        QTest::newRow("written form") << "4b1c2a9e-7f0d-4c55-9e61-0a2b3c4d5e6f" << true;
        QTest::newRow("capitals") << "4B1C2A9E-7F0D-4C55-9E61-0A2B3C4D5E6F" << true;
        QTest::newRow("braces") << "{4b1c2a9e-7f0d-4c55-9e61-0a2b3c4d5e6f}" << false;
        QTest::newRow("line break") << "4b1c2a9e-7f0d-4c55-9e61-0a2b3c4d5e6f\n" << false;
        QTest::newRow("60000 characters") << QString(60'000, u'a') << false;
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
        // A stored value of the app's form is read as it is; one of another form reads as none,
        // and neither is replaced.
        const QString id = QStringLiteral("4b1c2a9e-7f0d-4c55-9e61-0a2b3c4d5e6f");
        store(id);
        QCOMPARE(readDeviceId(serializer()), std::optional<QString>(id));
        QCOMPARE(readDeviceId(serializer()), std::optional<QString>(id));
        store(QStringLiteral("abc"));
        QCOMPARE(readDeviceId(serializer()), std::nullopt);
        QCOMPARE(serializer().readObjectFromFile()->UUID, QStringLiteral("abc"));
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
        store(QStringLiteral("11111111-2222-4333-8444-555555555555"));
        // A write that cannot finish (here: a folder where the temporary file would go is not
        // writable) must not damage what was there.
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
        UserPrefs other;
        other.UUID = QStringLiteral("bbbbbbbb-cccc-4ddd-8eee-ffffffffffff");
        QVERIFY(!serializer().writeObjectToFile(other));
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(readDeviceId(serializer()),
            std::optional<QString>(QStringLiteral("11111111-2222-4333-8444-555555555555")));
    }

    // Whatever is found under the file's name that is not a regular file reads as no record, at
    // once, and the next obtain replaces it by a private regular file without touching anything
    // it pointed to.
    void foreignEntriesAreReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "fifo";
        QTest::newRow("link to a file outside") << "link";
        QTest::newRow("link to nowhere") << "dangling";
        QTest::newRow("link to a folder") << "folderlink";
        QTest::newRow("empty folder") << "folder";
        QTest::newRow("folder with files") << "fullfolder";
    }

    void foreignEntriesAreReplaced()
    {
        QFETCH(QString, kind);
        QVERIFY(QDir().mkpath(m_folder));
        const QString path = serializer().filePath();
        const QByteArray native = QFile::encodeName(path);
        const QString outside = m_dir->filePath(QStringLiteral("outside"));
        const QByteArray outsideBytes("{\"format\":\"sorvantv-userprefs\",\"version\":1,"
                                      "\"UUID\":\"outside-identifier\",\"Font\":\"Set Off\","
                                      "\"Push\":\"Set ALL\",\"showViews\":\"No\"}");
        if (kind == u"fifo") {
            QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        } else if (kind == u"link") {
            QFile file(outside);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(outsideBytes);
            file.close();
            QVERIFY(QFile::setPermissions(outside,
                QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
            QCOMPARE(::symlink(QFile::encodeName(outside).constData(), native.constData()), 0);
        } else if (kind == u"dangling") {
            QCOMPARE(::symlink(QFile::encodeName(outside).constData(), native.constData()), 0);
        } else if (kind == u"folderlink") {
            QVERIFY(QDir().mkpath(outside));
            QCOMPARE(::symlink(QFile::encodeName(outside).constData(), native.constData()), 0);
        } else {
            QVERIFY(QDir().mkpath(path));
            if (kind == u"fullfolder") {
                QVERIFY(QDir().mkpath(path + QStringLiteral("/inner")));
                QFile file(path + QStringLiteral("/inner/data"));
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        const Entry before = entryAt(outside);

        QCOMPARE(readDeviceId(serializer()), std::nullopt);
        const QString id = obtainDeviceId(serializer());
        QVERIFY(id.size() >= UserPrefs::minimumIdLength);
        QVERIFY(id != u"outside-identifier");
        const Entry after = entryAt(path);
        QCOMPARE(after.type, mode_t(S_IFREG));
        QCOMPARE(after.mode, mode_t(0600));
        // The same identifier from now on, not a new one on every call.
        QCOMPARE(obtainDeviceId(serializer()), id);
        QCOMPARE(readDeviceId(serializer()), std::optional<QString>(id));

        // What a link pointed to is as it was, and a dangling link made nothing.
        const Entry outsideNow = entryAt(outside);
        QCOMPARE(outsideNow.exists, before.exists);
        QCOMPARE(outsideNow.type, before.type);
        QCOMPARE(outsideNow.mode, before.mode);
        if (kind == u"link") {
            QFile file(outside);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), outsideBytes);
        }
        if (kind == u"folderlink")
            QVERIFY(QDir(outside).isEmpty(
                QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // Temporary files that a cut-off write left are removed by the next write; other names that
    // merely start alike are not ours and stay.
    void leftoverTemporaryFilesAreRemoved()
    {
        store(QStringLiteral("11111111-2222-4333-8444-555555555555"));
        const QStringList ours { QStringLiteral("lisvo.kp.a1B2c3"),
            QStringLiteral("lisvo.kp.XyZ789") };
        const QStringList theirs { QStringLiteral("lisvo.kp.bak"),
            QStringLiteral("lisvo.kp.1234567") };
        for (const QString& name : ours + theirs) {
            QFile file(QDir(m_folder).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("{\"UUID\":");
        }
        store(QStringLiteral("66666666-7777-4888-9999-aaaaaaaaaaaa"));
        QStringList expected = theirs;
        expected.sort();
        QStringList found = leftovers(m_folder);
        found.sort();
        QCOMPARE(found, expected);
        QCOMPARE(readDeviceId(serializer()),
            std::optional<QString>(QStringLiteral("66666666-7777-4888-9999-aaaaaaaaaaaa")));
    }

    // A writer killed at any point leaves no file, the old record or the new one: never a torn
    // or foreign record, never a file others can read. The writer is a forked copy of this
    // process; the parent kills it after a random amount of its own work once the child is
    // about to write, and steers that amount so that the kills fall on both sides of the
    // rename (no clock involved).
    void killedWriterNeverTearsTheFile()
    {
        const mode_t previousMask = ::umask(022);
        const auto restoreMask = qScopeGuard([previousMask] { ::umask(previousMask); });
        UserPrefs oldRecord;
        oldRecord.UUID = QStringLiteral("old-identifier-0123456789");
        UserPrefs newRecord;
        newRecord.UUID = QStringLiteral("new-identifier-9876543210");
        newRecord.Font = QStringLiteral("Set On");

        std::mt19937 random(20261223);
        double spin = 2000;
        int absent = 0, kept = 0, replaced = 0, cutWithLeftover = 0;
        constexpr int rounds = 1000;
        for (int round = 0; round < rounds; ++round) {
            // Each write also clears what the last killed writer left.
            const bool startEmpty = round % 10 == 0;
            if (startEmpty) {
                ::unlink(QFile::encodeName(serializer().filePath()).constData());
                removeTemporaries();
            } else {
                QVERIFY(serializer().writeObjectToFile(oldRecord));
                QCOMPARE(leftovers(m_folder), QStringList());
            }

            int ready[2];
            QCOMPARE(::pipe(ready), 0);
            const pid_t child = ::fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                ::close(ready[0]);
                const char byte = 1;
                [[maybe_unused]] const auto sent = ::write(ready[1], &byte, 1);
                serializer().writeObjectToFile(newRecord);
                ::_exit(0);
            }
            ::close(ready[1]);
            char byte;
            [[maybe_unused]] const auto got = ::read(ready[0], &byte, 1);
            ::close(ready[0]);
            const auto limit = std::uniform_int_distribution<long>(0, long(2 * spin))(random);
            // A busy wait of random length that the compiler cannot drop.
            [[maybe_unused]] volatile long spun = 0;
            for (long i = 0; i < limit; ++i)
                spun = i;
            ::kill(child, SIGKILL);
            int status = 0;
            QCOMPARE(::waitpid(child, &status, 0), child);

            const Entry entry = entryAt(serializer().filePath());
            if (!entry.exists) {
                QVERIFY2(startEmpty, "the old record vanished");
                ++absent;
            } else {
                QCOMPARE(entry.type, mode_t(S_IFREG));
                QCOMPARE(entry.mode, mode_t(0600));
                const auto record = serializer().readObjectFromFile();
                QVERIFY2(record, "a torn record");
                QVERIFY(*record == newRecord || (!startEmpty && *record == oldRecord));
                if (*record == newRecord) {
                    ++replaced;
                    spin = spin * 0.9;
                } else {
                    ++kept;
                    spin = spin * 1.1 + 1;
                }
            }
            if (!leftovers(m_folder).isEmpty())
                ++cutWithLeftover;
        }
        qInfo("%d kills: %d before the first file, %d kept the old record, %d had the new one, "
              "%d left a temporary file",
            rounds, absent, kept, replaced, cutWithLeftover);
        QVERIFY(kept > 0);
        QVERIFY(replaced > 0);
        store(QStringLiteral("final-identifier"));
        QCOMPARE(leftovers(m_folder), QStringList());
    }

private:
    void removeTemporaries()
    {
        for (const QString& name : leftovers(m_folder))
            QFile::remove(QDir(m_folder).filePath(name));
    }
};

QTEST_GUILESS_MAIN(TestDeviceIdentity)
#include "tst_deviceidentity.moc"
