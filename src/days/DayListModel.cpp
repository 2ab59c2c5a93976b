#include "days/DayListModel.h"

#include "days/DayText.h"

bool DayListModel::setDays(const QList<DaySummary> &days)
{
    if (days == m_days)
        return false;
    beginResetModel();
    m_days = days;
    endResetModel();
    return true;
}

int DayListModel::rowOf(const QString &date) const
{
    for (qsizetype i = 0; i < m_days.size(); ++i) {
        if (m_days.at(i).date == date)
            return int(i);
    }
    return -1;
}

int DayListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_days.size());
}

QVariant DayListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_days.size())
        return {};
    const DaySummary &day = m_days.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return DayText::shortDay(day.date);
    case DateRole:
        return day.date;
    case SummaryRole:
        return QVariant::fromValue(day);
    default:
        return {};
    }
}
