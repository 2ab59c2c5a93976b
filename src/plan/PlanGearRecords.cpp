/*
 * Ties the gear answer's JSON fields to their records, the nested ones before the whole list, and
 * turns the service's figures into display text.
 */
#include "plan/PlanGearRecords.h"

#include "core/JsonFields.h"

#include "core/Decimal.h"
#include "core/L10n.h"

#include <QtCore/QLocale>

using namespace Qt::StringLiterals;

RB_JSON_DECODE(PlanGearTotals, items, pieces, value, weight, missing, cases)

RB_JSON_DECODE(PlanGearItem, id, caseNo, description, manufacturer, model, serialNo, qty, value, origin, weightKg,
               dims, notes)

RB_JSON_DECODE(PlanGearTour, id, name, artist, startDate, n)

RB_JSON_DECODE(PlanGear, canEdit, currency, currencies, carnetNo, carnetHolder, gearCurrency, totals, items,
               otherTours, imported, copied)

QString planGearFigure(const QString &serviceText)
{
    // Only German gets the de_DE form; every other interface language gets en_GB, whatever the
    // system locale is.
    return Decimal::figure(serviceText, QLocale(L10n::isGerman() ? u"de_DE"_s : u"en_GB"_s));
}
