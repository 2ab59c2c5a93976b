#pragma once

#include "design/RBTone.h"
#include "money/MoneyInvoice.h"
#include "money/MoneyOverview.h"

#include <QtWidgets/QWidget>

#include <optional>

// A pill of a list row: its (translated) text and tone.
struct MoneyBadge {
    QString text;
    RBTone tone;
    bool operator==(const MoneyBadge &) const = default;
};

// One show in the money list: day and city, artist, deal and tickets, the payout and whether
// the night's money is open, settled or void.
class MoneyShowRow : public QWidget {
    Q_OBJECT
public:
    MoneyShowRow(const MoneyRow &row, bool multi, QWidget *parent = nullptr);
    // The same with today's day as the list read it once for all its rows.
    MoneyShowRow(const MoneyRow &row, bool multi, const QString &today, QWidget *parent = nullptr);

    // The second line: artist (on tours with several), deal summary or "no deal yet", tickets.
    static QString sub(const MoneyRow &row, bool multi);
    // "cancelled", "settled" or "open" (a show with a deal up to today), else nothing.
    static std::optional<MoneyBadge> statusBadge(const MoneyRow &row, const QString &today);
    // Everything the row is made from, as one text: the same text builds the same row.
    static QString content(const MoneyRow &row, bool multi, const QString &today);
};

// One invoice in the money list: number, customer and day, gross amount and state.
class MoneyInvoiceRowView : public QWidget {
    Q_OBJECT
public:
    MoneyInvoiceRowView(const MoneyInvoiceRow &row, bool multi, QWidget *parent = nullptr);

    static QString title(const MoneyInvoiceRow &row);
    static QString detail(const MoneyInvoiceRow &row);
    static MoneyBadge pill(const MoneyInvoiceRow &row);
    // Everything the row is made from, as one text: the same text builds the same row.
    static QString content(const MoneyInvoiceRow &row);
};
