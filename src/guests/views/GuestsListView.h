#pragma once

#include "guests/GuestsChoices.h"
#include "guests/GuestsRecords.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppStore;
class QListWidget;
class QListWidgetItem;
class QStackedLayout;
class GuestsDayRow;

// The list column of the guest list: the tour's shows with their approved tickets (and, for
// the tour manager, the requests waiting), then the entry to the ticket limits. Choosing a
// row sets the guest list's selection; the column also loads the tour's overview, again at
// every tour change and every refresh.
class GuestsListView : public QWidget {
    Q_OBJECT

public:
    explicit GuestsListView(AppStore &store, QWidget *parent = nullptr);

    // "select", "loading", "unavailable", "empty" or "list".
    QString page() const;
    QListWidget *list() const { return m_list; }
    // The row of a show, or of the limits entry; null for a show a long list has not made yet
    // (rows are made as they come into view).
    QWidget *row(const GuestsSelection &selection) const;
    // The row of a show, as row() gives it.
    GuestsDayRow *showRow(const QString &date) const;

    // One show's row: title, detail, the waiting requests' pill, help, dimmed and the count;
    // `today` is today's date (ISO).
    static GuestsDayRow *dayRow(const GuestsShowDay &day, bool manager, const QString &today);

private:
    void load();
    void refresh();
    void rebuild();
    void followSelection();
    QListWidgetItem *itemFor(const GuestsSelection &selection) const;
    // The pages of the other states (no tour, loading, unavailable, no shows), made when they
    // first come: the list opens from its kept copy without them.
    QWidget *selectPage();
    QWidget *loadingPage();
    QWidget *unavailablePage();
    QWidget *emptyPage();

    AppStore &m_store;
    QStackedLayout *m_pages;
    QWidget *m_select = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_unavailable = nullptr;
    QWidget *m_empty = nullptr;
    QListWidget *m_list;
    bool m_following = false;
    // The overview the rows show; unset until the first drawing.
    std::optional<std::optional<GuestsDaysResponse>> m_drawn;
};
