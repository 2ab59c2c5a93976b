#pragma once

#include <QtCore/QJsonObject>
#include <QtWidgets/QDialog>

#include <QCoroTask>

class AppStore;
class QLineEdit;
class SheetFrame;

// The sheet that adds one contact to the selected day. It only creates; the contacts card
// removes contacts.
class ContactEditor : public QDialog {
    Q_OBJECT

public:
    explicit ContactEditor(AppStore &store, QWidget *parent = nullptr);

    // All five texts exactly as typed, empty ones as empty texts.
    QJsonObject payload() const;
    bool canSave() const;
    QCoro::Task<> save();

    SheetFrame *frame() const { return m_frame; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *roleField() const { return m_role; }
    QLineEdit *companyField() const { return m_company; }
    QLineEdit *phoneField() const { return m_phone; }
    QLineEdit *emailField() const { return m_email; }

private:
    AppStore &m_store;
    SheetFrame *m_frame;
    QLineEdit *m_name;
    QLineEdit *m_role;
    QLineEdit *m_company;
    QLineEdit *m_phone;
    QLineEdit *m_email;
};
