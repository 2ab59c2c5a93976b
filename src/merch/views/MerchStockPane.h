#pragma once

#include "merch/MerchOverview.h"

#include <QtWidgets/QWidget>

struct MerchForecast;

// Every size with its stock, pieces on order, sales and how long it lasts, then the coming
// shows with the visitors expected; its one action opens the reorder sheet.
class MerchStockPane : public QWidget {
    Q_OBJECT

public:
    explicit MerchStockPane(const MerchOverview &ov, QWidget *parent = nullptr);

    // The second line of a stock row: the size, and " · " with the artist when figures of
    // several artists are shown together.
    static QString sizeLine(const MerchStockRow &row, bool multi, const QString &filter);
    // The warning about coming shows without a capacity; nothing for none.
    static std::optional<QString> capacityWarning(std::optional<qint64> pending);
};

// How long one size lasts: the forecast pill and, when short, how many pieces are missing;
// "–" without a forecast.
QWidget *merchForecastCell(const MerchForecast &f);
