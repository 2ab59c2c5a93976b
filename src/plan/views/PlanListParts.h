#pragma once

#include "app/NavTab.h"
#include "plan/PlanPage.h"
#include "plan/PlanRecords.h"
#include "plan/views/PlanBareButton.h"

#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppStore;
class QLabel;
class RBPill;

// The pieces of the plan section's list column.

// The tour at the head of the column: artist (or name), name, dates, counts, archived.
class PlanTourHeader : public QWidget {
    Q_OBJECT

public:
    PlanTourHeader(const PlanTour &tour, const std::optional<PlanCounts> &counts, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *datesLabel() const { return m_dates; }
    QLabel *countsLabel() const { return m_counts; }
    RBPill *archivedPill() const { return m_archived; }

private:
    QLabel *m_title;
    QLabel *m_name = nullptr;
    QLabel *m_dates;
    QLabel *m_counts = nullptr;
    RBPill *m_archived = nullptr;
};

// The row of a plan page: its title, subtitle and icon.
QWidget *planPageRow(PlanPage page);
// The icon of a plan page's row.
QString planPageIcon(PlanPage page);

// A row that leads elsewhere (another section, or the web): a button, not a selection.
class PlanSettingsLink : public PlanBareButton {
    Q_OBJECT

public:
    PlanSettingsLink(const QString &title, const QString &icon, bool web, std::function<void()> action,
                     QWidget *parent = nullptr);

    QString title() const { return m_title; }
    bool isWeb() const { return m_web; }
    QSize sizeHint() const override;

private:
    QString m_title;
    bool m_web;
    QWidget *m_row;
};

// The navigation items of one tab as a list whose selection is the current position: the
// column from which the user reached the routing, bunk or gear page. Choosing an item goes
// there. An optional header stands above the items.
// Puts the tour header at the top of a list: it takes the list's width and as many lines as
// its names need there (never a horizontal scroll bar for a long name), also when the column
// is resized.
void planListHeader(QListWidget *list, QWidget *header);

class NavSubList : public QListWidget {
    Q_OBJECT

public:
    NavSubList(AppStore &store, NavTab tab, QWidget *header = nullptr, QWidget *parent = nullptr);

    NavTab tab() const { return m_tab; }
    // The items shown, in order.
    QList<NavItem> items() const;
    // Marks the current item (nothing when there is no position).
    void syncSelection();

private:
    AppStore &m_store;
    NavTab m_tab;
};
