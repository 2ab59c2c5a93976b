#include "travel/views/TravelListModel.h"

#include <algorithm>

namespace {

// Rows that stand at the same places: the same kinds and bookings, one after the other.
bool samePlaces(const QList<TravelListModel::Row> &a, const QList<TravelListModel::Row> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TravelListModel::Row &x, const TravelListModel::Row &y) {
        return x.kind == y.kind && x.selectionId == y.selectionId;
    });
}

// Whether the row's height can differ between the two (the delegate gives a booking with a
// sub line, and the note offering "Show past", a line more).
bool sameHeight(const TravelListModel::Row &x, const TravelListModel::Row &y)
{
    return x.action == y.action && x.content.sub.has_value() == y.content.sub.has_value();
}

} // namespace

void TravelListModel::setRows(QList<Row> rows)
{
    if (rows == m_rows)
        return;
    // A refresh that changed some bookings in place (a new time, a renamed hotel) tells the
    // list of those rows alone: a reset would lay out, and paint, every one of a long tour's
    // rows again, and lose the scroll position and the current row.
    if (samePlaces(rows, m_rows)) {
        bool heights = true;
        for (qsizetype i = 0; i < rows.size() && heights; ++i)
            heights = sameHeight(rows.at(i), m_rows.at(i));
        if (!heights) {
            // The rows below a changed height move: laid out again, the rows kept.
            emit layoutAboutToBeChanged();
            m_rows = std::move(rows);
            emit layoutChanged();
            return;
        }
        for (qsizetype i = 0; i < rows.size();) {
            if (rows.at(i) == m_rows.at(i)) {
                ++i;
                continue;
            }
            const qsizetype first = i;
            for (; i < rows.size() && !(rows.at(i) == m_rows.at(i)); ++i)
                m_rows[i] = std::move(rows[i]);
            emit dataChanged(index(int(first)), index(int(i - 1)));
        }
        return;
    }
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
