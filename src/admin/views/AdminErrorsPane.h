#pragma once

#include <QtWidgets/QWidget>

class AppStore;
class QStackedLayout;
class QVBoxLayout;
class QWidget;
class AdminLoadFailed;

// The service's recent errors: reference, message, how often, the request and user, and the
// stack trace behind a disclosure. It only reads.
class AdminErrorsPane : public QWidget {
    Q_OBJECT

public:
    explicit AdminErrorsPane(AppStore &store, QWidget *parent = nullptr);
    QWidget *state() const;
    QWidget *listPage() const { return m_listPage; }

private:
    void refresh();

    AppStore &m_store;
    QStackedLayout *m_stack;
    AdminLoadFailed *m_failed;
    QWidget *m_loading;
    QWidget *m_empty;
    QWidget *m_listPage;
    QVBoxLayout *m_rows;
};
