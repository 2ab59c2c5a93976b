/*
 * Builds the rows of the team list once, from the record handed to each constructor; nothing here
 * updates a row later, so changed data needs a new row. The rows decide only what is shown and
 * which actions are offered: the work behind an action is a function the caller passes in, run
 * when the user picks it. Layouts are filled first and joined to the row afterwards, which is when
 * Qt gives their widgets a parent.
 */
#include "company/views/CompanyTeamRows.h"

#include "account/AccountFmt.h"
#include "company/CompanyFmt.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBListIcon.h"
#include "design/RBListRow.h"
#include "design/RBMenuButton.h"
#include "design/RBPill.h"
#include "design/RBSymbol.h"
#include "design/RBSymbolView.h"
#include "design/RBWidgets.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The label is returned without a parent: the caller must put it into a layout, which hands it to
// the row.
QLabel *secondary(const QString &text, const QFont &font)
{
    auto *label = new QLabel(text);
    label->setFont(font);
    label->setWordWrap(true);
    RBWidgets::setForeground(label, RB::secondaryLabel());
    return label;
}

} // namespace

CompanyMemberRow::CompanyMemberRow(const CompanyMember &member, bool isMe, std::function<void()> edit,
                                   std::function<void()> reset, std::function<void()> remove, QWidget *parent)
    : QWidget(parent)
{
    auto *row = RBBox::row(this, 12, {0, 2, 0, 2});
    auto *icon = new RBSymbolView(CompanyFmt::roleSymbol(member.role));
    icon->setSymbolSize(Fs::scaled(13));
    icon->setColor(RB::secondaryLabel());
    // The frame follows the text scale with the symbol: a symbol of 13 gives 19.5 before rounding.
    icon->setFrameWidth(Fs::round(Fs::scaled(13) * 1.5));
    row->addWidget(icon, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *first = new QHBoxLayout;
    first->setSpacing(6);
    const QString title = CompanyFmt::personTitle(member.name, member.email);
    auto *name = new QLabel(title);
    name->setObjectName(u"title"_s);
    name->setFont(Fs::system(Fs::scaled(13), QFont::Medium));
    // The name does not wrap as the secondary labels do, so the tooltip repeats it in full.
    name->setToolTip(title);
    first->addWidget(name);
    if (isMe)
        first->addWidget(secondary(u"("_s + L10n::t("you") + u")"_s, Fs::callout()));
    first->addWidget(new RBPill(accountRoleLabel(member.role), RBTone::Neutral));
    first->addStretch(1);
    texts->addLayout(first);
    texts->addWidget(secondary(member.email, Fs::callout()));
    // The raw role is compared, not its translated label. The tour right is read only in here, and
    // an unset one counts as no.
    if (member.role == u"member"_s) {
        auto *tours = secondary(CompanyFmt::memberTours(member), Fs::callout());
        tours->setObjectName(u"tours"_s);
        texts->addWidget(tours);
        if (member.canCreateTours.value_or(false))
            texts->addWidget(secondary(L10n::t("May create tours"), Fs::caption()));
    }
    const QString login = member.lastLogin ? AccountFmt::stamp(member.lastLogin) : L10n::t("never");
    texts->addWidget(secondary(L10n::t("Last login") + u": "_s + login, Fs::caption()));
    row->addLayout(texts, 1);

    // For an owner or the viewer m_actions stays null, so users of actions() must check it.
    if (member.role != u"owner"_s && !isMe) {
        m_actions = new QToolButton;
        m_actions->setObjectName(u"memberActions"_s);
        m_actions->setIcon(RBSymbol::icon(u"ellipsis.circle"_s));
        m_actions->setAutoRaise(true);
        RBMenuButton::setUp(m_actions);
        m_actions->setToolTip(L10n::t("More actions"));
        m_actions->setAccessibleName(L10n::t("More actions"));
        // QToolButton::setMenu does not take ownership; the button as parent is what frees the
        // menu.
        auto *menu = new QMenu(m_actions);
        // With the row as context, the connections end with it. An empty function would throw once
        // its entry is chosen.
        menu->addAction(L10n::t("Edit member…"), this, edit);
        menu->addAction(L10n::t("Reset password"), this, reset);
        menu->addSeparator();
        menu->addAction(L10n::t("Remove from team"), this, remove);
        m_actions->setMenu(menu);
        row->addWidget(m_actions, 0, Qt::AlignTop);
        // Every member's row has the same menu button: readers hear whose it is.
        RBAccessible::nameAfter(this, title);
    }
}

QStringList CompanyMemberRow::texts() const
{
    // Two passes: the pill's role comes after the labels' texts, although it is shown beside the
    // name.
    QStringList all;
    for (const QLabel *label : findChildren<QLabel *>())
        all.append(label->text());
    for (const RBPill *pill : findChildren<RBPill *>())
        all.append(pill->text());
    return all;
}

CompanyInviteRow::CompanyInviteRow(const CompanyInvite &invite, std::function<void()> withdraw, QWidget *parent)
    : QWidget(parent)
{
    auto *row = RBBox::row(this);
    m_withdraw = new QPushButton(L10n::t("Withdraw"));
    m_withdraw->setFlat(true);
    // The clicked signal's checked flag is dropped, as withdraw takes no argument.
    connect(m_withdraw, &QPushButton::clicked, this, withdraw);
    const QString detail = accountJoin({invite.email, accountRoleLabel(invite.role),
                                        L10n::t("valid until") + u' ' + AccountFmt::date(invite.expiresAt)});
    auto *line = new RBListRow(CompanyFmt::personTitle(invite.name, invite.email), detail, nullptr, invite.email,
                               false, new RBListIcon(u"envelope"_s), m_withdraw);
    row->addWidget(line);
}
