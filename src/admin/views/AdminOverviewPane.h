#pragma once

#include <QtWidgets/QWidget>

class AppStore;
class QStackedLayout;
class QVBoxLayout;
class AdminLoadFailed;
struct AdminOrgRow;

// The console's first section: the platform's key figures, the newest companies (each opens
// in the companies section) and the platform history.
class AdminOverviewPane : public QWidget {
    Q_OBJECT

public:
    explicit AdminOverviewPane(AppStore &store, QWidget *parent = nullptr);

private:
    void refresh();
    QWidget *orgCard(const QString &title, const QString &symbol, const QList<AdminOrgRow> &orgs);

    AppStore &m_store;
    QStackedLayout *m_stack;
    QWidget *m_loading;
    AdminLoadFailed *m_failed;
    QWidget *m_page = nullptr;
};
