// The money routes: every page of the detail column, a show of each kind (settled, with a deal,
// without one), an invoice of every status, and every money sheet.

#include "support/walk/Walk.h"

#include "app/NavItem.h"
#include "money/MoneyModel.h"
#include "money/MoneySelection.h"

namespace walk {

namespace {

MoneyModel &money()
{
    return MoneyModel::shared();
}

// A denied gate ends the wait as well as a loaded overview does, so after this call the overview
// may still be empty with no finding noted. openShow() tests for that itself.
void openMoney(Context &ctx, NavItem item = NavItem::settlements)
{
    ctx.go(item);
    if (!ctx.waitFor([] { return money().overview().has_value() || money().gate() == MoneyModel::Gate::denied; }))
        ctx.unreachable(QStringLiteral("the money overview"));
}

// Selects a page or record and waits for what it loads.
void select(Context &ctx, const QString &key)
{
    // The first settle gives the selection time to start its load; without it detailLoading()
    // could still be false and the wait would end at once. The last one lets the views lay out
    // what arrived. A wait that runs out is not reported here.
    money().setSelection(key);
    ctx.settle();
    ctx.waitFor([] { return !money().detailLoading(); });
    ctx.settle();
}

// A show with its record loaded: settled, with a deal, or without one.
std::optional<MoneyShow> openShow(Context &ctx, const std::function<bool(const MoneyRow &)> &fits)
{
    // Without an overview there are no rows to choose from; the caller gets the same empty answer
    // as when no row fits.
    if (!money().overview())
        return std::nullopt;
    // A copy: a selection may load the overview again.
    const QList<MoneyRow> rows = money().overview()->rows;
    for (const MoneyRow &row : rows) {
        if (!fits(row))
            continue;
        select(ctx, row.id());
        // The model may still hold the show selected before, so having a show is not enough: its
        // date must be that of this row. If it does not arrive in time, the next fitting row is
        // tried.
        if (ctx.waitFor([&] { return money().show() && money().show()->date == row.date; }))
            return money().show();
    }
    return std::nullopt;
}

} // namespace

void addMoneyRoutes()
{
    add(QStringLiteral("money"), QStringLiteral("page"), [](Context &ctx) {
        openMoney(ctx);
        // Each word serves twice, as the selection key of the page and as the detail of the stop:
        // "budget" is looked at as "money/page › budget".
        const QStringList pages = {QStringLiteral("overview"), QStringLiteral("budget"),   QStringLiteral("crew"),
                                   QStringLiteral("receipts"), QStringLiteral("invoices"), QStringLiteral("papers"),
                                   QStringLiteral("access")};
        for (const QString &page : pages) {
            select(ctx, page);
            ctx.look(page);
            ctx.lookAtButtonMenus(page);
        }
        // The same kind of page once more, entered through the navigation. The item itself may be
        // hidden, in which case go() notes it and the look shows whatever was open before.
        for (const auto &[name, item] : {std::pair{QStringLiteral("budget from the navigation"), NavItem::budget},
                                         std::pair{QStringLiteral("invoices from the navigation"), NavItem::invoices},
                                         std::pair{QStringLiteral("access from the navigation"), NavItem::moneyAccess}}) {
            ctx.go(item);
            ctx.look(name);
        }
    });

    add(QStringLiteral("money"), QStringLiteral("show"), [](Context &ctx) {
        openMoney(ctx);
        // The kinds may overlap: a row that is settled and has no deal fits the first and the
        // third. A settled row with a deal fits the first alone, as the second leaves settled rows
        // out.
        const QList<std::pair<QString, std::function<bool(const MoneyRow &)>>> kinds = {
            {QStringLiteral("settled"), [](const MoneyRow &r) { return r.settled; }},
            {QStringLiteral("with a deal"), [](const MoneyRow &r) { return r.hasDeal && !r.settled; }},
            {QStringLiteral("without a deal"), [](const MoneyRow &r) { return !r.hasDeal; }},
        };
        for (const auto &[name, fits] : kinds) {
            // A kind that no show has is passed over without a finding.
            if (openShow(ctx, fits)) {
                ctx.look(name);
                ctx.lookAtButtonMenus(name);
            }
        }
    });

    add(QStringLiteral("money"), QStringLiteral("invoice"), [](Context &ctx) {
        openMoney(ctx, NavItem::invoices);
        // openMoney() waits for the overview, not for the invoices, which need a wait of their
        // own. Its result can be dropped because the next test covers a list that never came.
        ctx.waitFor([] { return money().invoices().has_value(); });
        if (!money().invoices() || money().invoices()->rows.isEmpty()) {
            ctx.unreachable(QStringLiteral("an invoice"));
            return;
        }
        QSet<QString> statuses;
        // Copied before the loop, since each select() below may make the model load again.
        const QList<MoneyInvoiceRow> rows = money().invoices()->rows;
        for (const MoneyInvoiceRow &row : rows) {
            // One invoice for each status, the first in the list; the status is also the detail of
            // the stop.
            if (statuses.contains(row.status))
                continue;
            statuses.insert(row.status);
            select(ctx, MoneySelection::invoiceKey(row.id));
            ctx.look(row.status);
            ctx.lookAtButtonMenus(row.status);
        }
    });

    add(QStringLiteral("money"), QStringLiteral("sheet"), [](Context &ctx) {
        openMoney(ctx);
        // Settled shows count here too, unlike in "with a deal" above. The show is held by value,
        // so the three sheets are made from the same record whatever the model loads in between.
        if (const auto show = openShow(ctx, [](const MoneyRow &r) { return r.hasDeal; })) {
            ctx.lookAtSheet(QStringLiteral("deal"), [&] { money().setSheet(MoneySheet::forDeal(*show)); });
            ctx.lookAtSheet(QStringLiteral("count"), [&] { money().setSheet(MoneySheet::forCount(*show)); });
            ctx.lookAtSheet(QStringLiteral("settlement"), [&] { money().setSheet(MoneySheet::forSettlement(*show)); });
        } else {
            ctx.unreachable(QStringLiteral("a show with a deal"));
        }
        // The page is selected before its sheets, and select() waits for the load, so the budget
        // read below is the one this page brought.
        select(ctx, QStringLiteral("budget"));
        ctx.lookAtSheet(QStringLiteral("new budget line"), [] { money().setSheet(MoneySheet::forLine(std::nullopt)); });
        if (money().budget() && !money().budget()->lines.isEmpty()) {
            // A copy of the line, which the opening function refers to; the model's list may
            // change without touching it.
            const MoneyLine line = money().budget()->lines.first();
            ctx.lookAtSheet(QStringLiteral("budget line"), [&] { money().setSheet(MoneySheet::forLine(line)); });
        }
        ctx.lookAtSheet(QStringLiteral("copy budget"), [] { money().setSheet(MoneySheet::forCopyBudget()); });
        select(ctx, QStringLiteral("crew"));
        // With no crew pay to edit the sheet is left out, and nothing is reported. The receipt and
        // the invoice below are treated the same way.
        if (money().budget() && !money().budget()->crew.isEmpty()) {
            const MoneyCrewPay pay = money().budget()->crew.first();
            ctx.lookAtSheet(QStringLiteral("crew pay"), [&] { money().setSheet(MoneySheet::forPay(pay)); });
        }
        select(ctx, QStringLiteral("receipts"));
        ctx.lookAtSheet(QStringLiteral("new receipt"), [] { money().setSheet(MoneySheet::forReceipt(std::nullopt)); });
        if (money().budget() && !money().budget()->receipts.isEmpty()) {
            const MoneyReceipt receipt = money().budget()->receipts.first();
            ctx.lookAtSheet(QStringLiteral("receipt"), [&] { money().setSheet(MoneySheet::forReceipt(receipt)); });
        }
        select(ctx, QStringLiteral("invoices"));
        ctx.lookAtSheet(QStringLiteral("new invoice"), [] { money().setSheet(MoneySheet::forNewInvoice()); });
        ctx.lookAtSheet(QStringLiteral("ticket import"), [] { money().setSheet(MoneySheet::forTickets()); });
        if (money().invoices() && !money().invoices()->rows.isEmpty()) {
            // The list holds rows only, while the sheet takes the full invoice. Selecting the
            // first row loads that record, and the test after it covers one that did not arrive.
            select(ctx, MoneySelection::invoiceKey(money().invoices()->rows.first().id));
            if (money().invoice()) {
                const MoneyInvoice invoice = *money().invoice();
                ctx.lookAtSheet(QStringLiteral("invoice"), [&] { money().setSheet(MoneySheet::forInvoice(invoice)); });
            }
        }
    });
}

} // namespace walk
