/*
 * Matches an incoming access list against the cards already on screen: setList() refreshes the
 * card of a known member, makes one for a new member, drops those whose member is gone, and then
 * brings the layout into the list's order. The constructor fills the page through the same path
 * that later updates take.
 */
#include "money/views/MoneyAccessPage.h"

#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/RBEmptyState.h"
#include "design/RBSurface.h"
#include "money/views/MoneyAccessRowView.h"
#include "money/views/MoneyKit.h"
#include "money/views/MoneyPage.h"

#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

MoneyAccessPage::MoneyAccessPage(AppStore &store, const MoneyAccessList &list, QWidget *parent)
    : QWidget(parent), m_store(store)
{
    auto *content = new QWidget;
    auto *layout = RBBox::column(content, 12);
    m_empty = moneyEmptyCard(u"person.badge.key"_s, L10n::t("Nobody else has the area “Money” yet."));
    layout->addWidget(m_empty);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(12);
    layout->addLayout(m_rows);

    auto *outer = RBBox::column(this);
    outer->addWidget(new MoneyPage(
        L10n::t("Money access"), std::nullopt,
        L10n::t("Who may change money, and which artists they see. People need the area “Money” in groups & rights first."),
        false, content));
    // Comes last because setList() writes to m_rows and m_empty.
    setList(list);
}

void MoneyAccessPage::setList(const MoneyAccessList &list)
{
    QStringList order;
    for (const MoneyAccessRow &row : list.rows) {
        if (order.contains(row.memberId))
            continue; // one card per member
        order << row.memberId;
        if (MoneyAccessRowView *card = m_cards.value(row.memberId))
            card->setRow(row, list.artists);
        else
            m_cards.insert(row.memberId, new MoneyAccessRowView(m_store, row, list.artists));
    }
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (order.contains(it.key())) {
            ++it;
            continue;
        }
        // Deletion waits for the event loop, as the card may still be in the middle of a signal;
        // hiding it takes it off screen until then.
        it.value()->deleteLater();
        it.value()->hide();
        it = m_cards.erase(it);
    }
    // Cards are laid out again only when the sequence changed: going from A, B to B, A takes both
    // out and adds them back, without destroying either.
    if (order != m_order) {
        for (MoneyAccessRowView *card : std::as_const(m_cards))
            m_rows->removeWidget(card);
        for (const QString &member : order)
            m_rows->addWidget(m_cards.value(member));
        m_order = order;
    }
    m_empty->setVisible(list.rows.isEmpty());
}

QList<MoneyAccessRowView *> MoneyAccessPage::cards() const
{
    QList<MoneyAccessRowView *> out;
    for (const QString &member : m_order)
        out << m_cards.value(member);
    return out;
}

QWidget *MoneyAccessPage::emptyState() const
{
    return m_empty;
}
