#pragma once

#include "core/Answers.h"
#include "core/OffScreen.h"
#include "money/MoneyAccessList.h"
#include "money/MoneyBudget.h"
#include "money/MoneyFilePicker.h"
#include "money/MoneyInvoice.h"
#include "money/MoneyOverview.h"
#include "money/MoneyPapers.h"
#include "money/MoneyShow.h"
#include "money/MoneySheet.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <QCoroTask>

#include <any>
#include <optional>

class AppStore;

// The money of the selected tour for every money screen: the overview with the user's money
// rights, the budget and the invoice list (as the rights allow), the record of the selected
// show or invoice, the contracts-and-riders matrix and the money access list; the selection
// of the money section, the open editor sheet, the busy flags and the gate (whether the
// service lets the user into the tour's money at all).
//
// The selection names the money page shown (see MoneySelection). The navigation writes it
// together with the pending selection, which the first load of a newly selected tour takes
// over. No selection reads as "overview".
//
// Reads never throw: failures go to the status bar through the store, a refusal of the
// overview closes the gate, and without a connection the last cached answer stands in.
class MoneyModel : public QObject {
    Q_OBJECT

public:
    enum class Gate { ok, denied };

    static MoneyModel &shared();

    // "/api/v1/tours/<tour>/money", or nothing while no tour is selected.
    static std::optional<QString> base(const AppStore &store);

    const std::optional<MoneyOverview> &overview() const { return m_overview; }
    const std::optional<MoneyBudget> &budget() const { return m_budget; }
    const std::optional<MoneyInvoices> &invoices() const { return m_invoices; }
    const std::optional<MoneyShow> &show() const { return m_show; }
    const std::optional<MoneyInvoice> &invoice() const { return m_invoice; }
    const std::optional<MoneyPapers> &papers() const { return m_papers; }
    const std::optional<MoneyAccessList> &access() const { return m_access; }
    // Grows whenever the overview, the budget or the invoice list changes; an answer equal to
    // the record held leaves it, so a refresh bringing the same answers rebuilds no page.
    int listRevision() const { return m_listRevision; }
    // Grows whenever the overview alone changes (a part of the list revision): the overview
    // page is built again only for it, and follows the budget and invoice list in place.
    int overviewRevision() const { return m_overviewRevision; }
    // Grows whenever the budget alone changes (a part of the list revision).
    int budgetRevision() const { return m_budgetRevision; }
    // Grows whenever a detail record (show, invoice, matrix, access list) changes, so pages
    // rebuild only then.
    int detailRevision() const { return m_detailRevision; }
    // The tour the published access list belongs to; a save goes only there.
    const std::optional<QString> &accessTourID() const { return m_accessTourID; }

    const std::optional<QString> &selection() const { return m_selection; }
    void setSelection(const std::optional<QString> &value);
    const std::optional<QString> &pendingSelection() const { return m_pendingSelection; }
    void setPendingSelection(const std::optional<QString> &value) { m_pendingSelection = value; }

    const std::optional<MoneySheet> &sheet() const { return m_sheet; }
    void setSheet(const std::optional<MoneySheet> &value);
    const std::optional<MoneyFilePicker::Picked> &pendingFile() const { return m_pendingFile; }
    void setPendingFile(const std::optional<MoneyFilePicker::Picked> &value);

    bool loading() const { return m_loading; }
    bool detailLoading() const { return m_detailLoading; }
    Gate gate() const { return m_gate; }
    const std::optional<QString> &gateMessage() const { return m_gateMessage; }
    // The tour whose money the records hold.
    const std::optional<QString> &tourID() const { return m_tourID; }

    // Records that writes hand back.
    void setShow(const std::optional<MoneyShow> &value);
    void setInvoice(const std::optional<MoneyInvoice> &value);
    // A write's answer belongs to what was open when it was sent: `selection` of tour `tourID`
    // (no selection: the tour alone), in the store's session. The ticket is taken as it is sent;
    // isShowing() says whether that is still on screen, so that an answer that comes after the
    // user opened something else only reaches the reload, never the screen.
    AnswerGate::Ticket askShowing(AppStore &store, const std::optional<QString> &tourID,
                                  const std::optional<QString> &selection = std::nullopt);
    bool isShowing(const AnswerGate::Ticket &ticket) const;
    // The list a saved access change returns, for the tour it was saved in (a ticket of
    // askShowing without selection); dropped when that tour is no longer the selected one.
    void setAccess(const MoneyAccessList &value, const AnswerGate::Ticket &ticket);

    // A show's resource: base + "/shows/" + day + suffix + "?artist=" + artist, the day and the
    // suffix's identifiers as path segments and the artist in the query; nothing without a tour.
    static std::optional<QString> showPath(const AppStore &store, const MoneyShow &show, const QString &suffix);
    // Sends a change of a show to a path taken when the change began. The show the service
    // answers with replaces `show` only while that tour and that show are still selected; an
    // answer that is no show is a success all the same. Then the money is loaded again.
    // Returns the failure's text, or nothing on success.
    QCoro::Task<std::optional<QString>> changeShow(AppStore &store, QString tourID, QString showKey, QString path,
                                                   QString method, std::optional<QJsonObject> body = std::nullopt);

    // The overview, then the budget and the invoice list as the rights allow.
    QCoro::Task<> load(AppStore &store);
    // The record of the current selection (a show, an invoice, the matrix or the access list).
    QCoro::Task<> loadDetail(AppStore &store);

    // Adds the ticket counts of a read report, to the path taken when the sheet opened; puts the
    // confirmation into the status bar and reloads the money and the open record. Returns the
    // failure's text, or nothing on success. Runs to its end when the sheet closes meanwhile.
    QCoro::Task<std::optional<QString>> applyTickets(AppStore &store, QString path, QJsonObject body);

    // The day sheet's settlement link: loads the tour's money when the model holds another
    // tour's or none, selects the show of that day (the first row of the overview on that
    // day) and opens the money section. Without such a row the selection stays.
    QCoro::Task<> openSettlement(AppStore &store, QString date);

    // The money download: fetches a path the service gave, saves it under the cleaned name in
    // the downloads folder and opens it (documents only; anything else is shown in its
    // folder). A path without a path does nothing.
    void openFile(AppStore &store, const std::optional<QString> &path, const QString &name);
    // The same, awaitable: the saved file, or nothing when it failed (the status bar says why).
    QCoro::Task<std::optional<QString>> download(AppStore &store, QString path, QString name);

    // Back to the state of a fresh start (sign-out).
    void reset();
    // At a quiet point where no screen shows money (OffScreen): the tour's figures and lists go,
    // to be read back from their kept copies when a screen asks again.
    void letGo();

signals:
    void changed();

private:
    MoneyModel() = default;

    // `remembered`: a kept copy read while the service is out of reach is remembered with
    // its file's time and size, and taken again instead of read while the file stays so (the
    // lists, read again at every opening of the area).
    template <class T>
    QCoro::Task<std::optional<T>> get(AppStore &store, QString path, QString cacheKey, bool gateCheck, bool remembered = false);
    void clearRecords();

    // A kept copy as read, by its cache key, with the time and size of its file then.
    struct KeptRead {
        QDateTime modified;
        qint64 size = -1;
        std::any value;
    };
    QHash<QString, KeptRead> m_keptRead;

    std::optional<MoneyOverview> m_overview;
    std::optional<MoneyBudget> m_budget;
    std::optional<MoneyInvoices> m_invoices;
    // Each against its copy on disk: the lists go and come back with the figures.
    OffScreen::Held m_overviewHeld;
    OffScreen::Held m_budgetHeld;
    OffScreen::Held m_invoicesHeld;
    AnswerGate m_loadGate;   // the reads of a load: only the last one asked is applied
    AnswerGate m_detailGate; // the reads of a page: only the last one asked is applied
    AnswerGate m_writeGate;  // the answers of writes: applied while their tour and page show
    std::optional<MoneyShow> m_show;
    std::optional<MoneyInvoice> m_invoice;
    std::optional<MoneyPapers> m_papers;
    std::optional<MoneyAccessList> m_access;
    std::optional<QString> m_accessTourID;
    std::optional<QString> m_selection;
    std::optional<QString> m_pendingSelection;
    std::optional<MoneySheet> m_sheet;
    bool m_loading = false;
    bool m_detailLoading = false;
    Gate m_gate = Gate::ok;
    std::optional<QString> m_gateMessage;
    std::optional<MoneyFilePicker::Picked> m_pendingFile;
    std::optional<QString> m_tourID;
    int m_detailRevision = 0;
    int m_listRevision = 0;
    int m_overviewRevision = 0;
    int m_budgetRevision = 0;
};
