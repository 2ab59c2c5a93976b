#pragma once

#include "account/AccountRecords.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class AccountFormSection;
class AccountSignedInGate;
class AccountStatusLine;
class AppStore;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class RBInlineMessage;

// Who is signed in and for which company, signing out, the data export, and deleting the
// account once the service's plan for it allows.
class AccountDataTab : public QWidget {
    Q_OBJECT

public:
    explicit AccountDataTab(AppStore &store, QWidget *parent = nullptr);

    // Where the export goes: the user picks a file, starting in the Downloads folder. Empty
    // means cancelled. Tests stand in for the dialog.
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggestedPath)>;
    static void setFileChooser(FileChooser chooser);
    // The last word before deleting; tests stand in for the dialog.

    AccountSignedInGate *gate() const { return m_gate; }
    QLabel *signedInName() const { return m_who; }
    QLabel *signedInEmail() const { return m_email; }
    QLabel *companyLabel() const { return m_company; }
    QPushButton *signOutButton() const { return m_signOut; }
    QPushButton *exportButton() const { return m_export; }
    AccountStatusLine *exportStatus() const { return m_exportStatus; }
    QLineEdit *confirmField() const { return m_confirm; }
    QLineEdit *passwordField() const { return m_password; }
    QPushButton *deleteButton() const { return m_delete; }
    QWidget *confirmControls() const { return m_controls; }
    RBInlineMessage *removeOrgsMessage() const { return m_removeOrgs; }
    QList<RBInlineMessage *> blockerMessages() const { return m_blockers; }
    RBInlineMessage *planFailedMessage() const { return m_planFailedLine; }
    RBInlineMessage *errorMessage() const { return m_errorLine; }
    QWidget *checkingRow() const { return m_checking; }
    QLabel *noPasswordNote() const { return m_noPassword; }
    const std::optional<AccountDeletePlan> &plan() const { return m_plan; }
    bool canDelete() const;

    QCoro::Task<> loadPlan();
    QCoro::Task<> exportData();
    // Asks, then deletes.
    void confirmAndDelete();
    QCoro::Task<> deleteAccount();

    static QString exportName();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshSignedIn();
    void refreshPlan();
    void refreshButton();

    AppStore &m_store;
    AccountSignedInGate *m_gate;
    QLabel *m_who;
    QLabel *m_email;
    QLabel *m_company;
    QLabel *m_companyTitle = nullptr;
    QPushButton *m_signOut;
    QPushButton *m_export;
    AccountStatusLine *m_exportStatus;
    QWidget *m_checking;
    RBInlineMessage *m_planFailedLine;
    RBInlineMessage *m_removeOrgs;
    QVBoxLayout *m_blockerColumn;
    QList<RBInlineMessage *> m_blockers;
    QWidget *m_controls;
    QLineEdit *m_confirm;
    QLabel *m_passwordTitle;
    QLineEdit *m_password;
    QLabel *m_noPassword;
    QPushButton *m_delete;
    RBInlineMessage *m_errorLine;

    std::optional<AccountDeletePlan> m_plan;
    bool m_planFailed = false;
    bool m_busy = false;
    std::optional<QString> m_error;
    quint64 m_planRun = 0;
};
