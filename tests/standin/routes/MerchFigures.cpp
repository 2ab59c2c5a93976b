/*
 * Recomputes the figures of a merch file from its counts, items and orders. settleMerch first runs
 * settleCount over each day, which works out the sold pieces and, for a saved count, its
 * settlement, and adds the pieces to a shared sum per variant. The show rows and totals are then
 * read from the settled days, and the stock rows from those sums and the open orders, so the days
 * must come first. Results are rebuilt from the inputs, not added to earlier ones, so running it
 * again on the same input does not count anything twice.
 */
#include "standin/routes/MerchFigures.h"

#include "standin/routes/Figures.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>

#include <cmath>
#include <optional>

namespace standin {

namespace {

using figures::cents;
using figures::number;

// A rate of the show: its own, else the tour's default, else none.
double rate(const QJsonObject &show, const QJsonObject &defaults, const char *key)
{
    // Only a rate that number() cannot read falls through to the default. A show's own 0 that it
    // does read stands, even where the tour's default is 20.
    return number(show, key).value_or(number(defaults, key).value_or(0));
}

// Pieces of one variant over all saved counts of the file. The zeros matter: a variant no saved
// count mentions is read as a default Sums.
struct Sums {
    qint64 sold = 0;
    qint64 added = 0;
    qint64 comps = 0;
};

// One count's rows brought in line, and its settlement when it was saved.
void settleCount(QJsonObject &count, const QJsonObject &defaults, QHash<QString, Sums> &perVariant)
{
    QJsonArray rows = count.value(QLatin1String("rows")).toArray();
    const bool saved = count.value(QLatin1String("saved")).toBool();
    qint64 pieces = 0, missing = 0;
    double grossCalc = 0, soft = 0, hard = 0, cogs = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        const QJsonObject variant = row.value(QLatin1String("variant")).toObject();
        const qint64 in = qint64(number(row, "in").value_or(0));
        const qint64 added = qint64(number(row, "added").value_or(0));
        const qint64 comps = qint64(number(row, "comps").value_or(0));
        // Without "out" nothing can be said about sales: an older "sold" is dropped, the row is
        // counted as missing, and its "added" and "comps" stay out of the sums too.
        if (!number(row, "out")) {
            row.remove(QStringLiteral("sold"));
            ++missing;
            rows.replace(i, row);
            continue;
        }
        // For example, 40 in, 10 added, 2 comps and 18 out give 40 + 10 - 2 - 18 = 30 sold. The
        // result is not clamped, so an "out" above what was there gives a negative number.
        const qint64 sold = in + added - comps - qint64(*number(row, "out"));
        row.insert(QStringLiteral("sold"), double(sold));
        rows.replace(i, row);
        // An open count shows its sold pieces per row but adds nothing to the stock sums or the
        // money.
        if (!saved)
            continue;
        Sums &sums = perVariant[variant.value(QLatin1String("id")).toString()];
        sums.sold += sold;
        sums.added += added;
        sums.comps += comps;
        pieces += sold;
        const double takings = sold * number(variant, "price").value_or(0);
        // Whatever is not marked "hard" counts as soft, so the two always add up to grossCalc and
        // the shares below to one.
        grossCalc += takings;
        (variant.value(QLatin1String("goods")).toString() == QLatin1String("hard") ? hard : soft) += takings;
        cogs += sold * number(variant, "cost").value_or(0);
    }
    count.insert(QStringLiteral("rows"), rows);
    count.insert(QStringLiteral("missing"), double(missing));
    // Rows and "missing" are written for open counts as well, which is why this exit comes after
    // them. Removing the result keeps an open count from carrying a settlement.
    if (!saved) {
        count.remove(QStringLiteral("result"));
        return;
    }

    const QJsonObject show = count.value(QLatin1String("show")).toObject();
    const QJsonObject rates{{QStringLiteral("fee_soft"), rate(show, defaults, "fee_soft")},
                            {QStringLiteral("fee_hard"), rate(show, defaults, "fee_hard")},
                            {QStringLiteral("tax_pct"), rate(show, defaults, "tax_pct")},
                            {QStringLiteral("card_pct"), rate(show, defaults, "card_pct")}};
    // An entered till total, even 0, replaces the calculated takings as the base for tax, fees and
    // net. The calculated takings then only give the soft and hard shares and the till difference.
    const std::optional<double> till = number(show, "till_total");
    const double gross = till.value_or(grossCalc);
    const double taxPct = rates.value(QLatin1String("tax_pct")).toDouble();
    const bool included = defaults.value(QLatin1String("tax_included")).toBool(true);
    // With 19 percent included, 1190 holds 1190 * 19 / 119 = 190 tax. When it is not included, the
    // tax is 19 percent of 1190, 226.10. A missing "tax_included" means included.
    const double tax = included ? gross * taxPct / (100 + taxPct) : gross * taxPct / 100;
    // The venue's cuts are taken from the takings without tax, soft and hard goods in their shares.
    const double base = gross - tax;
    // Avoids dividing by zero. With no calculated takings both shares are 0, so no venue cut is
    // taken even when a till total is given.
    const double softShare = grossCalc > 0 ? soft / grossCalc : 0;
    const double hardShare = grossCalc > 0 ? hard / grossCalc : 0;
    const double feeSoft = cents(base * softShare * rates.value(QLatin1String("fee_soft")).toDouble() / 100);
    const double feeHard = cents(base * hardShare * rates.value(QLatin1String("fee_hard")).toDouble() / 100);
    // Card fees apply to the gross with its tax, unlike the venue's cuts.
    const double card = cents(gross * rates.value(QLatin1String("card_pct")).toDouble() / 100);
    // The parts are rounded before they are subtracted, so net agrees with the amounts shown
    // beside it. With gross 1190, tax 190, shares of 60 and 40 percent, fees of 20 and 10 and
    // cards at 2, it is 1190 - 190 - 120 - 40 - 23.80 = 816.20.
    const double net = cents(gross) - cents(tax) - feeSoft - feeHard - card;
    QJsonObject result{{QStringLiteral("pieces"), double(pieces)},
                       {QStringLiteral("gross_calc"), cents(grossCalc)},
                       {QStringLiteral("gross"), cents(gross)},
                       {QStringLiteral("till_used"), till.has_value()},
                       {QStringLiteral("tax"), cents(tax)},
                       {QStringLiteral("fee_soft"), feeSoft},
                       {QStringLiteral("fee_hard"), feeHard},
                       {QStringLiteral("card"), card},
                       {QStringLiteral("net"), cents(net)},
                       {QStringLiteral("cogs"), cents(cogs)},
                       {QStringLiteral("profit"), cents(net - cogs)},
                       {QStringLiteral("rates"), rates}};
    // Positive when the till holds more than the sold pieces should have brought in.
    if (till)
        result.insert(QStringLiteral("till_diff"), cents(*till - grossCalc));
    const double attendance = number(show, "attendance").value_or(0);
    if (attendance > 0) {
        result.insert(QStringLiteral("per_head"), cents(gross / attendance));
        // Kept to three decimals, as a cent's precision is coarse for so small a ratio: 50 pieces
        // for 300 visitors give 0.167.
        result.insert(QStringLiteral("units_per_head"), std::round(pieces / attendance * 1000) / 1000);
    }
    count.insert(QStringLiteral("result"), result);
}

} // namespace

void settleMerch(QJsonObject &file)
{
    QJsonObject overview = file.value(QLatin1String("overview")).toObject();
    const QJsonObject defaults = overview.value(QLatin1String("defaults")).toObject();
    QHash<QString, Sums> perVariant;
    QJsonObject days = file.value(QLatin1String("days")).toObject();
    for (auto it = days.begin(); it != days.end(); ++it) {
        QJsonObject count = it.value().toObject();
        settleCount(count, defaults, perVariant);
        // The count is a copy, so it has to be written back. Only the value is replaced, so the
        // keys and the iterator stay as they are.
        it.value() = count;
    }
    file.insert(QStringLiteral("days"), days);

    // The show rows and the totals follow the saved counts.
    QJsonArray shows = overview.value(QLatin1String("shows")).toArray();
    double gross = 0, net = 0, profit = 0, cogs = 0, attendance = 0;
    qint64 pieces = 0, counted = 0;
    for (qsizetype i = 0; i < shows.size(); ++i) {
        QJsonObject row = shows.at(i).toObject();
        // A show finds its count by its date. Without one the lookup gives an empty object, which
        // is not saved, so the row stays as it is and adds nothing to the totals.
        const QJsonObject count = days.value(row.value(QLatin1String("date")).toString()).toObject();
        if (!count.value(QLatin1String("saved")).toBool())
            continue;
        const QJsonObject result = count.value(QLatin1String("result")).toObject();
        row.insert(QStringLiteral("result"), result);
        row.insert(QStringLiteral("state"), count.value(QLatin1String("missing")).toDouble() > 0 ? QStringLiteral("partial")
                                                                                              : QStringLiteral("done"));
        const std::optional<double> att = number(count.value(QLatin1String("show")).toObject(), "attendance");
        if (att)
            row.insert(QStringLiteral("attendance"), *att);
        shows.replace(i, row);
        ++counted;
        // The totals add up the rounded amounts of the results, so they match the sum of the show
        // rows.
        pieces += qint64(result.value(QLatin1String("pieces")).toDouble());
        gross += result.value(QLatin1String("gross")).toDouble();
        net += result.value(QLatin1String("net")).toDouble();
        profit += result.value(QLatin1String("profit")).toDouble();
        cogs += result.value(QLatin1String("cogs")).toDouble();
        attendance += att.value_or(0);
    }
    overview.insert(QStringLiteral("shows"), shows);
    QJsonObject totals{{QStringLiteral("pieces"), double(pieces)}, {QStringLiteral("att"), attendance},
                       {QStringLiteral("n"), double(counted)},   {QStringLiteral("gross"), cents(gross)},
                       {QStringLiteral("net"), cents(net)},       {QStringLiteral("profit"), cents(profit)},
                       {QStringLiteral("cogs"), cents(cogs)}};
    // Total takings over total visitors, not an average of the shows: 900 from 300 visitors and
    // 300 from 200 give 1200 / 500 = 2.40, where the average would be 2.25.
    if (attendance > 0)
        totals.insert(QStringLiteral("per_head"), cents(gross / attendance));
    overview.insert(QStringLiteral("totals"), totals);

    // Pieces on orders that have not arrived yet, by size.
    QHash<QString, double> onOrder;
    const QJsonObject orders = file.value(QLatin1String("orders")).toObject();
    for (const QJsonValue &o : orders) {
        // Every other status counts as on order, drafts included. Arrived pieces reach the stock
        // through a count's "added" instead.
        if (o.toObject().value(QLatin1String("status")).toString() == QLatin1String("arrived"))
            continue;
        for (const QJsonValue &line : o.toObject().value(QLatin1String("lines")).toArray())
            onOrder[line.toObject().value(QLatin1String("variant_id")).toString()] += line.toObject().value(QLatin1String("qty")).toDouble();
    }
    QJsonArray stock = overview.value(QLatin1String("stock")).toArray();
    for (qsizetype i = 0; i < stock.size(); ++i) {
        QJsonObject row = stock.at(i).toObject();
        const QJsonObject variant = row.value(QLatin1String("variant")).toObject();
        const QString id = variant.value(QLatin1String("id")).toString();
        const Sums sums = perVariant.value(id);
        row.insert(QStringLiteral("sold"), double(sums.sold));
        // For example, opening stock 100 with 50 added, 30 sold and 2 comps leaves 118. The
        // counts' "in" is not part of this.
        row.insert(QStringLiteral("stock"), number(variant, "opening_stock").value_or(0) + sums.added - sums.sold - sums.comps);
        row.insert(QStringLiteral("on_order"), onOrder.value(id));
        // Pieces sold per 100 visitors of all saved counts: 30 sold to 400 visitors give 7.5.
        if (attendance > 0 && sums.sold > 0)
            row.insert(QStringLiteral("per100"), cents(sums.sold / attendance * 100));
        stock.replace(i, row);
    }
    overview.insert(QStringLiteral("stock"), stock);
    // Shows, totals and stock were all set on a copy of the overview; this puts them into the
    // file. Keeping the file is up to the caller.
    file.insert(QStringLiteral("overview"), overview);
}

} // namespace standin
