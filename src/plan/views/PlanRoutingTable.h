#pragma once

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
class QVBoxLayout;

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
class PlanRoutingTable : public RBSurface {
    Q_OBJECT

public:
    explicit PlanRoutingTable(AppStore &store, QWidget *parent = nullptr);

    // Shows the items; rows of days that did not change are kept.
    void setItems(const PlanOverview &overview, const QList<PlanRoutingItem> &items, bool showAll,
                  const QSet<QString> &expanded, bool canEdit);

    // The rows of days and the run rows, in order.
    QList<PlanRoutingRow *> rows() const;
    QList<PlanRunRow *> runRows() const;
    PlanRoutingRow *row(const QString &date) const;
    QLabel *barHeader() const { return m_barHeader; }

signals:
    void toggle(const QString &id);
    void open(const PlanRoutingSheet &sheet);
    // A row's write and its reloads have ended: the row is drawn from the overview of now.
    void settled();

private:
    PlanRoutingRow *rowFor(const PlanDay &day, const QStringList &types, bool canEdit);

    AppStore &m_store;
    QVBoxLayout *m_body;
    QLabel *m_barHeader;
    QHash<QString, QPointer<PlanRoutingRow>> m_rows;
    QStringList m_types;
    bool m_canEdit = false;
    QStringList m_structure; // the entries laid out now: days by date, runs by what they show
};
