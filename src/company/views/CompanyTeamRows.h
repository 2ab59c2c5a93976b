#pragma once

#include "company/CompanyRecords.h"

#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QToolButton;
class QPushButton;

// One member of the team: the role's symbol, name (or e-mail), "(you)" for the viewer, the
// role, the e-mail, a tour manager's tours and tour right, the last login, and a menu of
// actions for every member but owners and the viewer.
class CompanyMemberRow : public QWidget {
    Q_OBJECT

public:
    CompanyMemberRow(const CompanyMember &member, bool isMe, std::function<void()> edit, std::function<void()> reset,
                     std::function<void()> remove, QWidget *parent = nullptr);

    QToolButton *actions() const { return m_actions; }
    // Every text of the row, top to bottom (tests, German walk).
    QStringList texts() const;

private:
    QToolButton *m_actions = nullptr;
};

// One open invitation: who, as what, until when, and "Withdraw".
class CompanyInviteRow : public QWidget {
    Q_OBJECT

public:
    CompanyInviteRow(const CompanyInvite &invite, std::function<void()> withdraw, QWidget *parent = nullptr);

    QPushButton *withdrawButton() const { return m_withdraw; }

private:
    QPushButton *m_withdraw;
};
