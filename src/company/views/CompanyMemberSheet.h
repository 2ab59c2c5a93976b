/*
 * Declares the dialog that edits one member's role and rights. It holds the draft and lends it to
 * the rows, which change it in place.
 */
#pragma once

#include "company/CompanyRecords.h"
#include "company/CompanyTeamDraft.h"
#include "company/views/CompanyRoleRows.h"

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
    RBSegmentedPicker *rolePicker() const { return m_roles->rolePicker(); }
    QCheckBox *canCreateBox() const { return m_roles->canCreateBox(); }
    // The controls take their values from the draft only when they are made: a later change
    // through this reference does not show in them.
    CompanyTeamDraft &draft() { return m_draft; }

private:
    AppStore &m_store;
    CompanyMember m_member;
    // The rows keep a reference to this member, so it must not be replaced by another object while
    // they live.
    CompanyTeamDraft m_draft;
    SheetFrame *m_frame;
    CompanyRoleRows *m_roles;
};

