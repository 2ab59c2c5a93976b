#pragma once

#include "guests/GuestsRecords.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class AppStore;
class GuestsTable;
class QLineEdit;
#include <QtWidgets/QMessageBox>
class QToolButton;
class QVBoxLayout;
class RBFilterChip;
class RBPageHeader;
class RBStatGrid;

// The page of one show's guest list: header with the show's place and day and the buttons to
// the neighbouring shows and the day sheet, the ticket tiles, the list's notices, the filter
// chips with the search, and the table of requests. It draws the list it is given and turns
// clicks into changes of the guest-list model; the filter bar is built once, so typing in the
// search keeps its focus while the rest follows the model.
class GuestsDayPane : public QWidget {
    Q_OBJECT

public:
    explicit GuestsDayPane(AppStore &store, QWidget *parent = nullptr);

    void setData(const GuestsDayData &d);
    const std::optional<GuestsDayData> &data() const { return m_d; }

    // Asks "Delete this guest?" for a request; the answer deletes it once.
    void askDelete(const GuestsRow &row);
    QMessageBox *deleteDialog() const { return m_confirm; }

    RBPageHeader *header() const { return m_header; }
    QToolButton *previousButton() const { return m_previous; }
    QToolButton *nextButton() const { return m_next; }
    QList<RBFilterChip *> chips() const { return m_chips; }
    QLineEdit *searchField() const { return m_search; }
    GuestsTable *table() const { return m_table; }
    QWidget *emptyState() const { return m_empty; }
    RBStatGrid *stats() const { return m_stats; }
    QWidget *notices() const { return m_notices; }

    // The readable width: round(760 × max(s, 1)) + 140 × s.
    static int readableWidth();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrangeFilterBar();
    void rebuild();
    void refreshTable();
    QWidget *headerActions();
    QWidget *buildStats();
    QWidget *buildNotices();

    AppStore &m_store;
    std::optional<GuestsDayData> m_d;
    QVBoxLayout *m_column;
    QWidget *m_headerHost;
    RBPageHeader *m_header = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QWidget *m_statsHost;
    RBStatGrid *m_stats = nullptr;
    QWidget *m_notices = nullptr;
    QWidget *m_noticesHost;
    QWidget *m_filterBar;
    class QBoxLayout *m_filterLayout;
    QWidget *m_chipsHost;
    QList<RBFilterChip *> m_chips;
    QLineEdit *m_search;
    GuestsTable *m_table;
    QWidget *m_emptyHost;
    QWidget *m_empty = nullptr;
    // What the tiles, the notices and the empty state were built from.
    struct Parts {
        GuestsSummary summary;
        QList<GuestsPass> passes;
        bool manager = false;
        bool closed = false;
        GuestsSettings settings;
        bool onlyOwn = false;
        bool empty = false;
        bool canRequest = false;
    };
    std::optional<Parts> m_parts;
    QString m_headerKey;
    QPointer<QMessageBox> m_confirm;
    bool m_deleting = false;
};
