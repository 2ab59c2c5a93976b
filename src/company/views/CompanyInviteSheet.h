#pragma once

#include "company/CompanyRecords.h"
#include "company/CompanyTeamDraft.h"
#include "company/views/CompanyRoleRows.h"

#include <QtWidgets/QDialog>

#include <QCoroTask>

class AppStore;
class QCheckBox;
class QLabel;
class QLineEdit;
class RBSegmentedPicker;
class SheetFrame;

// Invites a person to the team: address, name, role and, for a tour manager, the tour right
// and tours. A sent invitation turns the sheet into its link with a copy button, for passing
// on by hand; the team of the answer replaces the model's at once.
class CompanyInviteSheet : public QDialog {
    Q_OBJECT

public:
    CompanyInviteSheet(AppStore &store, const CompanyTeam &team, QWidget *parent = nullptr);

    QCoro::Task<> send();

    SheetFrame *frame() const { return m_frame; }
    QLineEdit *emailField() const { return m_email; }
    QLineEdit *nameField() const { return m_name; }
    RBSegmentedPicker *rolePicker() const { return m_roles->rolePicker(); }
    QCheckBox *canCreateBox() const { return m_roles->canCreateBox(); }
    CompanyTeamDraft &draft() { return m_draft; }
    const std::optional<CompanyInviteResult> &result() const { return m_result; }
    QLabel *linkLabel() const { return m_link; }

private:
    void refresh();
    void showResult();

    AppStore &m_store;
    CompanyTeam m_team;
    CompanyTeamDraft m_draft;
    std::optional<CompanyInviteResult> m_result;
    bool m_made = false; // the invitation went out, though its answer could not be read
    SheetFrame *m_frame;
    QLineEdit *m_email;
    QLineEdit *m_name;
    CompanyRoleRows *m_roles;
    QLabel *m_link = nullptr;
};
