/*
 * Builds the desktop's service objects inside one Services struct and hands out their addresses
 * through a Platform. Build switches pick either the web view and D-Bus classes or small local
 * classes with the same interface, so callers need no build checks of their own. The constructor
 * wires the services together; setStage() and usePrivateDirectory() later change them in place, so
 * pointers already handed out stay valid.
 */
#include "DesktopPlatform.h"

#include "DesktopSharing.h"
#include "DesktopSound.h"
#include "HttpAnalytics.h"
#include "QtClock.h"
#include "RuntimeVersion.h"
#include "SyntaxEmailCheck.h"
#include "settings/AppSettings.h"
#if SORVANTV_WITH_WEBVIEW
#include "PlayerWebViewHost.h"
#endif
#if SORVANTV_WITH_DBUS
#include "DesktopNotifier.h"
#include "PortalSaveDialog.h"
#include "ScreensaverIdleMode.h"
#endif

#include <QDesktopServices>
#include <QDir>
#include <QMetaObject>
#include <QObject>
#include <QStandardPaths>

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

class DesktopDocuments final : public DocumentOpener
{
public:
    bool openDocument(const QString& path) override
    {
        // fromLocalFile keeps a '#' or '%' in a file name as part of the path; parsed as an
        // address, "/a/b#1.pdf" would lose "#1.pdf" to the fragment.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

// Only remembers the request, so keepAwake() answers consistently although the screen is not
// affected.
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

// A build without the web engine: no web views, so no sound either.
class NoWebViews final : public WebViewHost, public SoundSource
{
public:
    // Not part of either interface: it exists so that DesktopPlatform::setStage() compiles with
    // this class too.
    void setStage(QQuickWindow*, QQmlEngine*) { }
    bool isAvailable() const override { return false; }
    std::unique_ptr<NativeWebView> create() override { return nullptr; }
    void silence() override { }
};

// A build without D-Bus has no way to the desktop's notices.
class SilentNotifier final : public Notifier
{
public:
    using Notifier::notify;
    void notify(const QString&, const QString&, std::function<void()>) override { }
};

// A build without D-Bus has no way to the portal's save dialog.
class NoSaveDialog final : public QObject, public SaveDialog
{
public:
    void ask(const Question&, Answer answer) override
    {
        // Queued, so the answer comes from the event loop after ask() has returned, and is dropped
        // if this object is destroyed first.
        QMetaObject::invokeMethod(
            this, [answer] { answer(Result::Unavailable, {}); }, Qt::QueuedConnection);
    }
};

class AppDataStorage final : public Storage
{
public:
    QString privateDirectory() const override
    {
        // Chosen on each call, so a folder set later applies from the next call on, but not to a
        // path already read.
        return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                : folder;
    }

    QString folder;
};

// The optional parts, as the build found them.
#if SORVANTV_WITH_WEBVIEW
using DesktopWebViews = PlayerWebViewHost;
#else
using DesktopWebViews = NoWebViews;
#endif
#if SORVANTV_WITH_DBUS
using DesktopIdleMode = ScreensaverIdleMode;
using DesktopNotices = DesktopNotifier;
using DesktopSaveDialog = PortalSaveDialog;
#else
using DesktopIdleMode = RememberedIdleMode;
using DesktopNotices = SilentNotifier;
using DesktopSaveDialog = NoSaveDialog;
#endif

} // namespace

// Declaration order matters, since members are destroyed in reverse: sharing points at opener and
// sound at webViews, so each is declared after what it points at.
struct DesktopPlatform::Services
{
    QtClock clock;
    UnsupportedPush push;
    LaunchEvents launch;
    std::unique_ptr<HttpAnalytics> analytics;
    DesktopOpener opener;
    DesktopSharing sharing { &opener };
    DesktopIdleMode idle;
    FixedOrientation orientation;
    DesktopWebViews webViews;
    DesktopSound sound;
    SyntaxEmailCheck email;
    AppDataStorage storage;
    DesktopNotices notifier;
    DesktopSaveDialog saveDialog;
    DesktopDocuments documents;
};

DesktopPlatform::DesktopPlatform(QNetworkAccessManager* network, const AppSettings& settings)
    : m_services(std::make_unique<Services>())
{
    Services& s = *m_services;
    // Made here because it needs the network and the address; it must exist before get() is called
    // for the Platform below.
    s.analytics
        = std::make_unique<HttpAnalytics>(network, QUrl(settings.AnalyticsCollectionLocation));
    s.sound.addSource(&s.webViews);
    // Filled by position: the order is that of Platform's fields, not of Services, so sharing
    // precedes opener here.
    m_platform = Platform { &s.clock, &s.push, &s.launch, s.analytics.get(), &s.sharing, &s.opener,
        &s.idle, &s.orientation, &s.sound, &s.webViews, &s.email, &s.storage, &s.notifier,
        &s.saveDialog, &s.documents, builtRuntimeVersion() };
}

// Defined where Services is complete, which unique_ptr needs to delete it.
DesktopPlatform::~DesktopPlatform() = default;

void DesktopPlatform::usePrivateDirectory(const QString& folder)
{
    m_services->storage.folder = folder;
}

void DesktopPlatform::setStage(QQuickWindow* window, QQmlEngine* engine)
{
    m_services->webViews.setStage(window, engine);
}
