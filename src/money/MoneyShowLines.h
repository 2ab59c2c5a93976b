#pragma once

#include "money/MoneyShow.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>

// The lines the show page writes out: the payout, the deal, the settlement and the ticket
// counts, as label and value texts already translated and formatted. The page only lays
// them out; every figure is the service's.
struct MoneyTextLine {
    enum Style { plain, strong, muted, divider };
    QString label;
    QString value;
    Style style = plain;
    bool operator==(const MoneyTextLine &) const = default;
};

namespace MoneyShowLines {

using Pairs = QList<QPair<QString, QString>>;

// Page title: the city, else the place, else "Show".
QString title(const MoneyShow &show);
// The long day, the place when it differs from the city, the artist's name; joined by " · ".
QString subtitle(const MoneyShow &show);
bool isSettled(const MoneyShow &show);

// The payout's main lines: box office (when it applies), deal lines, fee, additions, extras,
// total, deductions, due tonight and what was received.
QList<MoneyTextLine> payout(const MoneyResult &result, const std::optional<MoneyBox> &box, const std::optional<QString> &currency);
// The lines for the artist after commissions; empty when neither commission applies.
QList<MoneyTextLine> forArtist(const MoneyResult &result, const std::optional<QString> &currency);
// The night's merch; empty without merch.
QList<MoneyTextLine> merch(const std::optional<MoneyMerch> &merch);

Pairs deal(const MoneyDeal &deal);
QString contract(const MoneyDeal &deal);

Pairs settlement(const MoneySettlement &settlement, const std::optional<QString> &currency);
// An extra item's value: a sign and two decimals, or "–" when the amount does not read.
QString extraValue(const std::optional<JSONValue> &amount);

// A count's second line: note, source, comps and gross.
QString countDetail(const MoneyCount &count);
// "+35", "−35", "+0"; empty without a change.
QString countDelta(std::optional<qint64> delta);
// "42 %"; empty without a share.
QString countPct(std::optional<qint64> pct);
// "Capacity: 1,500" or "No capacity yet"; "Ticket price: 32.00 EUR" or "No ticket price yet".
QString capacityText(const MoneyShow &show);
QString ticketPriceText(const MoneyShow &show);

// "Deal Memo <artist> <date>.pdf", "Settlement <artist> <date>.pdf".
QString dealMemoName(const MoneyShow &show);
QString settlementName(const MoneyShow &show);

} // namespace MoneyShowLines
