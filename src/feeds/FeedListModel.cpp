/*
 * Fills the list model from feed records turned into field maps, either whole through a reset or
 * as rows added at the end. Begin and end calls enclose each change to the records, so attached
 * views stay in step.
 */
#include "FeedListModel.h"

#include "FeedDocument.h"

namespace {

QList<QVariantMap> fieldsOf(const QList<FeedRecord>& records)
{
    QList<QVariantMap> maps;
    maps.reserve(records.size());
    for (const FeedRecord& record : records)
        maps.append(record.fields());
    return maps;
}

} // namespace

void FeedListModel::replace(const QList<FeedRecord>& records)
{
    replace(fieldsOf(records));
}

void FeedListModel::replace(QList<QVariantMap> records)
{
    // Compared before the move overwrites the old list; a new list of equal size resets the rows
    // without countChanged.
    const bool countChanges = records.size() != m_records.size();
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
    if (countChanges)
        emit countChanged();
}

void FeedListModel::append(const QList<FeedRecord>& records)
{
    if (records.isEmpty())
        return;
    const int first = int(m_records.size());
    // Both ends are inclusive: 3 records added to 5 become rows 5 to 7.
    beginInsertRows({}, first, first + int(records.size()) - 1);
    m_records += fieldsOf(records);
    endInsertRows();
    emit countChanged();
}

int FeedListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant FeedListModel::data(const QModelIndex& index, int role) const
{
    if (role != RecordRole || !index.isValid() || index.row() >= m_records.size())
        return {};
    return m_records.at(index.row());
}

QHash<int, QByteArray> FeedListModel::roleNames() const
{
    return { { RecordRole, "record" } };
}
