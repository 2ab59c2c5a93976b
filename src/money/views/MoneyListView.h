#pragma once

#include <QtWidgets/QWidget>

class AppStore;
class QListWidget;

// The list column of the money section. It loads the tour's money when it is shown, when the
// tour changes and at every refresh of the tour list, and lists the money pages the user may
// open: the overview, and for those who administer the tour's money the contracts and riders
// and the money access. (Shows, budget and invoices join with their own screens.)
class MoneyListView : public QWidget {
    Q_OBJECT

public:
    explicit MoneyListView(AppStore &store, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    // The selection keys the rows stand for, in order.
    QStringList keys() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void refresh();

    AppStore &m_store;
    QListWidget *m_list;
};
