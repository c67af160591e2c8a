#include "DesktopPlatform.h"

#include "AppSettings.h"
#include "HttpAnalytics.h"
#include "QtClock.h"

#include <QDesktopServices>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

namespace {

class UnsupportedPush final : public PushClient
{
public:
    bool isSupported() const override { return false; }
    bool areNotificationsAvailable() const override { return false; }
    void initialize(const QString&, bool) override { }
};

class DesktopOpener final : public SystemOpener
{
public:
    bool open(const QUrl& address) override { return QDesktopServices::openUrl(address); }
};

class NoSharing final : public SocialSharing
{
public:
    bool isSupported() const override { return false; }
    bool supportsFacebook() const override { return false; }
    void setup(const QString&, const QString&) override { }
    void shareOnFacebook(const QString&, const QUrl&) override { }
    void shareOnTwitter(const QString&, const QUrl&) override { }
};

class RememberedIdleMode final : public IdleMode
{
public:
    void setKeepAwake(bool keepAwake) override { m_keepAwake = keepAwake; }
    bool keepAwake() const override { return m_keepAwake; }

private:
    bool m_keepAwake = false;
};

// A desktop window keeps the orientation of the screen it is on.
class FixedOrientation final : public Orientation
{
public:
    void setAutoRotate(bool) override { }
    void setDefaultOrientation() override { }
};

class NoSound final : public SoundControl
{
public:
    void stopAll() override { }
};

class NoWebViews final : public WebViewHost
{
public:
    bool isAvailable() const override { return false; }
    std::unique_ptr<NativeWebView> create() override { return nullptr; }
};

class SyntaxEmailCheck final : public EmailCheck
{
public:
    bool isValidAddress(const QString& address) const override
    {
        static const QRegularExpression pattern(
            QStringLiteral(R"(^[^@\s]+@[^@\s.]+(\.[^@\s.]+)+$)"));
        return pattern.match(address).hasMatch();
    }
};

class AppDataStorage final : public Storage
{
public:
    QString privateDirectory() const override
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    }
};

} // namespace

struct DesktopPlatform::Services
{
    QtClock clock;
    UnsupportedPush push;
    LaunchEvents launch;
    std::unique_ptr<HttpAnalytics> analytics;
    NoSharing sharing;
    DesktopOpener opener;
    RememberedIdleMode idle;
    FixedOrientation orientation;
    NoSound sound;
    NoWebViews webViews;
    SyntaxEmailCheck email;
    AppDataStorage storage;
};

DesktopPlatform::DesktopPlatform(QNetworkAccessManager* network, const AppSettings& settings)
    : m_services(std::make_unique<Services>())
{
    Services& s = *m_services;
    s.analytics = std::make_unique<HttpAnalytics>(network,
                                                  QUrl(settings.AnalyticsCollectionLocation));
    m_platform = Platform { &s.clock, &s.push, &s.launch, s.analytics.get(), &s.sharing,
        &s.opener, &s.idle, &s.orientation, &s.sound, &s.webViews, &s.email, &s.storage,
        QSysInfo::prettyProductName() };
}

DesktopPlatform::~DesktopPlatform() = default;
