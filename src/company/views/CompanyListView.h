#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <functional>

#include <optional>

#include "company/CompanySection.h"
#include "design/RBFirstShow.h"

class AppStore;
class CompanyHeader;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;

// The company area's list column: the company, the sections and, for users of several
// companies, those companies. Only owners and admins of a company get the sections; the
// column loads the account flags, then the company, when it is first shown and whenever the
// signed-in user changes, and again (flags, then the chosen section) at every refresh.
class CompanyListView : public RBFirstShow<QWidget> {
    Q_OBJECT

public:
    explicit CompanyListView(AppStore &store, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    QWidget *current() const;
    CompanyHeader *header() const { return m_header; }
    QListWidgetItem *entry(CompanySection section) const;

protected:
    void firstShown() override { start(); }

private:
    QCoro::Task<> start();
    QCoro::Task<> refreshLoad();
    void noteFlags();
    void refresh();
    void rebuildList();
    // The pages of the other states (loading, no access, failed), made when they first come:
    // the column opens from the kept company without them.
    QWidget *loadingPage();
    QWidget *noAccessPage();
    QWidget *failedPage();

    AppStore &m_store;
    QStackedWidget *m_stack;
    QWidget *m_loading = nullptr;
    QWidget *m_noAccess = nullptr;
    QWidget *m_failed = nullptr;
    QListWidget *m_list;
    CompanyHeader *m_header = nullptr;
    QList<QPair<QListWidgetItem *, CompanySection>> m_entries;
    quint64 m_startRun = 0;
    std::optional<QString> m_userId; // the user the last start ran for
    bool m_flagsFailed = false;      // the flags could not be read and none were there
};
