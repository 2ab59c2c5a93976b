#pragma once

#include "crew/CrewAnswers.h"
#include "crew/CrewDrafts.h"
#include "crew/CrewRecords.h"
#include "crew/CrewSelection.h"
#include "crew/CrewSheet.h"
#include "core/Answers.h"
#include "core/OffScreen.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <QCoroTask>

#include <optional>

class AppStore;

// One section of the roster: a group with its people, or "No group" (id "-") last.
struct CrewListSection {
    QString id;
    QString title;
    std::optional<QString> color;
    QList<CrewMember> members;
};

// The one crew model: the crew answer and the editing options of the selected tour, what the
// detail column shows, the open sheet, the roster's search text, the invitations handed out
// since the tour was opened and a confirmation for the member page. It knows no widget; the
// crew screens redraw from its getters on changed().
//
// Every answer belongs to the tour it was asked for: an answer that arrives after another tour
// was selected, or after a sign-out, is dropped. pendingSelection is not published: it is a
// selection asked for before the crew of a newly selected tour has loaded, taken over as the
// selection when the model resets for that tour.
//
// The writes take the tour their screen was opened for (a sheet binds it when it opens, so a
// save never goes to a tour switched to meanwhile) and answer with the error text to show, or
// nothing on success. A write whose 2xx answer does not decode has still happened: the crew
// reloads as after a success and no error invites the user to send it again.
class CrewModel : public QObject {
    Q_OBJECT

public:
    static CrewModel &shared();

    // --- Published state ------------------------------------------------------------------
    const std::optional<CrewResponse> &data() const { return m_data; }
    const std::optional<CrewOptions> &options() const { return m_options; }
    const std::optional<CrewSelection> &selection() const { return m_selection; }
    const std::optional<CrewSheet> &sheet() const { return m_sheet; }
    bool loading() const { return m_loading; }
    bool loaded() const { return m_loaded; }
    const QString &search() const { return m_search; }
    const QMap<QString, CrewInvite> &invites() const { return m_invites; }
    const std::optional<QString> &toast() const { return m_toast; }
    // Grows whenever the crew answer or the options change, so that screens redraw only then
    // (and not for a keystroke in the search field).
    quint64 revision() const { return m_revision; }
    // Grows whenever the options change (a subset of revision()): for screens that show a
    // person and the options, and so need not redraw when another person changed.
    quint64 optionsRevision() const { return m_optionsRevision; }
    // The options of a crew that has them are missing: their load failed.
    bool optionsFailed() const;

    void setSelection(const std::optional<CrewSelection> &value);
    void setSheet(const std::optional<CrewSheet> &value);
    void setSearch(const QString &value);
    void setToast(const std::optional<QString> &value);

    const std::optional<CrewSelection> &pendingSelection() const { return m_pendingSelection; }
    void setPendingSelection(const std::optional<CrewSelection> &value) { m_pendingSelection = value; }
    const std::optional<QString> &tourID() const { return m_tourID; }

    // --- Reading --------------------------------------------------------------------------
    // The crew (cache "crew-" + tour) and, for managers and adders, the options (cache
    // "crew-options-" + tour) of the selected tour. A change of tour resets the tour's state.
    QCoro::Task<> load(AppStore &store);
    // While copies show first (the service out of reach, or the stored session still being
    // read), puts the selected tour's kept crew and options in place at once, as the load
    // would as it starts: a screen made now opens on the people instead of the loading figure.
    // Announces a change only when it took a copy. Nothing otherwise, or when the crew is at hand.
    void takeKeptCopies(AppStore &store);
    // Begins decoding, on a worker thread, the kept crew and options of the tour a stored
    // session opens with (or of `tour`), for the first load while copies show first to take
    // instead of decoding a long roster on the main thread as the section opens.
    static void prepareKeptCopies();
    static void prepareKeptCopies(const QString &tour);
    // Whether a copy decoded ahead waits to be taken (tests).
    static bool keptCopiesPrepared();
    QList<CrewListSection> sections() const;
    // The same for another search text ("" for everyone).
    QList<CrewListSection> sections(const QString &search) const;
    static bool matches(const CrewMember &m, const QString &q);
    std::optional<CrewMember> member(const QString &id) const;
    // "/api/v1/tours/" + the selected tour; none without one.
    static std::optional<QString> base(const AppStore &store);
    static QString tourPath(const QString &tour);

    // --- Writes (error text, or nothing on success) ---------------------------------------
    using Result = std::optional<QString>;
    QCoro::Task<Result> invite(AppStore &store, std::optional<QString> tour, QString memberId, bool send);
    QCoro::Task<Result> remind(AppStore &store, std::optional<QString> tour, QString memberId);
    QCoro::Task<Result> remove(AppStore &store, std::optional<QString> tour, QString memberId);
    // Adds, reloads, keeps the invitation (asking for a link when the answer has none and
    // the user invites) and selects the new member.
    QCoro::Task<Result> addPerson(AppStore &store, std::optional<QString> tour, CrewPersonDraft draft);
    QCoro::Task<Result> saveMember(AppStore &store, std::optional<QString> tour, CrewMember m, CrewMemberDraft draft);
    QCoro::Task<Result> saveGroup(AppStore &store, std::optional<QString> tour, std::optional<CrewGroupInfo> group,
                                  CrewGroupDraft draft);
    QCoro::Task<Result> deleteGroup(AppStore &store, std::optional<QString> tour, QString groupId, QString moveTo);
    QCoro::Task<Result> saveTag(AppStore &store, std::optional<QString> tour, std::optional<CrewTagInfo> tag,
                                CrewTagDraft draft);
    QCoro::Task<Result> deleteTag(AppStore &store, std::optional<QString> tour, QString tagId);
    // "create" or "off" for one calendar link.
    QCoro::Task<Result> setCalendar(AppStore &store, std::optional<QString> tour, QString target, QString action);

    // The profile form, never cached on disk (it holds passport data).
    QCoro::Task<std::optional<CrewProfileForm>> loadProfile(AppStore &store, std::optional<QString> tour,
                                                            QString memberId);
    struct ProfileSave {
        Result error;
        std::optional<CrewProfileForm> form; // the answer, when it decoded
    };
    QCoro::Task<ProfileSave> saveProfile(AppStore &store, std::optional<QString> tour, QString memberId,
                                         QMap<QString, QString> values);

    // Name and e-mail suggestions; straight through the client, no cache, no status bar.
    // Nothing when the request or its decoding fails.
    QCoro::Task<std::optional<CrewSuggestResponse>> suggest(AppStore &store, std::optional<QString> tour, QString query);

    QCoro::Task<std::optional<CrewImportResponse>> loadImport(AppStore &store, std::optional<QString> tour,
                                                              std::optional<QString> from);
    struct ImportOutcome {
        Result error;
        std::optional<QString> done; // the result message
    };
    QCoro::Task<ImportOutcome> runImport(AppStore &store, std::optional<QString> tour, QString from, QStringList people,
                                         bool invite);

    // Back to the state of a fresh start (sign-out).
    void reset();
    // At a quiet point where no screen shows the crew (OffScreen): the answers go, to be read
    // back from their kept copies when a screen asks again.
    void letGo();

signals:
    void changed();

private:
    CrewModel() = default;
    void correctSelection();
    // Takes the state of `tour` when another tour was shown; false when it already was.
    void followTour(const QString &tour);
    // The kept crew and options of the tour, from the copies decoded ahead or read now; false
    // when there is no kept crew.
    bool readKept(AppStore &store, const QString &tour);
    // Resets at the store's sign-out, whoever else does too.
    void follow(AppStore &store);
    // The tour path for a write, or "Select a tour" while none is bound or selected.
    static std::optional<QString> writeBase(const AppStore &store, const std::optional<QString> &tour);
    QCoro::Task<Result> writeAndReload(AppStore &store, std::optional<QString> tour, QString suffix, QString method,
                                       QJsonObject body);
    void keepInvite(const QString &tour, const QString &memberId, const std::optional<CrewInvite> &invite);

    std::optional<CrewResponse> m_data;
    std::optional<CrewOptions> m_options;
    std::optional<CrewSelection> m_selection;
    std::optional<CrewSheet> m_sheet;
    bool m_loading = false;
    bool m_loaded = false;
    QString m_search;
    QMap<QString, CrewInvite> m_invites;
    std::optional<QString> m_toast;
    std::optional<QString> m_tourID;
    std::optional<CrewSelection> m_pendingSelection;
    quint64 m_revision = 0;
    quint64 m_optionsRevision = 0;
    // The crew's reads: a write's reload and a refresh can be out at once, and only the
    // latest one's answer is applied.
    AnswerGate m_reads;
    QPointer<AppStore> m_store;
    OffScreen::Held m_held;        // the crew of m_tourID against its copy on disk
    OffScreen::Held m_optionsHeld; // its options, which go and come back with it
};
