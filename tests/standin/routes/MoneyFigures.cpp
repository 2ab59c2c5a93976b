/*
 * Works out the money figures of a tour's shows and its budget as plain JSON that callers pass in
 * and get back changed. settleShow derives one show: ticket counts, box office (settled or
 * estimated) and the deal's payout. The follow functions then carry the stored results into the
 * overview rows, the currency totals, the papers matrix and the budget, so a show has to be
 * settled and put back under "shows" before followShow runs. settleMoney does both steps for all
 * shows. Objects read out of a QJsonObject are copies, which is why each function inserts its
 * changed part again at the end.
 */
#include "standin/routes/MoneyFigures.h"

#include "standin/routes/Figures.h"

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QUrl>

#include <algorithm>
#include <cmath>
#include <optional>

namespace standin {

namespace {

using figures::cents;
using figures::number;

// Only a real JSON number counts here: text such as "12" gives 0, as do null and an absent key.
// amountOf is the one that reads numbers written as text.
double numberOr0(const QJsonValue &value)
{
    return value.isDouble() ? value.toDouble() : 0;
}

// A percentage as display text: the shortest form of the number (80, 15.825).
QString percentText(double value)
{
    return QString::number(value, 'g', 15);
}

QString str(const QJsonObject &o, const char *key)
{
    return o.value(QLatin1String(key)).toString();
}

// The box office from a settlement with a gross; nothing without one.
std::optional<QJsonObject> settledBox(const QJsonObject &settlement)
{
    // The gross decides whether there is a settled box office at all; tax, fees and expenses that
    // are absent count as 0. The "settled" flag plays no part, so a gross entered before the show
    // is marked settled already replaces the estimate.
    const std::optional<double> gross = number(settlement, "gross");
    if (!gross)
        return std::nullopt;
    const double tax = number(settlement, "ticket_tax").value_or(0);
    const double fees = number(settlement, "ticket_fees").value_or(0);
    const double expenses = number(settlement, "expenses").value_or(0);
    // Net is the gross less tax and fees, and "after" is the net less expenses. With gross 10000,
    // tax 1500, fees 500 and expenses 3000, net is 8000 and after is 5000.
    const double net = cents(*gross - tax - fees);
    return QJsonObject{{QStringLiteral("gross"), cents(*gross)}, {QStringLiteral("tax"), cents(tax)},
                       {QStringLiteral("fees"), cents(fees)},    {QStringLiteral("net"), net},
                       {QStringLiteral("expenses"), cents(expenses)}, {QStringLiteral("after"), cents(net - expenses)}};
}

// The shares an estimate applies, from the show's box office as it stood (tax and costs of the
// gross, fees per ticket); none for a show that had no box office.
QJsonObject estimateShares(const QJsonObject &show)
{
    // Shares found once are kept: settleShow stores them under "_estimate", and from then on they
    // are returned unchanged. Without this, each estimate would be derived from the box the
    // previous estimate wrote. An empty object counts as found too, so a show that began without a
    // box office keeps having no shares.
    if (show.value(QLatin1String("_estimate")).isObject())
        return show.value(QLatin1String("_estimate")).toObject();
    const QJsonObject box = show.value(QLatin1String("box")).toObject();
    const double gross = numberOr0(box.value(QLatin1String("gross")));
    const double net = numberOr0(box.value(QLatin1String("net")));
    const QJsonArray counts = show.value(QLatin1String("counts")).toArray();
    // Counts are held newest first, so the first entry is the current number sold.
    const double sold = counts.isEmpty() ? 0 : numberOr0(counts.first().toObject().value(QLatin1String("sold")));
    QJsonObject shares;
    // Each share is left out when its divisor is not above 0, which avoids a division by zero;
    // estimatedBox then takes it as 0. Note that costs are a share of the net. Gross 10000, tax
    // 1500, fees 500 on 400 tickets, net 8000 and expenses 2000 give tax 0.15, fee_per_ticket 1.25
    // and costs 0.25.
    if (gross > 0)
        shares.insert(QStringLiteral("tax"), numberOr0(box.value(QLatin1String("tax"))) / gross);
    if (sold > 0)
        shares.insert(QStringLiteral("fee_per_ticket"), numberOr0(box.value(QLatin1String("fees"))) / sold);
    if (net > 0)
        shares.insert(QStringLiteral("costs"), numberOr0(box.value(QLatin1String("expenses"))) / net);
    return shares;
}

// Rebuilds a box office from the latest count and the ticket price, in the same shape settledBox
// returns, so payout need not know which of the two it was given. Without a count or a price there
// is no estimate.
std::optional<QJsonObject> estimatedBox(const QJsonObject &show, const QJsonObject &shares)
{
    const QJsonArray counts = show.value(QLatin1String("counts")).toArray();
    const std::optional<double> price = number(show.value(QLatin1String("details")).toObject(), "ticket_price");
    if (counts.isEmpty() || !price)
        return std::nullopt;
    const double sold = numberOr0(counts.first().toObject().value(QLatin1String("sold")));
    // The order matters because each figure feeds the next. 200 sold at 25 make a gross of 5000;
    // tax at 0.15 is 750, fees at 1.25 a ticket are 250, so net is 4000; costs at 0.25 are 1000,
    // which leaves 3000 after.
    const double gross = cents(sold * *price);
    const double tax = cents(gross * numberOr0(shares.value(QLatin1String("tax"))));
    const double fees = cents(sold * numberOr0(shares.value(QLatin1String("fee_per_ticket"))));
    const double net = cents(gross - tax - fees);
    const double expenses = cents(net * numberOr0(shares.value(QLatin1String("costs"))));
    return QJsonObject{{QStringLiteral("gross"), gross},     {QStringLiteral("tax"), tax},
                       {QStringLiteral("fees"), fees},       {QStringLiteral("net"), net},
                       {QStringLiteral("expenses"), expenses}, {QStringLiteral("after"), cents(net - expenses)}};
}

// Turns a deal into what the artist is owed: first the fee by deal type, then extras on top, then
// withholding, deposit and payments off it. Box office figures come only from the box argument;
// the settlement supplies the extras and the payments. With no box, net, after and expenses are 0,
// so a versus deal falls back to its guarantee and a door deal pays 0.
QJsonObject payout(const QJsonObject &deal, const QJsonObject &settlement, const std::optional<QJsonObject> &box)
{
    const QString type = deal.value(QLatin1String("deal_type")).toString(QStringLiteral("guarantee"));
    const double guarantee = number(deal, "guarantee").value_or(0);
    const std::optional<double> percent = number(deal, "percent");
    const double share = percent.value_or(0) / 100;
    const double net = box ? numberOr0(box->value(QLatin1String("net"))) : 0;
    const double after = box ? numberOr0(box->value(QLatin1String("after"))) : 0;
    QJsonObject result{{QStringLiteral("type"), type}};
    if (deal.value(QLatin1String("guarantee")).isDouble())
        result.insert(QStringLiteral("guarantee"), guarantee);
    // The number and its display text are both written only when the deal has a percent, so a
    // reader can tell "no percent" from 0. The calculation itself takes an absent percent as 0.
    if (percent) {
        result.insert(QStringLiteral("percent"), *percent);
        result.insert(QStringLiteral("pct"), percentText(*percent));
    }
    // The guarantee is the fee unless one of the branches below replaces it, so a flat deal and an
    // unknown type both pay exactly the guarantee.
    double fee = guarantee;
    if (type == QLatin1String("versus")) {
        // Versus pays the higher of the guarantee and a share of what is left after expenses. With
        // 5000 after costs, 80 percent and a guarantee of 2000, door is 4000 and the percent wins.
        // A loss is held at 0, and a tie is reported as won by the guarantee.
        const double door = cents(std::max(0.0, after * share));
        result.insert(QStringLiteral("door"), door);
        result.insert(QStringLiteral("versus_won"), door > guarantee ? QStringLiteral("percent") : QStringLiteral("guarantee"));
        fee = std::max(guarantee, door);
    } else if (type == QLatin1String("plus")) {
        const double expenses = box ? numberOr0(box->value(QLatin1String("expenses"))) : 0;
        // Plus pays the guarantee and a share of the net above the split point. The deal's own
        // break_even takes precedence; otherwise the split is expenses plus guarantee. Net 8000,
        // expenses 3000 and guarantee 2000 put the split at 5000, so 80 percent gives a bonus of
        // 2400 and a fee of 4400. Here the share is taken from the net, since the split already
        // covers the expenses.
        const double split = cents(number(deal, "break_even").value_or(expenses + guarantee));
        const double bonus = cents(std::max(0.0, (net - split) * share));
        result.insert(QStringLiteral("split"), split);
        result.insert(QStringLiteral("bonus"), bonus);
        fee = guarantee + bonus;
    } else if (type == QLatin1String("door")) {
        // A pure door deal pays the share alone. A guarantee in the deal is still listed in the
        // result but does not raise the fee.
        const double door = cents(std::max(0.0, after * share));
        result.insert(QStringLiteral("door"), door);
        fee = door;
    }
    fee = cents(fee);
    result.insert(QStringLiteral("fee"), fee);
    const double production = number(deal, "production").value_or(0);
    const double buyouts = number(deal, "buyouts").value_or(0);
    result.insert(QStringLiteral("production"), production);
    result.insert(QStringLiteral("buyouts"), buyouts);
    QJsonArray extras;
    double extrasSum = 0;
    // Each extra keeps its line even without a label or an amount, so the output lines match the
    // settlement's entries one to one.
    for (const QJsonValue &e : settlement.value(QLatin1String("extras")).toArray()) {
        const QJsonObject extra = e.toObject();
        QJsonObject line;
        if (extra.value(QLatin1String("label")).isString())
            line.insert(QStringLiteral("label"), extra.value(QLatin1String("label")));
        const QJsonValue amount = extra.value(QLatin1String("amount"));
        // An extra without an amount stays a line with no figure and adds nothing. Amounts may be
        // text and go through amountOf; one that cannot be read becomes 0. Negative amounts are
        // allowed and lower the total.
        if (!amount.isNull() && !amount.isUndefined()) {
            const double value = cents(amountOf(amount, 0));
            line.insert(QStringLiteral("amount"), value);
            extrasSum += value;
        }
        extras.append(line);
    }
    result.insert(QStringLiteral("extras"), extras);
    // The base for everything that follows: withholding, agency and management are each a
    // percentage of this total, not of the fee and not of one another.
    const double total = cents(fee + production + buyouts + extrasSum);
    result.insert(QStringLiteral("total"), total);
    const double wht = number(deal, "withholding_pct").value_or(0);
    const double withholding = cents(total * wht / 100);
    result.insert(QStringLiteral("withholding"), withholding);
    if (number(deal, "withholding_pct"))
        result.insert(QStringLiteral("wht_pct"), percentText(wht));
    const double deposit = number(deal, "deposit").value_or(0);
    const bool depositPaid = deal.value(QLatin1String("deposit_paid")).toBool();
    // The deposit appears in one of two places, the other being 0: under "deposit" once it is
    // paid, under "deposit_open" until then. Only a paid one lowers the amount due.
    result.insert(QStringLiteral("deposit"), depositPaid ? deposit : 0);
    result.insert(QStringLiteral("deposit_open"), depositPaid ? 0 : deposit);
    // A total of 5000 with 15 percent withheld (750) and a paid deposit of 1000 leaves 3250 due.
    // If 3000 has been paid in cash and by transfer, 250 stays open; paying more than is due makes
    // "open" negative.
    const double due = cents(total - withholding - (depositPaid ? deposit : 0));
    const double paid = cents(number(settlement, "paid_cash").value_or(0) + number(settlement, "paid_transfer").value_or(0));
    result.insert(QStringLiteral("due"), due);
    result.insert(QStringLiteral("paid"), paid);
    result.insert(QStringLiteral("open"), cents(due - paid));
    // Commissions do not change what is due; they only lower artist_net. On a total of 5000 with
    // 750 withheld, 10 percent agency is 500 and 15 percent management is 750, so artist_net is
    // 3000. The deposit is left out of it, being part of the same money paid earlier.
    const double agency = cents(total * number(deal, "agency_pct").value_or(0) / 100);
    const double management = cents(total * number(deal, "management_pct").value_or(0) / 100);
    result.insert(QStringLiteral("agency"), agency);
    result.insert(QStringLiteral("management"), management);
    if (number(deal, "agency_pct"))
        result.insert(QStringLiteral("agency_pct"), percentText(*number(deal, "agency_pct")));
    if (number(deal, "management_pct"))
        result.insert(QStringLiteral("management_pct"), percentText(*number(deal, "management_pct")));
    result.insert(QStringLiteral("artist_net"), cents(total - withholding - agency - management));
    return result;
}

// A currency without a symbol in the table is written with its own code in the symbol's place, so
// CHF gives "CHF 500". Up to 15 significant digits are shown, without trailing zeros or grouping.
QString moneyText(double amount, const QString &currency)
{
    static const QHash<QString, QString> symbols{{QStringLiteral("GBP"), QStringLiteral("£")},
                                                 {QStringLiteral("EUR"), QStringLiteral("€")},
                                                 {QStringLiteral("USD"), QStringLiteral("$")}};
    return symbols.value(currency, currency) + QLatin1Char(' ') + QString::number(amount, 'g', 15);
}

// The one line a list row says of a deal ("£ 8000 vs 80 %").
QString summaryOf(const QJsonObject &deal, const QString &currency)
{
    const QString type = str(deal, "deal_type");
    const QString guarantee = moneyText(number(deal, "guarantee").value_or(0), currency);
    const QString percent = percentText(number(deal, "percent").value_or(0));
    // The last percent sign in these patterns has no digit after it, so arg leaves it as text. A
    // type not named here, or none, reads as a flat guarantee, which agrees with how payout treats
    // it.
    if (type == QLatin1String("versus"))
        return QStringLiteral("%1 vs %2 %").arg(guarantee, percent);
    if (type == QLatin1String("plus"))
        return QStringLiteral("%1 plus %2 % over split").arg(guarantee, percent);
    if (type == QLatin1String("door"))
        return QStringLiteral("%1 % door").arg(percent);
    return QStringLiteral("%1 flat").arg(guarantee);
}

// This flag decides what counts as settled in rows, totals, papers and budget. It is separate from
// whether the settlement has a gross; without the flag a show counts as open.
bool isSettled(const QJsonObject &show)
{
    return show.value(QLatin1String("settlement")).toObject().value(QLatin1String("settled")).toBool();
}

// The deal's currency goes before the show's own. The result can be empty when neither is set, and
// callers have to allow for that.
QString showCurrency(const QJsonObject &show)
{
    const QString dealCurrency = str(show.value(QLatin1String("deal")).toObject(), "currency");
    return dealCurrency.isEmpty() ? str(show, "currency") : dealCurrency;
}

// Copies just the figures a list row needs. A key the payout did not write, such as guarantee,
// stays absent instead of turning into null.
QJsonObject rowResult(const QJsonObject &result)
{
    QJsonObject out;
    for (const char *key : {"total", "fee", "guarantee", "due", "open", "paid", "withholding", "agency", "management", "artist_net"}) {
        if (result.contains(QLatin1String(key)))
            out.insert(QLatin1String(key), result.value(QLatin1String(key)));
    }
    return out;
}

// Brings the overview row of one show up to date, matched by date and artist id. It reads the
// source, result and count figures that settleShow wrote, so it has to run after it. No row is
// added when none matches.
void followRow(QJsonObject &money, const QJsonObject &show)
{
    QJsonObject overview = money.value(QLatin1String("overview")).toObject();
    QJsonArray rows = overview.value(QLatin1String("rows")).toArray();
    const QString artist = str(show.value(QLatin1String("artist")).toObject(), "id");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (str(row, "date") != str(show, "date") || str(row.value(QLatin1String("artist")).toObject(), "id") != artist)
            continue;
        const QJsonObject deal = show.value(QLatin1String("deal")).toObject();
        const bool hasDeal = show.value(QLatin1String("deal")).isObject();
        const QString currency = showCurrency(show);
        row.insert(QStringLiteral("has_deal"), hasDeal);
        row.insert(QStringLiteral("settled"), isSettled(show));
        // These keys are optional, so they are cleared first and set again only where the show has
        // a value. Otherwise a row would keep its old summary or result after the deal was
        // removed.
        for (const char *key : {"summary", "deal_type", "contract_status", "currency", "source", "tickets", "result"})
            row.remove(QLatin1String(key));
        if (hasDeal) {
            row.insert(QStringLiteral("summary"), summaryOf(deal, currency));
            row.insert(QStringLiteral("deal_type"), deal.value(QLatin1String("deal_type")).toString(QStringLiteral("guarantee")));
            if (deal.value(QLatin1String("contract_status")).isString())
                row.insert(QStringLiteral("contract_status"), deal.value(QLatin1String("contract_status")));
        }
        if (!currency.isEmpty())
            row.insert(QStringLiteral("currency"), currency);
        if (show.value(QLatin1String("source")).isString())
            row.insert(QStringLiteral("source"), show.value(QLatin1String("source")));
        if (show.value(QLatin1String("result")).isObject())
            row.insert(QStringLiteral("result"), rowResult(show.value(QLatin1String("result")).toObject()));
        const QJsonArray counts = show.value(QLatin1String("counts")).toArray();
        const QJsonObject details = show.value(QLatin1String("details")).toObject();
        // Tickets come from the newest count, with delta and pct as settleShow worked them out.
        // Only true numbers are copied, so the oldest count simply has no delta. Without counts
        // the row has no tickets entry at all.
        if (!counts.isEmpty()) {
            const QJsonObject latest = counts.first().toObject();
            QJsonObject tickets;
            for (const char *key : {"sold", "comps", "pct", "delta"}) {
                if (latest.value(QLatin1String(key)).isDouble())
                    tickets.insert(QLatin1String(key), latest.value(QLatin1String(key)));
            }
            if (latest.value(QLatin1String("counted_on")).isString())
                tickets.insert(QStringLiteral("on"), latest.value(QLatin1String("counted_on")));
            if (details.value(QLatin1String("capacity")).isDouble())
                tickets.insert(QStringLiteral("capacity"), details.value(QLatin1String("capacity")));
            row.insert(QStringLiteral("tickets"), tickets);
        }
        rows.replace(i, row);
    }
    overview.insert(QStringLiteral("rows"), rows);
    money.insert(QStringLiteral("overview"), overview);
}

// Recounts the totals per currency from all shows instead of adjusting the old ones, so calling it
// again gives the same result. Shows without a deal only raise no_deal and appear in no currency.
void followTotals(QJsonObject &money)
{
    QJsonObject overview = money.value(QLatin1String("overview")).toObject();
    const QJsonObject shows = money.value(QLatin1String("shows")).toObject();
    // QHash has no fixed order, so the currencies are noted as they are first met. QJsonObject
    // runs through its keys sorted, which makes the output order the same on each run.
    QStringList order;
    QHash<QString, QJsonObject> totals;
    qint64 noDeal = 0;
    for (const QJsonValue &v : shows) {
        const QJsonObject show = v.toObject();
        if (!show.value(QLatin1String("deal")).isObject()) {
            ++noDeal;
            continue;
        }
        const QString currency = showCurrency(show);
        if (!totals.contains(currency)) {
            order << currency;
            totals.insert(currency, {{QStringLiteral("currency"), currency}});
        }
        QJsonObject &t = totals[currency];
        const QJsonObject result = show.value(QLatin1String("result")).toObject();
        // A key not yet present reads as 0, so the first show starts the sum. Rounding with cents
        // at each step keeps floating-point remainders from building up.
        const auto add = [&t](const char *key, double value) {
            t.insert(QLatin1String(key), cents(numberOr0(t.value(QLatin1String(key))) + value));
        };
        add("guarantee", numberOr0(show.value(QLatin1String("deal")).toObject().value(QLatin1String("guarantee"))));
        // Expected includes settled shows as well; "settled" below is the part of it from shows
        // already marked settled, not a separate amount to add.
        add("expected", numberOr0(result.value(QLatin1String("total"))));
        add("settled", isSettled(show) ? numberOr0(result.value(QLatin1String("total"))) : 0);
        add("open", numberOr0(result.value(QLatin1String("open"))));
        add("commission", numberOr0(result.value(QLatin1String("agency"))) + numberOr0(result.value(QLatin1String("management"))));
        t.insert(QStringLiteral("n"), t.value(QLatin1String("n")).toInteger() + 1);
        t.insert(QStringLiteral("n_settled"), t.value(QLatin1String("n_settled")).toInteger() + (isSettled(show) ? 1 : 0));
    }
    QJsonArray list;
    for (const QString &currency : std::as_const(order))
        list.append(totals.value(currency));
    overview.insert(QStringLiteral("totals"), list);
    overview.insert(QStringLiteral("no_deal"), noDeal);
    money.insert(QStringLiteral("overview"), overview);
}

// The settlement column of the contracts matrix: a settled show has its settlement as a final
// document (made here when the matrix has none); reopening takes the made one away again.
void followPapers(QJsonObject &money, const QJsonObject &show, const QString &key)
{
    QJsonObject papers = money.value(QLatin1String("papers")).toObject();
    QJsonArray rows = papers.value(QLatin1String("rows")).toArray();
    // The id is built from the show's key, so the document made here can be recognised and
    // replaced on a later call.
    const QString docId = QStringLiteral("settlement ") + key;
    QJsonObject files = money.value(QLatin1String("files")).toObject();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        if (str(row, "date") != str(show, "date"))
            continue;
        QJsonArray cells = row.value(QLatin1String("cells")).toArray();
        for (qsizetype c = 0; c < cells.size(); ++c) {
            QJsonObject cell = cells.at(c).toObject();
            if (str(cell, "kind") != QLatin1String("settlement"))
                continue;
            QJsonArray docs = cell.value(QLatin1String("docs")).toArray();
            // The document made earlier is always taken out first. This is what undoes it on
            // reopening, and it keeps repeated calls from adding a second one. The loop runs
            // backwards because removeAt shifts the later entries down.
            for (qsizetype d = docs.size() - 1; d >= 0; --d) {
                if (str(docs.at(d).toObject(), "id") == docId)
                    docs.removeAt(d);
            }
            // Checked after the removal, so only documents from elsewhere are left in the list. If
            // there is one, it stands as the settlement and none is made.
            if (isSettled(show) && docs.isEmpty()) {
                const QString name = QStringLiteral("Settlement %1.pdf").arg(str(show, "city").isEmpty() ? str(show, "date") : str(show, "city"));
                // Both parts of the url go into one arg call on purpose. Encoded text holds
                // percent signs, for instance %2F for a slash, and a second chained arg call would
                // take its %2 for a placeholder.
                docs.append(QJsonObject{{QStringLiteral("id"), docId}, {QStringLiteral("name"), name},
                                        {QStringLiteral("status"), QStringLiteral("final")},
                                        {QStringLiteral("mime"), QStringLiteral("application/pdf")},
                                        {QStringLiteral("url"), QStringLiteral("/api/v1/tours/%1/money/papers/files/%2")
                                                                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(str(money, "tour"))),
                                                                         QString::fromLatin1(QUrl::toPercentEncoding(docId)))}});
                files.insert(docId, QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("mime"), QStringLiteral("application/pdf")},
                                                {QStringLiteral("text"), QStringLiteral("%PDF-1.4\n% settlement ") + key + QStringLiteral("\n%%EOF\n")}});
            }
            // n and status follow from the document list and are set with it, because the totals
            // below count by them. A settled show reads as final whatever its documents say; an
            // open one takes the status of its first document, and an empty cell has none.
            cell.insert(QStringLiteral("docs"), docs);
            cell.insert(QStringLiteral("n"), docs.size());
            if (docs.isEmpty())
                cell.remove(QStringLiteral("status"));
            else
                cell.insert(QStringLiteral("status"), isSettled(show) ? QStringLiteral("final") : str(docs.first().toObject(), "status"));
            cells.replace(c, cell);
        }
        row.insert(QStringLiteral("cells"), cells);
        rows.replace(i, row);
    }
    papers.insert(QStringLiteral("rows"), rows);
    // Per kind: the shows with a document, and those whose document is done.
    QJsonArray totals = papers.value(QLatin1String("totals")).toArray();
    // Only kinds already listed in totals are counted; none are added. Cells of one kind with the
    // statuses final, signed and draft give any 3 and done 2. The count covers all rows, since the
    // change above touches just some of them.
    for (qsizetype t = 0; t < totals.size(); ++t) {
        QJsonObject total = totals.at(t).toObject();
        qint64 done = 0, any = 0;
        for (const QJsonValue &r : std::as_const(rows)) {
            for (const QJsonValue &c : r.toObject().value(QLatin1String("cells")).toArray()) {
                const QJsonObject cell = c.toObject();
                if (str(cell, "kind") != str(total, "kind") || cell.value(QLatin1String("n")).toInteger() < 1)
                    continue;
                ++any;
                done += (str(cell, "status") == QLatin1String("final") || str(cell, "status") == QLatin1String("signed")) ? 1 : 0;
            }
        }
        total.insert(QStringLiteral("done"), done);
        total.insert(QStringLiteral("any"), any);
        totals.replace(t, total);
    }
    papers.insert(QStringLiteral("totals"), totals);
    money.insert(QStringLiteral("papers"), papers);
    money.insert(QStringLiteral("files"), files);
}

// The fees the budget sets against its costs: every show's payout in the base currency.
void followBudget(QJsonObject &money)
{
    QJsonObject budget = money.value(QLatin1String("budget")).toObject();
    // Without a budget there is nothing to follow, and returning here keeps an empty one from
    // being created.
    if (budget.isEmpty())
        return;
    const QString base = str(budget, "base");
    const QJsonObject fx = money.value(QLatin1String("fx")).toObject();
    double expected = 0, settled = 0;
    // Fees in a currency without a rate are left out, and only those are named as left out.
    QStringList uncounted;
    for (const QJsonValue &v : money.value(QLatin1String("shows")).toObject()) {
        const QJsonObject show = v.toObject();
        const QJsonObject result = show.value(QLatin1String("result")).toObject();
        // Skipped before the currency is looked at, so a show without a deal or total never puts
        // its currency on the left-out list.
        if (!show.value(QLatin1String("deal")).isObject() || !result.value(QLatin1String("total")).isDouble())
            continue;
        const QString currency = showCurrency(show);
        // The rate multiplies, so it is the worth of one unit in the base currency: a total of
        // 1000 at 0.8 counts as 800. The base currency and an empty one count at 1. An unknown
        // currency gives 0 and is left out below, not added unconverted.
        const double rate = currency.isEmpty() || currency == base ? 1 : numberOr0(fx.value(currency));
        if (rate <= 0) {
            if (!uncounted.contains(currency))
                uncounted << currency;
            continue;
        }
        const double total = result.value(QLatin1String("total")).toDouble() * rate;
        expected += total;
        settled += isSettled(show) ? total : 0;
    }
    uncounted.sort();
    budget.insert(QStringLiteral("other_currencies"), QJsonArray::fromStringList(uncounted));
    // The income has to be in the budget before settleBudget runs, because that works out the
    // planned and actual results from these two figures.
    budget.insert(QStringLiteral("income_expected"), cents(expected));
    budget.insert(QStringLiteral("income_settled"), cents(settled));
    settleBudget(budget);
    money.insert(QStringLiteral("budget"), budget);
}

} // namespace

// Reads an amount that may be a number or typed text. Null, empty and unreadable text give the
// fallback, so the caller decides what such input means.
double amountOf(const QJsonValue &value, double fallback)
{
    if (value.isDouble())
        return value.toDouble();
    QString text = value.toString();
    text.replace(QChar(0x2212), QLatin1Char('-'));
    text.remove(QLatin1Char(' '));
    // With both marks present, the later one is the decimal mark and the other only groups digits:
    // "1.234,50" and "1,234.50" both give 1234.5. A comma on its own is taken as the decimal mark,
    // so "12,5" gives 12.5.
    if (text.contains(QLatin1Char(',')) && text.contains(QLatin1Char('.'))) {
        const QChar mark = text.lastIndexOf(QLatin1Char(',')) > text.lastIndexOf(QLatin1Char('.')) ? QLatin1Char(',') : QLatin1Char('.');
        text.remove(mark == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','));
    }
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? number : fallback;
}

// Recomputes the derived parts of one show in place: count changes, box, source and result. It can
// be repeated, since old derived values are replaced. It does not touch the rest of the money
// object; followShow does that once the show is stored.
void settleShow(QJsonObject &show)
{
    // Has to come before the box is written below, because the shares are taken from the box
    // office as it still stands in the show.
    const QJsonObject shares = estimateShares(show);
    show.insert(QStringLiteral("_estimate"), shares);
    // Each count against the one before it (the list holds the newest first) and the capacity.
    QJsonArray counts = show.value(QLatin1String("counts")).toArray();
    const std::optional<double> capacity = number(show.value(QLatin1String("details")).toObject(), "capacity");
    for (qsizetype i = 0; i < counts.size(); ++i) {
        QJsonObject count = counts.at(i).toObject();
        const std::optional<double> sold = number(count, "sold");
        const std::optional<double> before = i + 1 < counts.size() ? number(counts.at(i + 1).toObject(), "sold") : std::nullopt;
        // Old values are removed first, so a count that no longer has a predecessor or a capacity
        // does not keep outdated figures. With 320 sold after 300 and a capacity of 400, delta is
        // 20 and pct is 80.
        count.remove(QStringLiteral("delta"));
        count.remove(QStringLiteral("pct"));
        if (sold && before)
            count.insert(QStringLiteral("delta"), qint64(*sold - *before));
        if (sold && capacity && *capacity > 0)
            count.insert(QStringLiteral("pct"), qint64(std::lround(*sold / *capacity * 100)));
        counts.replace(i, count);
    }
    show.insert(QStringLiteral("counts"), counts);

    const QJsonObject settlement = show.value(QLatin1String("settlement")).toObject();
    std::optional<QJsonObject> box = settledBox(settlement);
    // Null stands for real settlement figures. followRow copies the source only when it is text,
    // so a row shows one just for "estimate" and "none".
    QJsonValue source = QJsonValue::Null;
    if (!box) {
        box = estimatedBox(show, shares);
        source = box ? QStringLiteral("estimate") : QStringLiteral("none");
    }
    show.insert(QStringLiteral("box"), box ? QJsonValue(*box) : QJsonValue(QJsonValue::Null));
    show.insert(QStringLiteral("source"), source);
    // A show without a deal gets a null result, which followRow and followBudget take as nothing
    // to show or count.
    if (show.value(QLatin1String("deal")).isObject())
        show.insert(QStringLiteral("result"), payout(show.value(QLatin1String("deal")).toObject(), settlement, box));
    else
        show.insert(QStringLiteral("result"), QJsonValue::Null);
}

// Carries one changed show into the rest of the money object. The show under this key must already
// be settled and stored, because the totals and the budget read it again from "shows" along with
// the others.
void followShow(QJsonObject &money, const QString &key)
{
    const QJsonObject show = money.value(QLatin1String("shows")).toObject().value(key).toObject();
    followRow(money, show);
    followTotals(money);
    followPapers(money, show, key);
    followBudget(money);
}

void settleMoney(QJsonObject &money)
{
    QJsonObject shows = money.value(QLatin1String("shows")).toObject();
    for (auto it = shows.begin(); it != shows.end(); ++it) {
        QJsonObject show = it.value().toObject();
        settleShow(show);
        it.value() = show;
    }
    // The settled shows are stored before anything follows them, because totals and budget read
    // their results from here.
    money.insert(QStringLiteral("shows"), shows);
    for (const QString &key : shows.keys()) {
        const QJsonObject show = shows.value(key).toObject();
        followRow(money, show);
        followPapers(money, show, key);
    }
    // These two recount all shows by themselves, so once after the loop is enough.
    followTotals(money);
    followBudget(money);
}

// Sums the budget by category and overall. It reads income_expected and income_settled as they
// stand, so it can also run alone after a change to lines or receipts; absent income counts as 0.
void settleBudget(QJsonObject &budget)
{
    const QString base = budget.value(QLatin1String("base")).toString();
    const QJsonArray lines = budget.value(QLatin1String("lines")).toArray();
    const QJsonArray receipts = budget.value(QLatin1String("receipts")).toArray();
    double planned = 0, actual = 0;
    qint64 missingRate = 0;
    QJsonArray cats;
    for (const QJsonValue &option : budget.value(QLatin1String("categories")).toArray()) {
        const QString key = option.toObject().value(QLatin1String("key")).toString();
        double catPlanned = 0, catActual = 0;
        qint64 nLines = 0, nReceipts = 0;
        for (const QJsonValue &line : lines) {
            // A line or receipt without a category counts under "other", and so shows up only if
            // the list has a category with that key.
            if (line.toObject().value(QLatin1String("category")).toString(QStringLiteral("other")) == key) {
                catPlanned += numberOr0(line.toObject().value(QLatin1String("planned")));
                ++nLines;
            }
        }
        for (const QJsonValue &receipt : receipts) {
            if (receipt.toObject().value(QLatin1String("category")).toString(QStringLiteral("other")) == key) {
                catActual += numberOr0(receipt.toObject().value(QLatin1String("amount_base")));
                ++nReceipts;
            }
        }
        QJsonObject cat{{QStringLiteral("key"), key},
                        {QStringLiteral("label"), option.toObject().value(QLatin1String("label"))},
                        {QStringLiteral("planned"), cents(catPlanned)},
                        {QStringLiteral("actual"), cents(catActual)},
                        {QStringLiteral("diff"), cents(catPlanned - catActual)},
                        {QStringLiteral("n_lines"), nLines},
                        {QStringLiteral("n_receipts"), nReceipts}};
        // Left out when nothing is planned, as there is nothing to divide by. With 800 planned and
        // 600 spent, diff is 200 and pct is 75; an overspent category has a negative diff and a
        // pct above 100.
        if (catPlanned > 0)
            cat.insert(QStringLiteral("pct"), qint64(std::lround(catActual / catPlanned * 100)));
        cats.append(cat);
        planned += catPlanned;
    }
    // The actual sum runs over the receipts themselves, so one whose category is not in the list
    // still counts.
    for (const QJsonValue &receipt : receipts) {
        const QJsonObject r = receipt.toObject();
        actual += numberOr0(r.value(QLatin1String("amount_base")));
        // Counts receipts in a foreign currency that have no numeric rate. A receipt without a
        // currency is taken to be in the base currency and needs none.
        if (r.value(QLatin1String("currency")).toString(base) != base && !r.value(QLatin1String("rate")).isDouble())
            ++missingRate;
    }
    double crewTotal = 0;
    for (const QJsonValue &member : budget.value(QLatin1String("crew")).toArray())
        crewTotal += numberOr0(member.toObject().value(QLatin1String("sum")).toObject().value(QLatin1String("total")));
    // Crew sums are added to the planned costs but belong to no category, so the planned figures
    // in cats add up to less than the overall one whenever there is a crew total above 0.
    planned += crewTotal;
    const double expected = numberOr0(budget.value(QLatin1String("income_expected")));
    const double settled = numberOr0(budget.value(QLatin1String("income_settled")));
    budget.insert(QStringLiteral("cats"), cats);
    budget.insert(QStringLiteral("crew_total"), cents(crewTotal));
    budget.insert(QStringLiteral("planned"), cents(planned));
    budget.insert(QStringLiteral("actual"), cents(actual));
    budget.insert(QStringLiteral("left"), cents(planned - actual));
    // Planned compares expected income with planned costs, actual compares settled income with
    // receipts. Expected 10000 against planned 7000 gives 3000; settled 6000 against 2500 spent
    // gives 3500. A loss is negative.
    budget.insert(QStringLiteral("result_planned"), cents(expected - planned));
    budget.insert(QStringLiteral("result_actual"), cents(settled - actual));
    budget.insert(QStringLiteral("missing_rate"), missingRate);
}

} // namespace standin
