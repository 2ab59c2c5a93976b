/*
 * Shows the accounts held by the shared AdminModel as a list of rows with a search field and a
 * status line above it. Typing only stores the query in the model; Return starts a load, and the
 * model's usersChanged signal leads to refresh(), which picks the state to show and rebuilds what
 * differs. A row's button goes straight to the store through reset(), and its outcome lands in the
 * status line without touching the list.
 */
#include "admin/views/AdminUsersPane.h"

#include "account/AccountFmt.h"
#include "account/AccountRecords.h"
#include "design/AccountStatusLine.h"
#include "admin/AdminFormat.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminLoadFailed.h"
#include "admin/views/AdminUi.h"
#include "design/RBBox.h"
#include "design/RBSearchField.h"
#include "design/RBWidgets.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBAccessible.h"
#include "design/RBRowSelection.h"
#include "design/RBRowSync.h"
#include "design/RBEmptyState.h"
#include "design/RBListIcon.h"
#include "design/RBLoadStates.h"
#include "design/RBLoading.h"
#include "design/RBPill.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// An unconfirmed address wins over a missing password, so a user with both gets only "not
// confirmed". A null result means the row has no pill.
RBPill *userPill(const AdminUser &user)
{
    if (!user.emailVerifiedAt)
        return new RBPill(L10n::t("not confirmed"), RBTone::Warning);
    // hasPw is optional: an unknown value does not equal false, so only a definite "no" gives this
    // pill.
    if (user.hasPw == false)
        return new RBPill(L10n::t("no password"), RBTone::Neutral);
    return nullptr;
}

QWidget *userTrailing(const AdminUser &user)
{
    auto *box = new QWidget;
    auto *line = RBBox::row(box, 12);
    auto *facts = new QVBoxLayout;
    facts->setSpacing(2);
    // A user without a login time or tour count reads "Last login: never" above a count of 0.
    const QString login = L10n::t("Last login") + u": "_s
                          + (user.lastLoginAt ? AccountFmt::stamp(user.lastLoginAt) : L10n::t("never"));
    for (const QString &text : {login, accountCount(user.nTours.value_or(0), "tour", "tours")}) {
        QLabel *label = AdminUi::text(text, Fs::caption(), true);
        // The fixed width keeps the layout from squeezing these texts when a long name needs room.
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        label->setAlignment(Qt::AlignRight);
        facts->addWidget(label, 0, Qt::AlignRight);
    }
    line->addLayout(facts);
    auto *reset = new QPushButton(L10n::t("Send reset code"));
    reset->setFlat(true);
    reset->setFont(Fs::callout());
    // AdminUserRow finds the button by this name; changing it here alone would leave its pointer
    // null.
    reset->setObjectName(u"reset"_s);
    line->addWidget(reset);
    return box;
}

// Everything a user's row is made from.
QString userContent(const AdminUser &user)
{
    // The joined text tells whether a row must be rebuilt, so whatever the row shows has to be in
    // it. The separator keeps neighbouring fields apart: without it "ab" and "c" would equal "a"
    // and "bc". An unknown password state adds an empty piece, distinct from both known ones.
    return QStringList{user.name.value_or(QString()), user.email, user.orgs.value_or(QString()),
                       user.emailVerifiedAt ? u"confirmed"_s : QString(),
                       user.hasPw ? (*user.hasPw ? u"password"_s : u"no password"_s) : QString(),
                       user.lastLoginAt ? AccountFmt::stamp(user.lastLoginAt) : QString(),
                       QString::number(user.nTours.value_or(0))}
        .join(QChar(0x1f));
}

} // namespace

AdminUserRow::AdminUserRow(const AdminUser &user, std::function<void()> reset, QWidget *parent)
    : RBListRow(user.name.value_or(user.email), accountJoin({user.email, user.orgs}), userPill(user), user.email, false,
                new RBListIcon(u"person"_s), userTrailing(user), parent)
{
    m_reset = findChild<QPushButton *>(u"reset"_s);
    connect(m_reset, &QPushButton::clicked, this, [reset] { reset(); });
}

AdminUsersPane::AdminUsersPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    auto &model = AdminModel::shared();
    auto *column = RBBox::column(this, 0);
    auto *header = new QVBoxLayout;
    header->setContentsMargins(12, 12, 12, 12);
    header->setSpacing(8);
    // The query lives in the model, so a newly built pane starts with the text typed earlier.
    m_search = new QLineEdit(model.userQuery());
    m_search->setObjectName(u"userSearch"_s);
    m_search->setPlaceholderText(L10n::t("Search users"));
    RBSearchField::screenSearch(m_search);
    m_search->setAccessibleName(L10n::t("Search users"));
    RBWidgets::clearButtonOnUse(m_search);
    m_search->setMaximumWidth(Fs::scaled(300));
    header->addWidget(m_search);
    m_status = new AccountStatusLine(true);
    header->addWidget(m_status);
    column->addLayout(header);
    column->addWidget(AdminUi::divider());
    m_list = new QListWidget;
    m_list->setObjectName(u"userList"_s);
    m_list->setAccessibleName(L10n::t("Users"));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    RBAccessible::setWidgetRows(m_list);
    RBRowSelection::follow(m_list); // the chosen row's texts stay readable on the selection
    m_states = new RBLoadStates({new RBLoading(L10n::t("Loading users…")), new AdminLoadFailed([this] {
                                     // The store is passed as an argument, not captured: a
                                     // coroutine keeps its parameters while suspended, but a
                                     // lambda's captures die with the lambda, here at the end of
                                     // the statement.
                                     [](AppStore *store) -> QCoro::Task<> {
                                         co_await AdminModel::shared().loadUsers(*store);
                                     }(&m_store);
                                 }),
                                 new RBEmptyState(u"person.3"_s, L10n::t("No users found")), m_list},
                                column);

    connect(m_search, &QLineEdit::textEdited, this, [](const QString &text) { AdminModel::shared().setUserQuery(text); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        [](AppStore *store) -> QCoro::Task<> { co_await AdminModel::shared().loadUsers(*store); }(&m_store);
    });
    connect(&model, &AdminModel::usersChanged, this, &AdminUsersPane::refresh);
    // Users loaded before this pane existed send no new signal, so the first fill is made by hand.
    refresh();
}

QWidget *AdminUsersPane::state() const
{
    return m_states->currentWidget();
}

void AdminUsersPane::refresh()
{
    const auto &model = AdminModel::shared();
    // Returning here leaves m_shownUsers and the rows alone, so the same users coming back later
    // need no rebuilding.
    if (!m_states->showUnlessFound(model.usersLoaded(), !model.users().isEmpty(), model.failure(u"users"_s)))
        return;
    // The same users again: the rows stay as they are.
    if (m_shownUsers == model.users()) {
        m_states->showContent();
        return;
    }
    m_shownUsers = model.users();
    // Only the rows of new or changed users are built; the others keep their widgets.
    QList<RBRowSync::Row> rows;
    rows.reserve(model.users().size());
    for (const AdminUser &user : model.users()) {
        // The builder holds its own copy of the user, since the row's button needs it long after
        // this loop has ended.
        rows.append({user.id, userContent(user), [this, user] {
                         auto *row = new AdminUserRow(user, [this, user] { reset(user); });
                         row->setObjectName(u"user:"_s + user.id);
                         row->setContentsMargins(8, 4, 8, 4);
                         RBAccessible::setRow(row, [user] {
                             return RBAccessible::Row{user.name.value_or(user.email), {accountJoin({user.email, user.orgs})}};
                         });
                         return row;
                     }});
    }
    AdminUi::syncRows(m_list, rows);
    m_states->showContent();
}

// The user is taken by value so that the coroutine owns it across the wait, even if a refresh
// removes the row meanwhile.
QCoro::Task<> AdminUsersPane::reset(AdminUser user)
{
    // The pane can be destroyed while the request is under way; this pointer then turns null, and
    // both outcomes check it before using a member.
    QPointer self = this;
    // Clears the previous user's outcome, so that it is not taken for this request's.
    m_status->setState(std::nullopt, std::nullopt);
    QByteArray answer;
    try {
        const QString path = u"/api/v1/admin/users/"_s + API::segment(user.id) + u"/reset"_s, method = u"POST"_s;
        answer = co_await m_store.send(path, method);
    } catch (const std::exception &e) {
        if (self)
            m_status->setState(describeError(e), std::nullopt);
        co_return;
    }
    if (!self)
        co_return;
    const std::optional<QString> info = AdminFormat::replyMessage(answer);
    m_status->setState(std::nullopt, info);
}
