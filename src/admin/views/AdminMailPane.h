#pragma once

#include "admin/AdminRecords.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

class AccountStatusLine;
class AppStore;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// One DNS check of the sender domain: its state, label and value, and the hint to fix it.
class AdminMailCheckRow : public QWidget {
    Q_OBJECT

public:
    explicit AdminMailCheckRow(const AdminMailCheck &check, QWidget *parent = nullptr);
};

// How the service sends its mails, the sender domain's DNS checks, and a test mail.
class AdminMailPane : public QWidget {
    Q_OBJECT

public:
    explicit AdminMailPane(AppStore &store, QWidget *parent = nullptr);

    QLineEdit *recipientField() const { return m_to; }
    QPushButton *sendButton() const { return m_send; }
    AccountStatusLine *statusLine() const { return m_status; }
    QWidget *setupView() const { return m_setup; }

private:
    void refresh();
    QCoro::Task<> send();

    AppStore &m_store;
    QWidget *m_setup;
    QVBoxLayout *m_setupColumn;
    QLineEdit *m_to;
    QPushButton *m_send;
    AccountStatusLine *m_status;
};
