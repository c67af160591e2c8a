#pragma once

#include "ScreenKind.h"
#include "feeds/FeedClient.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class SorvanTvMobileApp;
class ScreenViews;
class Timer;
struct AppSettings;
struct Platform;

// What a screen is given by the application: the application object for the header, menu and
// navigation, and the services.
struct ScreenContext
{
    SorvanTvMobileApp* app = nullptr;
    FeedClient* feeds = nullptr;
    const Platform* platform = nullptr;
    const AppSettings* settings = nullptr;
    const ScreenViews* screenViews = nullptr;
};

// The base of every screen: the life cycle the navigator drives, the load guard, the toast and
// the header handlers.
//
// The navigator calls, in this order: setData() when the screen was pushed with a record, init(),
// addedToStageHandler(), creationCompleteHandler(). When a covered screen comes back to the top,
// it calls activate() and addedToStageHandler() again; when it is covered, deactivate().
class Screen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")

    Q_PROPERTY(ScreenKinds::Kind kind READ kind CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    Q_PROPERTY(QString messageText READ messageText NOTIFY messageChanged)
    Q_PROPERTY(bool messageVisible READ messageVisible NOTIFY messageChanged)

public:
    static constexpr int loadGuardMs = 60'000;
    static constexpr int messageShownMs = 2'500;

    Screen(ScreenKind kind, const ScreenContext& context, QObject* parent = nullptr);
    ~Screen() override;

    ScreenKind kind() const { return m_kind; }
    QString name() const;
    QString title() const;
    QString state() const { return m_state; }
    bool isActive() const { return m_active; }
    QString messageText() const { return m_messageText; }
    bool messageVisible() const { return m_messageVisible; }

    // The record the screen was pushed with; nothing when it was pushed without one.
    const std::optional<QVariantMap>& request() const { return m_request; }

    // Life cycle, driven by the navigator.
    void setData(const QVariantMap& record);
    virtual void init();
    virtual void addedToStageHandler();
    virtual void creationCompleteHandler();
    // The screen is covered by another one or leaves the stack.
    virtual void removedFromStageHandler();
    void activate();
    void deactivate();
    // The screen has been taken off the stack; its late answers are dropped.
    void drop();
    bool isDropped() const { return m_dropped; }

    // The first load, once per screen, guarded by the load timer.
    void LoadData();

    Q_INVOKABLE virtual void Toask(const QString& text, bool automatic = true, bool fading = false);
    Q_INVOKABLE virtual void ScrollUpOnclick();
    Q_INVOKABLE void GoToHomeView();

signals:
    void stateChanged();
    void activeChanged();
    void messageChanged();
    // Asks the view to bring its main scroll area to the top.
    void scrollToTopRequested();

protected:
    // The requests of the first load.
    virtual void sendFirstRequests() { }

    void setState(const QString& state);

    // Sends a feed request for this screen: the answer goes to `onAnswer` unless the screen has
    // been dropped, and a fault shows "Connetction error" once.
    void request(Endpoint endpoint, const FeedFields& fields,
                 std::function<void(const FeedDocument&)> onAnswer);

    const ScreenContext& context() const { return m_context; }
    SorvanTvMobileApp* app() const { return m_context.app; }

private:
    void attachHeaderHandlers();
    void detachHeaderHandlers();

    ScreenKind m_kind;
    ScreenContext m_context;
    std::optional<QVariantMap> m_request;
    QString m_state = QStringLiteral("normal");
    bool m_active = false;
    bool m_dropped = false;
    Timer* m_loadGuard = nullptr;
    Timer* m_messageTimer = nullptr;
    QString m_messageText;
    bool m_messageVisible = false;
    QList<QMetaObject::Connection> m_headerConnections;
};
