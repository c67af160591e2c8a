#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The one settings record. Fixed values are set here; deployment values (addresses, identifiers,
// passwords) come from an INI file whose keys are named as the fields.
struct AppSettings
{
    Q_GADGET
    QML_VALUE_TYPE(appSettings)
    QML_UNCREATABLE("The settings come from the application object")

    Q_PROPERTY(QString DomainName MEMBER DomainName CONSTANT)
    Q_PROPERTY(QString FeedsLocation MEMBER FeedsLocation CONSTANT)
    Q_PROPERTY(QString ImagesLocation MEMBER ImagesLocation CONSTANT)
    Q_PROPERTY(QString ProgramsImagesLocation MEMBER ProgramsImagesLocation CONSTANT)
    Q_PROPERTY(QString BannersImagesLocation MEMBER BannersImagesLocation CONSTANT)
    Q_PROPERTY(QString LiveThumbnailLocation MEMBER LiveThumbnailLocation CONSTANT)
    Q_PROPERTY(QString FacebookPage MEMBER FacebookPage CONSTANT)
    Q_PROPERTY(QString TwitterPage MEMBER TwitterPage CONSTANT)
    Q_PROPERTY(QString YouTubePage MEMBER YouTubePage CONSTANT)
    Q_PROPERTY(QString InstagramPage MEMBER InstagramPage CONSTANT)
    Q_PROPERTY(QString ContactPhone1 MEMBER ContactPhone1 CONSTANT)
    Q_PROPERTY(QString ContactPhone2 MEMBER ContactPhone2 CONSTANT)
    Q_PROPERTY(QString ContactEmail MEMBER ContactEmail CONSTANT)
    Q_PROPERTY(double ValDesignWidth MEMBER ValDesignWidth CONSTANT)
    Q_PROPERTY(QString strPullText MEMBER strPullText CONSTANT)
    Q_PROPERTY(QString strReleaseText MEMBER strReleaseText CONSTANT)
    Q_PROPERTY(QString strLoadingText MEMBER strLoadingText CONSTANT)

public:
    // Deployment values. The folders default to their place under DomainName.
    QString DomainName;
    QString FeedsLocation;
    QString ImagesLocation;
    QString ProgramsImagesLocation;
    QString BannersImagesLocation;
    QString FeedPassword;
    QString GAAnalyticsAccount;
    QString PushSenderID;
    QString LiveLinksLocation;
    QString LiveLinksPassword;
    QString LiveThumbnailLocation;
    QString MobileFeedLocation;
    QString YouTubeEmbedLocation;
    QString FacebookAppID;
    QString FacebookPage;
    QString TwitterPage;
    QString YouTubePage;
    QString InstagramPage;
    QString ContactPhone1;
    QString ContactPhone2;
    QString ContactEmail;
    QString ContactMapAddress;
    // Where the desktop analytics client posts screen views; empty means no analytics.
    QString AnalyticsCollectionLocation;
    // The time zone the schedule's days and times are given in (a name of the system's zone list
    // such as "Asia/Riyadh"); empty means the device's own zone.
    QString ChannelTimeZone;

    // Fixed values.
    QString FeedUser = QStringLiteral("SorvanTvMobileAppUsers");
    QString LiveLinksID = QStringLiteral("14");
    double ValDesignWidth = 750;
    QString strPullText = QStringLiteral("اسحب للتحديث...");
    QString strReleaseText = QStringLiteral("حرر للتحديث");
    QString strLoadingText = QStringLiteral("تحميل...");

    // Builds the record from key/value pairs, each value taken as given but DomainName, which
    // loses white space and "/" at its end. On a required key missing (or, for DomainName, empty
    // once so trimmed), or a folder (FeedsLocation, the picture folders) that does not end in "/",
    // returns nothing and puts the key's name into `badKey` and, when given, the reason into
    // `reason`.
    static std::optional<AppSettings> fromValues(
        const QMap<QString, QString>& values, QString* badKey, QString* reason = nullptr);

    // A settings file is a page of short lines; anything larger is not one.
    static constexpr qint64 maxFileBytes = 64 * 1024;
    // The longest name of the system's zone list is some thirty characters.
    static constexpr int maxZoneNameLength = 64;

    // Reads an INI file: a regular file (never through a link) of at most maxFileBytes. On
    // failure returns nothing and a one-line reason that names the file or
    // the key, never a value.
    static std::optional<AppSettings> load(const QString& path, QString* error);
    // The same from the file's content; `path` only names it in the reason.
    static std::optional<AppSettings> read(
        const QByteArray& content, const QString& path, QString* error);

    // The keys that a settings file must hold.
    static QStringList requiredKeys();

    // The zone of ChannelTimeZone, or the device's own.
    QTimeZone channelZone() const;

    // The program's page on the channel's site: DomainName + "/program/" + id + "/" + slug.
    QString programUrl(const QString& id, const QString& slug) const;
};
