#pragma once

#include "design/RBLazyColumn.h"
#include "design/RBSurface.h"
#include "plan/PlanRecords.h"
#include "plan/PlanRouting.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QAbstractButton>

class AppStore;
class PlanRoutingRow;
class QLabel;

// The folded row of a run of empty days: the range, the label, and a minus in the day-bar
// column when the day bar leaves out every day of the run. A click opens or closes the run.
class PlanRunRow : public QAbstractButton {
    Q_OBJECT

public:
    PlanRunRow(const QList<PlanDay> &days, bool expanded, QWidget *parent = nullptr);

    const QList<PlanDay> &days() const { return m_days; }
    bool isExpanded() const { return m_expanded; }
    // "3 off days", "4 open days", "5 free days".
    QString label() const { return planRunLabel(m_days); }
    QLabel *rangeLabel() const { return m_range; }
    QLabel *textLabel() const { return m_label; }
    // Whether the minus mark shows (every day hidden from the day bar).
    bool allHidden() const { return m_allHidden; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QList<PlanDay> m_days;
    bool m_expanded;
    bool m_hover = false;
    bool m_allHidden;
    QLabel *m_range;
    QLabel *m_label;
};

// The routing table: a header, then one entry per item, divided by lines. Runs show folded,
// opened (run row, then its days) or, while every day is listed, as plain days.
// A long table makes the rows of its days as they are needed: the rows in view and a screen
// below; the rest stand as empty places of the same height until they scroll into view, the
// keyboard's focus reaches them or code asks for them (row(date), the focused row). A table made
// again (the page opened anew, at the same width) knows the heights of its rows from the one
// before, and makes only the rows in view at first however short it is.
class PlanRoutingTable : public RBSurface {
    Q_OBJECT

public:
    explicit PlanRoutingTable(AppStore &store, QWidget *parent = nullptr);

    // Shows the items; rows of days that did not change are kept.
    void setItems(const PlanOverview &overview, const QList<PlanRoutingItem> &items, bool showAll,
                  const QSet<QString> &expanded, bool canEdit);

    // The rows of days made so far and the run rows, in order.
    QList<PlanRoutingRow *> rows() const;
    QList<PlanRunRow *> runRows() const;
    // The row of a day shown in the table, made now if it was not yet; null for a day not shown.
    PlanRoutingRow *row(const QString &date);
    QLabel *barHeader() const { return m_barHeader; }
    // How many shown days have no row yet.
    int unmadeCount() const { return m_column->unmadeCount(); }
    // Tables with more days than this make their rows as they come into view.
    static constexpr int eagerRows = 40;

signals:
    void toggle(const QString &id);
    void open(const PlanRoutingSheet &sheet);
    // A row's write and its reloads have ended: the row is drawn from the overview of now.
    void settled();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PlanRoutingRow *rowFor(const PlanDay &day, const QStringList &types, bool canEdit);
    // Gives a new row the size it is to have in the column, before the column shows it.
    void presize(QWidget *row) const;
    QString shapeOf(const PlanDay &day, const QString &today) const;
    RBLazyColumn::Entry columnEntry(const PlanDay &day, const QString &shape);

    // An entry of the table: a day, or a run (folded or opened, then its days).
    struct Entry {
        std::optional<PlanDay> day;
        std::optional<PlanRoutingItem> run;
        bool opened = false;
        QString shape; // of a day
    };

    AppStore &m_store;
    RBLazyColumn *m_column;
    QLabel *m_barHeader;
    QHash<QString, QPointer<PlanRoutingRow>> m_rows;
    QStringList m_types;
    bool m_canEdit = false;
    QStringList m_structure; // the entries laid out now: days by date, runs by what they show
    QList<Entry> m_entries;        // as laid out
    QHash<QString, int> m_dayEntry; // the entry of each shown day, by date
};
