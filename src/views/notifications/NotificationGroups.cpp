/*
 * Holds notifications grouped by date as a flat list model with one row per group, and works out
 * the heights a view needs to size the list inside each group. Answers are added at the end, so
 * successive ones accumulate until clear(). A change of ratio alters only the heights, and only
 * those roles are reported as changed.
 */
#include "NotificationGroups.h"

#include "feeds/FeedDocument.h"
#include "theme/TextDirection.h"

#include <algorithm>

namespace {

// The row's one line: the notification's title, or its message when it has no title. It reads
// in the direction of its first letter, markup at its start passed over.
QString rowLine(const FeedRecord& notification)
{
    // simplified() turns line breaks and runs of blanks into single spaces, so a title made only
    // of blanks counts as empty and the message is used.
    QString line = notification.text(QStringLiteral("Title")).simplified();
    if (line.isEmpty())
        line = notification.text(QStringLiteral("Message")).simplified();
    return TextDirection::marked(line);
}

} // namespace

QString NotificationGroups::dateSent(int group) const
{
    return group >= 0 && group < m_groups.size() ? m_groups.at(group).dateSent : QString();
}

int NotificationGroups::notificationCount(int group) const
{
    return group >= 0 && group < m_groups.size() ? int(m_groups.at(group).notifications.size()) : 0;
}

QVariantMap NotificationGroups::notification(int group, int row) const
{
    // notificationCount() is 0 for a group out of range, so this one test guards both indexes
    // before at() is called.
    if (row < 0 || row >= notificationCount(group))
        return {};
    return m_groups.at(group).notifications.at(row).toMap();
}

double NotificationGroups::rowPixels() const
{
    // At a ratio of 1 the 40 units are raised to 48; at 1.5 they give 60 and the minimum plays no
    // part.
    return std::max(rowHeight * m_ratio, touchTarget);
}

double NotificationGroups::innerListHeight(int group) const
{
    const int rows = notificationCount(group);
    // Three rows at a ratio of 1 give 3 * 48 + 40 = 184. The space below the rows scales with the
    // ratio but has no minimum, and a group without rows takes no height at all.
    return rows == 0 ? 0 : rows * rowPixels() + rowHeight * m_ratio;
}

void NotificationGroups::clear()
{
    if (m_groups.isEmpty())
        return;
    beginResetModel();
    m_groups.clear();
    endResetModel();
    emit countChanged();
}

void NotificationGroups::append(const QList<FeedRecord>& itemDates)
{
    // Nothing to insert would make the last row come before the first in the range below.
    if (itemDates.isEmpty())
        return;
    const int first = count();
    // The range includes its last row: 3 groups added to 5 take rows 5 to 7. A date that is
    // already present gets another group, not a merge.
    beginInsertRows({}, first, first + int(itemDates.size()) - 1);
    for (const FeedRecord& itemDate : itemDates) {
        Group group { itemDate.text(QStringLiteral("DateSent")), {} };
        for (const FeedRecord& n : itemDate.list(QStringLiteral("Notifications"))) {
            QVariantMap fields = n.fields();
            // The reader shows the message whole; the row's line is a label of the list.
            fields.insert(QStringLiteral("Message"), n.readerText(QStringLiteral("Message")));
            // Built from the record itself, so the reader text just put into the map does not
            // affect it.
            fields.insert(QStringLiteral("lblName"), rowLine(n));
            group.notifications.append(fields);
        }
        m_groups.append(std::move(group));
    }
    endInsertRows();
    emit countChanged();
}

void NotificationGroups::setRatio(double ratio)
{
    if (m_ratio == ratio)
        return;
    m_ratio = ratio;
    // With no groups the last index would be row -1, so the signal is left out.
    if (!m_groups.isEmpty())
        emit dataChanged(index(0), index(count() - 1), { InnerListHeightRole, RowHeightRole });
}

int NotificationGroups::rowCount(const QModelIndex& parent) const
{
    // Groups have no child rows in the model; their notifications travel as a list in one role.
    return parent.isValid() ? 0 : count();
}

QVariant NotificationGroups::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const Group& group = m_groups.at(index.row());
    switch (role) {
    case DateSentRole:
        return group.dateSent;
    case NotificationsRole:
        return group.notifications;
    case InnerListHeightRole:
        return innerListHeight(index.row());
    case RowHeightRole:
        return rowPixels();
    default:
        return {};
    }
}

QHash<int, QByteArray> NotificationGroups::roleNames() const
{
    return { { DateSentRole, "dateSent" }, { NotificationsRole, "notifications" },
        { InnerListHeightRole, "innerListHeight" }, { RowHeightRole, "rowHeight" } };
}
