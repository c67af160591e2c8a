#pragma once

#include "settings/ScreenKind.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AppHeader;
class Clock;
class Screen;
Q_MOC_INCLUDE("views/scaffold/Screen.h")

// One entry of the navigation stack: what to build, and the record to build it with.
struct NavRecord
{
    ScreenKind kind;
    std::optional<QVariantMap> request;
};

// The navigation stack. Pushing builds the new screen and drops the one it covers, except a home
// screen, which stays alive; popping builds the uncovered screen anew from its record, or brings
// a living home screen back as it was.
//
// As a list model it holds the screens that are alive, bottom first, so the view keeps one view
// per living screen and shows the active one. A dropped screen whose view is shown stays a row,
// leaving, while its view fades out under the incoming one; it is deleted once the view reports
// the fade's end, or on the clock should the view never report. A screen without a view goes at
// once.
//
// The header's live and back buttons and the system back key lead here; the back key closes an
// open side menu first.
class Navigator : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The navigator belongs to the application")
    Q_PROPERTY(Screen* activeScreen READ activeScreen NOTIFY activeScreenChanged FINAL)
    Q_PROPERTY(int depth READ depth NOTIFY activeScreenChanged FINAL)

public:
    enum Role { ScreenRole = Qt::UserRole + 1, ViewSourceRole, ActiveRole, LeavingRole };

    using Factory = std::function<Screen*(ScreenKind kind)>;
    // `header` and `clock` must outlive the navigator.
    Navigator(Factory factory, AppHeader* header, Clock* clock, QObject* parent = nullptr);
    ~Navigator() override;

    void pushScreen(ScreenKind kind, std::optional<QVariantMap> request = std::nullopt);
    // Pops the active screen; the first screen is never popped.
    void pop();

    Q_INVOKABLE void GoLive();
    Q_INVOKABLE void GoBack();
    // The system back key.
    Q_INVOKABLE void systemBack();

    // From the view of a screen: it is made, so a drop lets it fade out before the screen goes.
    Q_INVOKABLE void viewShown(Screen* screen);
    // From the view of a leaving screen: its fade-out has ended.
    Q_INVOKABLE void viewFaded(Screen* screen);

    Screen* activeScreen() const;
    int depth() const { return int(m_entries.size()); }
    NavRecord record(int index) const { return m_entries.at(index).record; }
    // The living screen at `index` of the stack, or nothing when it has been dropped.
    Screen* screenAt(int index) const;
    // The name of the active screen's kind; empty while there is none.
    QString activeScreenName() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QUrl viewSource(ScreenKind kind);

signals:
    void activeScreenChanged();
    // The row of `screen` is about to go, and its view with it, whichever way it goes (its
    // fade-out reported, the clock run out, or never shown): the view lets go of what it is
    // still making in the background while its context is whole.
    void viewGoing(Screen* screen);
    // A screen's content has faded in and the views of the screens before it are gone: what they
    // alone held may be let go.
    void contentSettled();

private:
    struct Entry
    {
        NavRecord record;
        QPointer<Screen> screen;
    };

    Screen* build(const NavRecord& record);
    void show(Screen* screen);
    void removeFromModel(Screen* screen);
    void announceActive();
    void dropScreen(Entry& entry);
    void removeLeaving(Screen* screen);

    Factory m_factory;
    AppHeader* m_header;
    Clock* m_clock;
    QList<Entry> m_entries;
    // The living screens in stack order: the rows of the model.
    QList<Screen*> m_alive;
    // Rows whose view has been made, and dropped rows whose view is fading out.
    QSet<const Screen*> m_shown;
    QSet<const Screen*> m_leaving;
};
