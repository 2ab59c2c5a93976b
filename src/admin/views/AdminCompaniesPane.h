#pragma once

#include "admin/AdminRecords.h"

#include <QtWidgets/QWidget>

class AppStore;
class AdminOrgDetailView;
class QLineEdit;
class QListWidget;
class QStackedLayout;
class QToolButton;
class AdminLoadFailed;
class RBLoadStates;

// The companies section: a searchable list of the customer companies beside the detail of
// the selected one. The search runs on Return only.
class AdminCompaniesPane : public QWidget {
    Q_OBJECT

public:
    explicit AdminCompaniesPane(AppStore &store, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QToolButton *newButton() const { return m_new; }
    QListWidget *list() const { return m_list; }
    AdminOrgDetailView *detailView() const { return m_view; }
    QWidget *listState() const;
    QWidget *detailState() const;

    // 280, 320 and 440 points times the text size.
    static int listMinimumWidth();
    static int listIdealWidth();
    static int listMaximumWidth();

private:
    void refreshList();
    void refreshDetail();
    void selectionChanged();
    void openNew();

    AppStore &m_store;
    QLineEdit *m_search;
    QToolButton *m_new;
    RBLoadStates *m_listStates;
    AdminLoadFailed *m_detailFailed;
    QListWidget *m_list;
    QList<AdminOrgRow> m_shownOrgs; // the rows the list was built from
    QStackedLayout *m_detailStack;
    QWidget *m_placeholder;
    QWidget *m_detailLoading;
    AdminOrgDetailView *m_view = nullptr;
};
