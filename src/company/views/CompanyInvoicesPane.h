#pragma once

#include "company/CompanyRecords.h"

#include <QtWidgets/QWidget>

#include <functional>

class AppStore;
class QPushButton;
class QStackedWidget;
class CompanyRowList;
class RBListRow;

// One invoice: number (or "Draft"), customer · artist · tour, its state, amount and day, and
// a button that opens its PDF.
class CompanyInvoiceRow : public QWidget {
    Q_OBJECT

public:
    CompanyInvoiceRow(const CompanyInvoice &invoice, std::function<void()> openPDF, QWidget *parent = nullptr);

    RBListRow *row() const { return m_row; }
    QPushButton *pdfButton() const { return m_pdf; }

private:
    RBListRow *m_row;
    QPushButton *m_pdf;
};

// The invoices section: every invoice the company wrote (from all its tours, deleted and
// archived ones included), the whole list as the service's CSV, and each invoice's PDF.
class CompanyInvoicesPane : public QWidget {
    Q_OBJECT

public:
    explicit CompanyInvoicesPane(AppStore &store, QWidget *parent = nullptr);

    QWidget *current() const;
    QWidget *loading() const { return m_loading; }
    QPushButton *exportButton() const { return m_export; }
    QWidget *emptyState() const { return m_empty; }
    QList<CompanyInvoiceRow *> rows() const;

private:
    void refresh();

    AppStore &m_store;
    QStackedWidget *m_stack;
    QWidget *m_loading;
    QWidget *m_failed;
    QWidget *m_content;
    QPushButton *m_export;
    QStackedWidget *m_listStack;
    QWidget *m_empty;
    CompanyRowList *m_list;
    std::optional<QList<CompanyInvoice>> m_rowsFor;
};
