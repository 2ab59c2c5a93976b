#pragma once

#include "design/FinStatGrid.h"
#include "merch/MerchOverview.h"

#include <QtWidgets/QWidget>

#include <optional>

class AppStore;

// The first merch pane: the tour's figure tiles, a table per artist and a table of every show
// with its counts and settlement, each figure only when the user's rights show it. A tour
// without items shows an empty state inviting the first item.
class MerchOverviewPane : public QWidget {
    Q_OBJECT

public:
    MerchOverviewPane(AppStore &store, const MerchOverview &ov, QWidget *parent = nullptr);

    // The tiles and the grid's column count (3 for exactly six tiles).
    static std::pair<QList<FinStat>, std::optional<int>> tiles(const MerchOverview &ov, const MerchRights &r);
    // "120 sold · 240.00 EUR · Profit 90.00 EUR" by the rights.
    static QString totalLine(const MerchTotals &totals, const MerchRights &r, const std::optional<QString> &currency);
    // Two decimals without a currency, "–" when absent.
    static QString two(std::optional<double> value);

private:
    QWidget *emptyPane(const MerchRights &r);
    QWidget *artistCard(const MerchOverview &ov, const MerchRights &r);
    QWidget *showsCard(const MerchOverview &ov, const MerchRights &r);

    AppStore &m_store;
};
