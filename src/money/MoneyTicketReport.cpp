/*
 * Gives the ticket report types their JSON decoding by listing each one's fields to a shared
 * macro.
 */
#include "money/MoneyTicketReport.h"

#include "core/JsonFields.h"

using namespace Qt::StringLiterals;

RB_JSON_DECODE(MoneyTicketRow, date, city, venue, sold, comps, gross, capacity, currency, day, match)

RB_JSON_DECODE(MoneyTicketShow, date, city, place)

RB_JSON_DECODE(MoneyTicketRead, reportDate, rows, shows)

RB_JSON_DECODE(MoneyTicketApplied, added)
