// The advancing routes: the list of shows with a show of every status (with and without a
// venue link), and the list filtered by each status.

#include "support/walk/Walk.h"

#include "advance/AdvanceModel.h"
#include "app/NavItem.h"

namespace walk {

namespace {

// Looks at the advancing section by changing the shared AdvanceModel and waiting until it has
// caught up. Both routes call openAdvance first, because the rows and statuses they loop over come
// from the loaded model. openShow returns true only when the sheet of the wanted date is in, which
// lets its callers read sheet() without testing it again.
AdvanceModel &advance()
{
    return AdvanceModel::shared();
}

void openAdvance(Context &ctx)
{
    ctx.go(NavItem::advancing);
    if (!ctx.waitFor([] { return advance().loaded(); }))
        ctx.unreachable(QStringLiteral("the advancing overview"));
}

bool openShow(Context &ctx, const QString &date)
{
    advance().select(date);
    // The date is compared as well, since the sheet of the show selected before may still be
    // there.
    if (!ctx.waitFor([&] { return advance().sheet() && advance().sheet()->date == date; })) {
        ctx.unreachable(QStringLiteral("the advance sheet of ") + date);
        return false;
    }
    ctx.settle();
    return true;
}

} // namespace

void addAdvanceRoutes()
{
    add(QStringLiteral("advance"), QStringLiteral("show"), [](Context &ctx) {
        openAdvance(ctx);
        ctx.look(QStringLiteral("as it opens"));
        QSet<QString> seen;
        bool linked = false, unlinked = false;
        // A list of its own, so the loops do not depend on the model's rows while they select one
        // show after another.
        const QList<AdvanceRow> rows = advance().rows();
        for (const AdvanceRow &row : rows) {
            if (seen.contains(row.status))
                continue;
            if (!openShow(ctx, row.date))
                continue;
            // Marked only after the show has opened: if the first of two shows with the same
            // status fails, the second is still tried.
            seen.insert(row.status);
            (advance().sheet()->link ? linked : unlinked) = true;
            ctx.look(row.status);
        }
        // A show of the other kind of link, if the statuses did not bring one.
        for (const AdvanceRow &row : rows) {
            if (linked && unlinked)
                break;
            if (!openShow(ctx, row.date))
                continue;
            const bool hasLink = advance().sheet()->link.has_value();
            // Skips a kind already looked at. With linked true and unlinked false, rows with a
            // link are passed over, the first one without is looked at, and the next turn ends the
            // loop.
            if (hasLink ? linked : unlinked)
                continue;
            (hasLink ? linked : unlinked) = true;
            ctx.look(hasLink ? QStringLiteral("with a venue link") : QStringLiteral("without a venue link"));
        }
    });

    add(QStringLiteral("advance"), QStringLiteral("filtered by status"), [](Context &ctx) {
        openAdvance(ctx);
        if (!advance().overview()) {
            ctx.unreachable(QStringLiteral("the advance statuses"));
            return;
        }
        const QList<AdvanceStatus> statuses = advance().overview()->statuses;
        for (const AdvanceStatus &status : statuses) {
            advance().setStatusFilter(status.key);
            ctx.look(status.key);
        }
        // The filter lives in the shared model and would otherwise keep the last status after the
        // route.
        advance().setStatusFilter(std::nullopt);
    });
}

} // namespace walk
