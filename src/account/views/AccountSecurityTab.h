/*
 * Declares a widget whose three public coroutines all end in the private run(), which sets the
 * busy flag and the outcome texts that refresh() turns into visible state. The getters hand out
 * child widgets that remain the tab's own, so their pointers are good only as long as the tab
 * lives.
 */
#pragma once

#include <QtCore/QJsonObject>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class AccountFormSection;
class AccountSignedInGate;
class AccountStatusLine;
class AppStore;
class QLineEdit;
class QPushButton;
class RBIconLabel;

// Setting or changing the password, logging out the other devices, and a new confirmation
// link while the e-mail address is unconfirmed.
class AccountSecurityTab : public QWidget {
    Q_OBJECT

public:
    explicit AccountSecurityTab(AppStore &store, QWidget *parent = nullptr);

    AccountSignedInGate *gate() const { return m_gate; }
    QLineEdit *currentField() const { return m_old; }
    QLineEdit *newField() const { return m_new1; }
    QLineEdit *repeatField() const { return m_new2; }
    QPushButton *savePasswordButton() const { return m_save; }
    QPushButton *logoutOthersButton() const { return m_logout; }
    QPushButton *verifyButton() const { return m_verify; }
    AccountStatusLine *statusLine() const { return m_status; }
    AccountFormSection *passwordSection() const { return m_passwordSection; }
    AccountFormSection *emailSection() const { return m_emailSection; }
    RBIconLabel *mismatchLabel() const { return m_mismatch; }
    bool currentPasswordShown() const;

    QCoro::Task<> savePassword();
    QCoro::Task<> logoutOthers();
    QCoro::Task<> verify();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Runs then only if the action went through, or its answer could not be read, and the tab
    // still exists; an empty function means no follow-up.
    QCoro::Task<> run(QString path, QString method, std::optional<QJsonObject> json, std::function<void()> then);
    void refresh();
    bool currentNeeded() const;

    // Held by reference, so the store has to outlive the tab.
    AppStore &m_store;
    AccountSignedInGate *m_gate;
    AccountFormSection *m_statusSection;
    AccountStatusLine *m_status;
    AccountFormSection *m_passwordSection;
    QLineEdit *m_old;
    QLineEdit *m_new1;
    QLineEdit *m_new2;
    RBIconLabel *m_mismatch;
    QPushButton *m_save;
    QPushButton *m_logout;
    AccountFormSection *m_emailSection;
    QPushButton *m_verify;
    // True from the start of a request until its answer has been dealt with; disables all three
    // buttons meanwhile.
    bool m_busy = false;
    // At most one of the two texts is set after a request, and both are empty while one runs.
    std::optional<QString> m_error;
    std::optional<QString> m_info;
};
