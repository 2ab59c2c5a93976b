#include "days/DayListModel.h"

#include "core/L10n.h"
#include "days/DayText.h"
#include "design/RBAccessible.h"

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
    case Qt::AccessibleTextRole: {
        // The date, then the city, else the place, else the day type: what a chip shows.
        const QString where = day.city ? *day.city : day.place ? *day.place : L10n::t(day.type.value_or(QString()));
        const QString date = DayText::shortDay(day.date);
        return where.isEmpty() ? date : date + QStringLiteral(", ") + where;
    }
    case Qt::AccessibleDescriptionRole: {
        // Then the rest of the day: the place beside the city, the day type, and that the day
        // is cancelled (drawn struck through).
        RBAccessible::Row row;
        if (day.city && day.place)
            row.details << *day.place;
        if (day.type && !day.type->isEmpty() && (day.city || day.place))
            row.details << L10n::t(*day.type);
        if (day.status == QStringLiteral("cancelled"))
            row.details << L10n::t("cancelled");
        return RBAccessible::description(row);
    }
    case DateRole:
        return day.date;
    case SummaryRole:
        return QVariant::fromValue(day);
    default:
        return {};
    }
}
