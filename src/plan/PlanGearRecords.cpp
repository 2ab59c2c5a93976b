#include "plan/PlanGearRecords.h"

#include "core/Decimal.h"
#include "core/L10n.h"

#include <QtCore/QLocale>

using namespace Qt::StringLiterals;

PlanGearTotals PlanGearTotals::decode(const Json::Object &o)
{
    PlanGearTotals t;
    t.items = o.required<int>(u"items"_s);
    t.pieces = o.required<int>(u"pieces"_s);
    t.value = o.optional<QString>(u"value"_s);
    t.weight = o.optional<QString>(u"weight"_s);
    t.missing = o.required<int>(u"missing"_s);
    t.cases = o.required<int>(u"cases"_s);
    return t;
}

PlanGearItem PlanGearItem::decode(const Json::Object &o)
{
    PlanGearItem i;
    i.id = o.required<QString>(u"id"_s);
    i.caseNo = o.optional<QString>(u"caseNo"_s);
    i.description = o.required<QString>(u"description"_s);
    i.manufacturer = o.optional<QString>(u"manufacturer"_s);
    i.model = o.optional<QString>(u"model"_s);
    i.serialNo = o.optional<QString>(u"serialNo"_s);
    i.qty = o.required<int>(u"qty"_s);
    i.value = o.optional<QString>(u"value"_s);
    i.origin = o.optional<QString>(u"origin"_s);
    i.weightKg = o.optional<QString>(u"weightKg"_s);
    i.dims = o.optional<QString>(u"dims"_s);
    i.notes = o.optional<QString>(u"notes"_s);
    return i;
}

PlanGearTour PlanGearTour::decode(const Json::Object &o)
{
    PlanGearTour t;
    t.id = o.required<QString>(u"id"_s);
    t.name = o.required<QString>(u"name"_s);
    t.artist = o.optional<QString>(u"artist"_s);
    t.startDate = o.optional<QString>(u"startDate"_s);
    t.n = o.optional<int>(u"n"_s);
    return t;
}

PlanGear PlanGear::decode(const Json::Object &o)
{
    PlanGear g;
    g.canEdit = o.required<bool>(u"canEdit"_s);
    g.currency = o.required<QString>(u"currency"_s);
    g.currencies = o.optional<QList<QString>>(u"currencies"_s);
    g.carnetNo = o.optional<QString>(u"carnetNo"_s);
    g.carnetHolder = o.optional<QString>(u"carnetHolder"_s);
    g.gearCurrency = o.optional<QString>(u"gearCurrency"_s);
    g.totals = o.required<PlanGearTotals>(u"totals"_s);
    g.items = o.required<QList<PlanGearItem>>(u"items"_s);
    g.otherTours = o.optional<QList<PlanGearTour>>(u"otherTours"_s);
    g.imported = o.optional<int>(u"imported"_s);
    g.copied = o.optional<int>(u"copied"_s);
    return g;
}

QString planGearFigure(const QString &serviceText)
{
    return Decimal::figure(serviceText, QLocale(L10n::isGerman() ? u"de_DE"_s : u"en_GB"_s));
}
