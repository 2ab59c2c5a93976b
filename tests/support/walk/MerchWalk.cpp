// The merch routes: the overview, stock, settings and access pages, a show of every count
// state, an item, an order of every status, and the merch sheets (the count opened with its
// button, the item editors, the supplier reorder and the fee settings).

#include "support/walk/Walk.h"

#include "app/NavItem.h"
#include "app/views/MainWindow.h"
#include "merch/MerchModel.h"

#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>

namespace walk {

namespace {

// Returns a reference to the shared model, so the routes and helpers below all read and change the
// same selection and sheet.
MerchModel &merch()
{
    return MerchModel::shared();
}

// Goes to the item, then waits for the model to report itself loaded. A wait that runs out is
// noted as a finding, but the function returns as usual, so callers test the model's optional data
// before they use it.
void openMerch(Context &ctx, NavItem item = NavItem::merchOverview)
{
    ctx.go(item);
    if (!ctx.waitFor([] { return merch().loaded(); }))
        ctx.unreachable(QStringLiteral("the merch overview"));
}

// The overview and its list of shows can each be absent; both cases give an empty list, so a loop
// over it does nothing. The list is a copy: the loops below change the selection while they go
// through it.
QList<MerchShowRow> shows()
{
    if (!merch().overview() || !merch().overview()->shows)
        return {};
    return *merch().overview()->shows;
}

} // namespace

void addMerchRoutes()
{
    add(QStringLiteral("merch"), QStringLiteral("page"), [](Context &ctx) {
        openMerch(ctx);
        ctx.look(QStringLiteral("overview"));
        ctx.lookAtButtonMenus(QStringLiteral("overview"));
        const QList<std::pair<QString, MerchSelection::Kind>> pages = {
            {QStringLiteral("stock"), MerchSelection::stock},
            {QStringLiteral("settings"), MerchSelection::settings},
            {QStringLiteral("access"), MerchSelection::access},
        };
        // No wait follows the selection, since look() settles before it hands the windows to the
        // check.
        for (const auto &[name, kind] : pages) {
            merch().setSelection(MerchSelection(kind));
            ctx.look(name);
        }
        // These two come in by their navigation items instead of a selection set on the model. The
        // access page is thus seen twice, once each way, under two details.
        openMerch(ctx, NavItem::merchItems);
        ctx.look(QStringLiteral("items"));
        openMerch(ctx, NavItem::merchAccess);
        ctx.look(QStringLiteral("access from the navigation"));
    });

    add(QStringLiteral("merch"), QStringLiteral("show"), [](Context &ctx) {
        openMerch(ctx);
        QSet<QString> states;
        for (const MerchShowRow &row : shows()) {
            // Any state besides "done" and "partial" falls together as "not counted". Rows of
            // done, partial, done and some other state give three looks: the second "done" is
            // passed over.
            const QString state = row.state == QLatin1String("done") || row.state == QLatin1String("partial")
                                    ? row.state
                                    : QStringLiteral("not counted");
            if (states.contains(state))
                continue;
            states.insert(state);
            merch().setSelection(MerchSelection::forShow(row.date));
            ctx.look(state);
        }
        // Speaks up only when there was no show at all; a count state that no show has leaves no
        // finding.
        if (states.isEmpty())
            ctx.unreachable(QStringLiteral("a merch show"));
    });

    add(QStringLiteral("merch"), QStringLiteral("item"), [](Context &ctx) {
        openMerch(ctx, NavItem::merchItems);
        // Both tests come before first(), which must not be called on an empty list.
        if (!merch().items() || merch().items()->items.isEmpty()) {
            ctx.unreachable(QStringLiteral("a merch item"));
            return;
        }
        merch().setSelection(MerchSelection::forItem(merch().items()->items.first().id));
        ctx.look();
        ctx.lookAtButtonMenus();
    });

    add(QStringLiteral("merch"), QStringLiteral("order"), [](Context &ctx) {
        openMerch(ctx);
        // The order of the tests matters: each one makes the next dereference valid.
        if (!merch().overview() || !merch().overview()->orders || merch().overview()->orders->isEmpty()) {
            ctx.unreachable(QStringLiteral("a supplier order"));
            return;
        }
        QSet<QString> statuses;
        // A copy, so the loop does not depend on the model's own list while selections change
        // under it.
        const QList<MerchOrder> orders = *merch().overview()->orders;
        for (const MerchOrder &order : orders) {
            if (statuses.contains(order.status))
                continue;
            statuses.insert(order.status);
            merch().setSelection(MerchSelection::forOrder(order.id));
            ctx.look(order.status);
        }
    });

    add(QStringLiteral("merch"), QStringLiteral("sheet"), [](Context &ctx) {
        openMerch(ctx);
        // The count, as the show's button opens it.
        bool counted = false;
        for (const MerchShowRow &row : shows()) {
            // A show already counted is passed over; the loop looks for the first one whose count
            // button can be pressed.
            if (row.state == QLatin1String("done"))
                continue;
            merch().setSelection(MerchSelection::forShow(row.date));
            // The button belongs to the pane of the show just selected, so the window must have
            // taken in the selection before it is searched.
            ctx.settle();
            auto *count = ctx.window()->findChild<QPushButton *>(QStringLiteral("countButton"));
            // A missing, hidden or disabled button only moves on to the next show. The finding
            // comes after the loop, when none would do.
            if (!count || !count->isVisible() || !count->isEnabled())
                continue;
            ctx.lookAtSheet(QStringLiteral("count"), [&] { QTest::mouseClick(count, Qt::LeftButton); });
            counted = true;
            break;
        }
        if (!counted)
            ctx.unreachable(QStringLiteral("a show to count"));
        ctx.lookAtSheet(QStringLiteral("new item"), [] { merch().setSheet(MerchSheetKind(MerchSheetKind::newItem)); });
        if (merch().items() && !merch().items()->items.isEmpty()) {
            // The id is copied out first, so the opening function does not reach into the item
            // list.
            const QString id = merch().items()->items.first().id;
            ctx.lookAtSheet(QStringLiteral("edit item"), [&] { merch().setSheet(MerchSheetKind::forItem(id)); });
        }
        ctx.lookAtSheet(QStringLiteral("reorder"), [] { merch().setSheet(MerchSheetKind(MerchSheetKind::reorder)); });
        ctx.lookAtSheet(QStringLiteral("fee settings"), [] { merch().setSheet(MerchSheetKind(MerchSheetKind::settings)); });
    });
}

} // namespace walk
