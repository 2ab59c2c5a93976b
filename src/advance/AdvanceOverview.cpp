/*
 * Reads the advance overview from JSON and derives the status shown for a row.
 */
#include "advance/AdvanceOverview.h"

#include "core/JsonFields.h"

RB_JSON_DECODE(AdvanceStatus, key, label)

RB_JSON_DECODE(AdvanceRow, date, type, city, place, status, done, total, filled, fields, link, venueSubmittedAt,
               appliedAt, updatedAt)

QString AdvanceRow::effectiveStatus() const
{
    // With 3 of 5 items ticked, done becomes in_progress; with a total of 0 it stays done.
    if (status == QLatin1String("done") && total > 0 && done < total)
        return QStringLiteral("in_progress");
    return status;
}

RB_JSON_DECODE(AdvanceOverview, statuses, rows)
