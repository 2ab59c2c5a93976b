#pragma once

#include "company/CompanyRecords.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <QtWidgets/QMessageBox>

#include <QCoroTask>

#include <optional>

class AccountPage;
class AccountStatusLine;
class AppStore;


class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The sheet the team pane shows: a member's changes, or a new invitation.
struct CompanyTeamSheet {
    enum Kind { edit, invite };
    Kind kind = invite;
    std::optional<CompanyMember> member; // for edit
    QString id() const { return kind == invite ? QStringLiteral("invite") : QStringLiteral("edit-") + member->userId; }
};

// The team section: the members and the open invitations, with invitation, member changes,
// password resets, removals (after a question) and withdrawals. Every write answers with the
// whole team, which replaces the model's; the pane never loads the team itself.
class CompanyTeamPane : public QWidget {
    Q_OBJECT

public:
    explicit CompanyTeamPane(AppStore &store, QWidget *parent = nullptr);

    const std::optional<CompanyTeamSheet> &sheet() const { return m_sheet; }
    const std::optional<CompanyMember> &removing() const { return m_removing; }
    const std::optional<QString> &error() const { return m_error; }
    const std::optional<QString> &info() const { return m_info; }

    void openSheet(const CompanyTeamSheet &sheet);
    void askRemove(const CompanyMember &member);
    QCoro::Task<> call(QString path, QString method);
    QCoro::Task<> reset(CompanyMember member);

    QWidget *loading() const { return m_loading; }
    QWidget *current() const;
    QWidget *content() const { return m_content; }
    QDialog *sheetDialog() const { return m_dialog; }
    QMessageBox *removeQuestion() const { return m_question; }
    QPushButton *inviteButton() const { return m_invite; }

private:
    void refresh();
    void setStatus(std::optional<QString> error, std::optional<QString> info);

    AppStore &m_store;
    std::optional<CompanyTeamSheet> m_sheet;
    std::optional<CompanyMember> m_removing;
    std::optional<QString> m_error;
    std::optional<QString> m_info;
    std::optional<CompanyTeam> m_shownTeam; // the team the rows were made of

    QStackedWidget *m_stack;
    QWidget *m_loading;
    QWidget *m_failed;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentColumn;
    AccountStatusLine *m_status = nullptr;
    QPushButton *m_invite = nullptr;
    QPointer<QDialog> m_dialog;
    QPointer<QMessageBox> m_question;
};
