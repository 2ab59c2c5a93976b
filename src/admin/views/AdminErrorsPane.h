#pragma once

#include <QtWidgets/QWidget>

class AppStore;
class QVBoxLayout;
class QWidget;
class RBLoadStates;

// The service's recent errors: reference, message, how often, the request and user, and the
// stack trace behind a disclosure. It only reads.
class AdminErrorsPane : public QWidget {
    Q_OBJECT

public:
    explicit AdminErrorsPane(AppStore &store, QWidget *parent = nullptr);
    QWidget *state() const;
    QWidget *listPage() const;

private:
    void refresh();

    AppStore &m_store;
    RBLoadStates *m_states;
    QVBoxLayout *m_rows;
};
