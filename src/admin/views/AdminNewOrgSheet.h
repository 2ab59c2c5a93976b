#pragma once

#include <QtWidgets/QDialog>

class AppStore;
class QCheckBox;
class QLineEdit;
class SheetFrame;

// Creates a customer company with its owner. Once the service has made it, the sheet shows
// the access link for copying while the companies list reloads and selects the new company.
class AdminNewOrgSheet : public QDialog {
    Q_OBJECT

public:
    AdminNewOrgSheet(AppStore &store, QWidget *parent = nullptr);

    SheetFrame *frame() const { return m_frame; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *emailField() const { return m_email; }
    QLineEdit *ownerField() const { return m_owner; }
    QCheckBox *sendBox() const { return m_send; }
    const std::optional<QString> &link() const { return m_link; }

private:
    void refresh();
    QCoro::Task<> save();
    void showLink(const QString &link);

    AppStore &m_store;
    SheetFrame *m_frame;
    QLineEdit *m_name;
    QLineEdit *m_email;
    QLineEdit *m_owner;
    QCheckBox *m_send;
    std::optional<QString> m_link;
    bool m_made = false; // the company exists, though the answer with its link could not be read
};
