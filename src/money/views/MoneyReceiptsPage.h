#pragma once

#include "money/MoneyBudget.h"
#include "money/views/MoneyPage.h"

class AppStore;
class RBDropZone;

// Every receipt of the tour budget, in its own currency and, where that differs, in the base
// currency; receipts are added with a button or by dropping a file, opened in the receipt
// sheet, their files opened, and all files downloaded as one archive.
class MoneyReceiptsPage : public MoneyListPage {
    Q_OBJECT

public:
    explicit MoneyReceiptsPage(AppStore &store, QWidget *parent = nullptr);

    // "Fuel · Diesel for the van · two tanks · Tina".
    static QString details(const MoneyReceipt &receipt, const MoneyBudget &budget);
    // The base amount line, "95.50 EUR · ECB rate"; nothing for a receipt in the base currency
    // or without a base amount (then a "rate missing" pill shows).
    static std::optional<QString> baseLine(const MoneyReceipt &receipt, const MoneyBudget &budget);
    // Whether a receipt in another currency lacks its base amount.
    static bool rateMissing(const MoneyReceipt &receipt, const MoneyBudget &budget);
    static QString zipName(const AppStore &store);

    // A file dropped on the page: read whole (refused over 25 MB) and handed to a new receipt.
    void dropFile(const QString &path);
    RBDropZone *dropZone() const { return m_dropZone; }

private:
    MoneyPage *build() override;
    // The page shows the budget alone.
    int followedRevision() const override;
    QWidget *receiptRow(const MoneyReceipt &receipt, const MoneyBudget &budget);

    AppStore &m_store;
    RBDropZone *m_dropZone = nullptr;
};
