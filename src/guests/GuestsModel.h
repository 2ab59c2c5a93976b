#pragma once

#include "core/Answers.h"
#include "core/OffScreen.h"
#include "guests/GuestsChoices.h"
#include "guests/GuestsRecords.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <QCoroTask>

#include <optional>

class AppStore;

// One key press as the door check-in sees it: the key, the modifiers held, and where it was
// typed. Only a press in the window that shows the check-in screen is for the door; the
// settings window, the console and the tray panel keep their keys.
struct GuestsKeyEvent {
    int key = 0; // Qt::Key
    Qt::KeyboardModifiers modifiers;
    bool inCheckInWindow = false;
    bool windowIsSheet = false;  // typed in a sheet or dialog over a window
    bool windowHasSheet = false; // the window has a sheet or dialog open over it
    bool onButton = false;       // typed on a focused button, whose Return is its own
};

// The state of the guest list: the overview of the selected tour's shows, the guest list of
// the selected show, what the detail column shows, the open sheet, the table's filter and
// search, the door check-in and the short confirmation text. It loads from the service and
// performs the manager's actions on requests; the views redraw from its getters on changed().
//
// The tour it loaded is remembered: a tour change clears everything of the old tour, and an
// answer for a tour (or show) that is no longer selected is dropped. Signing out resets it.
class GuestsModel : public QObject {
    Q_OBJECT

public:
    static GuestsModel &shared();

    // --- Published state ------------------------------------------------------------------
    const std::optional<GuestsDaysResponse> &days() const { return m_days; }
    const std::optional<GuestsDayData> &detail() const { return m_detail; }
    const std::optional<GuestsSelection> &selection() const { return m_selection; }
    const std::optional<GuestsSheet> &sheet() const { return m_sheet; }
    bool loaded() const { return m_loaded; }
    bool loading() const { return m_loading; }
    GuestsFilter filter() const { return m_filter; }
    const QString &search() const { return m_search; }
    bool checkInMode() const { return m_checkInMode; }
    const QString &checkSearch() const { return m_checkSearch; }
    int highlight() const { return m_highlight; }
    const std::optional<QString> &toast() const { return m_toast; }
    const std::optional<GuestsRow> &futureAsk() const { return m_futureAsk; }
    const std::optional<QString> &busyRow() const { return m_busyRow; }
    // The selected show's list could not be had (neither from the service nor a stored copy)
    // and nothing of that show is on screen: the detail column offers to try again.
    bool detailFailed() const { return m_detailFailed; }

    void setSelection(const std::optional<GuestsSelection> &value);
    void setSheet(const std::optional<GuestsSheet> &value);
    void setFilter(GuestsFilter value);
    void setSearch(const QString &value);
    void setCheckInMode(bool value);
    // A new search puts the highlight back on the first row.
    void setCheckSearch(const QString &value);
    void setHighlight(int value);
    void setToast(const std::optional<QString> &value);
    void setFutureAsk(const std::optional<GuestsRow> &value);

    // --- Unpublished state ----------------------------------------------------------------
    const std::optional<GuestsSelection> &pendingSelection() const { return m_pendingSelection; }
    void setPendingSelection(const std::optional<GuestsSelection> &value) { m_pendingSelection = value; }
    const QSet<QString> &confirmedFuture() const { return m_confirmedFuture; }
    const std::optional<QString> &tourID() const { return m_tourID; }
    // Opens the section on something from outside it (the day sheet, the routing settings):
    // the pending selection and the selection both take the value.
    void open(const GuestsSelection &selection);

    // --- Loading --------------------------------------------------------------------------
    QCoro::Task<> load(AppStore &store);
    QCoro::Task<> loadDetail(AppStore &store);
    // The selected show's guest list, then the overview; the selection stays.
    QCoro::Task<> reload(AppStore &store);

    // --- The table ------------------------------------------------------------------------
    QList<GuestsRow> visibleRows() const;
    int count(GuestsFilter filter) const;

    // --- Actions on requests --------------------------------------------------------------
    // "approve", "decline" or "reopen".
    QCoro::Task<> act(GuestsRow row, QString action);
    QCoro::Task<> remove(GuestsRow row);

    // --- Door check-in --------------------------------------------------------------------
    QCoro::Task<> toggleCheckIn(GuestsRow row, bool confirmed);
    QList<GuestsRow> checkRows() const;
    void moveHighlight(int step);
    // True when the key was used and must not reach anything else.
    bool handleKey(const GuestsKeyEvent &event);

    // "/api/v1/tours/<tour>" of the store's selected tour; nothing without one.
    static std::optional<QString> base(const AppStore &store);

    // At a quiet point where no screen shows the guests (OffScreen): the shows and the open
    // show's list go, to be read back from their copies when the screens load them again. The
    // selection, the filter and the search stay; a sheet, a question or a check-in under way
    // keeps everything.
    void letGo();
    // Back to the state of a fresh start (sign-out).
    void reset();
    // The remembered application state (a weak reference).
    AppStore *store() const;

signals:
    void changed(); // after any published value was written
    void daysChanged();
    void detailChanged();
    void selectionChanged();
    void sheetChanged();
    void loadedChanged();
    void tableChanged();   // filter or search
    void checkInChanged(); // mode, search or highlight
    void toastChanged();
    void futureAskChanged();
    void busyRowChanged();

private:
    GuestsModel() = default;
    void remember(AppStore &store);
    void announce(void (GuestsModel::*signal)());
    void setDays(const std::optional<GuestsDaysResponse> &value);
    // Shows a read of the shows (or its failure) and keeps the selection on a listed show.
    void takeDays(const std::optional<GuestsDaysResponse> &answer);
    void setDetail(const std::optional<GuestsDayData> &value);
    void setLoaded(bool value);
    void setBusyRow(const std::optional<QString> &value);

    std::optional<GuestsDaysResponse> m_days;
    std::optional<GuestsDayData> m_detail;
    OffScreen::Held m_daysHeld;   // the shows of m_tourID against their copy on disk
    OffScreen::Held m_detailHeld; // the open show's list against its copy on disk
    std::optional<GuestsSelection> m_selection;
    std::optional<GuestsSelection> m_pendingSelection;
    std::optional<GuestsSheet> m_sheet;
    bool m_loaded = false;
    bool m_loading = false;
    GuestsFilter m_filter = GuestsFilter::all;
    QString m_search;
    bool m_checkInMode = false;
    QString m_checkSearch;
    int m_highlight = 0;
    std::optional<QString> m_toast;
    std::optional<GuestsRow> m_futureAsk;
    std::optional<QString> m_busyRow;
    quint64 m_detailLoads = 0; // only the latest read of a show's list is applied
    quint64 m_daysLoads = 0; // only the latest read of the shows is applied
    AnswerGate m_answers; // an answer is applied only in its session, under its tour and selection
    bool m_detailFailed = false;
    QSet<QString> m_confirmedFuture;
    std::optional<QString> m_tourID;
    QPointer<AppStore> m_store;
};
