/*
 * Shows the company's team as cards of members and open invitations, or a loading or failed page
 * while the shared CompanyModel holds no team. Data runs in a circle: refresh() builds the rows
 * from the model's team, their callbacks lead to openSheet(), askRemove(), call() or reset(), and
 * call() hands the answered team back to the model, whose changed signal runs refresh(). The last
 * error and note live in the pane, not in the page, because the page is replaced at each rebuild.
 */
#include "company/views/CompanyTeamPane.h"

#include "design/Ask.h"
#include "account/AccountRecords.h"
#include "design/AccountPage.h"
#include "design/AccountStatusLine.h"
#include "company/CompanyModel.h"
#include "core/AppStore.h"
#include "company/views/CompanyLoadFailed.h"
#include "company/views/CompanyMemberSheet.h"
#include "company/views/CompanyInviteSheet.h"
#include "company/views/CompanyTeamRows.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/Fs.h"
#include "design/RB.h"
#include "design/RBBox.h"
#include "design/RBCard.h"
#include "design/RBInlineMessage.h"
#include "design/RBLoading.h"
#include "design/RBSymbol.h"
#include "design/RBWidgets.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QFrame *divider()
{
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    // Plain makes QFrame draw one flat line in the palette's text colour, without the light and
    // dark edges of a sunken or raised one.
    line->setFrameShadow(QFrame::Plain);
    RBWidgets::setForeground(line, RB::stroke());
    return line;
}

// Decides whether refresh() may keep its rows. A field of the team that the page reads must be
// compared here, or a change in it alone leaves the old rows standing.
bool sameTeam(const CompanyTeam &a, const CompanyTeam &b)
{
    return a.me == b.me && a.role == b.role && a.members == b.members && a.invites == b.invites && a.tours == b.tours
        && a.emailVerified == b.emailVerified;
}

} // namespace

CompanyTeamPane::CompanyTeamPane(AppStore &store, QWidget *parent) : QWidget(parent), m_store(store)
{
    setObjectName(u"companyTeamPane"_s);
    auto *layout = RBBox::column(this);
    m_stack = new QStackedWidget;
    m_loading = new RBLoading(L10n::t("Loading team…"));
    m_failed = companyLoadFailed(store, CompanySection::team);
    m_stack->addWidget(m_loading);
    m_stack->addWidget(m_failed);
    layout->addWidget(m_stack);
    auto *shortcut = new QShortcut(QKeySequence::New, this);
    shortcut->setContext(Qt::WindowShortcut); // one pane shows at a time
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (CompanyModel::shared().team())
            openSheet(CompanyTeamSheet{CompanyTeamSheet::invite, std::nullopt});
    });
    connect(&CompanyModel::shared(), &CompanyModel::changed, this, &CompanyTeamPane::refresh);
    // The model may hold a team already, with no further signal to come for it, so the first page
    // is chosen here.
    refresh();
}

QWidget *CompanyTeamPane::current() const
{
    return m_stack->currentWidget();
}

void CompanyTeamPane::refresh()
{
    const auto &team = CompanyModel::shared().team();
    if (!team) {
        m_stack->setCurrentWidget(CompanyModel::shared().loadFailed(CompanySection::team) ? m_failed : m_loading);
        return;
    }
    // The rows are made anew from a changed team (nothing in them is typed); other changes of
    // the model leave them, and the scroll position, alone.
    if (m_content && m_shownTeam && sameTeam(*m_shownTeam, *team))
        return;
    m_shownTeam = team;
    if (m_content) {
        m_stack->removeWidget(m_content);
        // Deleted later, not at once: a button of the old page may still be inside the click
        // handler that led here.
        m_content->deleteLater();
    }
    auto *page = new AccountPage();
    m_content = page;
    m_status = new AccountStatusLine(false);
    // The new line starts with the kept error and note, so a message outlives the rebuild.
    m_status->setState(m_error, m_info);
    page->addWidget(m_status);

    auto *members = new QWidget;
    auto *memberColumn = RBBox::column(members, 8);
    auto *note = new QLabel(L10n::t("Owners and admins see all tours of the company. Tour managers only the tours ticked here."));
    note->setWordWrap(true);
    note->setFont(Fs::callout());
    RBWidgets::setForeground(note, RB::secondaryLabel());
    memberColumn->addWidget(note);
    for (const CompanyMember &member : team->members) {
        memberColumn->addWidget(divider());
        // The callbacks hold their own copy of the member, as the model's list can be replaced
        // while the row lives. Edit opens a sheet and remove asks first, but reset sends its
        // request straight away.
        memberColumn->addWidget(new CompanyMemberRow(
            member, member.userId == team->me,
            [this, member] { openSheet(CompanyTeamSheet{CompanyTeamSheet::edit, member}); },
            [this, member] { reset(member); }, [this, member] { askRemove(member); }));
    }
    m_invite = new QPushButton(RBSymbol::icon(u"person.badge.plus"_s), L10n::t("Invite…"));
    // With Qt's usual binding on Windows and Linux this reads "Invite to the team (Ctrl+N)".
    m_invite->setToolTip(L10n::t("Invite to the team") + u" ("_s
                         + QKeySequence(QKeySequence::New).toString(QKeySequence::NativeText) + u")"_s);
    connect(m_invite, &QPushButton::clicked, this,
            [this] { openSheet(CompanyTeamSheet{CompanyTeamSheet::invite, std::nullopt}); });
    page->addWidget(new RBCard(L10n::t("Team"), u"person.2"_s, 16, members, m_invite));

    if (!team->invites.isEmpty()) {
        auto *invites = new QWidget;
        auto *inviteColumn = RBBox::column(invites);
        for (const CompanyInvite &invite : team->invites) {
            inviteColumn->addWidget(new CompanyInviteRow(invite, [this, id = invite.id] {
                // The returned task is dropped on purpose of no result: a QCoro task starts at
                // once and runs on without its handle.
                call(u"/api/v1/company/team/invites/"_s + API::segment(id), u"DELETE"_s);
            }));
        }
        page->addWidget(new RBCard(L10n::t("Open invites"), u"envelope"_s, 16, invites));
    }
    page->addWidget(new RBInlineMessage(L10n::t("Band and crew are not team members – invite them on the tour under Crew."),
                                        RBTone::Neutral));
    m_stack->addWidget(m_content);
    // Adding a page to a stack that already has some does not bring it to the front.
    m_stack->setCurrentWidget(m_content);
}

void CompanyTeamPane::setStatus(std::optional<QString> error, std::optional<QString> info)
{
    m_error = std::move(error);
    m_info = std::move(info);
    if (m_status)
        m_status->setState(m_error, m_info);
}

// Does nothing without a team or while an earlier dialog object exists; m_dialog clears itself
// only when that object is destroyed. An edit sheet must carry its member, which is read without a
// check. open() returns at once, so m_sheet stays set until the dialog finishes.
void CompanyTeamPane::openSheet(const CompanyTeamSheet &sheet)
{
    const auto &team = CompanyModel::shared().team();
    if (!team || m_dialog)
        return;
    m_sheet = sheet;
    if (sheet.kind == CompanyTeamSheet::invite)
        m_dialog = new CompanyInviteSheet(m_store, *team, this);
    else
        m_dialog = new CompanyMemberSheet(m_store, *sheet.member, *team, this);
    connect(m_dialog, &QDialog::finished, this, [this] { m_sheet.reset(); });
    m_dialog->open();
}

// Sends nothing itself: the DELETE waits in the callback given to the question. That callback
// copies the user id because the row that passed the member may be gone by then. m_removing is
// cleared when the question closes, whatever the answer.
void CompanyTeamPane::askRemove(const CompanyMember &member)
{
    m_removing = member;
    m_question = Ask::destructive(
        this, L10n::t("Remove from the team?"),
        L10n::t("Keeps the name on the crew lists, but the account loses access to all tours of the company."),
        L10n::t("Remove from team"), this, [this, userId = member.userId] {
            call(u"/api/v1/company/team/"_s + API::segment(userId), u"DELETE"_s);
        });
    connect(m_question, &QDialog::finished, this, [this] { m_removing.reset(); });
}

// Sends a write without a body and passes the answered team to the model. This happens even if the
// pane was closed meanwhile, since the model is shared; only the status line needs the pane. A
// stale answer is dropped.
QCoro::Task<> CompanyTeamPane::call(QString path, QString method)
{
    QPointer self = this;
    // Taken before the first co_await: afterwards the pane, and m_store with it, may no longer
    // exist.
    AppStore &store = m_store;
    setStatus(std::nullopt, std::nullopt);
    auto answer = co_await store.write<CompanyTeam>(path, method);
    if (answer.stale)
        co_return;
    if (answer.value)
        CompanyModel::shared().setTeam(answer.value);
    else if (answer.unreadable) // done all the same: the service's team comes with a fresh read
        co_await CompanyModel::shared().loadTeam(store);
    if (self && answer.error)
        setStatus(answer.error, std::nullopt);
}

// Unlike call() this leaves the model alone, as the answer is a message and not a team. Everything
// after the co_await touches the pane, so one check of self covers it. A success without a message
// leaves the status line empty.
QCoro::Task<> CompanyTeamPane::reset(CompanyMember member)
{
    QPointer self = this;
    setStatus(std::nullopt, std::nullopt);
    auto answer = co_await m_store.write<AccountMessage>(
        u"/api/v1/company/team/"_s + API::segment(member.userId) + u"/reset-password"_s, u"POST"_s);
    if (!self || answer.stale)
        co_return;
    if (answer.error)
        setStatus(answer.error, std::nullopt);
    else
        setStatus(std::nullopt, answer.value ? answer.value->message : std::nullopt);
}
