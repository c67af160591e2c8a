#pragma once

#include "DesktopSound.h"
#include "WebViewHost.h"

#include <QList>
#include <QPointer>
#include <QString>

class QProcess;
class QQmlComponent;
class QQmlEngine;
class QQuickWindow;
class PlayerStageWebView;

// Web views whose pages run in a player (sorvantv-player), a process of their own that this host
// starts for each view and that ends with it: the web engine, and whatever it keeps, never runs in
// the app. Each view is an item over the stage's content, above every other item (popups
// included), that shows the frames its player draws and gives it the user's input there.
// Viewports are in the window's device pixels.
//
// The app reaches these views through CheckedPlatform; this host applies the same web view policy
// itself as well: a refused address is reported as a failed load. The player holds a page to the
// scheme, host and port its view was sent to, runs no "javascript:" link and opens no window; a
// navigation refused there ends as a failed load too. What a player says is outside input: a
// message out of form, or a player that ends before its view, ends the player, and the view's
// load fails.
class PlayerWebViewHost final : public WebViewHost, public SoundSource
{
public:
    // `program` is the player; by default the one beside the app, or where it is installed.
    explicit PlayerWebViewHost(const QString& program = defaultProgram());
    ~PlayerWebViewHost() override;

    static QString defaultProgram();

    // The window the views go on, and the engine that makes their items; set once the QML has
    // loaded. Until then isAvailable() is false and create() gives null.
    void setStage(QQuickWindow* window, QQmlEngine* engine);

    // False too when there is no player.
    bool isAvailable() const override;
    std::unique_ptr<NativeWebView> create() override;

    // Every open view drops its page, and with it whatever the page was playing.
    void silence() override;

    int openCount() const;
    // The players that run, the ending ones of views already gone among them.
    QList<qint64> players() const;

private:
    QQmlComponent* component() const;
    static bool stageHasPage(QQuickWindow* window);

    QString m_program;
    QPointer<QQuickWindow> m_window;
    QPointer<QQmlEngine> m_engine;
    mutable QPointer<QQmlComponent> m_component;
    QList<QPointer<PlayerStageWebView>> m_views;
    QList<QPointer<QProcess>> m_players;
};
