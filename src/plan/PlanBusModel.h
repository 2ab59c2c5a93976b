#pragma once

#include "plan/PlanBusRecords.h"

#include "core/Answers.h"
#include "core/OffScreen.h"
#include "core/TourScope.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <QCoroTask>

#include <optional>

class AppStore;

// The bunk plan of the selected tour: loaded through the store's cached read, written by the
// bunk screens. Every write answers with the whole plan, which replaces `data`; nothing is
// patched in place. A write goes to the tour its scope was bound to when the sheet, card or
// question opened; its answer is shown only while that tour is the selected one, and no answer
// of an earlier session is ever shown.
class PlanBusModel : public QObject {
    Q_OBJECT

public:
    static PlanBusModel &shared();

    const std::optional<PlanBunks> &data() const { return m_data; }
    bool loading() const { return m_loading; }
    bool busy() const { return m_busy; }
    const std::optional<QString> &tourID() const { return m_tourID; }

    void setData(std::optional<PlanBunks> value);
    void setBusy(bool value);

    // Brings the plan up to date for the store's selected tour; a plan of another tour is
    // emptied first, and no tour empties it at once.
    QCoro::Task<> load(AppStore &store);

    // What a write of the bunk plan came to: `error` when it did not happen (the text for the
    // banner or the sheet's error line); otherwise `plan` is the published answer, or absent
    // when the service's answer could not be read (the write happened all the same, and the
    // plan has been reloaded instead).
    struct Outcome {
        std::optional<QString> error;
        std::optional<PlanBunks> plan;
    };
    // One write of the bunk plan (assignments, auto-fill, vehicle saves and deletes) to
    // "/bunks<rest>" of the scope's tour: busy while it runs, the answer published as `data`
    // while that tour is still shown.
    QCoro::Task<Outcome> write(TourScope scope, QString rest, QString method, QJsonObject body);

    // Puts a member or a guest into a slot of the vehicle, or clears it; failures go to the
    // banner.
    QCoro::Task<> assign(TourScope scope, PlanVehicle vehicle, QString slot, std::optional<QString> member,
                         std::optional<QString> guest);
    // The slot map that assign() sends for a change: every occupied slot of the vehicle, the
    // member moved out of their other bunk of this vehicle, the one change applied.
    static QJsonObject slotMap(const PlanVehicle &vehicle, const QString &slot, const std::optional<QString> &member,
                               const std::optional<QString> &guest);

    // At a quiet point where no screen shows the plan (OffScreen): it goes, to be read back from
    // its copy when a screen loads it again; a plan a write answered, or a write or load under
    // way, stays.
    void letGo();
    // Back to the state of a fresh start (sign-out).
    void reset();

signals:
    void changed();

private:
    PlanBusModel() = default;

    std::optional<PlanBunks> m_data;
    bool m_loading = false;
    bool m_busy = false;
    std::optional<QString> m_tourID;
    OffScreen::Held m_held; // the plan of m_tourID against its copy on disk
    AnswerGate m_reads;
    AnswerGate m_writes;
};

// The readable name of a slot ("lower deck · left 3 · top"); the identifier itself when it
// is not of the form deck-side row-level.
QString planSlotLabel(const QString &slot, int decks);
// "prefers top" and the like for a bunk wish; nothing for any other value.
std::optional<QString> planWishLabel(const std::optional<QString> &wish);
// Blanks removed at both ends, line breaks kept: the trim of names the service stores.
QString planTrimBlanks(const QString &text);
