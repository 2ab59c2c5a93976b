#pragma once

#include "advance/AdvanceDraftCheck.h"
#include "advance/AdvanceOverview.h"
#include "advance/AdvanceSheetData.h"
#include "core/Answers.h"
#include "core/OffScreen.h"

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <QCoroTask>

#include <optional>

class AppStore;

// The one state of advancing: the selected tour's overview, the selected show and its sheet,
// the user's unsaved draft of that sheet (field values and checklist), the draft of which
// fields the venue's form shows, and the busy, error and confirmation state of the screens.
// Every read and write of the advance endpoints goes through here, and here it is decided
// which answers still apply.
//
// The draft is never dropped silently: every change of the selected show (the list, the
// previous and next commands, the day sheet's jump) saves unsaved edits first and stays on
// the show when that save fails. A refresh does not read over unsaved edits.
class AdvanceModel : public QObject {
    Q_OBJECT

public:
    static AdvanceModel &shared();

    // --- Published values -----------------------------------------------------------------
    const std::optional<AdvanceOverview> &overview() const { return m_overview; }
    const std::optional<AdvanceSheetData> &sheet() const { return m_sheet; }
    const std::optional<QString> &selection() const { return m_selection; }
    bool loaded() const { return m_loaded; }
    const std::optional<QString> &statusFilter() const { return m_statusFilter; }
    const QHash<QString, QString> &draft() const { return m_draft; }
    const QList<AdvanceDraftCheck> &checklist() const { return m_checklist; }
    const QString &newItem() const { return m_newItem; }
    bool dirty() const { return m_dirty; }
    // Forgets what was typed into the open sheet: leaving it then keeps nothing of it.
    void dropDraft() { m_dirty = false; }
    bool busy() const { return m_busy; }
    const std::optional<QString> &error() const { return m_error; }
    const std::optional<QString> &toast() const { return m_toast; }
    const QSet<QString> &venueHiddenDraft() const { return m_venueHiddenDraft; }
    bool venueDraftDirty() const { return m_venueDraftDirty; }
    // Why the selected show's sheet could not be read; cleared by the next read.
    const std::optional<QString> &sheetError() const { return m_sheetError; }
    const std::optional<QString> &tourID() const { return m_tourID; }

    // Writes the selection without saving: only for the model's own choice and tests. Screens
    // change the show through select() or selectSaved().
    void setSelection(const std::optional<QString> &day);
    void setStatusFilter(const std::optional<QString> &status);
    void setNewItem(const QString &text);
    void setToast(const std::optional<QString> &text);

    // --- Derived values -------------------------------------------------------------------
    // The overview's rows whose effective status is the filter (all rows without a filter).
    QList<AdvanceRow> rows() const;
    // Rows of the overview whose effective status is the key.
    int count(const QString &status) const;
    // The translated label of a status key: from the overview, else the sheet, else the key.
    QString statusLabel(const QString &status) const;
    // The day sheet's current value of a field (empty when none).
    QString hint(const QString &key) const;
    // The show begin shown for the field worked out automatically: the earliest act start,
    // else the draft's own "show_begin", else the day sheet's.
    QString showBegin() const;
    // Every field of the sheet a venue can be asked to fill in (kind not "auto"), in order.
    QList<AdvanceField> venueInputFields() const;
    // The day sheet path of the selected tour's advance; empty without a tour.
    static QString base(const AppStore &store);
    // A time of day as minutes for ordering acts: "20:00" 1200, "01:30" 1530 (after midnight
    // counts late); nothing when the text is no time.
    static std::optional<int> minutes(const QString &text);
    // The show to open first: the first not before today, else the last; none without rows.
    static std::optional<QString> defaultSelection(const QList<AdvanceRow> &rows, const QString &today);

    // --- Draft editing --------------------------------------------------------------------
    // The field binding: reading gives the draft's text; writing another text stores it and
    // marks the draft unsaved.
    QString fieldText(const QString &key) const;
    void setFieldText(const QString &key, const QString &text);
    // Appends the trimmed new item (nothing for blanks) and clears the typed text.
    bool addItem();
    void setItemDone(const QUuid &id, bool done);
    void removeItem(const QUuid &id);
    // The venue's field choices; nothing is sent until saveVenueFields() or createLink().
    void setVenueField(const QString &key, bool on);
    void setVenueFields(const QStringList &keys, bool on);
    // "All" and "None" of the picker: every input field shown or hidden.
    void setAllVenueFields(bool on);
    // Puts a sheet on screen: the venue choices follow it unless unsent ones of the same show
    // are pending; the draft and checklist are rebuilt unless keepDraft.
    void use(const AdvanceSheetData &sheet, bool keepDraft);
    // Shows a list of shows (the service's answer or the kept copy) and keeps the selection on
    // a listed show.
    void takeOverview(AdvanceOverview overview);
    void keepSelectionListed();

    // --- Service ---------------------------------------------------------------------------
    QCoro::Task<> load(AppStore &store);
    QCoro::Task<> reloadOverview(AppStore &store);
    QCoro::Task<> loadSheet(AppStore &store);
    // Changes the selected show; with unsaved edits it saves them first and moves only when
    // that save succeeded. Returns at once.
    void select(const std::optional<QString> &day);
    // The same, awaitable: gives whether the selection now is the day.
    QCoro::Task<bool> selectSaved(std::optional<QString> day);
    // The day sheet's jump to a date's advance: loads the overview when it is missing or of
    // another tour, selects the date through the save-first path and shows the advance section.
    QCoro::Task<bool> openDay(AppStore &store, QString date);
    QCoro::Task<> setStatus(AppStore &store, QString date, QString status);
    QCoro::Task<bool> action(AppStore &store, QString key, std::optional<QJsonObject> body,
                             std::optional<QString> message);
    QCoro::Task<bool> save(AppStore &store, bool apply, std::optional<QString> date = std::nullopt);
    QCoro::Task<> saveVenueFields(AppStore &store);
    QCoro::Task<> createLink(AppStore &store);

    // The body of a save, as sent.
    QJsonObject saveBody(bool apply) const;

    // At a quiet point where no screen shows the advance (OffScreen): the list of shows and the
    // open show's sheet go, to be read back from their copies when the screens load them again.
    // The selection and the filter stay, and everything does while something typed or chosen is
    // unsaved or a write is under way.
    void letGo();
    // Back to the start values (sign-out, tests).
    void reset();

signals:
    void changed();

private:
    AdvanceModel() = default;
    void attach(AppStore &store);
    QCoro::Task<> sendVenueFields(AppStore &store, QString key, const char *message);
    // Saves the draft of a show of a tour that is no longer selected; a failure goes to the
    // status bar.
    QCoro::Task<> keepDraftOf(AppStore &store, QString tour, QString day);
    // Reads the day sheet again when it shows the day that was applied to it.
    QCoro::Task<> reloadDaySheet(AppStore &store, QString day);
    void emitChanged() { emit changed(); }

    std::optional<AdvanceOverview> m_overview;
    OffScreen::Held m_overviewHeld; // the list of m_tourID against its copy on disk
    std::optional<AdvanceSheetData> m_sheet;
    OffScreen::Held m_sheetHeld; // the open show's sheet against its copy on disk
    std::optional<QString> m_selection;
    bool m_loaded = false;
    AnswerGate m_loadGate; // the last load asks on, an earlier one stops after the rights
    AnswerGate m_overviewGate; // the list's reads (a load, a refresh): only the last one applies
    AnswerGate m_sheetGate;    // the sheet's reads: only the last one applies
    std::optional<QString> m_statusFilter;
    QHash<QString, QString> m_draft;
    QList<AdvanceDraftCheck> m_checklist;
    QString m_newItem;
    bool m_dirty = false;
    bool m_busy = false;
    std::optional<QString> m_error;
    std::optional<QString> m_toast;
    QSet<QString> m_venueHiddenDraft;
    bool m_venueDraftDirty = false;
    quint64 m_draftEdits = 0; // grows with every draft edit, so a save can tell what was typed meanwhile
    quint64 m_venueEdits = 0; // grows with every venue choice, so a sent draft can tell it is still current
    std::optional<QString> m_sheetError;
    std::optional<QString> m_tourID;
    QPointer<AppStore> m_store;
    quint64 m_session = 0;
};
