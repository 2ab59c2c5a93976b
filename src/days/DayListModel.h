#pragma once

#include "core/DaySummary.h"

#include <QtCore/QAbstractListModel>

// The days of a list or strip as a model: one row per day, the day string as its identity.
class DayListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { DateRole = Qt::UserRole + 1, SummaryRole };
    using QAbstractListModel::QAbstractListModel;

    // Replaces the rows (a reset, so views keep no stale rows).
    // Whether the days changed (the views lay out and paint every chip again then).
    bool setDays(const QList<DaySummary> &days);
    const QList<DaySummary> &days() const { return m_days; }
    // The row of a day string; -1 when none has it.
    int rowOf(const QString &date) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<DaySummary> m_days;
};

Q_DECLARE_METATYPE(DaySummary)
