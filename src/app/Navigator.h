#pragma once

#include "ScreenKind.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class AppHeader;
class Screen;
Q_MOC_INCLUDE("views/Screen.h")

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
// per living screen and shows the active one.
//
// The header's live and back buttons and the system back key lead here; the back key closes an
// open side menu first.
class Navigator : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The navigator belongs to the application")
    Q_PROPERTY(Screen* activeScreen READ activeScreen NOTIFY activeScreenChanged)
    Q_PROPERTY(int depth READ depth NOTIFY activeScreenChanged)

public:
    enum Role { ScreenRole = Qt::UserRole + 1, ViewSourceRole, ActiveRole };

    using Factory = std::function<Screen*(ScreenKind kind)>;
    // `header` must outlive the navigator.
    Navigator(Factory factory, AppHeader* header, QObject* parent = nullptr);
    ~Navigator() override;

    void pushScreen(ScreenKind kind, std::optional<QVariantMap> request = std::nullopt);
    // Pops the active screen; the first screen is never popped.
    void pop();

    Q_INVOKABLE void GoLive();
    Q_INVOKABLE void GoBack();
    // The system back key.
    Q_INVOKABLE void systemBack();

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

    Factory m_factory;
    AppHeader* m_header;
    QList<Entry> m_entries;
    // The living screens in stack order: the rows of the model.
    QList<Screen*> m_alive;
};
