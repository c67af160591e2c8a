/*
 * Pages the notifications feed into date groups and opens whichever notification is tapped.
 * GetNotificationsList() asks for the page at LastIndex, and pageAnswered() adds it to the groups
 * and moves LastIndex on. A reload uses the same request and answer; m_reloading tells
 * pageAnswered() to drop the old groups first. The device identifier is read before the base class
 * handler runs, so a first request sent from there already carries it.
 */
#include "NotificationsListing.h"

#include "app/AppMetrics.h"
#include "app/Navigator.h"
#include "feeds/ScreenAnalytics.h"
#include "identity/FileSerializer.h"
#include "platform/Platform.h"

NotificationsListing::NotificationsListing(const ScreenContext& context, QObject* parent)
    : Screen(ScreenKind::NotificationsListing, context, parent)
    , m_groups(this)
{
    m_groups.setRatio(metrics()->ratio());
    connect(metrics(), &AppMetrics::metricsChanged, this,
        [this] { m_groups.setRatio(metrics()->ratio()); });
}

void NotificationsListing::creationCompleteHandler()
{
    if (const Storage* storage = platform().storage)
        myUUID = readDeviceId(FileSerializer(storage->privateDirectory())).value_or(QString());
    Screen::creationCompleteHandler();
    analytics().record(QStringLiteral("Notifications"));
}

void NotificationsListing::GetNotificationsList()
{
    FeedFields fields { { QStringLiteral("li"), LastIndex }, { QStringLiteral("top"), Top } };
    // Only a request from index 0 names the device: the first page, or a reload, which sets
    // LastIndex to 0 around its call.
    if (LastIndex == 0)
        fields.append({ QStringLiteral("myUUID"), myUUID });
    fields.append({ QStringLiteral("DeviceType"),
        platform().isAndroid() ? QStringLiteral("Android") : QStringLiteral("IOS") });
    request(Endpoint::Notifications, fields,
        [this](const FeedDocument& document) { pageAnswered(document); });
}

void NotificationsListing::pageAnswered(const FeedDocument& document)
{
    const QList<FeedRecord> itemDates = document.list(QStringLiteral("NotificationDate/ItemDate"));
    // The old groups stay on screen until the reload's answer is here. LastIndex goes back to 0 so
    // that the step at the end leaves it at the second page.
    if (m_reloading) {
        m_reloading = false;
        m_groups.clear();
        LastIndex = 0;
    }
    // Without groups the listener stays detached: the list has ended.
    m_groups.append(itemDates);
    furtherPageArrived(itemDates.size());
    m_firstPageAnswered = true;
    emit listChanged();
    setState(State::Normal);
    // Steps by the page size asked for, not by itemDates.size(), which counts date groups rather
    // than the notifications inside them.
    LastIndex += Top;
}

void NotificationsListing::reloadFresh()
{
    m_reloading = true;
    // The request's fields are built inside the call, so LastIndex needs to be 0 only for its
    // duration: at 30, the request asks from 0 and LastIndex is 30 again afterwards.
    const int next = LastIndex;
    LastIndex = 0;
    GetNotificationsList();
    // Until the first page is there, a further page goes on from the pages shown.
    LastIndex = next;
}

void NotificationsListing::lstNotifications_clickHandler(int group, int row)
{
    const QVariantMap notification = m_groups.notification(group, row);
    if (notification.isEmpty())
        return;
    if (notification.value(QStringLiteral("RecType")).toString() == QLatin1String("Programs")) {
        navigator()->pushScreen(ScreenKind::ProgramDetails,
            QVariantMap { { QStringLiteral("ProgID"),
                notification.value(QStringLiteral("RecID")).toString() } });
        return;
    }
    openNotificationReaderPopupNew(notification.value(QStringLiteral("Message")).toString());
}

void NotificationsListing::openNotificationReaderPopupNew(const QString& message)
{
    if (message.isEmpty())
        return;
    auto* popup = CommandsPopUp::open(metrics(), message, this);
    m_readerPopup = popup;
    connect(popup, &CommandsPopUp::removed, this, [this, popup] {
        // A newer reader may have taken this place before the older one is removed; the comparison
        // keeps the older one's removal from clearing the newer pointer.
        if (m_readerPopup == popup) {
            m_readerPopup = nullptr;
            emit readerPopupChanged();
        }
    });
    emit readerPopupChanged();
}
