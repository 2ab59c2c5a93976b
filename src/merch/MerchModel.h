#pragma once

#include "core/Answers.h"
#include "core/OffScreen.h"
#include "merch/MerchItem.h"
#include "merch/MerchOverview.h"
#include "merch/MerchSelection.h"
#include "merch/MerchSheetKind.h"

class TourScope;

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <QCoroTask>

#include <optional>

class AppStore;

// The one state of the merch section of the open tour: the overview (and, for users who may
// edit items, the item list), the artist filter, what the detail column shows, which editor
// sheet is open, and a revision that every successful write raises so that panes with records
// of their own load again. The service computes every figure; the model only loads, filters by
// artist and keeps the selection valid.
class MerchModel : public QObject {
    Q_OBJECT

public:
    static MerchModel &shared();

    const std::optional<MerchOverview> &overview() const { return m_overview; }
    const std::optional<MerchItemsResponse> &items() const { return m_items; }
    void setItems(const std::optional<MerchItemsResponse> &value);

    const std::optional<MerchSelection> &selection() const { return m_selection; }
    void setSelection(const std::optional<MerchSelection> &value);
    // Taken over as the selection when the next load switches to another tour (the shell's
    // jumps into merch set both).
    const std::optional<MerchSelection> &pendingSelection() const { return m_pendingSelection; }
    void setPendingSelection(const std::optional<MerchSelection> &value) { m_pendingSelection = value; }

    const std::optional<MerchSheetKind> &sheet() const { return m_sheet; }
    void setSheet(const std::optional<MerchSheetKind> &value);

    bool loaded() const { return m_loaded; }
    bool loading() const { return m_loading; }

    // "all", or the key of one artist part. Setting it does not load; the caller loads next.
    const QString &artist() const { return m_artist; }
    void setArtist(const QString &value);

    int revision() const { return m_revision; }
    // After every successful write: raise the revision, then load.
    void bumpRevision();

    const std::optional<QString> &toast() const { return m_toast; }
    void setToast(const std::optional<QString> &value);

    const std::optional<QString> &tourID() const { return m_tourID; }

    // Brings the model up to date for the store's selected tour.
    QCoro::Task<> load(AppStore &store);

    // The loaded item with this id, if any.
    std::optional<MerchItem> item(const QString &id) const;
    // The artist part a show's count opens with: the filter, else the first option of a split
    // tour; nothing for a tour that is not split by artist.
    std::optional<QString> defaultPart() const;
    // The overview's currency, "EUR" without one.
    QString currency() const;
    // The overview's stock rows of this item's sizes, in the overview's order.
    QList<MerchStockRow> stockRows(const MerchItem &item) const;
    // "" for all artists, else "?artist=<key>" (the key encoded as a query value).
    QString query() const;
    // "/api/v1/tours/<selected tour>/merch"; nothing without a selected tour.
    static std::optional<QString> base(const AppStore &store);
    // "/api/v1/tours/<scope's tour>/merch" while that tour is still the selected one; nothing
    // once the user has moved on (a sheet bound to it never writes into the next tour).
    static std::optional<QString> base(const TourScope &scope);

    // Writes the merch CSV export into the documents folder and opens it. A failed write says
    // "Could not open the file." on the overview and in the status bar.
    void exportCSV(AppStore &store, const QString &tourName);

    // At a quiet point where no screen shows merch (OffScreen): the figures and the items go, to
    // be read back from their copies when merch loads again. The selection and the artist
    // filter stay; an open sheet or a load under way keeps everything.
    void letGo();
    // Back to the state of a fresh start (sign-out).
    void reset();

signals:
    void changed();

private:
    MerchModel() = default;
    void validateSelection();

    std::optional<MerchOverview> m_overview;
    std::optional<MerchItemsResponse> m_items;
    OffScreen::Held m_held;      // the figures and items of m_tourID and m_artist against their copies on disk
    OffScreen::Held m_itemsHeld; // the items alone, which go and come back with the figures
    AnswerGate m_loadGate; // the reads of a load: only the last one asked is applied
    std::optional<MerchSelection> m_selection = MerchSelection(MerchSelection::overview);
    std::optional<MerchSelection> m_pendingSelection;
    std::optional<MerchSheetKind> m_sheet;
    bool m_loaded = false;
    bool m_loading = false;
    QString m_artist = QStringLiteral("all");
    int m_revision = 0;
    std::optional<QString> m_toast;
    std::optional<QString> m_tourID;
};
