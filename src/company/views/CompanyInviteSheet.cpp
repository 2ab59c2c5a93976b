/*
 * Collects an invitation, sends it and then shows its link in the same dialog. The form and the
 * role rows fill the fields and m_draft, from which send() makes the request; a readable answer
 * goes to the model first and then, through m_result, to showResult(). Since the dialog can be
 * closed during a request, the model is updated whether or not it still exists, and the widgets
 * are touched only after a check.
 */
#include "company/views/CompanyInviteSheet.h"

#include "company/CompanyModel.h"
#include "core/AppStore.h"
#include "company/views/CompanyRoleRows.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/RBBox.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RBCopyButton.h"
#include "design/RBInlineMessage.h"
#include "design/RBSegmentedPicker.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

CompanyInviteSheet::CompanyInviteSheet(AppStore &store, const CompanyTeam &team, QWidget *parent)
    : QDialog(parent), m_store(store), m_team(team)
{
    setObjectName(u"companyInviteSheet"_s);
    m_frame = new SheetFrame(this, L10n::t("Invite to the team"), L10n::t("Send invite"));
    QFormLayout *form = m_frame->form();
    // Only a hint: refresh() and send() do not look at the confirmation, so the button works as
    // usual.
    if (!team.emailVerified)
        SheetFrame::addWide(form, new RBInlineMessage(L10n::t("Please confirm your email address first (Settings › Security)."),
                                                      RBTone::Warning));
    m_email = new QLineEdit;
    m_email->setObjectName(u"email"_s);
    form->addRow(L10n::t("Email"), m_email);
    m_name = new QLineEdit;
    m_name->setObjectName(u"name"_s);
    form->addRow(L10n::t("Name"), m_name);
    m_roles = new CompanyRoleRows(form, team.tours, m_draft, this);
    m_frame->setOnSave([this] { send(); });
    connect(m_email, &QLineEdit::textChanged, this, &CompanyInviteSheet::refresh);
    // Sets the button for the still empty address field, which has sent no signal yet.
    refresh();
}

// The address test is just for an @ sign: "crew" keeps the button off, "crew@tour" turns it on.
void CompanyInviteSheet::refresh()
{
    m_frame->setCanSave(!m_made && m_email->text().contains(u'@'));
}

QCoro::Task<> CompanyInviteSheet::send()
{
    // The same conditions as for the button, since send() is public and can be called without it;
    // the busy test stops a second request while one is running.
    if (m_frame->isBusy() || m_made || !m_email->text().contains(u'@'))
        co_return;
    QPointer self = this;
    AppStore &store = m_store; // the sheet may close while the invitation is on its way
    m_frame->setBusy(true);
    m_frame->setError(std::nullopt);
    auto answer = co_await store.write<CompanyInviteResult>(u"/api/v1/company/team/invites"_s, u"POST"_s,
                                                            m_draft.inviteBody(m_email->text(), m_name->text()));
    // A stale answer ends here, before it can change the model or the sheet.
    if (answer.stale)
        co_return;
    // Done before the check for the sheet, so the team is right even if it was closed. With an
    // unreadable answer there is no team to take over, so it is loaded from the service instead.
    if (answer.value)
        CompanyModel::shared().setTeam(answer.value->team);
    else if (answer.unreadable)
        co_await CompanyModel::shared().loadTeam(store);
    // Placed after both waits, because the sheet can go away during either; from here on members
    // are used.
    if (!self)
        co_return;
    m_frame->setBusy(false);
    if (answer.unreadable) {
        // Sent, but the link can't be read from the answer: the sheet stays to say so (the open
        // invitations list the invitation), and does not offer to send it a second time.
        m_made = true;
        refresh();
    }
    // The form stays with what was typed, so the user can correct it and send again, unless m_made
    // has closed that way.
    if (answer.error) {
        m_frame->setError(answer.error);
        co_return;
    }
    m_result = answer.value;
    showResult();
}

// Needs m_result to hold a value: it is read here without a check, and send() sets it just before.
void CompanyInviteSheet::showResult()
{
    m_frame->setTitle(L10n::t("Invite link"));
    // The empty callback keeps the frame from starting send() again now that the invitation is
    // out.
    m_frame->setOnSave({});
    auto *box = new QWidget;
    auto *column = RBBox::column(box, 10);
    if (m_result->message && !m_result->message->isEmpty()) {
        // A missing flag counts as mailed: only an explicit false gives the warning tone, while
        // true and no value both give the accent tone.
        const bool mailed = m_result->mailed.value_or(true);
        column->addWidget(new RBInlineMessage(*m_result->message, mailed ? RBTone::Accent : RBTone::Warning));
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    m_link = new QLabel(m_result->link);
    m_link->setObjectName(u"link"_s);
    m_link->setFont(Fs::monospaced(Fs::scaled(12)));
    m_link->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_link->setWordWrap(true);
    row->addWidget(m_link, 1);
    row->addWidget(new RBCopyButton(m_result->link));
    column->addLayout(row);
    column->addWidget(SheetFrame::hint(L10n::t("Copy the link and send it yourself if the email does not arrive.")));
    column->addStretch(1);
    m_frame->setPlaceholder(box);
}
