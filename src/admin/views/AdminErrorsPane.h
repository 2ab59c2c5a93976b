#pragma once

#include <QtWidgets/QWidget>

class QStackedLayout;
class QVBoxLayout;
class QWidget;

// The service's recent errors: reference, message, how often, the request and user, and the
// stack trace behind a disclosure. It only reads.
class AdminErrorsPane : public QWidget {
    Q_OBJECT

public:
    explicit AdminErrorsPane(QWidget *parent = nullptr);
    QWidget *state() const;
    QWidget *listPage() const { return m_listPage; }

private:
    void refresh();

    QStackedLayout *m_stack;
    QWidget *m_loading;
    QWidget *m_empty;
    QWidget *m_listPage;
    QVBoxLayout *m_rows;
};
