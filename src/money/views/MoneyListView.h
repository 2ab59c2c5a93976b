#pragma once

#include "money/MoneyInvoice.h"
#include "money/MoneyOverview.h"

#include "design/RBKeptRows.h"
#include "design/RBRowSync.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppStore;
class QAction;
class QListWidget;
class QStackedLayout;
class QToolButton;

// The list column of the money section. It loads the tour's money when it is shown, when the
// tour changes and at every refresh of the tour list, shows the refusal when the service keeps
// the money closed, and lists what can be opened: the overview, every show, the budget pages,
// the invoices and the money access. Its toolbar holds the export menu and the "New" menu,
// which only set the model's sheet.
class MoneyListView : public QWidget {
    Q_OBJECT

public:
    explicit MoneyListView(AppStore &store, QWidget *parent = nullptr);

    QListWidget *list() const { return m_list; }
    // The selection keys of the selectable rows, in order.
    QStringList keys() const;
    // "tour", "denied", "list", "loading" or "empty": what the column shows.
    QString state() const { return m_state; }
    QToolButton *exportButton() const { return m_export; }
    QToolButton *newButton() const { return m_new; }
    // The texts of the menus' entries as they stand (dividers as "-").
    QStringList exportEntries() const;
    QStringList newEntries() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();
    void refresh();
    // Shows the page of the state (its own, or the list).
    void showState();
    void rebuildList();
    void rebuildMenus();
    void followSelection();

    AppStore &m_store;
    QStackedLayout *m_stack;
    QListWidget *m_list;
    QWidget *m_state0 = nullptr;
    QString m_state;
    std::function<QWidget *()> m_makeState; // none: the list
    bool m_statePending = false;            // the state's page is not up yet
    // What the rows were built from.
    struct Shown {
        QList<MoneyRow> rows;
        QList<MoneyArtist> artists;
        std::optional<qint64> tourArtists;
        bool admin = false, multi = false, budget = false, invoices = false;
        qsizetype receipts = 0;
        QList<MoneyInvoiceRow> invoiceRows;
        bool operator==(const Shown &) const = default;
    };
    std::optional<Shown> m_shown;
    // The rows the list shows for `shown`, named by their records.
    static QList<RBRowSync::Row> rowsOf(const Shown &shown, const QString &today);
    // The rows named at the last build, in this column or the one before it.
    struct Named {
        Shown shown;
        QString today;
        bool german = false;
        QList<RBRowSync::Row> rows;
    };
    static RBKeptRows<Named> &lastNamed();
    QString m_menusFrom; // what the menus were made from
    QToolButton *m_export;
    QToolButton *m_new;
    QAction *m_quickExpense;
    RBKeptRowsBase::Lease m_keptRows; // the rows named last stay while a money list lives
};
