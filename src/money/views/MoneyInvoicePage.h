#pragma once

#include "money/MoneyInvoice.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class QVBoxLayout;

// One invoice: its status, customer, lines with totals and VAT treatment, and the actions on
// it (issue, edit or delete a draft; mark as sent or paid; cancel a pro forma invoice or
// cancel with a credit note), each destructive one after a confirmation. The page is built for
// one record; a new record from an action's answer replaces the page.
class MoneyInvoicePage : public QWidget {
    Q_OBJECT

public:
    MoneyInvoicePage(AppStore &store, const MoneyInvoice &invoice, QWidget *parent = nullptr);

    // The issue day in full, the due and paid days, or the show's day of an undated draft.
    static QString subtitle(const MoneyInvoice &invoice);
    // Whether any action is left on the invoice.
    static bool hasActions(const MoneyInvoice &invoice);
    static QString confirmText(const QString &key);
    static QString confirmButton(const QString &key);
    // "1.5 × 20.00" and the line's total with two decimals; an unreadable figure shows "–".
    static QString quantityAndPrice(const MoneyInvLine &line);
    static QString lineTotal(const MoneyInvLine &line);
    // "VAT 19 %" for domestic VAT, else "VAT".
    static QString vatLabel(const MoneyInvoice &invoice);
    // "VAT charged · 19 %", "Reverse charge (EU)".
    static QString vatHead(const MoneyInvoice &invoice);
    // Whether the VAT chosen by hand differs from the service's suggestion.
    static bool differs(const MoneyInvoice &invoice);
    static QString suggestionText(const MoneyInvoice &invoice, const MoneyVatSuggestion &s, bool differs);
    // "Invoice 2025-014.pdf", "Proforma draft.pdf" (the name words stay English).
    static QString pdfName(const MoneyInvoice &invoice);

    // Asks for the action ("issue", "delete", "cancel", "credit"), then runs it.
    void confirm(const QString &key);
    QCoro::Task<> run(QString key);
    // Marks the invoice as "paid" or "sent", with the paid day.
    QCoro::Task<> status(QString value);

    const MoneyInvoice &invoice() const { return m_invoice; }
    const std::optional<QString> &error() const { return m_error; }
    bool busy() const { return m_busy; }
    QString paidOn() const { return m_paidOn; }

private:
    std::optional<QString> path(const QString &suffix) const;
    QWidget *statusRow();
    QWidget *customerCard();
    QWidget *linesCard();
    QWidget *vatCard();
    QWidget *actionsCard();
    QWidget *toolbar();
    // Sends an action whose answer is an invoice; returns it when it decodes, with the error.
    QCoro::Task<std::optional<MoneyInvoice>> post(QString path, std::optional<QJsonObject> body);
    void setBusy(bool busy);
    void showError();

    AppStore &m_store;
    MoneyInvoice m_invoice;
    QString m_tourID;
    QString m_paidOn;
    bool m_busy = false;
    std::optional<QString> m_error;
    QWidget *m_errorLine = nullptr;
    QWidget *m_actions = nullptr;
    QWidget *m_spinner = nullptr;
};
