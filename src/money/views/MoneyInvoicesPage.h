#pragma once

#include "money/MoneyInvoice.h"

#include "money/views/MoneyPage.h"

#include <QtCore/QPointer>

class AppStore;

// The invoices of the tour: the issuer warnings, "New invoice" and the CSV list, and a row per
// invoice that opens its page. The page follows the model's invoice list.
class MoneyInvoicesPage : public MoneyListPage {
    Q_OBJECT

public:
    explicit MoneyInvoicesPage(AppStore &store, QWidget *parent = nullptr);

    // The warning about missing company details, with what the user can do about it.
    static QString issuerWarning(bool admin);
    // "Invoices <tour>.csv".
    static QString csvName(const AppStore &store);

private:
    MoneyPage *build() override;
    bool followInPlace() override;

    // Everything the page shows apart from its invoice rows.
    static QString frameOf(const MoneyInvoices &list);
    struct Row {
        QString key;
        QString content; // what the row shows (MoneyInvoiceRowView::content)
        QPointer<QWidget> row;
        QPointer<QWidget> divider;
    };
    Row makeRow(const MoneyInvoiceRow &invoice, bool multi, QWidget *divider = nullptr);

    AppStore &m_store;
    QString m_frame;              // what the page around the rows was built from
    QPointer<QWidget> m_rowsBody; // the card's column of rows
    QList<Row> m_rows;
};
