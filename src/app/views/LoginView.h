#pragma once

#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class BrindleBadge;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class RBActionRow;
class RBInlineMessage;
class RBProgressSpinner;
class RBSurface;

// The screen of the main window while nobody is signed in: e-mail and password, or a sign-in
// link that the service mails and the user pastes back, and an optional field for another
// server. It only collects the input, calls the store's sign-in operations and shows the text
// they answer; success shows as the store's signed-in user, which replaces this screen.
class LoginView : public QWidget {
    Q_OBJECT

public:
    explicit LoginView(AppStore &store, QWidget *parent = nullptr);

    // The metric B at the user's text size: grows with a text size above the default only.
    static int sized(int base);

    // What the screen holds (the store is asked with these, exactly as typed).
    bool linkMode() const { return m_linkMode; }
    bool linkSent() const { return m_linkSent; }
    bool isBusy() const { return m_busy; }
    std::optional<QString> error() const { return m_error; }
    QString buttonTitle() const;
    bool buttonDisabled() const;
    // The "Server: …" line under the footer ("" while hidden).
    QString serverLine() const;

    QLineEdit *emailField() const { return m_email; }
    QLineEdit *passwordField() const { return m_password; }
    QLineEdit *linkField() const { return m_link; }
    QLineEdit *serverField() const { return m_server; }
    QPushButton *signInButton() const { return m_button; }
    QAbstractButton *passwordModeButton() const { return m_passwordMode; }
    QAbstractButton *linkModeButton() const { return m_linkModeButton; }
    QPushButton *forgotButton() const { return m_forgot; }
    QPushButton *serverToggle() const { return m_serverToggle; }

    void setLinkMode(bool link);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    void applyLook();
    void refresh();

    void submit();
    void sendLink();
    void redeem();
    void pressButton();
    QCoro::Task<> run(int action);

    AppStore &m_store;
    bool m_showServer = false;
    std::optional<QString> m_error;
    bool m_busy = false;
    bool m_linkMode = false;
    bool m_linkSent = false;

    QScrollArea *m_scroll;
    BrindleBadge *m_badge;
    QLabel *m_title;
    QLabel *m_subtitle;
    RBSurface *m_card;
    QAbstractButton *m_passwordMode;
    QAbstractButton *m_linkModeButton;
    QWidget *m_passwordBox;
    QLineEdit *m_email;
    QLineEdit *m_password;
    QLabel *m_emailLabel;
    QLabel *m_passwordLabel;
    QLabel *m_hint;
    RBInlineMessage *m_linkMessage;
    QWidget *m_linkBox;
    QLabel *m_linkLabel;
    QLineEdit *m_link;
    QWidget *m_serverBox;
    QLabel *m_serverLabel;
    QLineEdit *m_server;
    RBInlineMessage *m_errorMessage;
    QPushButton *m_button;
    RBProgressSpinner *m_spinner;
    QPushButton *m_forgot;
    QPushButton *m_serverToggle;
    QLabel *m_serverLine;
};
