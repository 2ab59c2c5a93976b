#include "company/views/CompanyMemberSheet.h"

#include "company/CompanyFmt.h"
#include "company/CompanyModel.h"
#include "company/CompanyWrite.h"
#include "company/views/CompanyTourChecks.h"
#include "core/API.h"
#include "core/AppStore.h"
#include "core/L10n.h"
#include "days/SheetFrame.h"
#include "design/Fs.h"
#include "design/RBSegmentedPicker.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

RBSegmentedPicker *companyRolePicker(const QString &role)
{
    auto *picker = new RBSegmentedPicker;
    picker->setObjectName(u"role"_s);
    picker->addSegment(L10n::t("Tour manager"), u"member"_s);
    picker->addSegment(L10n::t("Admin"), u"admin"_s);
    picker->setValue(role);
    return picker;
}

QWidget *companyToursBlock(const QList<CompanyTourRef> &tours, CompanyTeamDraft &draft, QObject *context)
{
    auto *block = new QWidget;
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 8, 0, 0);
    auto *heading = new QLabel(L10n::t("Tours as tour manager"));
    heading->setFont(Fs::headline());
    column->addWidget(heading);
    auto *checks = new CompanyTourChecks(tours, draft.tours);
    QObject::connect(checks, &CompanyTourChecks::selectionChanged, context,
                     [&draft](const QSet<QString> &selection) { draft.tours = selection; });
    column->addWidget(checks);
    return block;
}

CompanyMemberSheet::CompanyMemberSheet(AppStore &store, const CompanyMember &member, const CompanyTeam &team,
                                       QWidget *parent)
    : QDialog(parent), m_store(store), m_member(member), m_draft(CompanyTeamDraft::of(member))
{
    setObjectName(u"companyMemberSheet"_s);
    m_frame = new SheetFrame(this, CompanyFmt::personTitle(member.name, member.email), L10n::t("Save"));
    QFormLayout *form = m_frame->form();
    form->addRow(L10n::t("Email"), new QLabel(member.email));
    m_role = companyRolePicker(m_draft.role);
    form->addRow(L10n::t("Role"), m_role);
    m_canCreate = SheetFrame::addCheck(form, L10n::t("May create tours"));
    m_canCreate->setChecked(m_draft.canCreate);
    SheetFrame::addWide(form, SheetFrame::hint(L10n::t(
                                  "Owners and admins see all tours of the company. Tour managers only the tours ticked here.")));
    m_toursRow = companyToursBlock(team.tours, m_draft, this);
    SheetFrame::addWide(form, m_toursRow);
    m_frame->setOnSave([this] { save(); });
    connect(m_role, &RBSegmentedPicker::activated, this, [this](const QVariant &value) {
        m_draft.role = value.toString();
        refresh();
    });
    connect(m_canCreate, &QCheckBox::toggled, this, [this](bool on) { m_draft.canCreate = on; });
    refresh();
}

void CompanyMemberSheet::refresh()
{
    const bool member = m_draft.role == u"member"_s;
    m_canCreate->parentWidget()->setVisible(member);
    m_canCreate->setVisible(member);
    m_toursRow->setVisible(member);
}

QCoro::Task<> CompanyMemberSheet::save()
{
    if (m_frame->isBusy())
        co_return;
    QPointer self = this;
    AppStore &store = m_store;
    m_frame->setBusy(true);
    m_frame->setError(std::nullopt);
    auto answer = co_await companySend<CompanyTeam>(store, u"/api/v1/company/team/"_s + API::segment(m_member.userId),
                                                    u"PUT"_s, m_draft.memberBody());
    if (answer.stale)
        co_return;
    if (answer.value)
        CompanyModel::shared().setTeam(answer.value);
    else if (answer.undecodable)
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
