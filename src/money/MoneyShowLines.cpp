/*
 * Turns the money records of a show into labelled text for display: headings, the payout, the
 * artist's share, merch, the deal and settlement tables, ticket counts and document names. The
 * sums come ready in the records and are only formatted here, never added up. payout() and
 * forArtist() read the worked-out result, while deal() and settlement() show what was entered. The
 * functions share only the small formatting helpers and a constant, so they can be called in any
 * order.
 */
#include "money/MoneyShowLines.h"

#include "core/DayFormat.h"
#include "core/L10n.h"
#include "core/Amount.h"
#include "money/MoneyFmt.h"
#include "money/MoneyLabels.h"
#include "money/MoneyText.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// U+2212, the true minus sign, which is not the ASCII hyphen; text that compares or parses these
// values must expect it.
const QString kMinus = QString(QChar(0x2212));

// Treats missing and zero alike, so that optional lines disappear in both cases.
bool nonZero(const std::optional<double> &v)
{
    return v && *v != 0;
}

QString amount(const std::optional<double> &v, const std::optional<QString> &currency)
{
    return MoneyFmt::amount(v, currency);
}

// The minus is put in front whatever the sign of the value, so callers pass the size of the
// deduction as a positive number: 150 is shown as taken away.
QString deduction(const std::optional<double> &v)
{
    return kMinus + u' ' + MoneyFmt::num(v);
}

QString addition(const std::optional<double> &v)
{
    return u"+ "_s + MoneyFmt::num(v);
}

// A sign directly before the magnitude: "+50.00", "−50.00", "0.00".
QString signedNumber(double v)
{
    const QString sign = v > 0 ? u"+"_s : v < 0 ? kMinus : QString();
    // The formatter gets the magnitude only, so the sign chosen above is the only one in the text.
    return sign + MoneyFmt::num(std::fabs(v));
}

// The label is the English text that serves as the translation key. Labels with inserted values go
// through MoneyText::format instead and build their line directly.
MoneyTextLine line(const char *label, const QString &value, MoneyTextLine::Style style = MoneyTextLine::plain)
{
    return {L10n::t(label), value, style};
}

} // namespace

namespace MoneyShowLines {

// An empty city counts as missing and falls through to the place; the translated word is the last
// resort.
QString title(const MoneyShow &show)
{
    if (show.city && !show.city->isEmpty())
        return *show.city;
    if (show.place)
        return *show.place;
    return L10n::t("Show");
}

QString subtitle(const MoneyShow &show)
{
    QStringList parts;
    // Ten characters are the length of an ISO day, so "2025-06-01T20:00" is read as "2025-06-01".
    const std::optional<QDate> day = DayFormat::iso(show.date.left(10));
    // A date that cannot be read is shown as it came rather than dropped.
    parts << (day ? DayFormat::longText(DayFormat::isoString(*day)) : show.date);
    // A place equal to the city is left out, since title() already shows that text: city and place
    // "Berlin" give only the day and the artist.
    if (show.place && !show.place->isEmpty() && (!show.city || *show.place != *show.city))
        parts << *show.place;
    if (show.artist.name)
        parts << *show.artist.name;
    return parts.join(u" · "_s);
}

// A show without a settlement, or with a settlement whose flag is unset, counts as not settled.
bool isSettled(const MoneyShow &show)
{
    return show.settlement && show.settlement->settled.value_or(false);
}

// Lists the payout from top to bottom: box office, fee by deal type, additions, total, deductions,
// amount due and what is still open. The order matters to the reader, because each strong line is
// the outcome of the lines above it. Strong lines carry the currency; the lines between them
// mostly show bare numbers.
QList<MoneyTextLine> payout(const MoneyResult &r, const std::optional<MoneyBox> &box, const std::optional<QString> &currency)
{
    QList<MoneyTextLine> out;
    const QString type = r.type.value_or(u"guarantee"_s);
    // A plain guarantee does not depend on sales, so its box office block appears only when there
    // is a gross other than zero. A missing type opens the block too, although the fee below is
    // then listed as a guarantee.
    const bool boxOffice = !r.type || *r.type != u"guarantee"_s || (box && nonZero(box->gross));
    if (boxOffice) {
        // Without a box the gross and net lines still appear, with a missing amount handed to the
        // formatter.
        out << line("Gross box office", amount(box ? box->gross : std::nullopt, currency));
        if (box && nonZero(box->tax))
            out << line("Ticket tax / VAT", deduction(box->tax));
        if (box && nonZero(box->fees))
            out << line("Ticket fees", deduction(box->fees));
        out << line("Net box office", amount(box ? box->net : std::nullopt, currency), MoneyTextLine::strong);
        // Net after costs is tied to the costs line; without costs it would have nothing to set it
        // apart from the net.
        if (box && nonZero(box->expenses)) {
            out << line("Promoter costs", deduction(box->expenses));
            out << line("Net after costs", amount(box->after, currency));
        }
        out << MoneyTextLine{QString(), QString(), MoneyTextLine::divider};
    }
    const QString pct = r.pct.value_or(QString());
    const QString check = u" \u2713"_s;
    if (type == u"door"_s) {
        out << MoneyTextLine{MoneyText::format("Door deal %@ %%", {pct}), MoneyFmt::num(r.door), MoneyTextLine::plain};
    } else if (type == u"versus"_s) {
        // Both sides of a versus deal are listed and the check mark goes to the one that counted.
        // If versusWon is unset, neither comparison holds and no side is marked.
        out << MoneyTextLine{L10n::t("Guarantee") + (r.versusWon == u"guarantee"_s ? check : QString()), MoneyFmt::num(r.guarantee),
                             MoneyTextLine::plain};
        out << MoneyTextLine{MoneyText::format("%@ %% of net after costs", {pct}) + (r.versusWon == u"percent"_s ? check : QString()),
                             MoneyFmt::num(r.door), MoneyTextLine::plain};
    } else if (type == u"plus"_s) {
        // The guarantee stands first and the bonus is an addition to it. The label takes its two
        // values in order: the percentage, then the split amount.
        out << line("Guarantee", MoneyFmt::num(r.guarantee));
        out << MoneyTextLine{MoneyText::format("Bonus: %@ %% above %@", {pct, MoneyFmt::num(r.split)}), addition(r.bonus),
                             MoneyTextLine::plain};
    } else {
        // Reached by "guarantee", by a missing type and by a type this code does not know.
        out << line("Guarantee", MoneyFmt::num(r.guarantee));
    }
    out << line("Artist fee", amount(r.fee, currency), MoneyTextLine::strong);
    if (nonZero(r.production))
        out << line("Production allowance", addition(r.production));
    if (nonZero(r.buyouts))
        out << line("Buyouts", addition(r.buyouts));
    // value_or() returns a list by value, and the loop keeps that temporary alive until it ends.
    for (const MoneyResultExtra &extra : r.extras.value_or(QList<MoneyResultExtra>())) {
        const QString label = extra.label && !extra.label->isEmpty() ? *extra.label : L10n::t("Other");
        // Extras can go either way, so they carry their own sign: 50 gives "+50.00" and -50 gives
        // "−50.00". A missing amount shows a dash, which differs from a real zero, "0.00".
        out << MoneyTextLine{label, extra.amount ? signedNumber(*extra.amount) : u"–"_s, MoneyTextLine::plain};
    }
    out << line("Total", amount(r.total, currency), MoneyTextLine::strong);
    if (nonZero(r.withholding))
        out << MoneyTextLine{MoneyText::format("Withholding tax %@ %%", {r.whtPct.value_or(QString())}), deduction(r.withholding),
                             MoneyTextLine::plain};
    if (nonZero(r.deposit))
        out << line("Deposit already paid", deduction(r.deposit));
    out << line("Due tonight", amount(r.due, currency), MoneyTextLine::strong);
    // The open amount is listed only after a payment; until then the amount due is the last strong
    // line.
    if (nonZero(r.paid)) {
        out << line("Received so far", deduction(r.paid));
        out << line("Still open", amount(r.open, currency), MoneyTextLine::strong);
    }
    // Muted because it is a reminder beside the calculation, not a further step of it.
    if (nonZero(r.depositOpen))
        out << line("Deposit not paid yet", MoneyFmt::num(r.depositOpen), MoneyTextLine::muted);
    return out;
}

// Shows how the total shrinks to the artist's share. With a total of 1000, withholding of 150 and
// an agency commission of 100, it lists the total, the two deductions and then artistNet as
// received, not a difference worked out here.
QList<MoneyTextLine> forArtist(const MoneyResult &r, const std::optional<QString> &currency)
{
    // Without any commission the list is empty, even if tax was withheld, so callers must expect
    // no lines.
    if (!nonZero(r.agency) && !nonZero(r.management))
        return {};
    QList<MoneyTextLine> out{line("Total", MoneyFmt::num(r.total))};
    if (nonZero(r.withholding))
        out << MoneyTextLine{MoneyText::format("Withholding tax %@ %%", {r.whtPct.value_or(QString())}), deduction(r.withholding),
                             MoneyTextLine::plain};
    if (nonZero(r.agency))
        out << MoneyTextLine{MoneyText::format("Agency commission %@ %%", {r.agencyPct.value_or(QString())}), deduction(r.agency),
                             MoneyTextLine::plain};
    if (nonZero(r.management))
        out << MoneyTextLine{MoneyText::format("Management commission %@ %%", {r.managementPct.value_or(QString())}),
                             deduction(r.management), MoneyTextLine::plain};
    out << line("Left for the artist", amount(r.artistNet, currency), MoneyTextLine::strong);
    return out;
}

QList<MoneyTextLine> merch(const std::optional<MoneyMerch> &m)
{
    if (!m)
        return {};
    // pieces may be a number or a text, so it is shown through its text form; if there is none,
    // the line says "0".
    const std::optional<QString> pieces = m->pieces ? m->pieces->text() : std::nullopt;
    QList<MoneyTextLine> out{line("Sold", pieces.value_or(u"0"_s)), line("Gross", MoneyFmt::amount(m->gross, m->currency))};
    if (nonZero(m->venueCut))
        out << line("Venue cut", deduction(m->venueCut));
    // The net is left out when missing, whereas the gross line is there in any case.
    if (m->net)
        out << line("Net", MoneyFmt::amount(m->net, m->currency), MoneyTextLine::strong);
    return out;
}

// Adds the date that belongs to the current status. A signed contract shows the signing day only,
// even if the day it was sent is also known.
QString contract(const MoneyDeal &deal)
{
    QString text = MoneyLabels::contract(deal.contractStatus);
    if (deal.contractStatus == u"sent"_s && deal.contractSentOn)
        text += u" · "_s + MoneyFmt::day(*deal.contractSentOn);
    if (deal.contractStatus == u"signed"_s && deal.contractSignedOn)
        text += u" · "_s + MoneyFmt::day(*deal.contractSignedOn);
    return text;
}

Pairs deal(const MoneyDeal &d)
{
    const auto percent = [](double v) { return MoneyFmt::plain(v) + u" %"_s; };
    // Same test as nonZero(): a zero allowance, deposit or commission gets no row.
    const auto set = [](const std::optional<double> &v) { return v && *v != 0; };
    Pairs rows{{L10n::t("Type"), MoneyLabels::dealType(d.dealType)}};
    // An unset optional is unequal to any text, so a deal without a type gets the guarantee row,
    // and the percent row too if a percentage is set.
    if (d.dealType != u"door"_s)
        rows.append({L10n::t("Guarantee"), MoneyFmt::amount(d.guarantee, d.currency)});
    // Tests only for presence, so a percentage of zero is still shown, unlike the optional rows
    // further down.
    if (d.percent && d.dealType != u"guarantee"_s)
        rows.append({L10n::t("Percent"), percent(*d.percent)});
    // Only "plus" deals have a split point. A missing one is explained in words, while an entered
    // zero is printed as a number.
    if (d.dealType == u"plus"_s)
        rows.append({L10n::t("Split point"), d.breakEven ? MoneyFmt::num(d.breakEven) : L10n::t("empty = costs + guarantee")});
    if (set(d.production))
        rows.append({L10n::t("Production allowance"), MoneyFmt::num(d.production)});
    if (set(d.buyouts))
        rows.append({L10n::t("Buyouts (catering, hotel)"), MoneyFmt::num(d.buyouts)});
    if (set(d.deposit))
        rows.append({L10n::t("Deposit"), MoneyFmt::num(d.deposit) + u" · "_s
                                             + L10n::t(d.depositPaid.value_or(false) ? "received" : "not received yet")});
    if (set(d.withholdingPct))
        rows.append({L10n::t("Withholding tax %"), percent(*d.withholdingPct)});
    if (set(d.agencyPct))
        rows.append({L10n::t("Agency %"), percent(*d.agencyPct)});
    if (set(d.managementPct))
        rows.append({L10n::t("Management %"), percent(*d.managementPct)});
    if (d.merchTerms && !d.merchTerms->isEmpty())
        rows.append({L10n::t("Merch terms"), *d.merchTerms});
    // Like the type, the contract row has no condition, so the table has at least these two rows.
    rows.append({L10n::t("Contract"), contract(d)});
    if (d.notes && !d.notes->isEmpty())
        rows.append({L10n::t("Notes"), *d.notes});
    return rows;
}

QString extraValue(const std::optional<JSONValue> &amount)
{
    // Read by the one amount reader, so "1,234.50" and "1.234,50" both count.
    const std::optional<double> value = amount ? Amount::read(*amount) : std::nullopt;
    // An amount that cannot be read gets the same dash as a missing one.
    return value ? signedNumber(*value) : u"–"_s;
}

// Lists what was entered, so the rows test for presence and not for zero: documented costs of 0
// appear here, while payout() would leave them out. Costs carry no minus, because this is a record
// and not a calculation.
Pairs settlement(const MoneySettlement &s, const std::optional<QString> &currency)
{
    Pairs rows;
    if (s.sold) {
        QString sold = MoneyFmt::integer(s.sold);
        // Comps share the row of the sold tickets and appear only when a sold figure is there.
        if (s.comps)
            sold += u" · "_s + L10n::t("Comps") + u' ' + MoneyFmt::integer(s.comps);
        rows.append({L10n::t("Sold"), sold});
    }
    if (s.gross)
        rows.append({L10n::t("Gross box office"), MoneyFmt::amount(s.gross, currency)});
    if (s.ticketTax)
        rows.append({L10n::t("Ticket tax / VAT"), MoneyFmt::num(s.ticketTax)});
    if (s.ticketFees)
        rows.append({L10n::t("Ticket fees"), MoneyFmt::num(s.ticketFees)});
    if (s.expenses)
        rows.append({L10n::t("Promoter costs (documented)"), MoneyFmt::num(s.expenses)});
    for (const MoneyExtra &extra : s.extras.value_or(QList<MoneyExtra>()))
        rows.append({extra.label && !extra.label->isEmpty() ? *extra.label : L10n::t("Other"), extraValue(extra.amount)});
    if (s.paidCash)
        rows.append({L10n::t("Received in cash"), MoneyFmt::num(s.paidCash)});
    if (s.paidTransfer)
        rows.append({L10n::t("Received by transfer"), MoneyFmt::num(s.paidTransfer)});
    if (s.notes && !s.notes->isEmpty())
        rows.append({L10n::t("Notes"), *s.notes});
    return rows;
}

// Joins whatever is known in a fixed order, note, source, comps, gross, and gives an empty text
// when none is set. Zero comps or a zero gross still count as known.
QString countDetail(const MoneyCount &c)
{
    QStringList parts;
    if (c.note && !c.note->isEmpty())
        parts << *c.note;
    if (c.source && !c.source->isEmpty())
        parts << *c.source;
    if (c.comps)
        parts << L10n::t("Comps") + u' ' + MoneyFmt::integer(c.comps);
    if (c.gross)
        parts << MoneyFmt::num(c.gross);
    return parts.join(u" · "_s);
}

QString countDelta(std::optional<qint64> delta)
{
    if (!delta)
        return QString();
    // The magnitude is formatted apart from the sign, so -3 gives "−3" with the true minus and 12
    // gives "+12". No change reads "+0", while an unknown one gives an empty text above.
    return (*delta < 0 ? kMinus : u"+"_s) + MoneyFmt::integer(*delta < 0 ? -*delta : *delta);
}

QString countPct(std::optional<qint64> pct)
{
    return pct ? QString::number(*pct) + u" %"_s : QString();
}

// Tests for presence only, so a capacity of zero is shown as a number and not as missing.
QString capacityText(const MoneyShow &show)
{
    if (!show.details || !show.details->capacity)
        return L10n::t("No capacity yet");
    return L10n::t("Capacity") + u": "_s + MoneyFmt::integer(show.details->capacity);
}

QString ticketPriceText(const MoneyShow &show)
{
    if (!show.details || !show.details->ticketPrice)
        return L10n::t("No ticket price yet");
    // The currency of the details wins, because the price was given with it; the show's currency
    // fills in when it is unset.
    const std::optional<QString> currency = show.details->currency ? show.details->currency : show.currency;
    return L10n::t("Ticket price") + u": "_s + MoneyFmt::amount(show.details->ticketPrice, currency);
}

// The words are fixed and not translated, and the date is used as received: artist "Nova" gives
// "Deal Memo Nova 2025-06-01.pdf".
QString dealMemoName(const MoneyShow &show)
{
    return u"Deal Memo "_s + show.artist.name.value_or(QString()) + u' ' + show.date + u".pdf"_s;
}

// Built like dealMemoName() with another first word, so the two documents of a show get different
// names.
QString settlementName(const MoneyShow &show)
{
    return u"Settlement "_s + show.artist.name.value_or(QString()) + u' ' + show.date + u".pdf"_s;
}

} // namespace MoneyShowLines
