#pragma once

#include "account/CompanyRecords.h"
#include "company/CompanyTeamDraft.h"

#include <QtWidgets/QDialog>

#include <QCoroTask>

class AppStore;
class QCheckBox;
class RBSegmentedPicker;
class SheetFrame;

// Changes a member's role, tour right and tours; the team of the answer replaces the model's.
class CompanyMemberSheet : public QDialog {
    Q_OBJECT

public:
    CompanyMemberSheet(AppStore &store, const CompanyMember &member, const CompanyTeam &team, QWidget *parent = nullptr);

    QCoro::Task<> save();

    SheetFrame *frame() const { return m_frame; }
    RBSegmentedPicker *rolePicker() const { return m_role; }
    QCheckBox *canCreateBox() const { return m_canCreate; }
    CompanyTeamDraft &draft() { return m_draft; }

private:
    void refresh();

    AppStore &m_store;
    CompanyMember m_member;
    CompanyTeamDraft m_draft;
    SheetFrame *m_frame;
    RBSegmentedPicker *m_role;
    QCheckBox *m_canCreate;
    QWidget *m_toursRow = nullptr;
};

// The role choice of both sheets: "Tour manager" (member) or "Admin"; owners are made elsewhere.
RBSegmentedPicker *companyRolePicker(const QString &role);
// The tours of a tour manager under their heading, bound to the draft's tours (the draft
// outlives the block: both belong to the sheet given as `context`).
QWidget *companyToursBlock(const QList<CompanyTourRef> &tours, CompanyTeamDraft &draft, QObject *context);
