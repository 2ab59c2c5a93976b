/*
 * Turns the service's budget JSON into the money structs, nested ones included, and answers two
 * questions about a decoded budget: whether it holds anything and what a category is called. The
 * smaller types decode through a field-list macro; MoneyBudget has a decode written out because
 * one of its lists needs converting.
 */
#include "money/MoneyBudget.h"

#include "core/JsonFields.h"

#include "core/L10n.h"

using namespace Qt::StringLiterals;

RB_JSON_DECODE(MoneyKeyLabel, key, label)

RB_JSON_DECODE(MoneyCat, key, label, planned, actual, diff, pct, nReceipts, nLines)

RB_JSON_DECODE(MoneyLine, id, category, label, planned, note)

RB_JSON_DECODE(MoneyPayDays, show, off, travel, all)

RB_JSON_DECODE(MoneyPaySum, fees, perDiems, total)

RB_JSON_DECODE(MoneyPayRates, showRate, offRate, travelRate, perDiem, firstDay, lastDay, note)

RB_JSON_DECODE(MoneyCrewPay, memberId, name, role, days, sum, pay)

RB_JSON_DECODE(MoneyReceipt, id, day, vendor, category, lineId, lineLabel, amount, currency, rate, rateSource,
               amountBase, tax, paidBy, note, aiStatus, fileName, fileMime, fileUrl, aiFailed)

RB_JSON_DECODE(MoneySource, id, name, artist, startDate, nLines, nPay)

RB_JSON_DECODE(MoneyEditRight, edit)

RB_JSON_DECODE(MoneyTourDates, startDate, endDate)

bool MoneyBudget::isEmpty() const
{
    // An absent figure and a zero count alike: planned 0 with no actual and no crewTotal is still
    // empty, provided lines and receipts are too. Cats, crew and the income figures are not looked
    // at.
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
    RB_JSON_READ(o, b, base, planned, actual, left, incomeExpected, incomeSettled, resultPlanned, resultActual);
    // otherCurrencies stays unset when the read gives nothing, so no list and an empty list remain
    // distinct.
    if (auto currencies = o.optional<QList<QString>>(u"otherCurrencies"_s))
        b.otherCurrencies = QStringList(*currencies);
    RB_JSON_READ(o, b, missingRate, crewTotal, cats, lines, crew, receipts, categories, sources, rights, ai, zip,
                 tour);
    return b;
}

RB_JSON_DECODE(MoneyFX, currency, base, day, rate)

RB_JSON_DECODE(MoneyCopied, lines, rates)
