#pragma once

#include "AppSettings.h"
#include "platform/Platform.h"
#include "views/ScreenKind.h"

#include <QObject>
#include <QVariantAnimation>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class CheckedPlatform;
class FeedClient;
class Navigator;
class PictureCache;
Q_MOC_INCLUDE("pictures/PictureCache.h")
class QNetworkAccessManager;
class ScreenViews;
struct ScreenContext;

// The application object: settings, screen metrics, the header's parts, the menu slide and the
// navigation stack. One per process; QML reaches it as the singleton App.
class SorvanTvMobileApp : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application object is made by main")

    Q_PROPERTY(double AppWidth READ appWidth NOTIFY metricsChanged)
    Q_PROPERTY(double AppHeight READ appHeight NOTIFY metricsChanged)
    Q_PROPERTY(double Ratio READ ratio NOTIFY metricsChanged)
    Q_PROPERTY(double MenuWidth READ menuWidth NOTIFY metricsChanged)
    Q_PROPERTY(bool IsAndroid READ isAndroid CONSTANT)
    Q_PROPERTY(AppSettings settings READ settings CONSTANT)
    Q_PROPERTY(Navigator* navigator READ navigator CONSTANT)
    Q_PROPERTY(PictureCache* pictures READ pictures CONSTANT)

    Q_PROPERTY(bool menuGroupVisible READ menuGroupVisible NOTIFY headerChanged)
    Q_PROPERTY(bool logoGroupVisible READ logoGroupVisible NOTIFY headerChanged)
    Q_PROPERTY(bool liveVisible READ liveVisible NOTIFY headerChanged)
    Q_PROPERTY(bool backVisible READ backVisible NOTIFY headerChanged)
    Q_PROPERTY(bool burgerVisible READ burgerVisible NOTIFY headerChanged)
    Q_PROPERTY(QString actionBarState READ actionBarState NOTIFY headerChanged)
    Q_PROPERTY(double burgerOpacity READ burgerOpacity NOTIFY burgerOpacityChanged)
    Q_PROPERTY(double menuOffset READ menuOffset NOTIFY menuOffsetChanged)
    Q_PROPERTY(bool menuOpen READ menuOpen NOTIFY menuOffsetChanged)

public:
    static constexpr int menuSlideMs = 250;
    static constexpr int burgerFadeMs = 200;

    // `platform` services and `network` must outlive the application object.
    SorvanTvMobileApp(AppSettings settings, Platform platform, QNetworkAccessManager* network,
        QObject* parent = nullptr);
    ~SorvanTvMobileApp() override;

    // Start-up: analytics (a failure is ignored), metrics, then the first home screen.
    void start();

    double appWidth() const { return m_appWidth; }
    double appHeight() const { return m_appHeight; }
    double ratio() const { return m_ratio; }
    double menuWidth() const { return m_menuWidth; }
    bool isAndroid() const;
    const AppSettings& settings() const { return m_settings; }
    const Platform& platform() const { return m_platform; }
    Navigator* navigator() const { return m_navigator.get(); }
    FeedClient* feeds() const { return m_feeds.get(); }
    // The app's picture cache, myCache.
    PictureCache* pictures() const { return m_pictures.get(); }
    // The image source that shows `address` through the picture cache; empty for an empty
    // address.
    Q_INVOKABLE QString cachedPictureSource(const QString& address) const;
    // What every screen is built with.
    const ScreenContext& screenContext() const { return *m_screenContext; }

    bool menuGroupVisible() const { return m_menuGroupVisible; }
    bool logoGroupVisible() const { return m_logoGroupVisible; }
    bool liveVisible() const { return m_liveVisible; }
    bool backVisible() const { return m_backVisible; }
    bool burgerVisible() const { return m_burgerVisible; }
    QString actionBarState() const;
    double burgerOpacity() const { return m_burgerOpacity; }
    double menuOffset() const { return m_menuOffset; }
    bool menuOpen() const { return m_menuOffset != 0; }

    // The size of the window the app is drawn in, reported by the view; ResizeMe reads it.
    Q_INVOKABLE void setStageSize(double width, double height);

    Q_INVOKABLE void ResizeMe();
    Q_INVOKABLE void MenuSwitching(const QString& first = QStringLiteral("Menu"),
        const QString& second = QStringLiteral("Logo"),
        const QString& third = QStringLiteral("Live"));
    Q_INVOKABLE void ClickMenu();
    Q_INVOKABLE void CloseMyMenu();
    Q_INVOKABLE void GoLive();
    Q_INVOKABLE void GoBack();

    // The system back key.
    Q_INVOKABLE void systemBack();

    // Taps on the header, forwarded by the view; the active screen listens.
    Q_INVOKABLE void tapHeaderGroup() { emit headerGroupTapped(); }
    Q_INVOKABLE void tapLogoGroup() { emit logoGroupTapped(); }

    Q_INVOKABLE static QString trim(const QString& text);
    Q_INVOKABLE QString getProgramUrl(const QString& id, const QString& slug) const;

    void pushScreen(ScreenKind kind, std::optional<QVariantMap> request = std::nullopt);

    // The instance QML sees as App.
    static SorvanTvMobileApp* instance();

signals:
    void metricsChanged();
    void headerChanged();
    void burgerOpacityChanged();
    void menuOffsetChanged();
    void headerGroupTapped();
    void logoGroupTapped();

private:
    void slideMenu(double to);
    void fadeBurger(double to);

    AppSettings m_settings;
    // The services as given, with every address that leaves the app checked.
    std::unique_ptr<CheckedPlatform> m_checkedPlatform;
    Platform m_platform;
    std::unique_ptr<FeedClient> m_feeds;
    std::unique_ptr<PictureCache> m_pictures;
    std::unique_ptr<ScreenViews> m_screenViews;
    std::unique_ptr<ScreenContext> m_screenContext;
    std::unique_ptr<Navigator> m_navigator;

    double m_stageWidth = 750;
    double m_stageHeight = 750;
    double m_appWidth = 750;
    double m_appHeight = 750;
    double m_ratio = 1;
    double m_menuWidth = 1;

    bool m_menuGroupVisible = true;
    bool m_logoGroupVisible = true;
    bool m_liveVisible = true;
    bool m_backVisible = false;
    bool m_burgerVisible = true;
    double m_burgerOpacity = 1;
    double m_menuOffset = 0;
    QVariantAnimation m_menuSlide;
    QVariantAnimation m_burgerFade;
};
