#pragma once

#include "design/FinStatGrid.h"
#include "money/MoneyBudget.h"
#include "money/MoneyOverview.h"
#include "money/views/MoneyBudgetChart.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class QBoxLayout;
class QVBoxLayout;

// The first page of the money section: the totals per currency, a warning about shows without
// a deal, the quick actions the user may take, the budget in brief and the payout chart.
// The page is built for an overview; the budget and the invoice list, which come after it,
// change only their own parts (the budget card, the action row), so the totals and the chart
// are not built again for them.
class MoneyOverviewPage : public QWidget {
    Q_OBJECT

public:
    explicit MoneyOverviewPage(AppStore &store, QWidget *parent = nullptr);

    // The figures of one currency: expected, guarantee, settled, and when not 0 still open and
    // commissions.
    static QList<FinStat> totalStats(const MoneyTotal &total, qint64 n, qint64 nSettled);
    // The budget card's four figures.
    static QList<FinStat> budgetStats(const MoneyBudget &budget);
    // "+1,200.00 EUR", "−300.00 EUR", "0.00 EUR", or "–" for nothing.
    static QString signedAmount(std::optional<double> value, const QString &currency);
    // "1 show has no deal yet." / "%d shows have no deal yet.", or nothing below 1.
    static std::optional<QString> noDealText(std::optional<qint64> noDeal);

    // Brings the budget card and the action row in line with the model's budget and invoice
    // list; a part whose record is unchanged stays as it is.
    void follow();

    // Whether the parts below the first screen (the budget card, the payout chart, the note on
    // rights) still wait for the page's first paint; makeLater() makes them now.
    bool laterWaiting() const { return !m_laterMade; }
    void makeLater();
    // Forgets how high those parts stood: the next page makes them at once again.
    static void forgetLaterHeightForTesting();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the model's invoice list offers a new invoice.
    static bool offersNewInvoice(const MoneyRights &rights);
    // Puts `now` where `part` stands in `in` (or at `at` when there was none), dropping the old one.
    void replacePart(QWidget *&part, QWidget *now, QBoxLayout *in, int at);
    // How high the later parts stood when last made, for what they showed (`shape`), at the
    // content's width, text size and language: a page of the same holds their place at that
    // height until it has been painted.
    struct LaterHeight {
        QString shape;
        double scale = 0;
        bool german = false;
        int width = -1;
        int height = 0;
    };
    static LaterHeight &laterHeight();
    // What the later parts show, in brief: the same text, the same height at one width.
    static QString laterShape();
    // The later parts' place takes their own height again.
    void releaseLaterHeight();

    QWidget *totals(const MoneyTotal &total, bool multiCurrency);
    QWidget *actions(const MoneyRights &rights);
    QWidget *budgetCard(const MoneyBudget &budget);
    // Puts the chart of `budget` into the budget card (none when it has no bars).
    void replaceBudgetChart(const MoneyBudget &budget);

    QVBoxLayout *m_content = nullptr;
    QWidget *m_page = nullptr; // the scrolling frame
    // The column of the later parts, below the action row; held at a known height while they
    // wait and while they are first laid out.
    QWidget *m_later = nullptr;
    QVBoxLayout *m_laterColumn = nullptr;
    bool m_laterMade = false;
    bool m_laterHeld = false;
    bool m_laterQueued = false;
    // Where the action row goes in the content column; the budget card follows it.
    int m_partsAt = 0;
    QWidget *m_actions = nullptr;
    QWidget *m_budgetCard = nullptr;
    bool m_newInvoice = false;
    int m_budgetRevision = -1; // the model's budget revision the budget card shows
    // What the budget card of a budget with lines shows: its figures, the column they stand
    // in and its chart, with the chart's bars.
    QList<FinStat> m_budgetStats;
    QPointer<QVBoxLayout> m_budgetColumn;
    QPointer<QWidget> m_budgetChart;
    QList<MoneyBudgetChart::Bar> m_budgetBars;
};
