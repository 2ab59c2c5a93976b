/*
 * Edits a draft made from one member and sends it with one PUT. The rows write each change into
 * the draft, save() turns the draft into the request body, and the team in the answer goes to the
 * shared model, even when the sheet has gone meanwhile. Only an answer without an error closes the
 * sheet.
 */
#include "company/views/CompanyMemberSheet.h"

#include "company/CompanyFmt.h"
#include "company/CompanyModel.h"
#include "core/AppStore.h"
#include "company/views/CompanyRoleRows.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RBSegmentedPicker.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

CompanyMemberSheet::CompanyMemberSheet(AppStore &store, const CompanyMember &member, const CompanyTeam &team,
                                       QWidget *parent)
    : QDialog(parent), m_store(store), m_member(member), m_draft(CompanyTeamDraft::of(member))
{
    setObjectName(u"companyMemberSheet"_s);
    m_frame = new SheetFrame(this, CompanyFmt::personTitle(member.name, member.email), L10n::t("Save"));
    QFormLayout *form = m_frame->form();
    form->addRow(L10n::t("Email"), new QLabel(member.email));
    m_roles = new CompanyRoleRows(form, team.tours, m_draft, this);
    m_frame->setOnSave([this] { save(); });
}

QCoro::Task<> CompanyMemberSheet::save()
{
    if (m_frame->isBusy())
        co_return;
    // The sheet may be deleted during an await, so the store is taken out before it, and members
    // are touched afterwards only while self is set.
    QPointer self = this;
    AppStore &store = m_store;
    m_frame->setBusy(true);
    m_frame->setError(std::nullopt);
    auto answer = co_await store.write<CompanyTeam>(u"/api/v1/company/team/"_s + API::segment(m_member.userId),
                                                    u"PUT"_s, m_draft.memberBody());
    if (answer.stale)
        co_return;
    // An unreadable answer still means the write was made, so the team is read afresh; after other
    // errors the model stays as it is.
    if (answer.value)
        CompanyModel::shared().setTeam(answer.value);
    else if (answer.unreadable)
        co_await CompanyModel::shared().loadTeam(store);
    if (!self)
        co_return;
    m_frame->setBusy(false);
    if (answer.error) {
        m_frame->setError(answer.error);
        co_return;
    }
    m_frame->dismiss();
}
