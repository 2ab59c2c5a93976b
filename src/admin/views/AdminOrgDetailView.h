#pragma once

#include "admin/AdminRecords.h"

#include <QtCore/QJsonObject>
#include <QtWidgets/QWidget>

#include <QCoroTask>

class AccountStatusLine;
class AppStore;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class RBFlowLayout;
class RBProgressSpinner;
class RBCopyButton;
class QHBoxLayout;

// One customer company in full: the header with renaming, support access, the team with its
// invitations and reset codes, the tours, the history and the deletion. Every change goes
// through one road, act(), which posts the action and shows the service's answer.
class AdminOrgDetailView : public QWidget {
    Q_OBJECT

public:
    AdminOrgDetailView(AppStore &store, const AdminOrgDetail &record, QWidget *parent = nullptr);

    const AdminOrgDetail &record() const { return m_o; }
    // Shows a newer record of the same company; typed fields stay.
    void setRecord(const AdminOrgDetail &record);

    // Posts {"what": action, …} to the company's action path; `refill` fills the header from
    // the record the service sends back.
    void act(const QString &action, QJsonObject keys, bool refill);
    // Sends a member a password reset code.
    void reset(const QString &userId);

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *inviteEmail() const { return m_invEmail; }
    QLineEdit *inviteName() const { return m_invName; }
    QComboBox *inviteRole() const { return m_invRole; }
    QPushButton *inviteButton() const { return m_invite; }
    QPushButton *supportButton() const { return m_support; }
    QLineEdit *confirmField() const { return m_confirm; }
    QPushButton *deleteButton() const { return m_delete; }
    AccountStatusLine *statusLine() const { return m_status; }
    QLabel *linkLabel() const { return m_linkLabel; }
    bool isBusy() const { return m_busy; }

private:
    void fill();
    void rename();
    void refreshState();
    void rebuild();
    QCoro::Task<> run(QJsonObject body, bool refill);
    QCoro::Task<> sendReset(QString userId);

    AppStore &m_store;
    AdminOrgDetail m_o;
    bool m_busy = false;
    std::optional<QString> m_error, m_info, m_link;

    QLineEdit *m_name;
    QHBoxLayout *m_pills;
    QLabel *m_meta;
    AccountStatusLine *m_status;
    QWidget *m_linkRow;
    QLabel *m_linkLabel;
    RBCopyButton *m_copy;
    QWidget *m_actions;
    QPushButton *m_support;
    RBProgressSpinner *m_spinner;
    QVBoxLayout *m_team;
    QLineEdit *m_invEmail;
    QLineEdit *m_invName;
    QComboBox *m_invRole;
    QPushButton *m_invite;
    QVBoxLayout *m_tours;
    QVBoxLayout *m_history;
    QLineEdit *m_confirm;
    QPushButton *m_delete;
    QLabel *m_xrvNote;
};
