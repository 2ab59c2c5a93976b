// The plan routes: every page the demo tour offers (routing, tour page, tour book, bunks, gear,
// import, assisted import, day-sheet designer), an import job and an assisted import of each
// kind opened, and the plan's sheets and questions, each opened with its button.

#include "support/walk/Walk.h"
#include "support/walk/WalkWidgets.h"

#include "app/views/MainWindow.h"
#include "core/L10n.h"
#include "plan/PlanModel.h"
#include "plan/views/PlanRoutingRow.h"
#include "plan/views/PlanRoutingTable.h"
#include "plan/views/PlanRoutingWhere.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

namespace walk {

namespace {

PlanModel &plan()
{
    return PlanModel::shared();
}

void openPage(Context &ctx, PlanPage page)
{
    ctx.openSection(TourSection::plan);
    plan().setPage(page);
    ctx.settle();
    if (plan().page() != page)
        ctx.unreachable(QStringLiteral("the plan page ") + page.rawValue());
}

// A text as the plan's screens show it: their own German first (another area's German for the
// same English may differ, "Add item" among them).
QString planText(const QString &english)
{
    return L10n::lookup(L10n::Area::Plan, english);
}

// Clicks the visible button of the main window showing this text as the plan shows it, with
// the mouse, and settles.
bool clickPlan(Context &ctx, const QString &english)
{
    const QString wanted = planText(english);
    QAbstractButton *found = nullptr;
    (void)ctx.waitFor([&] {
        for (QWidget *w : visibleWidgets(ctx.window())) {
            auto *b = qobject_cast<QAbstractButton *>(w);
            if (b && b->isEnabled() && withoutMnemonic(b->text()).trimmed() == wanted) {
                found = b;
                return true;
            }
        }
        return false;
    }, 3000);
    if (!found) {
        ctx.unreachable(QStringLiteral("the button \"%1\"").arg(english));
        return false;
    }
    QTest::mouseClick(found, Qt::LeftButton, {}, found->rect().center());
    ctx.settle();
    return true;
}

// Chooses an action of a menu behind a button on screen, as the user would from that menu.
bool chooseFromMenu(Context &ctx, const QString &english)
{
    const QString wanted = planText(english);
    for (QToolButton *button : ctx.window()->findChildren<QToolButton *>()) {
        if (!button->isVisible() || !button->menu())
            continue;
        emit button->menu()->aboutToShow();
        for (QAction *action : button->menu()->actions()) {
            if (action->text().remove(QLatin1Char('&')) == wanted && action->isEnabled()) {
                action->trigger();
                ctx.settle();
                return true;
            }
        }
    }
    ctx.unreachable(QStringLiteral("the menu action \"%1\"").arg(english));
    return false;
}

} // namespace

void addPlanRoutes()
{
    add(QStringLiteral("plan"), QStringLiteral("page"), [](Context &ctx) {
        openPage(ctx, PlanPage::routing);
        const QList<PlanPage> pages = plan().pages(ctx.store());
        if (pages.isEmpty())
            ctx.unreachable(QStringLiteral("the plan pages"));
        for (const PlanPage page : pages) {
            openPage(ctx, page);
            ctx.look(page.rawValue());
            ctx.lookAtButtonMenus(page.rawValue());
        }
    });

    add(QStringLiteral("plan"), QStringLiteral("import job"), [](Context &ctx) {
        for (const QString &job : {QStringLiteral("imp-w-sched"), QStringLiteral("imp-w-crew"), QStringLiteral("imp-w-route")}) {
            openPage(ctx, PlanPage::routing);
            plan().setOpenJobID(job);
            openPage(ctx, PlanPage::imports);
            ctx.look(job);
        }
        plan().setOpenJobID(std::nullopt);
    });

    add(QStringLiteral("plan"), QStringLiteral("assisted import"), [](Context &ctx) {
        for (const QString &job : {QStringLiteral("ai-w-dublin"), QStringLiteral("ai-w-flight")}) {
            openPage(ctx, PlanPage::routing);
            plan().setOpenAIID(job);
            openPage(ctx, PlanPage::ai);
            ctx.look(job);
        }
        plan().setOpenAIID(std::nullopt);
    });

    add(QStringLiteral("plan"), QStringLiteral("sheet"), [](Context &ctx) {
        openPage(ctx, PlanPage::routing);
        // The first day with a place: its row is made if the table has not made it yet.
        PlanRoutingWhere *where = nullptr;
        auto *table = ctx.window()->findChild<PlanRoutingTable *>();
        for (const PlanDay &day : table && plan().overview() ? plan().overview()->days : QList<PlanDay>()) {
            PlanRoutingRow *row = day.place ? table->row(day.date) : nullptr;
            if (row && row->isVisible() && row->where()->editButton()) {
                where = row->where();
                break;
            }
        }
        // The row's edit button shows while the pointer is over the row.
        if (where)
            ctx.lookAtSheet(QStringLiteral("place"), [&] { where->editButton()->click(); });
        else
            ctx.unreachable(QStringLiteral("a place of the routing to edit"));

        openPage(ctx, PlanPage::tour);
        ctx.lookAtSheet(QStringLiteral("archived tours"), [&] { ctx.click(QStringLiteral("Archived tours…")); });
        ctx.lookAtSheet(QStringLiteral("archive question"), [&] { ctx.click(QStringLiteral("Archive this tour…")); });

        openPage(ctx, PlanPage::bunks);
        ctx.lookAtSheet(QStringLiteral("new vehicle"), [&] { ctx.click(QStringLiteral("Add vehicle")); });

        openPage(ctx, PlanPage::gear);
        ctx.lookAtSheet(QStringLiteral("new gear"), [&] { clickPlan(ctx, QStringLiteral("Add item")); });
        ctx.lookAtSheet(QStringLiteral("paste gear"), [&] { chooseFromMenu(ctx, QStringLiteral("Paste from Excel")); });
        ctx.lookAtSheet(QStringLiteral("carnet details"), [&] { chooseFromMenu(ctx, QStringLiteral("Carnet details")); });
    });
}

} // namespace walk
