/*
 * Holds a flat list of rows that callers replace as a whole, and answers the view through roles
 * and selection ids. A differing list goes in as a full reset, which makes attached views drop
 * their selection, so callers select again afterwards.
 */
#include "travel/views/TravelListModel.h"

void TravelListModel::setRows(QList<Row> rows)
{
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int TravelListModel::rowOf(const QString &selectionId) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // Headers and notes carry no id, so the kind check keeps a search for an empty id from
        // matching one.
        if (m_rows.at(i).kind == RowKind::item && m_rows.at(i).selectionId == selectionId)
            return int(i);
    }
    return -1;
}

int TravelListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TravelListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return row.kind == RowKind::item ? row.content.title : row.text;
    case Qt::ToolTipRole:
        return row.kind == RowKind::item ? QVariant(row.content.tooltip) : QVariant();
    case KindRole:
        return int(row.kind);
    case SelectionRole:
        return row.selectionId;
    default:
        return {};
    }
}

Qt::ItemFlags TravelListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const RowKind kind = m_rows.at(index.row()).kind;
    // A note stays enabled to receive clicks but cannot be selected; a header does neither.
    if (kind == RowKind::item)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return kind == RowKind::note ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}
