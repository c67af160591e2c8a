/*
 * Holds one list of field maps for QML to read by row under a single role, and signals when the
 * number of rows changes.
 */
#pragma once

#include <QAbstractListModel>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class FeedRecord;

// The records of one list of a screen, as field maps. Delegates read `record` (the fields) and
// `index`.
class FeedListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Lists belong to their screens")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { RecordRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return int(m_records.size()); }
    // The row must exist; get() instead answers an empty map for a row outside the list.
    const QVariantMap& at(int row) const { return m_records.at(row); }
    Q_INVOKABLE QVariantMap get(int row) const { return m_records.value(row); }

    void replace(const QList<FeedRecord>& records);
    void replace(QList<QVariantMap> records);
    void append(const QList<FeedRecord>& records);
    // The argument names its type because bare braces would fit both overloads of replace().
    void clear() { replace(QList<QVariantMap>()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<QVariantMap> m_records;
};
