#pragma once

#include "NotificationGroups.h"
#include "views/popups/CommandsPopUp.h"
#include "views/scaffold/Screen.h"

#include <QPointer>

// The notifications list: the notifications the feed server holds for this device, in date
// groups, ten at a time as the user scrolls towards the end. A notification about a program
// opens that program; any other opens its text in the reader popup.
//
// Load-more listens only once the first page has arrived, so a scroll while it loads asks for
// nothing. An empty or failed further page ends paging for good, as on the other paging screens.
class NotificationsListing : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Screens are made by the navigator")

    Q_PROPERTY(NotificationGroups* lstNotifications READ groups CONSTANT)
    Q_PROPERTY(CommandsPopUp* readerPopup READ readerPopup NOTIFY readerPopupChanged)
    Q_PROPERTY(bool noNotifications READ noNotifications NOTIFY listChanged)

public:
    explicit NotificationsListing(const ScreenContext& context, QObject* parent = nullptr);

    NotificationGroups* groups() { return &m_groups; }
    CommandsPopUp* readerPopup() const { return m_readerPopup; }
    // The first page has come without any group.
    bool noNotifications() const { return m_firstPageAnswered && m_groups.count() == 0; }

    // The stored device identifier, read when the screen is created; empty when there is none.
    QString myUUID;

    void creationCompleteHandler() override;
    void GetNotificationsList();

    // A tap on row `row` of group `group`'s inner list; a tap that selects no row does nothing.
    Q_INVOKABLE void lstNotifications_clickHandler(int group, int row);
    // Opens a new reader popup with `message`; an empty message opens nothing.
    Q_INVOKABLE void openNotificationReaderPopupNew(const QString& message);

signals:
    void readerPopupChanged();
    void listChanged();

protected:
    void sendFirstRequests() override { GetNotificationsList(); }
    void loadNextPage() override { GetNotificationsList(); }
    void reloadFresh() override;

private:
    void pageAnswered(const FeedDocument& document);

    NotificationGroups m_groups;
    QPointer<CommandsPopUp> m_readerPopup;
    bool m_firstPageAnswered = false;
    // The first page is asked for again: its answer takes the place of the pages shown.
    bool m_reloading = false;
};
