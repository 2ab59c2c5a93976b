#pragma once

#include "merch/MerchItem.h"

#include <QtWidgets/QWidget>

#include <QCoroTask>

#include <optional>

class AppStore;
class QPushButton;

// One merch item: its prices and margin, its sizes with their stock, its supplier; it opens the
// item editor and the reorder sheet and deletes the item (the service archives it instead when
// it already has counts).
class MerchItemPane : public QWidget {
    Q_OBJECT

public:
    MerchItemPane(AppStore &store, MerchItem item, QWidget *parent = nullptr);

    // "16.50 EUR (66 %)"; nothing without a cost or a positive price.
    static std::optional<QString> marginText(std::optional<double> price, std::optional<double> cost, const QString &currency);
    QString subtitle() const;
    QString goodsLabel() const;
    QString currency() const;
    const std::optional<QString> &error() const { return m_error; }
    QPushButton *editButton() const { return m_edit; }

    // Asks, then deletes.
    void confirmDelete();
    QCoro::Task<> remove();

private:
    void redraw();
    QWidget *pricesCard();
    QWidget *sizesCard();
    QWidget *supplierCard();

    AppStore &m_store;
    MerchItem m_item;
    std::optional<QString> m_error;
    QWidget *m_body = nullptr;
    QPushButton *m_edit = nullptr;
};
