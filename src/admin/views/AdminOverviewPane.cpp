/*
 * Draws the platform overview from AdminModel's shared record and draws it again when the model
 * reports a change. Everything runs through refresh(): without a record it leaves the choice of
 * what to show to the failure view; with one it compares the values to be shown with the last
 * drawn set and rebuilds the content only if they differ. The pane asks for a load only from the
 * callback given to the failure view. A click on a company goes back through the model, as a
 * selection and a change of section.
 */
#include "admin/views/AdminOverviewPane.h"

#include "account/AccountFmt.h"
#include "admin/AdminFormat.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminLoadFailed.h"
#include "admin/views/AdminPage.h"
#include "admin/views/AdminRows.h"
#include "admin/views/AdminUi.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBEmptyCardLine.h"
#include "design/RBLoading.h"
#include "design/RBStatGrid.h"
#include "design/RBStatTile.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

AdminOverviewPane::AdminOverviewPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    m_stack = new QStackedLayout(this);
    m_loading = new RBLoading(L10n::t("Loading overview…"));
    m_stack->addWidget(m_loading);
    // The inner lambda captures nothing and takes the store as an argument: arguments are kept in
    // the coroutine's frame, while captures would vanish with the temporary lambda at the first
    // wait.
    m_failed = new AdminLoadFailed([this] {
        [](AppStore *store) -> QCoro::Task<> { co_await AdminModel::shared().loadOverview(*store); }(&m_store);
    });
    m_stack->addWidget(m_failed);
    connect(&AdminModel::shared(), &AdminModel::overviewChanged, this, &AdminOverviewPane::refresh);
    // The model may already hold an overview, and then no signal need follow, so the first state
    // is drawn here.
    refresh();
}

QWidget *AdminOverviewPane::orgCard(const QString &title, const QString &symbol, const QList<AdminOrgRow> &orgs)
{
    auto *content = new QWidget;
    auto *column = RBBox::column(content, 4);
    if (orgs.isEmpty())
        column->addWidget(new RBEmptyCardLine(L10n::t("Nothing yet")));
    for (const AdminOrgRow &org : orgs) {
        auto *button = new QPushButton;
        button->setFlat(true);
        button->setObjectName(u"org:"_s + org.id);
        // The button has no text of its own, only a child widget, so assistive tools get the name
        // and owners from here.
        button->setAccessibleName(org.name);
        button->setAccessibleDescription(org.owners.value_or(QString()));
        auto *inner = RBBox::row(button);
        inner->addWidget(new AdminOrgLine(org));
        // A push button measures its text and icon, not a layout placed inside it; without this
        // minimum the row could be squeezed below its content.
        button->setMinimumHeight(inner->sizeHint().height());
        // The handler keeps its own copy of the id, because org refers to an element of a list
        // that a reload can replace.
        const QString id = org.id;
        connect(button, &QPushButton::clicked, button, [id] {
            // The company is set before the section, so whatever reacts to the section change
            // already finds the selection.
            AdminModel::shared().setSelectedOrg(id);
            AdminModel::shared().setSection(AdminSection::companies);
        });
        column->addWidget(button);
    }
    return new RBCard(title, symbol, 16, content);
}

void AdminOverviewPane::refresh()
{
    const auto &overview = AdminModel::shared().overview();
    if (!overview) {
        m_failed->showIn(m_stack, u"overview"_s, m_loading);
        return;
    }
    // Every value the page shows has to be listed here: one left out could change without the page
    // being redrawn.
    Drawn drawn{{overview->nOrgs, overview->mrr, overview->paidMonth, overview->nUsers, overview->nActiveUsers,
                 overview->nTours, overview->ai.n, overview->chat.n, overview->chat.limit},
                {overview->ai.cost, overview->chat.cost},
                overview->recent,
                overview->log};
    // The values can match while another page of the stack is in front, so the page is still
    // brought forward. A single new history entry is enough to make the sets differ.
    if (m_page && m_drawn == drawn) {
        m_stack->setCurrentWidget(m_page);
        return;
    }
    m_drawn = std::move(drawn);
    // One page for the pane's life, so a reload keeps the scroll position; its content is
    // drawn anew from the record.
    if (!m_page) {
        m_page = new AdminPage;
        m_stack->addWidget(m_page);
    }
    // The cast holds because m_page is only ever assigned an AdminPage, just above.
    auto *page = static_cast<AdminPage *>(m_page);
    AdminUi::clear(page->column());
    page->column()->addStretch(1); // AccountPage adds above its closing stretch

    auto *figures = new RBStatGrid(4);
    figures->addTile(new RBStatTile(L10n::t("Companies total"), QString::number(overview->nOrgs)));
    // Amounts are whole cents; dividing by 100.0 rather than 100 keeps the fraction, so 12345
    // becomes 123.45 and not 123.
    figures->addTile(new RBStatTile(L10n::t("MRR"), AccountFmt::money(overview->mrr / 100.0, u"EUR"_s), std::nullopt,
                                    RBTone::Accent));
    figures->addTile(new RBStatTile(L10n::t("Paid this month"), AccountFmt::money(overview->paidMonth / 100.0, u"EUR"_s)));
    figures->addTile(new RBStatTile(L10n::t("Users (active 30 days)"), QString::number(overview->nUsers),
                                    QString::number(overview->nActiveUsers) + u' ' + L10n::t("Active").toLower()));
    page->addWidget(figures);

    auto *usage = new RBStatGrid(3);
    usage->addTile(new RBStatTile(L10n::t("Active tours (all)"), QString::number(overview->nTours)));
    usage->addTile(new RBStatTile(L10n::t("AI this month"), QString::number(overview->ai.n), AdminFormat::cost(overview->ai.cost)));
    usage->addTile(new RBStatTile(L10n::t("Chat this month"), QString::number(overview->chat.n),
                                  AdminFormat::cost(overview->chat.cost) + u" · max "_s + QString::number(overview->chat.limit)));
    page->addWidget(usage);

    auto *row = new QWidget;
    auto *columns = RBBox::row(row, 16);
    // Both cards share the width equally, and the top alignment keeps the shorter one from being
    // stretched to the other's height.
    columns->addWidget(orgCard(L10n::t("Newest companies"), u"sparkles"_s, overview->recent), 1, Qt::AlignTop);
    auto *history = new QWidget;
    auto *lines = RBBox::column(history, 8);
    if (overview->log.isEmpty())
        lines->addWidget(new RBEmptyCardLine(L10n::t("Nothing yet")));
    // This history spans all companies, so each row is asked to name its company.
    for (const AdminLog &entry : overview->log)
        lines->addWidget(new AdminLogRow(entry, true));
    columns->addWidget(new RBCard(L10n::t("History"), u"clock.arrow.circlepath"_s, 16, history), 1, Qt::AlignTop);
    page->addWidget(row);
    m_stack->setCurrentWidget(page);
}
