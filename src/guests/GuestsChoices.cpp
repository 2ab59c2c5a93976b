/*
 * Gives the table filter its words and its test on a row, and a sheet the text that identifies it.
 */
#include "guests/GuestsChoices.h"

#include "core/Names.h"

const QList<GuestsFilter> &GuestsFilter::allCases()
{
    static const QList<GuestsFilter> cases{all, pending, approved, arrived, declined};
    return cases;
}

QString GuestsFilter::rawValue() const
{
    static constexpr const char *words[]{"all", "pending", "approved", "arrived", "declined"};
    return Names::word(words, m_value);
}

bool GuestsFilter::admits(const GuestsRow &row) const
{
    switch (m_value) {
    case all: return true;
    case pending: return row.status == QLatin1String("pending");
    case approved: return row.status == QLatin1String("approved");
    // A guest at the door passes both this filter and approved, so the separate counts can add up
    // to more than all.
    case arrived: return row.status == QLatin1String("approved") && row.checkedIn;
    // The filter says "declined" where the row's status says "rejected".
    case declined: return row.status == QLatin1String("rejected");
    }
    return true;
}

QString GuestsSheet::id() const
{
    switch (kind) {
    case Kind::edit: return QStringLiteral("edit-") + (row ? row->id : QString());
    case Kind::add: return QStringLiteral("add");
    case Kind::settings: return QStringLiteral("settings");
    }
    return QString();
}
