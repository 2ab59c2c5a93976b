#pragma once

#include "money/MoneyInvoice.h"

#include "money/views/MoneyPage.h"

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

    AppStore &m_store;
};
