/*
 * Converts the guest filter to and from its text, decides which requests it keeps, and gives each
 * sheet an identity. fromRawValue() searches allCases() by rawValue(), so a new filter has to be
 * added to both, and to admits().
 */
#include "guests/GuestsChoices.h"

const QList<GuestsFilter> &GuestsFilter::allCases()
{
    static const QList<GuestsFilter> cases{all, pending, approved, arrived, declined};
    return cases;
}

std::optional<GuestsFilter> GuestsFilter::fromRawValue(const QString &raw)
{
    for (const GuestsFilter &filter : allCases()) {
        if (filter.rawValue() == raw)
            return filter;
    }
    return std::nullopt;
}

QString GuestsFilter::rawValue() const
{
    switch (m_value) {
    case all: return QStringLiteral("all");
    case pending: return QStringLiteral("pending");
    case approved: return QStringLiteral("approved");
    case arrived: return QStringLiteral("arrived");
    case declined: return QStringLiteral("declined");
    }
    return QStringLiteral("all");
}

bool GuestsFilter::admits(const GuestsRow &row) const
{
    switch (m_value) {
    case all: return true;
    case pending: return row.status == QLatin1String("pending");
    case approved: return row.status == QLatin1String("approved");
    // Arrived is a part of approved: a check-in under another status does not count.
    case arrived: return row.status == QLatin1String("approved") && row.checkedIn;
    // The records say "rejected" where the filter's own text is "declined", so rawValue() cannot
    // be compared with a status.
    case declined: return row.status == QLatin1String("rejected");
    }
    return true;
}

QString GuestsSheet::id() const
{
    switch (kind) {
    // The row's id makes editing a second guest a new sheet.
    case Kind::edit: return QStringLiteral("edit-") + (row ? row->id : QString());
    case Kind::add: return QStringLiteral("add");
    case Kind::settings: return QStringLiteral("settings");
    }
    return QString();
}
