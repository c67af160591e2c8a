#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class FeedRecord;

// The date groups of the notifications list, one row per `ItemDate` of the answers, in the
// order they came. A group's `dateSent` is its heading; its `notifications` are field maps
// (`RecType`, `RecID`, `Message`, whole for the reader, and `lblName`, the row's one line);
// `rowHeight` is the height of each of its rows and `innerListHeight` the height of its inner
// list.
class NotificationGroups : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        DateSentRole = Qt::UserRole + 1,
        NotificationsRole,
        InnerListHeightRole,
        RowHeightRole
    };

    // A row of the inner list, in design units, and never lower than a finger's touch target in
    // logical pixels; the inner list has 40 design units more below its rows.
    static constexpr double rowHeight = 40;
    static constexpr double touchTarget = 48;

    using QAbstractListModel::QAbstractListModel;

    int count() const { return int(m_groups.size()); }
    QString dateSent(int group) const;
    int notificationCount(int group) const;
    // The notification at `row` of `group`; empty when there is none.
    QVariantMap notification(int group, int row) const;
    double innerListHeight(int group) const;
    // A row's height in logical pixels.
    double rowPixels() const;

    void append(const QList<FeedRecord>& itemDates);
    void clear();
    // Inner list heights follow the metrics.
    void setRatio(double ratio);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    struct Group
    {
        QString dateSent;
        QVariantList notifications;
    };

    QList<Group> m_groups;
    double m_ratio = 1;
};
