/*
 * Builds the form rows from the draft and carries each change by the user back into it. The
 * controls get their starting values before the signals are connected, so filling them writes
 * nothing to the draft. After that values flow one way, from control to draft, and the draft's
 * role decides through refresh() which rows are seen.
 */
#include "company/views/CompanyRoleRows.h"

#include "company/views/CompanyTourChecks.h"
#include "core/L10n.h"
#include "design/SheetFrame.h"
#include "design/Fs.h"
#include "design/RBSegmentedPicker.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;

CompanyRoleRows::CompanyRoleRows(QFormLayout *form, const QList<CompanyTourRef> &tours, CompanyTeamDraft &draft,
                                 QObject *sheet)
    : QObject(sheet), m_draft(draft)
{
    m_role = new RBSegmentedPicker;
    m_role->setObjectName(u"role"_s);
    m_role->addSegment(L10n::t("Tour manager"), u"member"_s);
    m_role->addSegment(L10n::t("Admin"), u"admin"_s);
    m_role->setValue(draft.role);
    form->addRow(L10n::t("Role"), m_role);
    m_canCreate = SheetFrame::addCheck(form, L10n::t("May create tours"));
    m_canCreate->setChecked(draft.canCreate);
    SheetFrame::addWide(form, SheetFrame::hint(L10n::t(
                                  "Owners and admins see all tours of the company. Tour managers only the tours ticked here.")));

    // One widget holds the heading and the checks, so a single setVisible() in refresh() switches
    // both.
    m_tours = new QWidget;
    auto *column = new QVBoxLayout(m_tours);
    column->setContentsMargins(0, 8, 0, 0);
    auto *heading = new QLabel(L10n::t("Tours as tour manager"));
    heading->setFont(Fs::headline());
    column->addWidget(heading);
    auto *checks = new CompanyTourChecks(tours, draft.tours);
    column->addWidget(checks);
    SheetFrame::addWide(form, m_tours);

    connect(checks, &CompanyTourChecks::selectionChanged, this,
            [this](const QSet<QString> &selection) { m_draft.tours = selection; });
    // The role goes into the draft first, because refresh() reads it there and not from the
    // picker.
    connect(m_role, &RBSegmentedPicker::activated, this, [this](const QVariant &value) {
        m_draft.role = value.toString();
        refresh();
    });
    connect(m_canCreate, &QCheckBox::toggled, this, [this](bool on) { m_draft.canCreate = on; });
    refresh();
}

void CompanyRoleRows::refresh()
{
    // Any role other than "member" hides these rows, also one the picker has no segment for.
    const bool member = m_draft.role == u"member"_s;
    // The box's parent is switched along with it, so that it does not stay behind empty.
    m_canCreate->parentWidget()->setVisible(member);
    m_canCreate->setVisible(member);
    m_tours->setVisible(member);
}
