#pragma once

#include "plan/PlanRecords.h"
#include "plan/PlanRouting.h"
#include "plan/views/PlanPlaceSheet.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class PlanDayBarCard;
class PlanPageFrame;
class PlanRoutingTable;
class QAction;
class QLabel;
class QToolButton;
class QVBoxLayout;

// The routing page: every day of the tour in one table, runs of empty days folded, the note
// on open items and the day-bar card. It reads the overview the list column keeps loaded;
// its rows and card write and reload. The "View" menu lists every empty day (a choice kept
// for all tours) and opens the month view in the browser.
class PlanRoutingPage : public QWidget {
    Q_OBJECT

public:
    explicit PlanRoutingPage(AppStore &store, QWidget *parent = nullptr);

    // The date range and the count line of the tour; none without an overview.
    std::optional<QString> subtitle() const;
    bool showAll() const;
    void setShowAll(bool on);
    // Opens or closes a run.
    void toggle(const QString &id);
    const QSet<QString> &expanded() const { return m_expanded; }
    // Presents the sheet of a request (the place sheet of its day).
    void present(const PlanRoutingSheet &sheet);

    PlanPageFrame *frame() const { return m_frame; }
    // Null until an overview is shown.
    PlanRoutingTable *table() const { return m_table; }
    PlanDayBarCard *dayBarCard() const { return m_card; }
    QLabel *todoNote() const { return m_note; }
    QWidget *state() const { return m_state; }
    QToolButton *viewButton() const { return m_view; }
    QAction *showAllAction() const { return m_showAll; }
    QAction *monthAction() const { return m_month; }
    PlanPlaceSheet *sheet() const { return m_sheet; }

private:
    void refresh();
    void refreshMenu();
    void showItems();
    // The day-bar card, made again only when what it shows changed.
    void refreshCard();
    QString cardKey() const;
    void keepScroll(int value);

    AppStore &m_store;
    QSet<QString> m_expanded;
    QPointer<PlanPlaceSheet> m_sheet;

    QToolButton *m_view;
    QAction *m_showAll;
    QAction *m_month;
    PlanPageFrame *m_frame;
    QVBoxLayout *m_body;
    QWidget *m_state = nullptr;
    PlanRoutingTable *m_table = nullptr;
    QLabel *m_note = nullptr;
    PlanDayBarCard *m_card = nullptr;
    QString m_cardKey;
    // What the body shows now: "loading", "empty" or the overview.
    QString m_shownKind;
    // The empty state of a page made before any read waits this many turns of the event loop.
    static constexpr int kEmptyTurns = 3;
    void waitTurn();
    int m_emptyTurns = 0;
    bool m_emptyWaiting = false;
    std::optional<PlanOverview> m_shown;
};
