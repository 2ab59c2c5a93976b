#pragma once

#include "travel/TravelRowContent.h"

#include <QtCore/QAbstractListModel>

#include <optional>

// The rows of a travel list: section headers, one row per booking or night with its selection
// id ("f:", "t:", "h:", "n:") and content, and the note on bookings the filters hide.
class TravelListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum class RowKind { header, item, note };
    struct Row {
        RowKind kind = RowKind::item;
        QString selectionId; // items
        QString text;        // headers and the note
        bool action = false; // the note offers "Show past"
        TravelRowContent content;
        bool operator==(const Row &) const = default;
    };
    enum Role { KindRole = Qt::UserRole + 1, SelectionRole };

    using QAbstractListModel::QAbstractListModel;

    // Replaces the rows; the same rows again change nothing, and rows changed in place (the
    // same bookings in the same order) are told as changed, not reset: a refresh that brings
    // the same bookings, or a few of them changed, keeps the list's scroll position and current
    // row. Other rows reset the list.
    void setRows(QList<Row> rows);
    const QList<Row> &rows() const { return m_rows; }
    const Row &row(int index) const { return m_rows.at(index); }
    // The row of a selection id; -1 when none has it.
    int rowOf(const QString &selectionId) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<Row> m_rows;
};
