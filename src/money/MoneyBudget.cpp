#include "money/MoneyBudget.h"

#include "core/L10n.h"

using namespace Qt::StringLiterals;

MoneyKeyLabel MoneyKeyLabel::decode(const Json::Object &o)
{
    MoneyKeyLabel v;
    v.key = o.required<QString>(u"key"_s);
    v.label = o.required<QString>(u"label"_s);
    return v;
}

MoneyCat MoneyCat::decode(const Json::Object &o)
{
    MoneyCat c;
    c.key = o.required<QString>(u"key"_s);
    c.label = o.required<QString>(u"label"_s);
    c.planned = o.optional<double>(u"planned"_s);
    c.actual = o.optional<double>(u"actual"_s);
    c.diff = o.optional<double>(u"diff"_s);
    c.pct = o.optional<qint64>(u"pct"_s);
    c.nReceipts = o.optional<qint64>(u"nReceipts"_s);
    c.nLines = o.optional<qint64>(u"nLines"_s);
    return c;
}

MoneyLine MoneyLine::decode(const Json::Object &o)
{
    MoneyLine l;
    l.id = o.required<QString>(u"id"_s);
    l.category = o.optional<QString>(u"category"_s);
    l.label = o.required<QString>(u"label"_s);
    l.planned = o.optional<double>(u"planned"_s);
    l.note = o.optional<QString>(u"note"_s);
    return l;
}

MoneyPayDays MoneyPayDays::decode(const Json::Object &o)
{
    MoneyPayDays d;
    d.show = o.optional<qint64>(u"show"_s);
    d.off = o.optional<qint64>(u"off"_s);
    d.travel = o.optional<qint64>(u"travel"_s);
    d.all = o.optional<qint64>(u"all"_s);
    return d;
}

MoneyPaySum MoneyPaySum::decode(const Json::Object &o)
{
    MoneyPaySum s;
    s.fees = o.optional<double>(u"fees"_s);
    s.perDiems = o.optional<double>(u"perDiems"_s);
    s.total = o.optional<double>(u"total"_s);
    return s;
}

MoneyPayRates MoneyPayRates::decode(const Json::Object &o)
{
    MoneyPayRates r;
    r.showRate = o.optional<double>(u"showRate"_s);
    r.offRate = o.optional<double>(u"offRate"_s);
    r.travelRate = o.optional<double>(u"travelRate"_s);
    r.perDiem = o.optional<double>(u"perDiem"_s);
    r.firstDay = o.optional<QString>(u"firstDay"_s);
    r.lastDay = o.optional<QString>(u"lastDay"_s);
    r.note = o.optional<QString>(u"note"_s);
    return r;
}

MoneyCrewPay MoneyCrewPay::decode(const Json::Object &o)
{
    MoneyCrewPay p;
    p.memberId = o.required<QString>(u"memberId"_s);
    p.name = o.optional<QString>(u"name"_s);
    p.role = o.optional<QString>(u"role"_s);
    p.days = o.optional<MoneyPayDays>(u"days"_s);
    p.sum = o.optional<MoneyPaySum>(u"sum"_s);
    p.pay = o.optional<MoneyPayRates>(u"pay"_s);
    return p;
}

MoneyReceipt MoneyReceipt::decode(const Json::Object &o)
{
    MoneyReceipt r;
    r.id = o.required<QString>(u"id"_s);
    r.day = o.optional<QString>(u"day"_s);
    r.vendor = o.optional<QString>(u"vendor"_s);
    r.category = o.optional<QString>(u"category"_s);
    r.lineId = o.optional<QString>(u"lineId"_s);
    r.lineLabel = o.optional<QString>(u"lineLabel"_s);
    r.amount = o.optional<double>(u"amount"_s);
    r.currency = o.optional<QString>(u"currency"_s);
    r.rate = o.optional<double>(u"rate"_s);
    r.rateSource = o.optional<QString>(u"rateSource"_s);
    r.amountBase = o.optional<double>(u"amountBase"_s);
    r.tax = o.optional<double>(u"tax"_s);
    r.paidBy = o.optional<QString>(u"paidBy"_s);
    r.note = o.optional<QString>(u"note"_s);
    r.aiStatus = o.optional<QString>(u"aiStatus"_s);
    r.fileName = o.optional<QString>(u"fileName"_s);
    r.fileMime = o.optional<QString>(u"fileMime"_s);
    r.fileUrl = o.optional<QString>(u"fileUrl"_s);
    r.aiFailed = o.optional<bool>(u"aiFailed"_s);
    return r;
}

MoneySource MoneySource::decode(const Json::Object &o)
{
    MoneySource s;
    s.id = o.required<QString>(u"id"_s);
    s.name = o.optional<QString>(u"name"_s);
    s.artist = o.optional<QString>(u"artist"_s);
    s.startDate = o.optional<QString>(u"startDate"_s);
    s.nLines = o.optional<qint64>(u"nLines"_s);
    s.nPay = o.optional<qint64>(u"nPay"_s);
    return s;
}

MoneyEditRight MoneyEditRight::decode(const Json::Object &o)
{
    MoneyEditRight r;
    r.edit = o.required<bool>(u"edit"_s);
    return r;
}

MoneyTourDates MoneyTourDates::decode(const Json::Object &o)
{
    MoneyTourDates d;
    d.startDate = o.optional<QString>(u"startDate"_s);
    d.endDate = o.optional<QString>(u"endDate"_s);
    return d;
}

bool MoneyBudget::isEmpty() const
{
    const auto zeroOrAbsent = [](const std::optional<double> &v) { return !v || *v == 0; };
    return lines.isEmpty() && receipts.isEmpty() && zeroOrAbsent(planned) && zeroOrAbsent(actual)
        && zeroOrAbsent(crewTotal);
}

QString MoneyBudget::categoryLabel(const std::optional<QString> &key) const
{
    if (key) {
        for (const MoneyKeyLabel &category : categories) {
            if (category.key == *key)
                return L10n::t(category.label);
        }
    }
    return L10n::t("Other");
}

MoneyBudget MoneyBudget::decode(const Json::Object &o)
{
    MoneyBudget b;
    b.base = o.required<QString>(u"base"_s);
    b.planned = o.optional<double>(u"planned"_s);
    b.actual = o.optional<double>(u"actual"_s);
    b.left = o.optional<double>(u"left"_s);
    b.incomeExpected = o.optional<double>(u"incomeExpected"_s);
    b.incomeSettled = o.optional<double>(u"incomeSettled"_s);
    b.resultPlanned = o.optional<double>(u"resultPlanned"_s);
    b.resultActual = o.optional<double>(u"resultActual"_s);
    if (auto currencies = o.optional<QList<QString>>(u"otherCurrencies"_s))
        b.otherCurrencies = QStringList(*currencies);
    b.missingRate = o.optional<qint64>(u"missingRate"_s);
    b.crewTotal = o.optional<double>(u"crewTotal"_s);
    b.cats = o.required<QList<MoneyCat>>(u"cats"_s);
    b.lines = o.required<QList<MoneyLine>>(u"lines"_s);
    b.crew = o.required<QList<MoneyCrewPay>>(u"crew"_s);
    b.receipts = o.required<QList<MoneyReceipt>>(u"receipts"_s);
    b.categories = o.required<QList<MoneyKeyLabel>>(u"categories"_s);
    b.sources = o.optional<QList<MoneySource>>(u"sources"_s);
    b.rights = o.required<MoneyEditRight>(u"rights"_s);
    b.ai = o.optional<bool>(u"ai"_s);
    b.zip = o.optional<QString>(u"zip"_s);
    b.tour = o.optional<MoneyTourDates>(u"tour"_s);
    return b;
}

MoneyFX MoneyFX::decode(const Json::Object &o)
{
    MoneyFX fx;
    fx.currency = o.optional<QString>(u"currency"_s);
    fx.base = o.optional<QString>(u"base"_s);
    fx.day = o.optional<QString>(u"day"_s);
    fx.rate = o.optional<double>(u"rate"_s);
    return fx;
}

MoneyCopied MoneyCopied::decode(const Json::Object &o)
{
    MoneyCopied c;
    c.lines = o.required<qint64>(u"lines"_s);
    c.rates = o.required<qint64>(u"rates"_s);
    return c;
}
