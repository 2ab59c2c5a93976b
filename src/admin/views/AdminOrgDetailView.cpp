/*
 * Shows one company record and posts changes to it. The constructor builds the fixed widgets once;
 * rebuild() redraws what comes from the record m_o, fill() resets the name, the confirmation and
 * the link, and refreshState() derives what is visible and enabled. A change runs from act(),
 * which marks the view busy, to run(), which posts it, hands a returned record to the shared
 * AdminModel and reloads the companies list. reset() takes a shorter path, without the busy state
 * or a reload. Both coroutines can outlive the view, so after a wait they ask a QPointer before
 * touching it.
 */
#include "admin/views/AdminOrgDetailView.h"

#include "account/AccountFmt.h"
#include "account/AccountRecords.h"
#include "design/RB.h"
#include "design/AccountStatusLine.h"
#include "admin/AdminFormat.h"
#include "admin/AdminModel.h"
#include "admin/views/AdminPage.h"
#include "admin/views/AdminRows.h"
#include "admin/views/AdminUi.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/DayFormat.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RBAccessible.h"
#include "design/RBBox.h"
#include "design/RBButtonStyle.h"
#include "design/RBCard.h"
#include "design/RBCopyButton.h"
#include "design/RBEmptyCardLine.h"
#include "design/RBFlowLayout.h"
#include "design/RBPill.h"
#include "design/RBProgressSpinner.h"
#include "design/RBSecondaryButtonStyle.h"
#include "design/RBSymbolView.h"

#include <QtCore/QPointer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Makes a card's empty content widget and hands it back through `content`; the returned column is
// where its rows go. The widget has no parent yet, the caller passes it on to an RBCard.
QVBoxLayout *cardBody(QWidget *&content, int spacing = 8)
{
    content = new QWidget;
    auto *column = RBBox::column(content, spacing);
    return column;
}


} // namespace

// Every widget must exist before the closing rebuild() and fill(): both end in refreshState(),
// which uses the link row, the spinner, the invite button and the deletion's controls without null
// checks.
AdminOrgDetailView::AdminOrgDetailView(AppStore &store, const AdminOrgDetail &record, QWidget *parent)
    : QWidget(parent), m_store(store), m_o(record)
{
    setObjectName(u"orgDetail"_s);
    auto *outer = RBBox::column(this);
    auto *page = new AdminPage;
    outer->addWidget(page);

    // Header.
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    m_name = new QLineEdit;
    m_name->setObjectName(u"orgName"_s);
    m_name->setFrame(false);
    m_name->setFont(Fs::title2());
    m_name->setPlaceholderText(L10n::t("Company name"));
    m_name->setAccessibleName(L10n::t("Company name"));
    m_name->setToolTip(L10n::t("Type a new name and press Return to rename."));
    connect(m_name, &QLineEdit::returnPressed, this, &AdminOrgDetailView::rename);
    header->addWidget(m_name, 1);
    m_pills = new QHBoxLayout;
    m_pills->setSpacing(6);
    header->addLayout(m_pills);
    page->addWidget(AdminUi::hold(header));
    m_meta = AdminUi::text(QString(), Fs::callout(), false, true);
    page->addWidget(m_meta);

    m_status = new AccountStatusLine(false);
    page->addWidget(m_status);

    auto *linkLine = new QHBoxLayout;
    linkLine->setSpacing(8);
    m_linkLabel = AdminUi::text(QString(), Fs::monospaced(Fs::callout().pixelSize()));
    m_linkLabel->setObjectName(u"actionLink"_s);
    m_linkLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_copy = new RBCopyButton(QString());
    linkLine->addWidget(m_linkLabel, 1);
    linkLine->addWidget(m_copy);
    // A layout cannot be hidden itself, so the row is wrapped in a widget that refreshState()
    // shows only while there is a link.
    m_linkRow = AdminUi::hold(linkLine);
    page->addWidget(m_linkRow);

    auto *actions = new RBFlowLayout(8, 8);
    m_support = new QPushButton(L10n::t("Support access"));
    m_support->setObjectName(u"supportAccess"_s);
    m_support->setToolTip(L10n::t("Become admin of this company for support."));
    RBSecondaryButtonStyle::shared()->apply(m_support);
    connect(m_support, &QPushButton::clicked, this, [this] { act(u"support"_s, {}, true); });
    m_spinner = new RBProgressSpinner;
    actions->addWidget(m_support);
    actions->addWidget(m_spinner);
    m_actions = AdminUi::hold(actions);
    page->addWidget(m_actions);

    // Team: members and invitations (redrawn per record), then the invitation form.
    QWidget *teamContent = nullptr;
    QVBoxLayout *team = cardBody(teamContent);
    // A column of its own inside the card's column: rebuild() clears and refills it, while the
    // divider and the invitation form below stay, with whatever is typed there.
    m_team = new QVBoxLayout;
    m_team->setSpacing(8);
    team->addLayout(m_team);
    team->addWidget(AdminUi::divider());
    team->addWidget(AdminUi::text(L10n::t("Invite owner or admin"), Fs::headline()));
    auto *form = new RBFlowLayout(12, 8);
    m_invEmail = new QLineEdit;
    m_invEmail->setObjectName(u"inviteEmail"_s);
    m_invEmail->setPlaceholderText(L10n::t("Email"));
    m_invEmail->setAccessibleName(L10n::t("Email"));
    m_invEmail->setFixedWidth(Fs::scaled(220));
    m_invName = new QLineEdit;
    m_invName->setObjectName(u"inviteName"_s);
    m_invName->setPlaceholderText(L10n::t("Name"));
    m_invName->setAccessibleName(L10n::t("Name"));
    m_invName->setFixedWidth(Fs::scaled(180));
    m_invRole = new QComboBox;
    m_invRole->setAccessibleName(L10n::t("Role"));
    // The label is translated, the item's data is not. The data is what gets posted as the role,
    // so it stays "owner" or "admin" in every language.
    m_invRole->addItem(L10n::t("Owner"), u"owner"_s);
    m_invRole->addItem(L10n::t("Admin"), u"admin"_s);
    m_invite = new QPushButton(L10n::t("Invite"));
    m_invite->setObjectName(u"invite"_s);
    // The casts give the braced list a single element type; with four different pointer types the
    // loop would not compile.
    for (QWidget *w : {static_cast<QWidget *>(m_invEmail), static_cast<QWidget *>(m_invName),
                       static_cast<QWidget *>(m_invRole), static_cast<QWidget *>(m_invite)})
        form->addWidget(w);
    team->addWidget(AdminUi::hold(form));
    connect(m_invEmail, &QLineEdit::textChanged, this, &AdminOrgDetailView::refreshState);
    // The texts are copied into the JSON object before the fields are cleared, so clearing cannot
    // change what is posted; it does not wait for the answer. Emptying the address also reaches
    // refreshState() through textChanged, which keeps the button off until a new address is typed.
    connect(m_invite, &QPushButton::clicked, this, [this] {
        act(u"invite"_s,
            QJsonObject{{u"email"_s, m_invEmail->text()},
                        {u"name"_s, m_invName->text()},
                        {u"role"_s, m_invRole->currentData().toString()}},
            true);
        m_invEmail->clear();
        m_invName->clear();
    });
    page->addWidget(new RBCard(L10n::t("Team"), u"person.2"_s, 16, teamContent));

    QWidget *toursContent = nullptr;
    m_tours = cardBody(toursContent, 6);
    page->addWidget(new RBCard(L10n::t("Tours"), u"map"_s, 16, toursContent));

    QWidget *historyContent = nullptr;
    m_history = cardBody(historyContent);
    page->addWidget(new RBCard(L10n::t("History"), u"clock.arrow.circlepath"_s, 16, historyContent));

    // Deletion: only after the exact name has been typed, never for a company linked to XRV.
    QWidget *deleteContent = nullptr;
    QVBoxLayout *deletion = cardBody(deleteContent);
    deletion->addWidget(AdminUi::text(
        L10n::t("Deletes the company with all tours, files and logos. Type the exact name to confirm."), Fs::callout(),
        true, true));
    auto *confirmLine = new QHBoxLayout;
    confirmLine->setSpacing(8);
    m_confirm = new QLineEdit;
    m_confirm->setObjectName(u"confirmName"_s);
    // Readers hear what the name is typed for: the heading's field above holds the name too.
    m_confirm->setAccessibleName(L10n::t("Company name to confirm the deletion"));
    m_confirm->setMaximumWidth(Fs::scaled(280));
    m_delete = new QPushButton(L10n::t("Delete for good"));
    m_delete->setObjectName(u"deleteCompany"_s);
    RBButtonStyle::setRole(m_delete, RBButtonStyle::Role::Destructive);
    RBSecondaryButtonStyle::shared()->apply(m_delete);
    confirmLine->addWidget(m_confirm, 1);
    confirmLine->addWidget(m_delete);
    confirmLine->addStretch(0);
    deletion->addLayout(confirmLine);
    m_xrvNote = AdminUi::text(L10n::t("This company is linked to XRV and cannot be deleted here."), Fs::caption(), true,
                              true);
    deletion->addWidget(m_xrvNote);
    connect(m_confirm, &QLineEdit::textChanged, this, &AdminOrgDetailView::refreshState);
    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (!m_delete->isEnabled())
            return;
        // No refill here: once the answer says the company is deleted, run() drops the selection
        // instead of filling the header from a record.
        act(u"delete"_s, QJsonObject{{u"confirm"_s, m_confirm->text()}}, false);
    });
    page->addWidget(new RBCard(L10n::t("Delete company"), u"trash"_s, 16, deleteContent));

    // rebuild() draws the lists and labels but leaves the name field alone; fill() puts the name
    // in.
    rebuild();
    fill();
}

void AdminOrgDetailView::setRecord(const AdminOrgDetail &record)
{
    // The same record again (a reload after an action that changed nothing): nothing is
    // rebuilt, so the team and tour lists keep their place.
    if (record == m_o)
        return;
    // Worked out before m_o is overwritten, as the two ids would be equal afterwards. Only another
    // company leads to fill(); for the same one a half-typed name, the confirmation and a link on
    // show survive the reload.
    const bool other = record.id != m_o.id;
    m_o = record;
    rebuild();
    if (other)
        fill();
}

// Brings the heading's name back to the record's and empties the confirmation. It also drops the
// link, so a caller that wants to show one must set m_link after this call, as run() does. m_error
// and m_info are left as they are.
void AdminOrgDetailView::fill()
{
    m_name->setText(m_o.name);
    m_confirm->clear();
    m_link.reset();
    refreshState();
}

void AdminOrgDetailView::rename()
{
    // Compared as typed: an emptied field is a new name too, which the service may refuse.
    if (m_name->text() == m_o.name)
        return;
    // With refill on, the field ends up holding the name from the record the service returns,
    // which may differ from what was typed.
    act(u"name"_s, QJsonObject{{u"name"_s, m_name->text()}}, true);
}

// Turns the state into what the widgets show, so code that changes m_busy, m_error, m_info, m_link
// or m_o has to call it afterwards. It writes to no editable field, so the textChanged connections
// that lead here cannot loop.
void AdminOrgDetailView::refreshState()
{
    m_status->setState(m_error, m_info);
    m_linkRow->setVisible(m_link.has_value());
    m_linkLabel->setText(m_link.value_or(QString()));
    m_copy->setText(m_link.value_or(QString()));
    // Disabling the holder also disables the support button inside it. The members' reset buttons
    // sit in the team card and stay usable.
    m_actions->setEnabled(!m_busy);
    m_spinner->setVisible(m_busy);
    // A rough test only: "anna" keeps the button off, "anna@" already turns it on.
    m_invite->setEnabled(!m_busy && m_invEmail->text().contains(u'@'));
    // Canonically equivalent spellings of the name count as the same name.
    const bool named = m_confirm->text().normalized(QString::NormalizationForm_C)
                       == m_o.name.normalized(QString::NormalizationForm_C);
    // An "é" typed as one character or as "e" with a combining accent matches, but case and spaces
    // count: for "Acme Tours", typing "acme tours" leaves the button off. With xrvLink set, even
    // the exact name does not turn it on.
    m_delete->setEnabled(!m_busy && named && !m_o.xrvLink);
    m_xrvNote->setVisible(m_o.xrvLink);
}

// Redraws what depends on the record, clearing each list before filling it so that rows do not
// pile up. refreshState() comes last because the new name and xrvLink decide whether deletion is
// possible.
void AdminOrgDetailView::rebuild()
{
    AdminUi::clear(m_pills);
    if (m_o.xrvLink)
        m_pills->addWidget(new RBPill(u"XRV"_s, RBTone::Info));
    if (m_o.isDemo)
        m_pills->addWidget(new RBPill(u"Demo"_s, RBTone::Special));
    m_meta->setText(L10n::t("Tours") + u": "_s + QString::number(m_o.nTours) + u"    "_s + L10n::t("Team") + u": "_s
                    + QString::number(m_o.nTeam) + u"    "_s + L10n::t("Created") + u' '
                    + AccountFmt::date(m_o.createdAt));
    m_confirm->setPlaceholderText(m_o.name);

    AdminUi::clear(m_team);
    for (const AdminMember &member : m_o.members) {
        // The button follows the member's texts, or goes below them where the column is
        // narrow: a long name or address never pushes it out of sight.
        auto *line = new RBFlowLayout(8, 4);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        // The role's pill goes below a name (or an address standing for it) it cannot follow.
        auto *top = new RBFlowLayout(6, 2);
        const QFont medium = Fs::weighted(Fs::body(), QFont::Medium);
        // Only an absent name is replaced by the address; a name that is present but empty is
        // shown as it is.
        top->addWidget(AdminUi::text(member.name.value_or(member.email), medium, false, true));
        top->addWidget(new RBPill(accountRoleLabel(member.role), RBTone::Neutral));
        texts->addWidget(AdminUi::hold(top));
        const QString login = L10n::t("Last login") + u": "_s
                              + (member.lastLogin ? AccountFmt::date(member.lastLogin) : L10n::t("never"));
        texts->addWidget(AdminUi::text(accountJoin({AdminUi::breakable(member.email), login}), Fs::callout(), true, true));
        line->addWidget(AdminUi::hold(texts));
        auto *reset = new QPushButton(L10n::t("Send reset code"));
        reset->setFlat(true);
        reset->setFont(Fs::callout());
        reset->setObjectName(u"reset:"_s + member.userId);
        // Copied for the click handler, since `member` refers into m_o, which a later record
        // replaces while the handler may still be waiting. The handler has to write this->reset
        // because the local button hides the method of the same name.
        const QString userId = member.userId;
        connect(reset, &QPushButton::clicked, this, [this, userId] { this->reset(userId); });
        line->addWidget(reset);
        QWidget *held = AdminUi::hold(line);
        // Every member has the button: readers hear whose password it resets.
        RBAccessible::nameAfter(held, member.name.value_or(member.email));
        m_team->addWidget(held);
    }
    for (const CompanyInvite &invite : m_o.invites) {
        auto *line = new QHBoxLayout;
        line->setSpacing(8);
        auto *envelope = new RBSymbolView(u"envelope"_s);
        envelope->setColor(RB::secondaryLabel());
        line->addWidget(envelope, 0, Qt::AlignTop);
        // The address, its pill and its date flow onto more lines where the column is narrow.
        auto *facts = new RBFlowLayout(8, 4);
        facts->addWidget(AdminUi::text(AdminUi::breakable(invite.email), Fs::body(), false, true));
        facts->addWidget(new RBPill(L10n::t("Invited") + u" · "_s + accountRoleLabel(invite.role), RBTone::Warning));
        facts->addWidget(
            AdminUi::text(L10n::t("valid until") + u' ' + AccountFmt::date(invite.expiresAt), Fs::caption(), true, true));
        line->addWidget(AdminUi::hold(facts), 1);
        m_team->addWidget(AdminUi::hold(line));
    }

    AdminUi::clear(m_tours);
    if (m_o.tours.isEmpty())
        m_tours->addWidget(new RBEmptyCardLine(L10n::t("No tours yet")));
    for (const CompanyTourRef &tour : m_o.tours) {
        auto *line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(AdminUi::text(tour.label(), Fs::callout(), false, true), 1);
        // Its facts flow onto more lines where the column is narrow.
        auto *facts = new RBFlowLayout(8, 4);
        if (tour.archived.value_or(false))
            facts->addWidget(new RBPill(L10n::t("Archived"), RBTone::Neutral));
        if (tour.startDate && tour.endDate)
            facts->addWidget(AdminUi::natural(AdminUi::text(DayFormat::range(*tour.startDate, *tour.endDate), Fs::callout(), true)));
        // Unlike the dates, which are left out unless both are there, a missing number of people
        // is shown, as 0.
        facts->addWidget(AdminUi::natural(AdminUi::text(accountCount(tour.nPeople.value_or(0), "person", "people"), Fs::callout(), true)));
        line->addWidget(AdminUi::hold(facts));
        m_tours->addWidget(AdminUi::hold(line));
    }

    AdminUi::clear(m_history);
    if (m_o.log.isEmpty())
        m_history->addWidget(new RBEmptyCardLine(L10n::t("Nothing yet")));
    // The false leaves the company out of each row: the whole history belongs to the one on show.
    for (const AdminLog &entry : m_o.log)
        m_history->addWidget(new AdminLogRow(entry, false));
    refreshState();
}

// The busy state is set and drawn before the request starts, so the buttons are already off when
// the click returns. The old message goes at once, but an older link stays visible until fill()
// drops it or a new one replaces it.
void AdminOrgDetailView::act(const QString &action, QJsonObject keys, bool refill)
{
    m_busy = true;
    m_error.reset();
    m_info.reset();
    refreshState();
    // Inserted last, so the action wins over a "what" among the keys. Renaming to "Acme" turns
    // {"name": "Acme"} into {"name": "Acme", "what": "name"}.
    keys.insert(u"what"_s, action);
    // The returned task is not kept: a QCoro task starts at once and runs on without its handle.
    run(keys, refill);
}

QCoro::Task<> AdminOrgDetailView::run(QJsonObject body, bool refill)
{
    // While the request is under way the view may be deleted or given another company. So the
    // store and the company's id are taken now; after a wait, m_store and m_o may be read only if
    // self is still set.
    QPointer self = this;
    AppStore *store = &m_store;
    const QString orgId = m_o.id;
    const QString path = u"/api/v1/admin/orgs/"_s + API::segment(orgId) + u"/action"_s;
    const QString method = u"POST"_s;
    QByteArray answer;
    try {
        answer = co_await store->send(path, method, body);
    } catch (const std::exception &e) {
        if (self) {
            // Nothing is reloaded after a failed request, and the common end below is not reached,
            // so the busy state has to be lifted here.
            m_error = describeError(e);
            m_busy = false;
            refreshState();
        }
        co_return;
    }
    // Stays empty when the answer cannot be decoded, which further down leads to loading the
    // company afresh.
    std::optional<AdminActionResult> result;
    try {
        result = Json::decode<AdminActionResult>(answer);
    } catch (const std::exception &) {
        // The action has happened all the same: what it changed comes with the reloads.
    }
    auto &model = AdminModel::shared();
    if (result && self) {
        // Shown before the reloads, so the operator reads the outcome while the spinner is still
        // turning.
        m_info = result->message;
        if (result->link)
            m_link = result->link;
        refreshState();
    }
    // The answer concerns this company: when the operator has moved on to another meanwhile,
    // its selection and detail stay as they are.
    const bool stillSelected = model.selectedOrg() == orgId;
    // Deletion is looked at first, so an answer that reports it never puts a record back into the
    // model.
    if (result && result->deleted) {
        if (stillSelected) {
            model.setSelectedOrg(std::nullopt);
            model.setOrg(std::nullopt);
        }
    } else if (result && result->org) {
        if (stillSelected)
            model.setOrg(result->org);
        // self and the id are tested anew: if the action was posted for company A and the view
        // shows B by now, B's record and typed fields must not be overwritten with A's.
        if (refill && self && m_o.id == result->org->id) {
            m_o = *result->org;
            fill();
            m_info = result->message;
            // fill() has just dropped the link, so it is set once more; without this, a new access
            // link would vanish right after it appeared.
            if (result->link)
                m_link = result->link;
            refreshState();
        }
    } else if (!result && stillSelected) {
        // No record came with the answer, so it is fetched. A readable answer that merely lacks
        // one skips this and leads only to the list's reload.
        co_await model.loadOrg(*store);
    }
    // Runs even when the view is gone, because the shared list must show the change; hence the
    // local store pointer instead of m_store.
    co_await model.loadOrgs(*store);
    if (!self)
        co_return;
    // Lifted last, so the buttons stay off through the reloads as well.
    m_busy = false;
    refreshState();
}

// Clears the previous message but leaves m_busy alone, so the company's other actions stay
// available while the code is being sent.
void AdminOrgDetailView::reset(const QString &userId)
{
    m_error.reset();
    m_info.reset();
    refreshState();
    sendReset(userId);
}

// Takes the id by value: the copy lives in the coroutine's frame, whereas a reference could dangle
// once reset() has returned to its caller.
QCoro::Task<> AdminOrgDetailView::sendReset(QString userId)
{
    QPointer self = this;
    QByteArray answer;
    try {
        const QString path = u"/api/v1/admin/users/"_s + API::segment(userId) + u"/reset"_s, method = u"POST"_s;
        // m_store is read before the first suspension, while the view still exists, and not again
        // later, so no separate store pointer is needed as in run().
        answer = co_await m_store.send(path, method);
    } catch (const std::exception &e) {
        if (self) {
            m_error = describeError(e);
            refreshState();
        }
        co_return;
    }
    if (!self)
        co_return;
    // Only the reply's message is used; m_o and the model stay untouched.
    m_info = AdminFormat::replyMessage(answer);
    refreshState();
}
