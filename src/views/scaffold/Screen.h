#pragma once

#include "ScreenTraits.h"
#include "app/ScreenContext.h"
#include "feeds/FeedClient.h"

#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <limits>
#include <optional>

class Tween;
class FrameTicker;
class Timer;
class QVariantAnimation;

// The base of every screen: the life cycle, the load guard, the toast, the header handlers, and
// the scrolling behaviours (pull-to-refresh, load-more, the showing-now slide, scroll to top).
// Each kind's departures from the common behaviour come from its ScreenTraits row.
//
// The navigator calls, in this order: setData() when the screen was pushed with a record, init(),
// addedToStageHandler(), creationCompleteHandler(). The view calls updateCompleteHandler() after
// each layout pass, and reports the main scroll area through the scrolling handlers. When a
// covered screen comes back to the top the navigator calls activate() and addedToStageHandler();
// when it is covered, deactivate().
class Screen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")

    Q_PROPERTY(ScreenKinds::Kind kind READ kind CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString spokenName READ spokenName CONSTANT)
    Q_PROPERTY(QString state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    // Set by the view while a popup or a playing video covers the screen: the header and the
    // screen's own content are then out of the keyboard's and a screen reader's reach.
    Q_PROPERTY(bool covered READ isCovered WRITE setCovered NOTIFY coveredChanged)

    Q_PROPERTY(double contentOpacity READ contentOpacity NOTIFY fadesChanged)
    // The content has faded in whole: the views fetch the pictures near the view, besides
    // those in it, from then on.
    Q_PROPERTY(bool contentShown READ contentShown NOTIFY fadesChanged)
    Q_PROPERTY(bool topLoaderVisible READ topLoaderVisible NOTIFY fadesChanged)
    Q_PROPERTY(double topLoaderOpacity READ topLoaderOpacity NOTIFY fadesChanged)
    Q_PROPERTY(double tabsLoaderOpacity READ tabsLoaderOpacity NOTIFY fadesChanged)
    Q_PROPERTY(double menuY READ menuY NOTIFY menuYChanged)

    Q_PROPERTY(bool hasMessageBox READ hasMessageBox CONSTANT)
    Q_PROPERTY(QString messageText READ messageText NOTIFY messageChanged)
    Q_PROPERTY(bool messageVisible READ messageVisible NOTIFY messageChanged)
    Q_PROPERTY(double messageOpacity READ messageOpacity NOTIFY messageChanged)

    Q_PROPERTY(bool loadingGroupVisible READ loadingGroupVisible NOTIFY pullChanged)
    Q_PROPERTY(bool refreshTextVisible READ refreshTextVisible NOTIFY pullChanged)
    Q_PROPERTY(double arrowRotation READ arrowRotation NOTIFY pullChanged)
    Q_PROPERTY(QString loadText READ loadText NOTIFY pullChanged)
    Q_PROPERTY(double loadGroupY READ loadGroupY NOTIFY pullChanged)
    Q_PROPERTY(double loadingGroupHeight READ loadingGroupHeight WRITE setLoadingGroupHeight NOTIFY
            pullChanged)

    Q_PROPERTY(bool showingNowVisible READ showingNowVisible NOTIFY showingNowChanged)

    Q_PROPERTY(bool offlineVisible READ offlineVisible NOTIFY offlineChanged)
    Q_PROPERTY(QString offlineText READ offlineText NOTIFY offlineChanged)
    Q_PROPERTY(bool offlineRetrying READ offlineRetrying NOTIFY offlineChanged)
    Q_PROPERTY(double showingNowOffset READ showingNowOffset NOTIFY showingNowChanged)
    Q_PROPERTY(bool showingNowComing READ showingNowComing NOTIFY showingNowChanged)

public:
    static constexpr int loadGuardMs = 60'000;
    static constexpr int showMainViewDelayMs = 600;
    static constexpr int homeLoaderDelayMs = 300;
    static constexpr int fadeMs = 120;
    static constexpr int messageFadeMs = 300;
    static constexpr int messageShownMs = 2'000;
    static constexpr int slideMs = 300;
    static constexpr int scrollToTopMs = 300;
    static constexpr double refreshTrigger = -80; // SCROLL_POSITION_TRIGGER_REFRESH
    static constexpr double showingNowFrom = 20;
    static constexpr int pageSize = 10;

    // Normal; Pulled while a pull-to-refresh is held down; Loading from a load until its answer.
    enum class State { Normal, Pulled, Loading };
    Q_ENUM(State)

    Screen(ScreenKind kind, const ScreenContext& context, QObject* parent = nullptr);
    ~Screen() override;

    ScreenKind kind() const { return m_kind; }
    const ScreenTraits& traits() const;
    QString name() const;
    QString title() const;
    QString spokenName() const;
    State screenState() const { return m_state; }
    // "normal", "pulled" or "loading": the state as the view reads it.
    QString state() const;
    bool isActive() const { return m_active; }
    bool isCovered() const { return m_covered; }
    void setCovered(bool covered);
    // The record the screen was pushed with; nothing when it was pushed without one.
    const std::optional<QVariantMap>& request() const { return m_request; }

    double contentOpacity() const { return m_contentOpacity; }
    bool contentShown() const { return m_contentOpacity >= 1; }
    bool topLoaderVisible() const { return m_topLoaderVisible; }
    double topLoaderOpacity() const { return m_topLoaderOpacity; }
    double tabsLoaderOpacity() const { return m_tabsLoaderOpacity; }
    double menuY() const { return m_menuY; }
    bool hasMessageBox() const { return traits().messageBox; }
    QString messageText() const { return m_messageText; }
    bool messageVisible() const { return m_messageVisible; }
    double messageOpacity() const { return m_messageOpacity; }
    bool loadingGroupVisible() const { return m_state == State::Pulled; }
    // A refresh started by a pull is on its way: the view shows strLoadingText (loadText) in
    // place of the loading group. It goes when the refresh's requests have ended, answered or
    // not, even if the state stays "loading" after a fault.
    bool refreshTextVisible() const
    {
        return m_refreshing && m_state == State::Loading && m_pendingRequests > 0;
    }
    double arrowRotation() const { return m_arrowRotation; }
    QString loadText() const { return m_loadText; }
    double loadGroupY() const { return m_loadGroupY; }
    double loadingGroupHeight() const { return m_loadingGroupHeight; }
    void setLoadingGroupHeight(double height);
    bool showingNowVisible() const { return m_showingNowVisible; }
    double showingNowOffset() const { return m_showingNowOffset; }
    // The showing-now badge has slid in or is sliding in, not out: Tab and a tap reach it from
    // the moment it starts to come, whatever the time its slide takes.
    bool showingNowComing() const;
    bool isTrackingPull() const { return m_enterFrameFlag; }

    // The network failed and the screen shows answers kept from an earlier fetch: the view shows
    // one line that says so, as of when they were fetched (offlineText), and a retry control.
    // No toast is shown for such a failure. A fresh answer to any of the screen's requests takes
    // the line away, and so does the retry's; a fresh answer to another screen's request, the
    // network being back, makes the screen ask again by itself.
    bool offlineVisible() const { return m_offlineSince.isValid(); }
    QString offlineText() const;
    // A retry is on its way.
    bool offlineRetrying() const { return m_offlineRetrying; }
    // The offline line's retry control: the screen's first requests again.
    Q_INVOKABLE void retryOnline();

    // Paging: the first item wanted next (sent as `li`) and the page size (`top`).
    int LastIndex = 0;
    int Top = pageSize;
    // The flag variant of load-more: a further page may be asked for.
    bool LoadMore = true;
    bool isLoadMoreAttached() const { return m_loadMoreAttached; }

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
    bool isLoadGuardRunning() const;

    Q_INVOKABLE void updateCompleteHandler(double actionBarHeight);
    void ShowMainView();
    // A layout pass has asked for ShowMainView, which has not come yet.
    bool mainViewDue() const;
    void PreloaderOn();
    void PreloaderOff();
    Q_INVOKABLE void ResizeMe();

    // The system back key, before it pops the screen: true when the screen used it up (an open
    // video closes first).
    virtual bool handleSystemBack() { return false; }

    Q_INVOKABLE virtual void Toask(const QString& text, bool automatic = true, bool fading = false);
    Q_INVOKABLE void ScrollUpOnclick();
    Q_INVOKABLE void GoToHomeView();

    // The main scroll area, as the view reports it: position, content height and viewport height.
    Q_INVOKABLE void scrollPositionChanged(double y, double contentHeight, double viewportHeight);
    // Pull-to-refresh: a touch scroll starts, a frame passes while tracking, the touch ends.
    Q_INVOKABLE void onChangeStart();
    void onEnterFrame();
    Q_INVOKABLE void onMouseStop();
    // The keyboard's refresh (F5, Ctrl+R): on a screen that pulls to refresh, what a pull
    // released past the trigger does, unless a refresh is under way. False where the screen has
    // no pull to refresh.
    Q_INVOKABLE bool refreshFromKeyboard();
    // Load-more and the showing-now slide, at every change of the scroll position.
    void propertyChangeHandler();

    // An HTML text of the feed made ready for a rich-text label of `labelWidth` units (FeedHtml):
    // right to left, pictures as wide as the label and only from the feed's own origins, their
    // relative addresses in pictureFolder().
    Q_INVOKABLE QString fitHtmlImages(const QString& html, double labelWidth) const;
    // The folder that relative picture addresses of this screen's HTML point into.
    virtual QString pictureFolder() const;
    // A link tapped in one of the screen's rich texts: opened by the system, through the
    // opener's address policy (an address it refuses does nothing). A relative link is taken
    // on the channel's site.
    Q_INVOKABLE void openLink(const QString& link);

signals:
    void stateChanged();
    void activeChanged();
    void coveredChanged();
    void fadesChanged();
    void menuYChanged();
    void messageChanged();
    void pullChanged();
    void showingNowChanged();
    void offlineChanged();
    // Asks the view to put its main scroll area at `y`.
    void scrollToRequested(double y);
    // A layout pass has scheduled the content's fade-in (the first pass after the screen came).
    void mainViewScheduled();
    // ShowMainView has come: the content fades in, and the loaders go as the screen's kind says.
    void mainViewShown();

protected:
    // The requests of the first load.
    virtual void sendFirstRequests() { }
    // A pull released past the trigger, after the state became "loading" and LastIndex 0.
    virtual void pullRefresh() { }
    // Load-more decided that the next page is wanted.
    virtual void loadNextPage() { }
    // Asks again for what the screen shows, the network having failed before; by default the first
    // requests again, from the first page.
    virtual void reloadFresh();
    // Whether the detaching load-more may ask now (the program details screen: its episodes tab).
    virtual bool loadMoreAllowed() const { return true; }

    // The flag variant: a page with `count` items arrived (a fault leaves the flag down).
    void flagPageArrived(int count);
    // The detaching variant: listen to the scroll position (once the list exists), or stop.
    void attachLoadMore();
    void detachLoadMore();
    // The detaching variant's one rule for a further page, on every screen that has it: a page
    // with `count` > 0 items makes the list listen again; an empty page leaves it detached for
    // good, and so does a failed one (whose fault handler does not come here), so that a drag at
    // the end after a fault asks for nothing.
    void furtherPageArrived(qsizetype count);

    void setState(State state);
    // The top loader: shown as its fade-in starts, hidden when its fade-out ends.
    void FadeInTopLoader();
    void FadeOutTopLoader();

    // Sends a feed request for this screen: the answer goes to `onAnswer` unless the screen has
    // been dropped, and a fault shows "Connetction error" once, then runs `onFault` if given.
    void request(Endpoint endpoint, const FeedFields& fields,
        std::function<void(const FeedDocument&)> onAnswer, std::function<void()> onFault = {});

    const ScreenContext& context() const { return m_context; }
    AppMetrics* metrics() const { return m_context.metrics; }
    AppHeader* header() const { return m_context.header; }
    Navigator* navigator() const { return m_context.navigator; }
    FeedClient* feeds() const { return m_context.feeds; }
    const Platform& platform() const { return *m_context.platform; }
    const AppSettings& settings() const { return *m_context.settings; }
    const ScreenAnalytics& analytics() const { return *m_context.analytics; }
    double scrollY() const { return m_scrollY; }
    double distanceToEnd() const { return m_contentHeight - m_viewportHeight - m_scrollY; }

private:
    void attachHeaderHandlers();
    void detachHeaderHandlers();
    void setPullState(double arrow, const QString& text, double groupY);
    void endPullTracking();
    void answerCame(const FeedDocument& document);

    ScreenKind m_kind;
    ScreenContext m_context;
    std::optional<QVariantMap> m_request;
    State m_state = State::Normal;
    bool m_refreshing = false;
    int m_pendingRequests = 0;
    bool m_active = false;
    bool m_covered = false;
    bool m_dropped = false;
    Timer* m_loadGuard = nullptr;
    Timer* m_showMainView = nullptr;
    QList<QMetaObject::Connection> m_headerConnections;

    double m_contentOpacity = 0;
    bool m_topLoaderVisible = false;
    double m_topLoaderOpacity = 0;
    double m_tabsLoaderOpacity = 1;
    double m_menuY = 0;
    Tween* m_fadeInAllView = nullptr;
    Tween* m_topLoaderFade = nullptr;
    Tween* m_tabsLoaderFade = nullptr;

    QString m_messageText;
    bool m_messageVisible = false;
    double m_messageOpacity = 0;
    Tween* m_messageFade = nullptr;

    double m_scrollY = 0;
    double m_contentHeight = 0;
    double m_viewportHeight = 0;
    QVariantAnimation* m_scrollToTop = nullptr;

    bool m_enterFrameFlag = false;
    double m_previousVScrollValue = -std::numeric_limits<double>::infinity();
    double m_arrowRotation = 0;
    QString m_loadText;
    double m_loadGroupY = 0;
    double m_loadingGroupHeight = 60;
    FrameTicker* m_frames = nullptr;

    bool m_loadMoreAttached = false;

    // The fetch time of the oldest kept answer shown; null while every answer shown is fresh.
    QDateTime m_offlineSince;
    bool m_offlineRetrying = false;

    bool m_showingNowVisible = false;
    double m_showingNowOffset = -1;
    Tween* m_showingNowSlide = nullptr;
};
