#include "AppSettings.h"

#include "storage/PrivateFile.h"

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Key
{
    const char* name;
    QString AppSettings::*field;
    bool required;
};

// Every key a settings file may hold. The folders are optional: they default to their path under
// DomainName.
const Key keys[] = {
    { "DomainName", &AppSettings::DomainName, true },
    { "FeedsLocation", &AppSettings::FeedsLocation, false },
    { "ImagesLocation", &AppSettings::ImagesLocation, false },
    { "ProgramsImagesLocation", &AppSettings::ProgramsImagesLocation, false },
    { "BannersImagesLocation", &AppSettings::BannersImagesLocation, false },
    { "FeedUser", &AppSettings::FeedUser, false },
    { "FeedPassword", &AppSettings::FeedPassword, true },
    { "GAAnalyticsAccount", &AppSettings::GAAnalyticsAccount, true },
    { "PushSenderID", &AppSettings::PushSenderID, true },
    { "LiveLinksLocation", &AppSettings::LiveLinksLocation, true },
    { "LiveLinksPassword", &AppSettings::LiveLinksPassword, true },
    { "LiveLinksID", &AppSettings::LiveLinksID, false },
    { "LiveThumbnailLocation", &AppSettings::LiveThumbnailLocation, true },
    { "MobileFeedLocation", &AppSettings::MobileFeedLocation, true },
    { "YouTubeEmbedLocation", &AppSettings::YouTubeEmbedLocation, true },
    { "FacebookAppID", &AppSettings::FacebookAppID, true },
    { "FacebookPage", &AppSettings::FacebookPage, true },
    { "TwitterPage", &AppSettings::TwitterPage, true },
    { "YouTubePage", &AppSettings::YouTubePage, true },
    { "InstagramPage", &AppSettings::InstagramPage, true },
    { "ContactPhone1", &AppSettings::ContactPhone1, true },
    { "ContactPhone2", &AppSettings::ContactPhone2, true },
    { "ContactEmail", &AppSettings::ContactEmail, true },
    { "ContactMapAddress", &AppSettings::ContactMapAddress, true },
    { "AnalyticsCollectionLocation", &AppSettings::AnalyticsCollectionLocation, false },
    { "ChannelTimeZone", &AppSettings::ChannelTimeZone, false },
};

// A zone is a name of the system's list ("Asia/Riyadh", "UTC+03:00"), never a path: Qt opens
// the zone file under that name, so "../" or a name of something that is not a zone file would
// be read, or waited on, as it stands. The name is checked as text first, so that nothing is
// opened for a value that cannot be a zone's.
bool isKnownZone(const QString& name)
{
    static const QRegularExpression form(
        QStringLiteral("^[A-Za-z0-9_+-]+(?::[0-9]{2})?(?:/[A-Za-z0-9_+-]+)*$"));
    if (name.size() > AppSettings::maxZoneNameLength || !form.match(name).hasMatch())
        return false;
    return QTimeZone::availableTimeZoneIds().contains(name.toLatin1());
}

} // namespace

QStringList AppSettings::requiredKeys()
{
    QStringList names;
    for (const Key& key : keys) {
        if (key.required)
            names << QString::fromLatin1(key.name);
    }
    return names;
}

std::optional<AppSettings> AppSettings::fromValues(
    const QMap<QString, QString>& values, QString* badKey, QString* reason)
{
    auto refuse = [&](const QString& name, const char* why) {
        if (badKey)
            *badKey = name;
        if (reason)
            *reason = QString::fromLatin1(why);
        return std::nullopt;
    };
    AppSettings settings;
    for (const Key& key : keys) {
        const QString name = QString::fromLatin1(key.name);
        QString value = values.value(name);
        if (key.field == &AppSettings::DomainName && !value.trimmed().isEmpty()) {
            // Paths are appended to the site's address with a "/" of their own, so it is kept
            // without white space or a "/" at its end, and checked as it will be used: "/" alone
            // would leave nothing, and every address would be relative.
            for (value = value.trimmed(); value.endsWith(u'/'); value = value.trimmed())
                value.chop(1);
            if (value.isEmpty())
                return refuse(name, "holds no address before its \"/\"");
        }
        if (!value.trimmed().isEmpty())
            settings.*key.field = value;
        else if (key.required)
            return refuse(name, "is missing");
    }
    // Endpoint and file names are appended to these folders as they are, so a folder without its
    // "/" would run into the name.
    for (const char* folder :
        { "FeedsLocation", "ImagesLocation", "ProgramsImagesLocation", "BannersImagesLocation" }) {
        const QString value = values.value(QString::fromLatin1(folder));
        if (!value.trimmed().isEmpty() && !value.endsWith(u'/'))
            return refuse(QString::fromLatin1(folder), "does not end in \"/\"");
    }
    settings.ChannelTimeZone = settings.ChannelTimeZone.trimmed();
    if (!settings.ChannelTimeZone.isEmpty() && !isKnownZone(settings.ChannelTimeZone))
        return refuse(QStringLiteral("ChannelTimeZone"), "is not a known time zone");
    auto defaultFolder = [&](QString& folder, const char* path) {
        if (folder.isEmpty())
            folder = settings.DomainName + QLatin1String(path);
    };
    defaultFolder(settings.FeedsLocation, "/SorvanTvFeeds/");
    defaultFolder(settings.ImagesLocation, "/Images/");
    defaultFolder(settings.ProgramsImagesLocation, "/uploadImages/ProgramsImages/");
    defaultFolder(settings.BannersImagesLocation, "/uploadImages/BannersImages/");
    return settings;
}

std::optional<AppSettings> AppSettings::load(const QString& path, QString* error)
{
    auto fail = [error, &path](const char* why) {
        if (error)
            *error = QStringLiteral("settings file %1 %2").arg(path, QLatin1String(why));
        return std::nullopt;
    };
    // Opened without following a link and without waiting on whatever sits under the name (a
    // pipe would hold the start for ever), and read only up to its limit.
    const QByteArray native = QFile::encodeName(path);
    struct stat status;
    if (::lstat(native.constData(), &status) != 0)
        return fail(errno == ENOENT ? "does not exist" : "cannot be read");
    if (S_ISLNK(status.st_mode)) {
        struct stat target;
        return fail(::stat(native.constData(), &target) != 0
                ? "does not exist (it is a link to nothing)"
                : "cannot be read: it is a symbolic link, which is not followed");
    }
    if (!S_ISREG(status.st_mode))
        return fail("cannot be read: it is not a regular file");
    if (status.st_size > maxFileBytes)
        return fail("cannot be read: it is larger than 64 KiB");
    const std::optional<QByteArray> content = PrivateFile::read(path, maxFileBytes);
    if (!content)
        return fail("cannot be read");
    return read(*content, path, error);
}

std::optional<AppSettings> AppSettings::read(
    const QByteArray& content, const QString& path, QString* error)
{
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    // Plain "key = value" lines; values are taken as written (QSettings would split them at
    // commas and decode percent signs). Sections, blank lines and comments are skipped.
    QMap<QString, QString> values;
    const QStringList lines = QString::fromUtf8(content).split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')
            || line.startsWith(u'['))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            return fail(QStringLiteral("settings file %1 has a line without a key").arg(path));
        // A value in quotes is taken exactly, spaces at its ends included.
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        values.insert(line.left(eq).trimmed(), value);
    }

    QString key;
    QString reason;
    auto settings = fromValues(values, &key, &reason);
    if (!settings)
        return fail(QStringLiteral("settings file %1: the key %2 %3").arg(path, key, reason));
    return settings;
}

QTimeZone AppSettings::channelZone() const
{
    if (ChannelTimeZone.isEmpty() || !isKnownZone(ChannelTimeZone))
        return QTimeZone::systemTimeZone();
    return QTimeZone(ChannelTimeZone.toLatin1());
}

QString AppSettings::programUrl(const QString& id, const QString& slug) const
{
    return DomainName + QLatin1String("/program/") + id + u'/' + slug;
}
