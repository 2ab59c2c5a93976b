#pragma once

#include "admin/AdminRecords.h"
#include "design/RBListRow.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>

class AccountStatusLine;
class AppStore;
class QLineEdit;
class QListWidget;
class QPushButton;
class RBLoadStates;

// One user account: name or address, state pill, companies, tours and last login, and the
// "Send reset code" action.
class AdminUserRow : public RBListRow {
    Q_OBJECT

public:
    AdminUserRow(const AdminUser &user, std::function<void()> reset, QWidget *parent = nullptr);
    QPushButton *resetButton() const { return m_reset; }

private:
    QPushButton *m_reset;
};

// The users section: a list of the service's accounts, searched on Return, with a reset code
// per user.
class AdminUsersPane : public QWidget {
    Q_OBJECT

public:
    explicit AdminUsersPane(AppStore &store, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QListWidget *list() const { return m_list; }
    AccountStatusLine *statusLine() const { return m_status; }
    QWidget *state() const;

private:
    void refresh();
    QCoro::Task<> reset(AdminUser user);

    AppStore &m_store;
    QLineEdit *m_search;
    AccountStatusLine *m_status;
    RBLoadStates *m_states;
    QListWidget *m_list;
    QList<AdminUser> m_shownUsers; // the rows the list was built from
};
